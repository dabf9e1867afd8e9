/*
 * Draws a drop-down arrow through QStyle primitives, so that it looks like the widget's other
 * controls. DrawArrow asks IsAppThemed which face to use, and both faces end in DrawFaceAndArrow,
 * which differs only in the primitive painted under the arrow. The style is looked up anew on each
 * call, so a change of style takes effect at the next drawing.
 */
#include "editor/VisualTheme.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace {
// Disabled is expressed by leaving State_Enabled out; Pressed swaps the raised flag for sunken and
// on.
QStyle::State StyleState(CVisualTheme::ArrowState state)
{
    switch (state) {
    case CVisualTheme::ArrowState::Normal:
        return QStyle::State_Enabled | QStyle::State_Raised;
    case CVisualTheme::ArrowState::Pressed:
        return QStyle::State_Enabled | QStyle::State_Sunken | QStyle::State_On;
    case CVisualTheme::ArrowState::Disabled:
        return QStyle::State_Raised;
    }
    return QStyle::State_None;
}

// The style greys by the palette's colour group, not by the state alone.
void ApplyState(QStyleOption& option, CVisualTheme::ArrowState state)
{
    option.state = StyleState(state);
    option.palette.setCurrentColorGroup(
        state == CVisualTheme::ArrowState::Disabled ? QPalette::Disabled : QPalette::Active);
}
}

CVisualTheme::CVisualTheme(const QWidget* widget) : m_widget(widget) {}

QStyle* CVisualTheme::Style() const
{
    // A null widget is allowed and falls back to the application's style.
    return m_widget ? m_widget->style() : QApplication::style();
}

bool CVisualTheme::IsAppThemed() const
{
    QStyle* style = Style();
    if (!style)
        return false;
    QStyleOptionComboBox option;
    if (m_widget)
        option.initFrom(m_widget);
    // Nothing is drawn here: 120 by 24 is just a sample box in which the style lays out a combo
    // box. An empty arrow rectangle in the answer means there is no button to use.
    option.rect = QRect(0, 0, 120, 24);
    option.subControls = QStyle::SC_ComboBoxArrow;
    return style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, m_widget).isValid();
}

// The button's face (the style's drop-down button or a plain bevel) with a
// down arrow on it, kept inside rect.
void CVisualTheme::DrawFaceAndArrow(QPainter& painter, const QRect& rect, ArrowState state,
                                    QStyle::PrimitiveElement face) const
{
    QStyle* style = Style();
    QStyleOptionButton option;
    if (m_widget)
        option.initFrom(m_widget);
    option.rect = rect;
    // Has to come after initFrom, which fills state and palette from the widget and would
    // overwrite the requested state.
    ApplyState(option, state);
    painter.save();
    painter.setClipRect(rect);
    style->drawPrimitive(face, &option, &painter, m_widget);
    style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, m_widget);
    painter.restore();
}

void CVisualTheme::DrawDropDownButton(QPainter& painter, const QRect& rect, ArrowState state) const
{
    DrawFaceAndArrow(painter, rect, state, QStyle::PE_IndicatorButtonDropDown);
}

void CVisualTheme::DrawClassicArrow(QPainter& painter, const QRect& rect, ArrowState state) const
{
    DrawFaceAndArrow(painter, rect, state, QStyle::PE_PanelButtonBevel);
}

void CVisualTheme::DrawArrow(QPainter& painter, const QRect& rect, ArrowState state) const
{
    if (IsAppThemed())
        DrawDropDownButton(painter, rect, state);
    else
        DrawClassicArrow(painter, rect, state);
}
