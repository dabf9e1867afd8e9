// STUB: replaced by the core work.
#include "core/CorvaneExtension.h"
// Answers the host's calls with constants or empty texts, and keeps just three things it is told:
// the rectangle, the id and the parsed site structure. Construction runs SetDefaults before
// LoadLogo, so anything the logo step sets is not overwritten by the defaults.
CCorvaneExtension::CCorvaneExtension() { SetDefaults(); LoadLogo(); }
CCorvaneExtension::~CCorvaneExtension() = default;
void CCorvaneExtension::SetDefaults() {}
int CCorvaneExtension::GetVersion() { return 9; }
void CCorvaneExtension::Properties(HWND) {}
// Copied by value, so the host's rectangle need not outlive the call.
void CCorvaneExtension::Move(const RECT& rect) { m_Rect = rect; }
void CCorvaneExtension::Serialize(CArchive&) {}
int CCorvaneExtension::UseDIV() { return 1; }
void CCorvaneExtension::GetMinimumSize(int& w, int& h) { w = h = 10; }
CString CCorvaneExtension::GetBkColor() { return {}; }
CString CCorvaneExtension::GetBkImage() { return {}; }
CString CCorvaneExtension::GetUniqueName() { return {}; }
void CCorvaneExtension::IncludeFonts(CStringArray&) {}
// The temporary CString lives only until this statement ends, so the parsed structure must not
// keep pointers into it.
void CCorvaneExtension::SetSiteStructure(LPCTSTR text) { m_SiteStructure.Parse(CString(text)); }
void CCorvaneExtension::SetID(int id) { m_ID = id; }
int CCorvaneExtension::IncludePngFix() { return 0; }
int CCorvaneExtension::GetURLCount() { return 0; }
CString CCorvaneExtension::GetURL(int) { return {}; }
void CCorvaneExtension::SetURL(int, LPCTSTR) {}
CString CCorvaneExtension::GetTheme() { return {}; }
int CCorvaneExtension::GetAssetCount() { return 0; }
CString CCorvaneExtension::GetAssetFileName(int) { return {}; }
void CCorvaneExtension::SetAssetFileName(int, LPCTSTR) {}
CString CCorvaneExtension::GetStartofPageHTML() { return {}; }
void CCorvaneExtension::SetStyleSheet(LPCTSTR) {}
CString CCorvaneExtension::GetBeginOfBodyHTML() { return {}; }
CString CCorvaneExtension::GetEndOfBodyHTML() { return {}; }
void CCorvaneExtension::SetUniqueName(LPCTSTR) {}
int CCorvaneExtension::GetDisplayMode() { return 3; }
