/*
 * Draws the palette popup, follows mouse and keyboard over it, and reports one final result. Mouse
 * moves and arrow keys all lead to SetHover, which repaints the two cells concerned, remembers the
 * colour and emits SelectionChanged. Clicks, keys, a close from outside and leaving the
 * application all lead to End, which settles the colour, asks the colour chooser if the custom box
 * is hovered, emits EndedOk or EndedCancel and closes the window. m_ended lets only the first of
 * these through.
 */
#include "editor/ColorPopup.h"

#include "editor/ColorPalette.h"
#include "editor/EditorQuestions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QToolTip>

namespace {
const QColor kHotFill(0xFC, 0xF1, 0xC2);   // light yellow behind the hovered or selected cell
const QColor kHotFrame(0xF2, 0x95, 0x36);  // orange frame around it

// Tries the screen under the point, then the owner's, then the primary one. The result can still
// be null, so both callers test it.
QScreen* ScreenFor(QPoint globalPoint, const QWidget* owner)
{
    if (QScreen* screen = QGuiApplication::screenAt(globalPoint))
        return screen;
    if (owner && owner->screen())
        return owner->screen();
    return QGuiApplication::primaryScreen();
}

QString PaletteName(int index)
{
    return TranslatedText("ColorPalette", kPaletteColors[std::size_t(index)].name);
}
}

// Static because it runs in the constructor's initialiser list, before the object is complete;
// what it needs is passed in.
ColorPopupLayout CColorPopup::MakeLayout(QPoint lowerLeft, QWidget* owner, const QFont& font, const QString& text)
{
    QScreen* screen = ScreenFor(lowerLeft, owner);
    // 96 dots per inch stands in when there is no screen to ask.
    const int dotsPerInch = screen ? qRound(screen->logicalDotsPerInchX()) : 96;
    QStyle* style = owner ? owner->style() : QApplication::style();
    const int edgeWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const QFontMetrics metrics(font);
    const QSize textSize(metrics.horizontalAdvance(text), metrics.height());
    return ColorPopupLayout(ComputePopupMetrics(dotsPerInch, edgeWidth), textSize);
}

// m_font must be declared before m_layout, since members are set up in that order and the layout
// measures the text with the font.
CColorPopup::CColorPopup(QPoint lowerLeft, int buttonHeight, COLORREF color, const QString& customText, QWidget* owner)
    : QWidget(owner, Qt::Popup),
      m_customText(customText),
      m_font(QApplication::font("QMessageBox")),
      m_layout(MakeLayout(lowerLeft, owner, m_font, customText)),
      m_startingColor(color),
      m_resultColor(color),
      m_hover(kNoCellIndex),
      m_selected(FindPaletteIndex(color))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    setFont(m_font);
    QRect placed(lowerLeft, m_layout.WindowSize());
    if (QScreen* screen = ScreenFor(lowerLeft, owner))
        placed = PlacePopupOnScreen(placed, screen->geometry(), buttonHeight);
    setGeometry(placed);

    // Leaving the application ends the popup like a click elsewhere.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive && !m_chooserOpen)
            End(Ending::Cancel);
    });
}

bool CColorPopup::Open()
{
    show();
    return isVisible();
}

QString CColorPopup::ToolTipAt(QPoint point) const
{
    const std::optional<int> index = m_layout.HitTest(point);
    return (index && *index >= 0) ? PaletteName(*index) : QString();
}

bool CColorPopup::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = ToolTipAt(help->pos());
        if (tip.isEmpty()) {
            QToolTip::hideText();
        } else {
            // The tip stays while the mouse is in its cell.
            const QRect cell = m_layout.CellRect(m_layout.HitTest(help->pos()).value_or(0));
            // The cell is passed in this widget's coordinates; Qt hides the tip when the mouse
            // leaves that rectangle.
            QToolTip::showText(help->globalPos(), tip, this, cell);
        }
        return true;
    }
    return QWidget::event(event);
}

void CColorPopup::PaintCell(QPainter& painter, int index) const
{
    const QRect cell = m_layout.CellRect(index);
    // The selected cell stays marked while the hover moves, so two cells can be lit at once.
    const bool hot = index == m_hover || index == m_selected;
    painter.fillRect(cell, hot ? kHotFill : palette().color(QPalette::Base));
    if (hot) {
        painter.setPen(kHotFrame);
        // drawRect with a one-pixel pen reaches one pixel past the width and height, hence the -1.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    const int inset = m_layout.Metrics().margin + 1;
    const QRect swatch = cell.adjusted(inset, inset, -inset, -inset);
    painter.fillRect(swatch, ToQColor(kPaletteColors[std::size_t(index)].color));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

void CColorPopup::PaintCustomBox(QPainter& painter) const
{
    const int margin = m_layout.Metrics().margin;
    const QRect box = m_layout.CustomBoxRect();
    const QRect face = box.adjusted(0, 2 * margin, 0, 0);
    painter.fillRect(face, palette().color(QPalette::Base));

    // Etched separator along the top, 2M in from each end.
    const int left = box.x() + 2 * margin;
    // The last pixel of the line, which drawLine includes. With x 0, width 200 and margin 3 the
    // line runs from 6 to 193, leaving six pixels free at both ends.
    const int right = box.x() + box.width() - 2 * margin - 1;
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(left, box.y(), right, box.y());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(left, box.y() + 1, right, box.y() + 1);

    const QRect inner = face.adjusted(1, 1, -1, -1);
    const bool hot = m_hover == kCustomBoxIndex || m_selected == kCustomBoxIndex;
    painter.fillRect(inner, hot ? kHotFill : palette().color(QPalette::Base));
    if (hot) {
        painter.setPen(kHotFrame);
        painter.drawRect(inner.adjusted(0, 0, -1, -1));
    }
    painter.setFont(m_font);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, m_customText);
}

void CColorPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    for (int index = 0; index < kPaletteColorCount; ++index)
        PaintCell(painter, index);
    PaintCustomBox(painter);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QRect CColorPopup::HoverRect(int index) const
{
    if (index == kCustomBoxIndex)
        return m_layout.CustomBoxRect();
    if (index >= 0)
        return m_layout.CellRect(index);
    return QRect();
}

void CColorPopup::SetHover(int index)
{
    // Mouse moves within one cell stop here, so SelectionChanged is emitted only when the index
    // changes.
    if (index == m_hover)
        return;
    // The old cell has to be marked for repainting before m_hover is overwritten, or its highlight
    // would remain.
    update(HoverRect(m_hover));
    m_hover = index;
    update(HoverRect(m_hover));
    if (index >= 0) {
        m_resultColor = kPaletteColors[std::size_t(index)].color;
        emit SelectionChanged(m_resultColor);
    } else if (index == kCustomBoxIndex) {
        // The box has no colour of its own, so listeners go back to the starting one.
        // m_resultColor may still hold the last cell's colour; End replaces it.
        emit SelectionChanged(m_startingColor);
    }
}

void CColorPopup::HoverAt(QPoint point)
{
    // Where the layout finds nothing, the last hover stays.
    if (const std::optional<int> index = m_layout.HitTest(point))
        SetHover(*index);
}

void CColorPopup::mouseMoveEvent(QMouseEvent* event)
{
    HoverAt(event->position().toPoint());
}

void CColorPopup::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // A Qt::Popup window also receives presses made outside it, with coordinates beyond rect().
    if (!rect().contains(point)) {
        // A press on the opening button only closes the popup; passed on,
        // it would open the popup again at once.
        const QWidget* owner = parentWidget();
        if (owner && owner->rect().contains(owner->mapFromGlobal(event->globalPosition().toPoint())))
            setAttribute(Qt::WA_NoMouseReplay);
        End(Ending::Cancel);
        return;
    }
    HoverAt(point);
}

void CColorPopup::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    if (!rect().contains(point)) {
        End(Ending::Cancel);
        return;
    }
    // The hover is brought up to date first, because End reads m_hover and m_resultColor. If no
    // cell was ever hovered, the result is the starting colour.
    HoverAt(point);
    End(Ending::Ok);
}

void CColorPopup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        End(Ending::Ok);
        return;
    case Qt::Key_Escape:
        End(Ending::Cancel);
        return;
    case Qt::Key_Left:
        SetHover(NavigateHover(m_hover, NavigationKey::Left));
        return;
    case Qt::Key_Right:
        SetHover(NavigateHover(m_hover, NavigationKey::Right));
        return;
    case Qt::Key_Up:
        SetHover(NavigateHover(m_hover, NavigationKey::Up));
        return;
    case Qt::Key_Down:
        SetHover(NavigateHover(m_hover, NavigationKey::Down));
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CColorPopup::closeEvent(QCloseEvent* event)
{
    // Closed from elsewhere (another popup, the window system): a Cancel.
    if (!m_ended)
        End(Ending::Cancel, Closing::AlreadyClosing);
    event->accept();
}

void CColorPopup::End(Ending ending, Closing closing)
{
    if (m_ended)
        return;
    // Set before anything else, since hide(), the chooser, the signals and close() may all lead
    // back here; closeEvent, for one, then finds the ending done.
    m_ended = true;
    if (ending == Ending::Cancel) {
        m_resultColor = m_startingColor;
    } else if (m_hover == kCustomBoxIndex) {
        // The chooser is modal; the popup gives up the mouse and keyboard to
        // it and stays alive, hidden, until it answers.
        hide();
        m_chooserOpen = true;
        const std::optional<COLORREF> chosen = EditorQuestions().ChooseColor(m_startingColor, parentWidget());
        m_chooserOpen = false;
        if (chosen) {
            m_resultColor = *chosen;
        } else {
            // Turning the chooser down counts as a Cancel of the whole popup, not as a return to
            // the grid.
            ending = Ending::Cancel;
            m_resultColor = m_startingColor;
        }
    }
    if (ending == Ending::Ok)
        emit EndedOk(m_resultColor);
    else
        emit EndedCancel(m_resultColor);
    // Skipped when closeEvent made the call, as the window is already closing. Otherwise close()
    // comes last, after the listeners have the colour, and WA_DeleteOnClose then disposes of the
    // popup.
    if (closing == Closing::CloseWindow)
        close();
}
