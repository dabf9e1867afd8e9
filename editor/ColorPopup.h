// The colour picker's popup palette: 140 named colours in a grid and a custom
// box under it that opens the full colour chooser. It reports the hovered
// colour while open and ends once, with OK or Cancel and a colour; then it
// closes and deletes itself.
#pragma once

#include "editor/ColorPopupLayout.h"
#include "platform/PlatformApi.h"

#include <QString>
#include <QWidget>

#include <optional>

class CColorPopup : public QWidget {
    Q_OBJECT
public:
    // lowerLeft: the screen position of the opening button's lower-left
    // corner; the popup opens there, or above the button (buttonHeight) when
    // there is no room below.
    CColorPopup(QPoint lowerLeft, int buttonHeight, COLORREF color, const QString& customText, QWidget* owner);

    // Shows the popup; false when it could not be shown.
    bool Open();

    int HoverIndex() const { return m_hover; }
    int SelectedIndex() const { return m_selected; }
    const ColorPopupLayout& Layout() const { return m_layout; }
    // The name of the cell at point; empty outside the cells.
    QString ToolTipAt(QPoint point) const;

signals:
    void SelectionChanged(COLORREF color);  // hover moved: the hovered colour
    void EndedOk(COLORREF color);
    void EndedCancel(COLORREF color);       // always with the starting colour

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Ending { Ok, Cancel };
    enum class Closing { CloseWindow, AlreadyClosing };

    static ColorPopupLayout MakeLayout(QPoint lowerLeft, QWidget* owner, const QFont& font, const QString& text);
    void HoverAt(QPoint point);
    void SetHover(int index);
    QRect HoverRect(int index) const;
    void End(Ending ending, Closing closing = Closing::CloseWindow);
    void PaintCell(QPainter& painter, int index) const;
    void PaintCustomBox(QPainter& painter) const;

    QString m_customText;
    QFont m_font;
    ColorPopupLayout m_layout;
    COLORREF m_startingColor;
    COLORREF m_resultColor;
    int m_hover;
    int m_selected;
    bool m_chooserOpen = false;
    bool m_ended = false;
};
