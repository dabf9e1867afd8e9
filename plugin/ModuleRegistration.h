// Joins the plug-in to the platform's look-up chains: its resources (the
// bitmaps by identifier, the scripts by name) and its run-time classes (so
// that "CLayoutItem" can be created by name). The library does this when it
// is loaded and undoes it when it is unloaded; programs that link the core
// directly (tests, benchmarks) call it themselves.
#pragma once

// False when the platform refuses the registration.
bool RegisterQuiltaneModule();
void UnregisterQuiltaneModule();
