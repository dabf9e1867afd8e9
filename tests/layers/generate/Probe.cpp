// An include that runs upward: generate/ must not reach the editor.
#include "editor/PropertySheet.h"
