// Commands on the objects of a page: objects (each object's number, id,
// rectangle and slide count) and place (a new size or place for one).
#pragma once

struct Invocation;

int RunObjects(const Invocation& invocation);
int RunPlace(const Invocation& invocation);
