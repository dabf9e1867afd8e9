#include "editor/FontCombo.h"

#include "editor/FontList.h"

#include <QFont>

CFontCombo::CFontCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    for (const QString& name : BuildFontList(InstalledFontFamilies())) {
        QFont font(name);
        addItem(name, font.toString());
    }
}
