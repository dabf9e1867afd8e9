#include "core/LayoutItem.h"

#include "core/ArchiveExchange.h"
#include "core/LayoutKinds.h"

IMPLEMENT_SERIAL(CLayoutItem, CObject, 1)

// Member-wise: every text and the image list are copied by value, so a copy
// shares nothing with its source, and assigning a slide to itself is a no-op.
CLayoutItem::CLayoutItem(const CLayoutItem& other) = default;
CLayoutItem& CLayoutItem::operator=(const CLayoutItem& other) = default;

void CLayoutItem::Serialize(CArchive& ar)
{
    Exchange(ar, m_Layout);
    Exchange(ar, m_Columns);
    Exchange(ar, m_Rows);
    Exchange(ar, m_Spacing);
    Exchange(ar, m_Title);
    Exchange(ar, m_Description);
    Exchange(ar, m_Url);
    Exchange(ar, m_Target);
    ar.SerializeStrings(m_Images);
}

CString CLayoutItem::GetLayoutName() const
{
    return CString(LayoutDisplayName(m_Layout));
}

void CLayoutList::Copy(const CLayoutList& other)
{
    if (this == &other)
        return;
    SetSize(other.GetSize());
    for (int i = 0; i < other.GetSize(); ++i)
        (*this)[i] = other[i];
}
