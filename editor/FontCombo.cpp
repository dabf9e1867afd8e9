/*
 * Fills a drop-down with the filtered installed font families and selects the entry that fits a
 * stored face, or names that face in the placeholder when no entry fits.
 */
#include "editor/FontCombo.h"

#include "editor/FontList.h"
#include "editor/StyleValues.h"

#include <QCoreApplication>
#include <QFont>

CFontCombo::CFontCombo(QWidget* parent, Items items) : QComboBox(parent)
{
    setEditable(false);
    if (items == Items::Empty)
        return;
    for (const QString& name : BuildFontList(InstalledFontFamilies())) {
        QFont font(name);
        addItem(name, font.toString());
    }
}

QString CFontCombo::MissingFaceText(const QString& face)
{
    return QCoreApplication::translate("FontCombo", "%1 (not installed)").arg(face);
}

void CFontCombo::ShowStoredFace(const QString& face)
{
    QStringList items;
    for (int n = 0; n < count(); ++n)
        items.append(itemText(n));
    const int index = MatchFontFamily(items, face);
    // The box shows its placeholder while no item is selected.
    const QString missing = index < 0 && !face.isEmpty() ? MissingFaceText(face) : QString();
    // Both texts are set on each call, so a face that matches, or an empty one, clears the mark
    // left by an earlier missing face.
    setPlaceholderText(missing);
    setToolTip(missing);
    setCurrentIndex(index);
}
