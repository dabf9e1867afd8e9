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
    SerializeRecord(ar, [this](auto& items) { ExchangeItems(items); });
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
