// STUB: replaced by the markup work.
#include "core/CorvaneExtension.h"
CString CCorvaneExtension::GetHtml(LPCTSTR) { return CString(); }
