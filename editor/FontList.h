// Which installed font families the font-name list offers: scalable outline
// families only, no symbol families, each family once, sorted without regard
// to case.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

enum class FontOutline { Scalable, BitmapOnly };
enum class FontCharacterSet { Text, Symbol };
enum class FontVisibility { Public, Private };  // private: the system's own, not for users

struct FontFamilyInfo {
    QString family;  // as the font database names it, possibly "Family [Foundry]"
    FontOutline outline;
    FontCharacterSet characterSet;
    FontVisibility visibility;
};

// The family name without the foundry the font database appends when two
// foundries ship the same family.
QString FontFaceName(const QString& family);

QStringList BuildFontList(const std::vector<FontFamilyInfo>& families);

// The installed families as the font database reports them.
std::vector<FontFamilyInfo> InstalledFontFamilies();
