// Base of the dialogs whose controls follow the dialog's size. A derived
// dialog places its controls with absolute geometry, declares which of them
// stretch or move (DeclaredLayout) and calls SetupLayout at the end of its
// set-up; from then on every resize moves the declared controls by the
// change of the client size.
#pragma once

#include "editor/ResizableLayout.h"

#include <QDialog>
#include <QPointer>
#include <QSizeGrip>

#include <vector>

class CResizableDialog : public QDialog {
    Q_OBJECT
public:
    enum LayoutFlag : unsigned {
        MoveRight = ResizableLayout::MoveRight,
        MoveBottom = ResizableLayout::MoveBottom,
        MoveLeft = ResizableLayout::MoveLeft,
        MoveTop = ResizableLayout::MoveTop,
        RepaintAfterMove = ResizableLayout::RepaintAfterMove,
    };
    struct LayoutDeclaration {
        QWidget* control;
        unsigned flags;
    };

    QSizeGrip* SizeGrip() const;  // null without one

protected:
    explicit CResizableDialog(QWidget* parent = nullptr);
    // The derived dialog's controls and flags; the base declares none.
    virtual std::vector<LayoutDeclaration> DeclaredLayout() const;
    // Called at the end of the derived dialog's set-up, with its controls at
    // their initial geometry. addSizeGrip puts a grip in the bottom-right
    // corner; keepMinimumSize makes the current size the smallest one.
    void SetupLayout(bool addSizeGrip, bool keepMinimumSize, Qt::WindowFlags addWindowFlags);
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;  // maximised: grip hidden; restored: shown

private:
    void UpdateSizeGripVisibility();

    ResizableLayout m_layout;
    std::vector<QPointer<QWidget>> m_controls;  // the control of each layout entry
    QPointer<QSizeGrip> m_sizeGrip;
};
