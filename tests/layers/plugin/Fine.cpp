// Allowed: the plug-in over both libraries.
#include "generate/Markup.h"
#include "editor/PropertySheet.h"
#include <QString>
