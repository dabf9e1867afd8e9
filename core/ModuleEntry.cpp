// STUB: replaced by the core work.
#include "core/CorvaneExtension.h"
#include <new>
extern "C" {
HBITMAP GetToolbarBitmap() { return nullptr; }
UINT GetToolbarText(LPTSTR, UINT) { return 0; }
// With no memory left for the object, nothrow yields null here instead of an exception leaving a
// C-linkage function.
CCorvaneExtension* CreateExtensionObject() { return new (std::nothrow) CCorvaneExtension; }
void DeleteExtensionObject(CCorvaneExtension* o) { delete o; }
UINT GetDescription(LPTSTR, UINT) { return 0; }
}
