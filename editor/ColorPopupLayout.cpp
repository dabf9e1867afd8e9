/*
 * Works out popup and button geometry in whole pixels, without touching a widget.
 * ComputePopupMetrics comes first: its box side and margin feed the ColorPopupLayout constructor,
 * which fixes the window size and custom box once. CellRect and HitTest then use the same two
 * numbers in opposite directions, so a change to one must be matched in the other. The picker
 * functions share PickerArrowSide in the same way, which keeps button, arrow and swatch
 * consistent.
 */
#include "editor/ColorPopupLayout.h"

#include "editor/ColorPalette.h"

#include <algorithm>

namespace {
// Rounds down where C++ division rounds towards zero. With a box of 18, a point one pixel left of
// the grid must give column -1, but -1 / 18 is 0 and would hit the first column. The denominator
// must be positive.
int FloorDiv(int numerator, int denominator)
{
    const int quotient = numerator / denominator;
    return (numerator % denominator != 0 && numerator < 0) ? quotient - 1 : quotient;
}
}

int ScaleForDpi(int value, int dotsPerInch)
{
    if (dotsPerInch == 96)
        return value;
    double factor = dotsPerInch / 96.0;
    // 105 dpi gives 1.09 and leaves sizes alone; 120 dpi gives 1.25, so 18 becomes 22.5 and then
    // 23.
    if (factor < 1.1)
        factor = 1.0;
    return int(factor * value + 0.5);
}

ColorPopupMetrics ComputePopupMetrics(int dotsPerInch, int edgeWidth)
{
    // Scale reads dotsPerInch, so that is set before the other two members are computed.
    ColorPopupMetrics metrics{dotsPerInch, 0, 0};
    metrics.boxSize = metrics.Scale(18);
    metrics.margin = metrics.Scale(edgeWidth);
    // At 96 dpi an edge of 2 leaves 18 - 4 - 2 = 12 and the box stays 18; an edge of 6 leaves 4,
    // so the box grows to 5 + 2 + 12 = 19.
    if (metrics.boxSize - 2 * metrics.margin - metrics.Scale(2) < metrics.Scale(5))
        metrics.boxSize = metrics.Scale(5) + metrics.Scale(2) + 2 * metrics.margin;
    return metrics;
}

ColorPopupLayout::ColorPopupLayout(const ColorPopupMetrics& metrics, QSize customTextSize) : m_metrics(metrics)
{
    const int box = metrics.boxSize;
    const int margin = metrics.margin;
    const int customHeight = customTextSize.height() + 4 * margin + metrics.Scale(2);
    const int width = std::max(kPaletteColumns * box + 2 * margin, customTextSize.width() + 2 * margin);
    // The custom box starts two margins below the cells and is customHeight plus one margin high,
    // so two of the five margins remain beneath it.
    m_windowSize = QSize(width, kPaletteRows * box + 5 * margin + customHeight);
    m_customBox = QRect(margin, kPaletteRows * box + 2 * margin, width - 2 * margin, margin + customHeight);
}

QRect ColorPopupLayout::CellRect(int index) const
{
    const int row = index / kPaletteColumns;
    const int column = index % kPaletteColumns;
    const int box = m_metrics.boxSize;
    return QRect(column * box + m_metrics.margin, row * box + m_metrics.margin, box, box);
}

std::optional<int> ColorPopupLayout::HitTest(QPoint point) const
{
    if (m_customBox.contains(point))
        return kCustomBoxIndex;
    const int column = FloorDiv(point.x() - m_metrics.margin, m_metrics.boxSize);
    const int row = FloorDiv(point.y() - m_metrics.margin, m_metrics.boxSize);
    if (column < 0 || column >= kPaletteColumns || row < 0 || row >= kPaletteRows)
        return std::nullopt;
    const int index = row * kPaletteColumns + column;
    // Places in the last row beyond the final colour belong to no cell.
    if (index >= kPaletteColorCount)
        return std::nullopt;
    return index;
}

QRect PlacePopupOnScreen(const QRect& popup, const QRect& screen, int buttonHeight)
{
    QRect placed = popup;
    // Edges are x plus width, because QRect::right() is one pixel less.
    const int screenRight = screen.x() + screen.width();
    const int screenBottom = screen.y() + screen.height();
    if (placed.x() + placed.width() > screenRight)
        placed.translate(screenRight - (placed.x() + placed.width()), 0);
    // Checked after the right edge, so a popup wider than the screen keeps its left side visible.
    if (placed.x() < screen.x())
        placed.moveLeft(screen.x());
    // The popup's top is the button's bottom, so moving up by both heights puts its bottom on the
    // button's top.
    if (placed.y() + placed.height() > screenBottom)
        placed.translate(0, -(placed.height() + buttonHeight));
    return placed;
}

int NavigateHover(int hover, NavigationKey key)
{
    constexpr int last = kPaletteColorCount - 1;
    if (hover == kCustomBoxIndex)
        return (key == NavigationKey::Left || key == NavigationKey::Up) ? last : 0;
    if (hover < 0 || hover > last)
        return kCustomBoxIndex;
    // Left and Right run on across row ends; only leaving the whole range, such as Left from cell
    // 0, reaches the custom box.
    int next = kCustomBoxIndex;
    switch (key) {
    case NavigationKey::Left:
        next = hover - 1;
        break;
    case NavigationKey::Right:
        next = hover + 1;
        break;
    case NavigationKey::Up:
        next = hover - kPaletteColumns;
        break;
    case NavigationKey::Down:
        next = hover + kPaletteColumns;
        break;
    }
    return (next < 0 || next > last) ? kCustomBoxIndex : next;
}

int PickerArrowSide(const PickerButtonMetrics& metrics)
{
    return std::max({5 * metrics.edgeWidth, 5 * metrics.edgeHeight, metrics.scrollThumbWidth,
        metrics.scrollThumbHeight});
}

QSize PickerButtonSize(QSize current, const PickerButtonMetrics& metrics)
{
    const int arrow = PickerArrowSide(metrics);
    // With edges of 2 and an arrow of 17, the button is at least 38 wide and exactly 21 high.
    return QSize(std::max(current.width(), 2 * (metrics.edgeWidth + arrow)), arrow + 2 * metrics.edgeHeight);
}

QRect PickerArrowRect(QSize button, const PickerButtonMetrics& metrics)
{
    const int arrow = PickerArrowSide(metrics);
    const int left = button.width() - arrow - metrics.edgeWidth;
    const int right = button.width() - metrics.edgeWidth;
    return QRect(left, metrics.edgeHeight, right - left, button.height() - 2 * metrics.edgeHeight);
}

QRect PickerSwatchRect(QSize button, const PickerButtonMetrics& metrics)
{
    const int arrowWidth = PickerArrowRect(button, metrics).width();
    return QRect(3, 3, button.width() - 6 - arrowWidth, button.height() - 6);
}
