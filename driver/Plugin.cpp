// STUB: replaced by the driver work.
#include "driver/Plugin.h"
