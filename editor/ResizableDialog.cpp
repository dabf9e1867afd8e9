#include "editor/ResizableDialog.h"

#include <QEvent>
#include <QResizeEvent>

CResizableDialog::CResizableDialog(QWidget* parent) : QDialog(parent) {}

QSizeGrip* CResizableDialog::SizeGrip() const
{
    return m_sizeGrip;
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

    m_layout.Reset(size());
    m_controls.clear();

    if (addSizeGrip) {
        // A second set-up keeps the grip the first one made.
        if (!m_sizeGrip)
            m_sizeGrip = new QSizeGrip(this);
        const QSize gripSize = m_sizeGrip->sizeHint();
        m_sizeGrip->setGeometry(QRect(QPoint(width() - gripSize.width(), height() - gripSize.height()), gripSize));
        m_sizeGrip->show();
        m_layout.Add(MoveLeft | MoveTop | RepaintAfterMove, m_sizeGrip->geometry());
        m_controls.emplace_back(m_sizeGrip.data());
        UpdateSizeGripVisibility();
    }

    if (keepMinimumSize)
        setMinimumSize(size());

    for (const LayoutDeclaration& declaration : DeclaredLayout()) {
        if (!declaration.control || !isAncestorOf(declaration.control))
            continue;
        m_layout.Add(declaration.flags, declaration.control->geometry());
        m_controls.emplace_back(declaration.control);
    }
}

void CResizableDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    UpdateSizeGripVisibility();
    if (isMinimized())
        return;
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        QWidget* control = m_controls[i];
        if (!control)
            continue;
        const int index = int(i);
        control->setGeometry(m_layout.Place(index, control->geometry(), event->size()));
        if (m_layout.RepaintsAfterMove(index))
            control->update();
    }
    update();
}

void CResizableDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        UpdateSizeGripVisibility();
}

void CResizableDialog::UpdateSizeGripVisibility()
{
    if (!m_sizeGrip)
        return;
    if (isMaximized())
        m_sizeGrip->hide();
    else if (!isMinimized())
        m_sizeGrip->show();
}
