/*
 * Paints a button with a colour swatch and an arrow, and runs the popup palette for it. OpenPopup
 * hands the current colour to a new CColorPopup and connects its signals before showing it.
 * Hovering in the popup is passed on as PickerSelChange and leaves m_color alone. When the popup
 * ends, EndPopup stores the colour and emits PickerCloseUp, and PickerSelEndOK or
 * PickerSelEndCancel follows. m_popupActive holds off a second popup and keeps the button drawn
 * pressed meanwhile.
 */
#include "editor/ColorPicker.h"

#include "editor/ColorPalette.h"
#include "editor/ColorPopup.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRegion>
#include <QStyle>

namespace {
constexpr COLORREF kButtonFaceMarker = 0xFF000000u;  // "no colour": drawn as the button face
}

// m_color starts as the palette's button colour, so an unset swatch matches the face, yet GetColor
// returns an ordinary colour and not the marker.
CColorPicker::CColorPicker(QWidget* parent)
    : QPushButton(parent), m_color(FromQColor(palette().color(QPalette::Button))), m_theme(this)
{
    setAutoDefault(false);
    UpdateMetrics();
    setToolTip(ColorDisplayName(m_color));
    connect(this, &QPushButton::clicked, this, &CColorPicker::OpenPopup);
}

CColorPicker::~CColorPicker()
{
    // The open popup is a child; it must not report to a picker half gone.
    if (m_popup) {
        // Drops all connections from the popup to this picker, including the one on destroyed,
        // which the delete would otherwise set off.
        m_popup->disconnect(this);
        delete m_popup;
    }
}

COLORREF CColorPicker::GetColor() const
{
    return m_color;
}

void CColorPicker::SetColor(COLORREF color)
{
    m_color = color;
    setToolTip(ColorDisplayName(m_color));
    repaint();
}

void CColorPicker::SetControlId(int id)
{
    m_controlId = id;
}

int CColorPicker::GetControlId() const
{
    return m_controlId;
}

bool CColorPicker::IsPopupActive() const
{
    return m_popupActive;
}

void CColorPicker::UpdateMetrics()
{
    QStyle* widgetStyle = style();
    const int edge = widgetStyle->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int thumb = widgetStyle->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Taken from the style, so they must be worked out again when the style changes; see
    // changeEvent.
    m_metrics = PickerButtonMetrics{edge, edge, thumb, thumb};
    const QSize size = PickerButtonSize(QSize(0, 0), m_metrics);
    setMinimumWidth(size.width());
    setFixedHeight(size.height());
    updateGeometry();
}

QSize CColorPicker::sizeHint() const
{
    return PickerButtonSize(QPushButton::sizeHint(), m_metrics);
}

QSize CColorPicker::minimumSizeHint() const
{
    return PickerButtonSize(QSize(0, 0), m_metrics);
}

void CColorPicker::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        UpdateMetrics();
}

void CColorPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool pressed = isDown() || m_popupActive;
    const CVisualTheme::ArrowState state = !isEnabled() ? CVisualTheme::ArrowState::Disabled
        : pressed                                      ? CVisualTheme::ArrowState::Pressed
                                                       : CVisualTheme::ArrowState::Normal;
    m_theme.DrawArrow(painter, PickerArrowRect(size(), m_metrics), state);

    painter.setPen(palette().color(QPalette::Dark));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    const QRect swatch = PickerSwatchRect(size(), m_metrics);
    const bool noColor = !isEnabled() || m_color == kButtonFaceMarker;
    painter.fillRect(swatch, noColor ? palette().color(QPalette::Button) : ToQColor(m_color));

    // The focus ring lies around the swatch, in the gap to the frame, so
    // that the colour itself is shown as it is, whatever it is.
    if (hasFocus()) {
        const QRect ring = swatch.adjusted(-2, -2, 2, 2);
        // Without the swatch the ring is a band two pixels wide. The arrow is cut out as well, so
        // the fill cannot cover what was drawn before.
        painter.setClipRegion(QRegion(ring) - QRegion(swatch) - QRegion(PickerArrowRect(size(), m_metrics)));
        painter.fillRect(ring, palette().color(QPalette::Highlight));
    }
}

void CColorPicker::keyPressEvent(QKeyEvent* event)
{
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (altDown || (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier)) {
        OpenPopup();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CColorPicker::OpenPopup()
{
    if (m_popupActive)
        return;
    // y = height() is the first pixel row under the button.
    auto* popup = new CColorPopup(mapToGlobal(QPoint(0, height())), height(), m_color,
        tr("More Colors..."), this);
    connect(popup, &CColorPopup::SelectionChanged, this,
        [this](COLORREF color) { emit PickerSelChange(color, m_controlId); });
    // EndPopup runs first, so a slot on PickerSelEndOK already finds the new colour in GetColor
    // and IsPopupActive false.
    connect(popup, &CColorPopup::EndedOk, this, [this](COLORREF color) {
        EndPopup(color);
        emit PickerSelEndOK(color, m_controlId);
    });
    connect(popup, &CColorPopup::EndedCancel, this, [this](COLORREF color) {
        EndPopup(color);
        emit PickerSelEndCancel(color, m_controlId);
    });
    // A popup that goes away without ending leaves the picker usable.
    connect(popup, &QObject::destroyed, this, [this] {
        // After a normal ending EndPopup has cleared the flag already, and nothing happens here.
        if (m_popupActive) {
            m_popupActive = false;
            update();
        }
    });
    // Pointer and flag are set only once the popup is visible, so after a failure the next click
    // can try again.
    if (!popup->Open()) {
        delete popup;
        return;
    }
    m_popup = popup;
    m_popupActive = true;
    update();
    emit PickerDropDown(m_color, m_controlId);
}

void CColorPicker::EndPopup(COLORREF color)
{
    m_popupActive = false;
    SetColor(color);
    emit PickerCloseUp(color, m_controlId);
}
