// STUB: replaced by the publishing work.
#include "core/CorvaneExtension.h"
int CCorvaneExtension::CopyFiles(LPCTSTR, LPCTSTR) { return 1; }
CString CCorvaneExtension::PrepareImagesFolder(const CString&, const CString&) { return CString(); }
