// `check`: the stored values of every object that no page can use, and
// the objects whose place on the page cannot be published.
#pragma once

struct Invocation;

// Prints one line per such value and returns 1 when there is any; then,
// without changing the status, one "advice:" line per thing that will break
// or weaken the published page.
int RunCheck(const Invocation& invocation);
