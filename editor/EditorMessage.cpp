#include "editor/EditorMessage.h"

#include <QMessageBox>
#include <QWidget>

void ShowEditorMessage(QWidget* over, const QString& text)
{
    QMessageBox::warning(over ? over->window() : nullptr, QStringLiteral("Quiltane"), text);
}
