// STUB: replaced by the core work.
#include "core/CorvaneExtension.h"
void CCorvaneExtension::LoadLogo() {}
void CCorvaneExtension::Draw(HDC, const RECT&) {}
