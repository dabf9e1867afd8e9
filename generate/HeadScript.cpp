// STUB: replaced by the head and start-up work.
#include "core/CorvaneExtension.h"
CString CCorvaneExtension::GetHeaderHtml() { return CString(); }
CString CCorvaneExtension::GetDocumentReadyScript() { return CString(); }
void CCorvaneExtension::IncludeResource(CStringArray&) {}
