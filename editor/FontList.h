// Which installed font families the font-name list offers: scalable outline
// families only, no symbol families, no aliases of the font configuration,
// each family once, sorted without regard to case.
#pragma once

#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include <vector>

enum class FontOutline { Scalable, BitmapOnly };
enum class FontCharacterSet { Text, Symbol };
enum class FontVisibility { Public, Private };  // private: the system's own, not for users
// An alias names no face of its own ("Sans Serif", "Monospace"): the font
// configuration resolves it to some other installed face.
enum class FontSource { Installed, Alias };

struct FontFamilyInfo {
    QString family;  // as the font database names it, possibly "Family [Foundry]"
    FontOutline outline;
    FontCharacterSet characterSet;
    FontVisibility visibility;
    FontSource source = FontSource::Installed;
};

// One writing system the font database says a family supports, and whether
// the family really has glyphs for that system's sample letters.
struct WritingSystemClaim {
    QFontDatabase::WritingSystem system;
    bool drawn;
};

// A family is a text family when it draws the letters of at least one
// writing system it claims. A family claiming the symbol system has a face
// without any language (the symbol and dingbat faces, whose outline files
// may still map the Latin codes to their pictures) and counts as symbol.
FontCharacterSet CharacterSetOf(const std::vector<WritingSystemClaim>& claims);

// The family name without the foundry the font database appends when two
// foundries ship the same family.
QString FontFaceName(const QString& family);

QStringList BuildFontList(const std::vector<FontFamilyInfo>& families);

// The installed families as the font database reports them. Slow: every
// family is opened to see which letters it draws.
std::vector<FontFamilyInfo> InstalledFontFamilies();
// How many times this process has called InstalledFontFamilies(), so that
// tests can hold a page to reading the families once.
int InstalledFontFamiliesReadCount();
