#include "editor/ResizableDialog.h"

#include <QSizeGrip>

CResizableDialog::CResizableDialog(QWidget* parent) : QDialog(parent), m_layout(new ResizableLayout(this)) {}

QSizeGrip* CResizableDialog::SizeGrip() const
{
    return findChild<QSizeGrip*>(QString(), Qt::FindDirectChildrenOnly);
}

std::vector<CResizableDialog::LayoutDeclaration> CResizableDialog::DeclaredLayout() const
{
    return {};
}

void CResizableDialog::SetupLayout(bool addSizeGrip, bool keepMinimumSize, Qt::WindowFlags addWindowFlags)
{
    if ((windowFlags() & addWindowFlags) != addWindowFlags) {
        // Changing the flags hides a shown window; show it again.
        const bool wasVisible = isVisible();
        setWindowFlags(windowFlags() | addWindowFlags);
        if (wasVisible)
            show();
    }

    m_layout->Reset(contentsRect().size());

    // The dialog keeps its grip in the corner and the grip hides itself
    // while the window is maximised; a second set-up keeps the one grip.
    if (addSizeGrip)
        setSizeGripEnabled(true);

    if (keepMinimumSize)
        setMinimumSize(size());

    for (const LayoutDeclaration& declaration : DeclaredLayout()) {
        if (!declaration.control || declaration.control->parentWidget() != this)
            continue;
        m_layout->Add(declaration.control, declaration.flags);
    }
}
