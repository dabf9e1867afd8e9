// STUB: replaced by the stylesheet work.
#include "core/CorvaneExtension.h"
CString CCorvaneExtension::GetCSS() { return CString(); }
