/*
 * Edits the list in place; positions out of range are clamped or ignored.
 */
#include "platform/CStringArray.h"

void CStringArray::RemoveAt(int index, int count)
{
    if (index < 0 || count <= 0 || index >= GetSize())
        return;
    const auto first = m_items.begin() + index;
    // Comparing with what is left avoids overflow in index + count: with 5 items, RemoveAt(3, 10)
    // finds 10 >= 2 and erases the last two.
    const auto last = count >= GetSize() - index ? m_items.end() : first + count;
    m_items.erase(first, last);
}

void CStringArray::InsertAt(int index, const CString& text)
{
    if (index < 0)
        index = 0;
    if (index > GetSize())
        index = GetSize();
    m_items.insert(m_items.begin() + index, text);
}

void CStringArray::Append(const CStringArray& other)
{
    m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
}
