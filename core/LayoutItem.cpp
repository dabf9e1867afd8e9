// STUB: replaced by the core work.
#include "core/LayoutItem.h"
#include "core/LayoutKinds.h"
IMPLEMENT_SERIAL(CLayoutItem, CObject, 1)
CLayoutItem::CLayoutItem(const CLayoutItem& other) : CObject() { *this = other; }
CLayoutItem& CLayoutItem::operator=(const CLayoutItem& o) { m_Layout=o.m_Layout; m_Columns=o.m_Columns; m_Rows=o.m_Rows; m_Spacing=o.m_Spacing; m_Title=o.m_Title; m_Description=o.m_Description; m_Url=o.m_Url; m_Target=o.m_Target; m_Images.Copy(o.m_Images); return *this; }
void CLayoutItem::Serialize(CArchive&) {}
CString CLayoutItem::GetLayoutName() const { return CString(LayoutDisplayName(m_Layout)); }
void CLayoutList::Copy(const CLayoutList& other) { m_items = other.m_items; }
