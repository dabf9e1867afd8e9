/*
 * Reset records the starting size, Add records each control's starting rectangle, and setGeometry
 * then places the controls from both. Reset must come before Add because it drops the entries.
 * Each placement counts from the starting values and not from the previous resize, so repeated
 * resizing adds up no error and returning to the starting size restores the flagged edges.
 */
#include "editor/ResizableLayout.h"

#include <QWidget>

QRect PlaceByFlags(unsigned flags, const QRect& initial, const QRect& current, QSize sizeChange)
{
    const int dx = sizeChange.width();
    const int dy = sizeChange.height();
    // Edges as right and bottom one past the last pixel, so that a move by
    // dx keeps the width.
    int left = current.x();
    int top = current.y();
    int right = current.x() + current.width();
    int bottom = current.y() + current.height();
    const int initialRight = initial.x() + initial.width();
    const int initialBottom = initial.y() + initial.height();
    // The Left and Top flags also set the opposite edge, which keeps the size. With x 10, width 80
    // and dx 20, MoveRight gives x 10, width 100, while MoveLeft gives x 30, width 80.
    if (flags & (ResizableLayout::MoveRight | ResizableLayout::MoveLeft))
        right = initialRight + dx;
    if (flags & ResizableLayout::MoveLeft)
        left = initial.x() + dx;
    if (flags & (ResizableLayout::MoveBottom | ResizableLayout::MoveTop))
        bottom = initialBottom + dy;
    if (flags & ResizableLayout::MoveTop)
        top = initial.y() + dy;
    return QRect(left, top, right - left, bottom - top);
}

ResizableLayout::ResizableLayout(QWidget* parent) : QLayout(parent)
{
    // The controls lie where the dialog put them, margins included; the
    // dialog's smallest size is its own to set.
    setContentsMargins(0, 0, 0, 0);
    setSizeConstraint(QLayout::SetNoConstraint);
}

ResizableLayout::~ResizableLayout()
{
    DeleteEntries();
}

void ResizableLayout::Reset(QSize initialClientSize)
{
    DeleteEntries();
    m_initialClientSize = initialClientSize;
    invalidate();
}

void ResizableLayout::DeleteEntries()
{
    // The layout owns its items, and deleting a QWidgetItem leaves its widget alive.
    for (Entry& entry : m_entries)
        delete entry.item;
    m_entries.clear();
}

void ResizableLayout::Add(QWidget* control, unsigned flags)
{
    addChildWidget(control);
    m_entries.push_back({new QWidgetItem(control), flags, control->geometry()});
    invalidate();
}

void ResizableLayout::addItem(QLayoutItem* item)
{
    const QRect initial = item->widget() ? item->widget()->geometry() : item->geometry();
    m_entries.push_back({item, 0, initial});
    invalidate();
}

QLayoutItem* ResizableLayout::itemAt(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return m_entries[std::size_t(index)].item;
}

// The caller owns the returned item from here on; the entry's flags and starting rectangle are
// gone.
QLayoutItem* ResizableLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* item = m_entries[std::size_t(index)].item;
    m_entries.erase(m_entries.begin() + index);
    invalidate();
    return item;
}

int ResizableLayout::count() const
{
    return int(m_entries.size());
}

QSize ResizableLayout::sizeHint() const
{
    return m_initialClientSize.isValid() ? m_initialClientSize : QSize(0, 0);
}

QSize ResizableLayout::minimumSize() const
{
    return QSize(0, 0);
}

void ResizableLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    QWidget* dialog = parentWidget();
    // Before Reset the starting size is invalid and there is nothing to measure a change from. A
    // minimised dialog's size is passed over, so the controls stay put.
    if (!m_initialClientSize.isValid() || (dialog && dialog->isMinimized()))
        return;
    const QSize change = rect.size() - m_initialClientSize;
    constexpr unsigned kMoves = MoveRight | MoveBottom | MoveLeft | MoveTop | RepaintAfterMove;
    for (const Entry& entry : m_entries) {
        QWidget* control = entry.item->widget();
        // RepaintAfterMove alone also gets through: the control keeps its rectangle but is still
        // repainted. Entries from addItem have no flags and are skipped.
        if (!control || (entry.flags & kMoves) == 0)
            continue;
        // The widget itself, hidden or not, by the rectangle it was set up
        // with: no size policy or layout margin of the item comes between.
        control->setGeometry(PlaceByFlags(entry.flags, entry.initial, control->geometry(), change));
        if (entry.flags & RepaintAfterMove)
            control->update();
    }
    if (dialog)
        dialog->update();
}
