// The driver reaches the plug-in only by loading it.
#include "plugin/ModuleRegistration.h"
