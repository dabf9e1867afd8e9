#include "editor/ResizableLayout.h"

void ResizableLayout::Reset(QSize initialClientSize)
{
    m_entries.clear();
    m_initialClientSize = initialClientSize;
}

int ResizableLayout::Add(unsigned flags, const QRect& initial)
{
    m_entries.push_back({flags, initial});
    return int(m_entries.size()) - 1;
}

QRect ResizableLayout::Place(int index, const QRect& current, QSize clientSize) const
{
    const Entry& entry = m_entries.at(std::size_t(index));
    const int dx = clientSize.width() - m_initialClientSize.width();
    const int dy = clientSize.height() - m_initialClientSize.height();
    // Edges as right and bottom one past the last pixel, so that a move by
    // dx keeps the width.
    int left = current.x();
    int top = current.y();
    int right = current.x() + current.width();
    int bottom = current.y() + current.height();
    const int initialRight = entry.initial.x() + entry.initial.width();
    const int initialBottom = entry.initial.y() + entry.initial.height();
    if (entry.flags & (MoveRight | MoveLeft))
        right = initialRight + dx;
    if (entry.flags & MoveLeft)
        left = entry.initial.x() + dx;
    if (entry.flags & (MoveBottom | MoveTop))
        bottom = initialBottom + dy;
    if (entry.flags & MoveTop)
        top = entry.initial.y() + dy;
    return QRect(left, top, right - left, bottom - top);
}

bool ResizableLayout::RepaintsAfterMove(int index) const
{
    return (m_entries.at(std::size_t(index)).flags & RepaintAfterMove) != 0;
}
