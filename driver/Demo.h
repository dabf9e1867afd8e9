// The demo: a project with one slideshow holding one slide of every layout
// kind, each filled with as many generated pictures as its layout shows,
// published as a page that works on its own.
#pragma once

struct Invocation;

int RunDemo(const Invocation& invocation);
