/*
 * Shows a modal warning, parented to the top-level window rather than the widget itself.
 */
#include "editor/EditorMessage.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

void ShowEditorMessage(QWidget* over, const QString& text)
{
    QMessageBox::warning(over ? over->window() : nullptr, QCoreApplication::translate("EditorMessage", "Quiltane"), text);
}
