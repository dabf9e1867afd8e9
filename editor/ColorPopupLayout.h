// The arithmetic of the colour picker and its popup palette: scaling by the
// screen's dots per inch, where the cells and the custom box lie, where the
// popup goes on the screen, which cell a point or an arrow key reaches, and
// the picker button's size and parts. Indices are palette indices,
// kCustomBoxIndex or kNoCellIndex (editor/ColorPalette.h).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// A pixel size v at d dots per inch: v itself at 96; else scaled by d / 96,
// where factors below 1.1 count as 1, rounded to the nearest pixel.
int ScaleForDpi(int value, int dotsPerInch);

struct ColorPopupMetrics {
    int dotsPerInch;
    int boxSize;  // side of one cell
    int margin;   // the scaled 3-D edge width

    int Scale(int value) const { return ScaleForDpi(value, dotsPerInch); }
};

// The cell side is 18 pixels scaled, but never so small that the swatch
// inside it (inset by the margin and a pixel on each side) is under 5 pixels.
ColorPopupMetrics ComputePopupMetrics(int dotsPerInch, int edgeWidth);

class ColorPopupLayout {
public:
    // customTextSize: the custom box's text measured in the popup's font.
    ColorPopupLayout(const ColorPopupMetrics& metrics, QSize customTextSize);

    const ColorPopupMetrics& Metrics() const { return m_metrics; }
    QRect CellRect(int index) const;
    QRect CustomBoxRect() const { return m_customBox; }
    QSize WindowSize() const { return m_windowSize; }
    // The index a point in the popup hovers: a cell, the custom box, or
    // nothing when it lies outside both (the hover then stays as it was).
    std::optional<int> HitTest(QPoint point) const;

private:
    ColorPopupMetrics m_metrics;
    QRect m_customBox;
    QSize m_windowSize;
};

// Moves a popup placed at its button's lower-left corner onto the screen:
// left when it passes the right edge, right when it passes the left edge,
// and above the button when it passes the bottom.
QRect PlacePopupOnScreen(const QRect& popup, const QRect& screen, int buttonHeight);

enum class NavigationKey { Left, Right, Up, Down };

// The hover after an arrow key. With no hover every key goes to the custom
// box; from the custom box Left and Up go to the last cell, Right and Down to
// the first; off the edge of the grid a key goes to the custom box.
int NavigateHover(int hover, NavigationKey key);

// The picker button's metrics from the style: the 3-D edge and the scroll
// bar's thumb.
struct PickerButtonMetrics {
    int edgeWidth;
    int edgeHeight;
    int scrollThumbWidth;   // of a horizontal scroll bar
    int scrollThumbHeight;  // of a vertical scroll bar
};

// Side of the arrow square.
int PickerArrowSide(const PickerButtonMetrics& metrics);
// The button keeps its width when wide enough for swatch and arrow; its
// height is always the arrow's plus the edges.
QSize PickerButtonSize(QSize current, const PickerButtonMetrics& metrics);
QRect PickerArrowRect(QSize button, const PickerButtonMetrics& metrics);
// The swatch: the button inset by 3 pixels, left of the arrow.
QRect PickerSwatchRect(QSize button, const PickerButtonMetrics& metrics);
