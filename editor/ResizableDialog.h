// Base of the dialogs whose controls follow the dialog's size. A derived
// dialog places its controls, declares which of them stretch or move
// (DeclaredLayout) and calls SetupLayout at the end of its set-up; from then
// on a layout moves the declared controls by the change of the client size.
#pragma once

#include "editor/ResizableLayout.h"

#include <QDialog>

#include <vector>

class QSizeGrip;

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
    // their initial geometry. addSizeGrip puts the dialog's grip in its
    // corner (hidden while the dialog is maximised); keepMinimumSize makes
    // the current size the smallest one. Controls that are not the dialog's
    // own children are skipped.
    void SetupLayout(bool addSizeGrip, bool keepMinimumSize, Qt::WindowFlags addWindowFlags);

private:
    ResizableLayout* m_layout;
};
