// `quiltane edit`: the object's property sheet in a window, as the host
// shows it; the project is stored only when the sheet changed the object.
#pragma once

#include "driver/CommandLine.h"

// The environment names a display, or the off-screen platform: a widget
// application can open its windows.
bool DisplayAvailable();

int RunEdit(const Invocation& invocation);
