// The popup's 140 named colours: their values against the widely known colour
// names, the three that differ on purpose, and finding a colour's cell.
#include "editor/ColorPalette.h"

#include <QColor>
#include <QSet>
#include <QString>
#include <gtest/gtest.h>

namespace {
// The table holds its names as UTF-16 views, so the length is passed along and no terminating zero
// is relied on.
QString Name(int index)
{
    const std::u16string_view name = kPaletteColors[std::size_t(index)].name;
    return QString::fromUtf16(name.data(), qsizetype(name.size()));
}

// "Light Goldenrod Yellow" -> "lightgoldenrodyellow", the colour's keyword.
QString Keyword(const QString& name)
{
    return name.toLower().remove(QLatin1Char(' '));
}
}

TEST(EditorColorPalette, ValuesAreTheKeywordColoursBarThreeExceptions)
{
    // As keywords, Fuchsia equals Magenta and Aqua equals Cyan. The palette gives them values of
    // their own, such as 0x00FE00FE beside 0x00FF00FF, so that a colour leads back to one cell.
    const QSet<QString> exceptions = {QStringLiteral("Dark Slate Gray"), QStringLiteral("Fuchsia"),
        QStringLiteral("Aqua")};
    QSet<QString> keywords;
    for (int i = 0; i < kPaletteColorCount; ++i) {
        const QString name = Name(i);
        SCOPED_TRACE(name.toStdString());
        // QColor knows both spellings, so the check for a valid name would let "Grey" through.
        EXPECT_FALSE(name.contains(QStringLiteral("Grey")));
        keywords.insert(Keyword(name));
        const QColor known = QColor::fromString(Keyword(name));
        ASSERT_TRUE(known.isValid());
        if (!exceptions.contains(name)) {
            EXPECT_EQ(kPaletteColors[std::size_t(i)].color, FromQColor(known));
        }
    }
    // The set drops repeated names, so its size matches the count only if the names are all
    // different.
    EXPECT_EQ(keywords.size(), kPaletteColorCount);
}

struct ExceptionCase {
    const char* name;
    int index;
    COLORREF color;
    friend void PrintTo(const ExceptionCase& c, std::ostream* os) { *os << c.name; }
};

class EditorColorPaletteEntry : public testing::TestWithParam<ExceptionCase> {};

// An index is row * 14 + column, so Fuchsia at 2 * 14 + 12 is cell 40. Looking up the colour must
// lead back to the same cell.
TEST_P(EditorColorPaletteEntry, HasItsPlaceAndValue)
{
    const ExceptionCase& c = GetParam();
    EXPECT_EQ(Name(c.index), QString::fromLatin1(c.name));
    EXPECT_EQ(kPaletteColors[std::size_t(c.index)].color, c.color);
    EXPECT_EQ(FindPaletteIndex(c.color), c.index);
}

// The values are written as 0x00BBGGRR: 0x008515C7 is red C7, green 15 and blue 85.
INSTANTIATE_TEST_SUITE_P(Cases, EditorColorPaletteEntry,
    testing::Values(ExceptionCase{"Black", 0, 0x00000000}, ExceptionCase{"Medium Violet Red", 13, 0x008515C7},
        ExceptionCase{"Dark Slate Gray", 14, 0x004F4F4F}, ExceptionCase{"Fuchsia", 2 * 14 + 12, 0x00FE00FE},
        ExceptionCase{"Magenta", 3 * 14 + 12, 0x00FF00FF}, ExceptionCase{"Aqua", 8 * 14 + 11, 0x00FEFE00},
        ExceptionCase{"White", 9 * 14, 0x00FFFFFF}, ExceptionCase{"Cyan", 9 * 14 + 11, 0x00FFFF00},
        ExceptionCase{"Sea Shell", 139, 0x00EEF5FF}),
    [](const testing::TestParamInfo<ExceptionCase>& info) {
        // Test names in GoogleTest may not contain spaces, so "Sea Shell" becomes "SeaShell".
        return QString::fromLatin1(info.param.name).remove(QLatin1Char(' ')).toStdString();
    });

TEST(EditorColorPalette, ColoursOutsideThePaletteFindTheCustomBox)
{
    EXPECT_EQ(FindPaletteIndex(0x00123456), kCustomBoxIndex);
    EXPECT_EQ(FindPaletteIndex(0x002F4F2F), kCustomBoxIndex);  // the usual dark slate grey
    // The button-face marker is no colour, not Black.
    EXPECT_EQ(FindPaletteIndex(0xFF000000), kCustomBoxIndex);
}

TEST(EditorColorPalette, ConvertsBetweenColourReferencesAndQColor)
{
    // Red is the lowest byte: 0x12 comes out as red, 0x34 as green and 0x56 as blue. A set top
    // byte is ignored by the conversion, as the last check shows.
    EXPECT_EQ(ToQColor(0x00563412), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(FromQColor(QColor(0x12, 0x34, 0x56)), 0x00563412u);
    EXPECT_EQ(ToQColor(0xFF563412), QColor(0x12, 0x34, 0x56));
}
