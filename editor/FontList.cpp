#include "editor/FontList.h"

#include <QFontDatabase>

#include <algorithm>

QString FontFaceName(const QString& family)
{
    const qsizetype bracket = family.indexOf(QLatin1String(" ["));
    if (bracket > 0 && family.endsWith(QLatin1Char(']')))
        return family.left(bracket);
    return family;
}

QStringList BuildFontList(const std::vector<FontFamilyInfo>& families)
{
    QStringList names;
    for (const FontFamilyInfo& info : families) {
        if (info.outline != FontOutline::Scalable || info.characterSet == FontCharacterSet::Symbol
            || info.visibility == FontVisibility::Private)
            continue;
        const QString name = FontFaceName(info.family);
        if (name.isEmpty())
            continue;
        const bool known = std::any_of(names.cbegin(), names.cend(), [&](const QString& kept) {
            return kept.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!known)
            names.append(name);
    }
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

std::vector<FontFamilyInfo> InstalledFontFamilies()
{
    std::vector<FontFamilyInfo> families;
    for (const QString& family : QFontDatabase::families()) {
        // A family that also covers Latin text is listed for that text, as
        // the system lists a face once per character set.
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
        const bool symbol = systems.contains(QFontDatabase::Symbol) && !systems.contains(QFontDatabase::Latin);
        const bool outline = QFontDatabase::isSmoothlyScalable(family) && !QFontDatabase::isBitmapScalable(family);
        families.push_back({family, outline ? FontOutline::Scalable : FontOutline::BitmapOnly,
            symbol ? FontCharacterSet::Symbol : FontCharacterSet::Text,
            QFontDatabase::isPrivateFamily(family) ? FontVisibility::Private : FontVisibility::Public});
    }
    return families;
}
