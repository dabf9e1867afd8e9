/*
 * Decides which font families a font list offers. InstalledFontFamilies asks the font database
 * about each family and condenses the answers into FontFamilyInfo records, with CharacterSetOf
 * judging the writing systems that DrawsSample has tested. BuildFontList then filters, shortens,
 * deduplicates and sorts such records without asking the database itself. The only shared state is
 * an atomic counter of the reads.
 */
#include "editor/FontList.h"

#include <QFont>
#include <QFontInfo>
#include <QRawFont>

#include <algorithm>
#include <atomic>

namespace {
std::atomic<int> g_installedFamiliesReads{0};

// Whether raw has a glyph for every letter of the writing system's sample.
bool DrawsSample(const QRawFont& raw, QFontDatabase::WritingSystem system)
{
    const QString sample = QFontDatabase::writingSystemSample(system);
    // An empty sample has to fail here: the loop below would find nothing missing and count the
    // system as drawn.
    if (!raw.isValid() || sample.isEmpty())
        return false;
    // UCS-4 gives one code per letter, so a letter outside the basic plane is not tested as two
    // surrogates.
    for (char32_t code : sample.toUcs4())
        if (!QChar::isSpace(code) && !raw.supportsCharacter(code))
            return false;
    return true;
}
}  // namespace

FontCharacterSet CharacterSetOf(const std::vector<WritingSystemClaim>& claims)
{
    const bool symbol = std::any_of(claims.cbegin(), claims.cend(), [](const WritingSystemClaim& claim) {
        return claim.system == QFontDatabase::Symbol;
    });
    const bool draws = std::any_of(claims.cbegin(), claims.cend(), [](const WritingSystemClaim& claim) {
        return claim.system != QFontDatabase::Any && claim.drawn;
    });
    // The symbol claim wins over drawn letters, and a family with no claims at all also counts as
    // symbol.
    return !symbol && draws ? FontCharacterSet::Text : FontCharacterSet::Symbol;
}

QString FontFaceName(const QString& family)
{
    // "Family [Foundry]" has its bracket at 6 and becomes "Family"; a name that starts with " ["
    // is kept whole instead of becoming empty.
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
            || info.visibility == FontVisibility::Private || info.source == FontSource::Alias)
            continue;
        const QString name = FontFaceName(info.family);
        if (name.isEmpty())
            continue;
        // Compared after the foundry is cut, so "Family [A]" and "Family [B]" give one entry, in
        // the spelling met first.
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

int InstalledFontFamiliesReadCount()
{
    return g_installedFamiliesReads.load();
}

std::vector<FontFamilyInfo> InstalledFontFamilies()
{
    ++g_installedFamiliesReads;
    std::vector<FontFamilyInfo> families;
    for (const QString& family : QFontDatabase::families()) {
        const QFont font(family);
        // An alias resolves to a face of another name.
        const bool alias = QFontInfo(font).family().compare(family, Qt::CaseInsensitive) != 0;
        const QRawFont raw = QRawFont::fromFont(font);
        std::vector<WritingSystemClaim> claims;
        for (QFontDatabase::WritingSystem system : QFontDatabase::writingSystems(family))
            claims.push_back({system, system != QFontDatabase::Symbol && DrawsSample(raw, system)});
        const bool outline = QFontDatabase::isSmoothlyScalable(family) && !QFontDatabase::isBitmapScalable(family);
        families.push_back({family, outline ? FontOutline::Scalable : FontOutline::BitmapOnly, CharacterSetOf(claims),
            QFontDatabase::isPrivateFamily(family) ? FontVisibility::Private : FontVisibility::Public,
            alias ? FontSource::Alias : FontSource::Installed});
    }
    return families;
}
