// A button that shows a colour as a swatch beside a drop-down arrow; a click
// opens the popup palette and the colour chosen there becomes the button's.
// Colours are 0x00BBGGRR; 0xFF000000 shows the button face (no colour).
// From the keyboard, Space, Alt+Down and F4 open the popup; the tooltip
// names the colour.
#pragma once

#include "editor/ColorPopupLayout.h"
#include "editor/VisualTheme.h"
#include "platform/PlatformApi.h"

#include <QPointer>
#include <QPushButton>

class CColorPopup;

class CColorPicker : public QPushButton {
    Q_OBJECT
public:
    explicit CColorPicker(QWidget* parent = nullptr);
    ~CColorPicker() override;
    COLORREF GetColor() const;
    void SetColor(COLORREF color);  // repaints at once
    void SetControlId(int id);      // carried by the notifications
    int GetControlId() const;
    bool IsPopupActive() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void PickerDropDown(COLORREF color, int controlId);
    void PickerSelChange(COLORREF color, int controlId);
    void PickerCloseUp(COLORREF color, int controlId);
    void PickerSelEndOK(COLORREF color, int controlId);
    void PickerSelEndCancel(COLORREF color, int controlId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UpdateMetrics();
    void OpenPopup();
    void EndPopup(COLORREF color);

    COLORREF m_color;
    int m_controlId = 0;
    bool m_popupActive = false;
    QPointer<CColorPopup> m_popup;
    CVisualTheme m_theme;
    PickerButtonMetrics m_metrics{};
};
