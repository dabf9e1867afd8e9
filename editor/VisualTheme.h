// Drawing of the colour picker's drop-down arrow with the widget style: the
// style's combo-box drop-down button when the style draws one, else a plain
// bevelled button with a down arrow.
#pragma once

#include <QRect>
#include <QStyle>

class QPainter;
class QWidget;

class CVisualTheme {
public:
    enum class ArrowState { Normal, Pressed, Disabled };

    // The widget gives the style and palette; it must outlive the theme.
    explicit CVisualTheme(const QWidget* widget);

    // True when the widget's style has a combo-box drop-down button to draw.
    bool IsAppThemed() const;
    // The style's combo-box drop-down button, pressed or not.
    void DrawDropDownButton(QPainter& painter, const QRect& rect, ArrowState state) const;
    // The classic arrow: a bevelled button with a down arrow, pushed when
    // pressed, greyed when disabled.
    void DrawClassicArrow(QPainter& painter, const QRect& rect, ArrowState state) const;
    // Whichever of the two the style supports.
    void DrawArrow(QPainter& painter, const QRect& rect, ArrowState state) const;

private:
    QStyle* Style() const;
    void DrawFaceAndArrow(QPainter& painter, const QRect& rect, ArrowState state, QStyle::PrimitiveElement face) const;

    const QWidget* m_widget;
};
