// The 140 named colours of the colour picker's popup, in the order the popup
// shows them: 14 columns, each running from dark at the top to light at the
// bottom, row by row (index = row * 14 + column).
#pragma once

#include "editor/TranslatedText.h"
#include "platform/PlatformApi.h"

#include <array>
#include <cstdint>
#include <string_view>

// Forward declarations are enough here: the functions below only name the two types in their
// declarations, where an incomplete return type is allowed. Code that calls ToQColor or
// ColorDisplayName has to include <QColor> or <QString> itself.
class QColor;
class QString;

// One row of the table below, filled by position, so the name has to stay ahead of the colour. It
// is a plain aggregate with constexpr-friendly members, which lets the whole table be built and
// checked by the compiler.
struct NamedColor {
    // A view owns no characters, so it must point at text that lives as long as the program; in a
    // constexpr table nothing else would compile. The text is the untranslated name:
    // ColorDisplayName hands it out as it is, while the popup's PaletteName sends it through
    // TranslatedText with the context "ColorPalette". That context is also written in each table
    // entry, so change both together.
    std::u16string_view name;  // the cell's tooltip
    // The top byte is 0 in each entry, because FromRgbHex builds the value with RGB. A value with
    // a top byte set, such as 0xFF000000, therefore matches no entry when FindPaletteIndex
    // compares whole values.
    COLORREF color;            // 0x00BBGGRR
};

// Fixes the array's size and bounds the loops in FindPaletteIndex and the popup's paintEvent.
// Change it together with the table: one entry too many does not compile, and one too few fails
// the check for distinct colours further down.
inline constexpr int kPaletteColorCount = 140;
// The table has no row or column of its own in an entry; the position follows from the index
// alone. Cells above one another lie 14 entries apart: Black is 0, Dark Slate Gray 14, Dim Gray
// 28. With another number here the same table would flow into different rows, and the
// dark-to-light order of the columns would be lost.
inline constexpr int kPaletteColumns = 14;
// Division rounded up, so that a last row that is only partly filled still counts. Now it is (140
// + 13) / 14 = 153 / 14 = 10; with 141 colours it would be 154 / 14 = 11.
inline constexpr int kPaletteRows = (kPaletteColorCount + kPaletteColumns - 1) / kPaletteColumns;

namespace palette_detail {
// The table is written as #RRGGBB, the way the colours are usually named.
constexpr COLORREF FromRgbHex(std::uint32_t rgb)
{
    // Each cast keeps the low eight bits of the shifted value, so no masks are needed. Orange,
    // 0xFFA500, splits into red 0xFF, green 0xA5 and blue 0x00, and RGB puts them together the
    // other way round as 0x0000A5FF. Bits above the lowest 24 of rgb are dropped.
    return RGB(std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb));
}
}

// The order of the entries is part of the meaning: an index found here is also the popup's cell
// number. Red stands in row 4, column 5, so its index is 4 * 14 + 5 = 61, and inserting an entry
// would shift all the cells after it. The table is the result of a lambda called on the spot,
// which keeps the using-declaration out of the header's scope; being inline constexpr, it is one
// object shared by all the files that include it.
inline constexpr std::array<NamedColor, kPaletteColorCount> kPaletteColors = [] {
    using palette_detail::FromRgbHex;
    // The outer braces belong to std::array and the inner ones to the plain array inside it; each
    // entry then has its own pair. Entries left out at the end would not be an error here: they
    // would be filled with an empty name and the colour 0.
    return std::array<NamedColor, kPaletteColorCount>{{
        // Row 0
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Black"), FromRgbHex(0x000000)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Midnight Blue"), FromRgbHex(0x191970)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Indigo"), FromRgbHex(0x4B0082)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Purple"), FromRgbHex(0x800080)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Maroon"), FromRgbHex(0x800000)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Brown"), FromRgbHex(0xA52A2A)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Rosy Brown"), FromRgbHex(0xBC8F8F)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Dark Khaki"), FromRgbHex(0xBDB76B)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Sea Green"), FromRgbHex(0x2E8B57)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Dark Green"), FromRgbHex(0x006400)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Slate Gray"), FromRgbHex(0x708090)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Dark Cyan"), FromRgbHex(0x008B8B)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Deep Pink"), FromRgbHex(0xFF1493)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Medium Violet Red"), FromRgbHex(0xC71585)},
        // Row 1
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Dark Slate Gray"), FromRgbHex(0x4F4F4F)},  // lighter than the usual #2F4F4F
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Navy"), FromRgbHex(0x000080)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Dark Slate Blue"), FromRgbHex(0x483D8B)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Dark Magenta"), FromRgbHex(0x8B008B)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Dark Red"), FromRgbHex(0x8B0000)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Firebrick"), FromRgbHex(0xB22222)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Burly Wood"), FromRgbHex(0xDEB887)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Khaki"), FromRgbHex(0xF0E68C)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Medium Sea Green"), FromRgbHex(0x3CB371)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Teal"), FromRgbHex(0x008080)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Light Slate Gray"), FromRgbHex(0x778899)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Light Sea Green"), FromRgbHex(0x20B2AA)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Hot Pink"), FromRgbHex(0xFF69B4)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Pale Violet Red"), FromRgbHex(0xDB7093)},
        // Row 2
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Dim Gray"), FromRgbHex(0x696969)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Dark Blue"), FromRgbHex(0x00008B)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Slate Blue"), FromRgbHex(0x6A5ACD)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Blue Violet"), FromRgbHex(0x8A2BE2)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Saddle Brown"), FromRgbHex(0x8B4513)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Indian Red"), FromRgbHex(0xCD5C5C)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Wheat"), FromRgbHex(0xF5DEB3)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Pale Goldenrod"), FromRgbHex(0xEEE8AA)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Lime Green"), FromRgbHex(0x32CD32)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Dark Olive Green"), FromRgbHex(0x556B2F)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Cadet Blue"), FromRgbHex(0x5F9EA0)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Dark Turquoise"), FromRgbHex(0x00CED1)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Fuchsia"), FromRgbHex(0xFE00FE)},  // one step off Magenta, so both can be told apart
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Light Coral"), FromRgbHex(0xF08080)},
        // Row 3
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Gray"), FromRgbHex(0x808080)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Medium Blue"), FromRgbHex(0x0000CD)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Medium Slate Blue"), FromRgbHex(0x7B68EE)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Dark Violet"), FromRgbHex(0x9400D3)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Sienna"), FromRgbHex(0xA0522D)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Crimson"), FromRgbHex(0xDC143C)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Navajo White"), FromRgbHex(0xFFDEAD)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Light Yellow"), FromRgbHex(0xFFFFE0)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Light Green"), FromRgbHex(0x90EE90)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Olive"), FromRgbHex(0x808000)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Steel Blue"), FromRgbHex(0x4682B4)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Medium Aquamarine"), FromRgbHex(0x66CDAA)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Magenta"), FromRgbHex(0xFF00FF)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Dark Salmon"), FromRgbHex(0xE9967A)},
        // Row 4
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Dark Gray"), FromRgbHex(0xA9A9A9)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Blue"), FromRgbHex(0x0000FF)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Medium Purple"), FromRgbHex(0x9370DB)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Dark Orchid"), FromRgbHex(0x9932CC)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Chocolate"), FromRgbHex(0xD2691E)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Red"), FromRgbHex(0xFF0000)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Peach Puff"), FromRgbHex(0xFFDAB9)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Light Goldenrod Yellow"), FromRgbHex(0xFAFAD2)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Pale Green"), FromRgbHex(0x98FB98)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Olive Drab"), FromRgbHex(0x6B8E23)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Cornflower Blue"), FromRgbHex(0x6495ED)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Medium Turquoise"), FromRgbHex(0x48D1CC)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Light Pink"), FromRgbHex(0xFFB6C1)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Tan"), FromRgbHex(0xD2B48C)},
        // Row 5
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Silver"), FromRgbHex(0xC0C0C0)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Royal Blue"), FromRgbHex(0x4169E1)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Thistle"), FromRgbHex(0xD8BFD8)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Medium Orchid"), FromRgbHex(0xBA55D3)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Peru"), FromRgbHex(0xCD853F)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Orange Red"), FromRgbHex(0xFF4500)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Moccasin"), FromRgbHex(0xFFE4B5)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Lemon Chiffon"), FromRgbHex(0xFFFACD)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Spring Green"), FromRgbHex(0x00FF7F)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Green"), FromRgbHex(0x008000)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Light Steel Blue"), FromRgbHex(0xB0C4DE)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Turquoise"), FromRgbHex(0x40E0D0)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Misty Rose"), FromRgbHex(0xFFE4E1)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Orange"), FromRgbHex(0xFFA500)},
        // Row 6
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Light Gray"), FromRgbHex(0xD3D3D3)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Dodger Blue"), FromRgbHex(0x1E90FF)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Lavender"), FromRgbHex(0xE6E6FA)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Orchid"), FromRgbHex(0xDA70D6)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Dark Goldenrod"), FromRgbHex(0xB8860B)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Tomato"), FromRgbHex(0xFF6347)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Bisque"), FromRgbHex(0xFFE4C4)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Old Lace"), FromRgbHex(0xFDF5E6)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Lime"), FromRgbHex(0x00FF00)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Forest Green"), FromRgbHex(0x228B22)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Light Blue"), FromRgbHex(0xADD8E6)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Aquamarine"), FromRgbHex(0x7FFFD4)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Papaya Whip"), FromRgbHex(0xFFEFD5)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Gold"), FromRgbHex(0xFFD700)},
        // Row 7
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Gainsboro"), FromRgbHex(0xDCDCDC)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Deep Sky Blue"), FromRgbHex(0x00BFFF)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Alice Blue"), FromRgbHex(0xF0F8FF)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Violet"), FromRgbHex(0xEE82EE)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Goldenrod"), FromRgbHex(0xDAA520)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Coral"), FromRgbHex(0xFF7F50)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Blanched Almond"), FromRgbHex(0xFFEBCD)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Linen"), FromRgbHex(0xFAF0E6)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Lawn Green"), FromRgbHex(0x7CFC00)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Dark Sea Green"), FromRgbHex(0x8FBC8F)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Powder Blue"), FromRgbHex(0xB0E0E6)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Pale Turquoise"), FromRgbHex(0xAFEEEE)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Lavender Blush"), FromRgbHex(0xFFF0F5)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Yellow"), FromRgbHex(0xFFFF00)},
        // Row 8
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "White Smoke"), FromRgbHex(0xF5F5F5)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Light Sky Blue"), FromRgbHex(0x87CEFA)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Honeydew"), FromRgbHex(0xF0FFF0)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Plum"), FromRgbHex(0xDDA0DD)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Dark Orange"), FromRgbHex(0xFF8C00)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Salmon"), FromRgbHex(0xFA8072)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Cornsilk"), FromRgbHex(0xFFF8DC)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Snow"), FromRgbHex(0xFFFAFA)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Chartreuse"), FromRgbHex(0x7FFF00)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Yellow Green"), FromRgbHex(0x9ACD32)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Light Cyan"), FromRgbHex(0xE0FFFF)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Aqua"), FromRgbHex(0x00FEFE)},  // one step off Cyan, so both can be told apart
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Floral White"), FromRgbHex(0xFFFAF0)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Antique White"), FromRgbHex(0xFAEBD7)},
        // Row 9
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "White"), FromRgbHex(0xFFFFFF)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Sky Blue"), FromRgbHex(0x87CEEB)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Mint Cream"), FromRgbHex(0xF5FFFA)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Pink"), FromRgbHex(0xFFC0CB)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Sandy Brown"), FromRgbHex(0xF4A460)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Light Salmon"), FromRgbHex(0xFFA07A)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Beige"), FromRgbHex(0xF5F5DC)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Ghost White"), FromRgbHex(0xF8F8FF)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Green Yellow"), FromRgbHex(0xADFF2F)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Medium Spring Green"), FromRgbHex(0x00FA9A)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Azure"), FromRgbHex(0xF0FFFF)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Cyan"), FromRgbHex(0x00FFFF)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Ivory"), FromRgbHex(0xFFFFF0)},
        {QUILTANE_TRANSLATE_NOOP16("ColorPalette", "Sea Shell"), FromRgbHex(0xFFF5EE)},
    }};
}();
// True by the array's type, however many entries are written out. A forgotten entry shows up in
// AllColorsDistinct instead, because the colour 0 that fills its place is the same as Black's.
static_assert(kPaletteColors.size() == kPaletteColorCount);
// The grid must have a cell for each colour: 10 * 14 = 140 is just enough for the 140 entries. It
// would fail if the rounding up in kPaletteRows were lost and the count were no longer a multiple
// of 14.
static_assert(kPaletteRows * kPaletteColumns >= kPaletteColorCount);

namespace palette_detail {
// Evaluated by the compiler in the static_assert below, so it costs nothing when the program runs.
// It stands in a second palette_detail block because it needs the finished table, while the table
// needs FromRgbHex from the first.
constexpr bool AllColorsDistinct()
{
    // Compares each pair once, by starting j one past i: 140 * 139 / 2 = 9730 comparisons when no
    // two are equal. Only the colours are compared, not the names. This is what makes Fuchsia
    // 0xFE00FE beside Magenta 0xFF00FF, and Aqua 0x00FEFE beside Cyan 0x00FFFF, necessary: with
    // equal values the build would stop.
    for (std::size_t i = 0; i < kPaletteColors.size(); ++i)
        for (std::size_t j = i + 1; j < kPaletteColors.size(); ++j)
            if (kPaletteColors[i].color == kPaletteColors[j].color)
                return false;
    // Reached only when no pair matched. FindPaletteIndex relies on this result: it returns the
    // first match, which is the right cell only if there is no second. Selecting Cyan at index 137
    // would otherwise mark Aqua at index 123 as the selected cell when the popup is opened again.
    return true;
}
}
// A colour that appeared twice could not be found back in its own cell.
static_assert(palette_detail::AllColorsDistinct());

// The popup's index of a cell or the custom box, and of no cell at all.
inline constexpr int kCustomBoxIndex = -2;
// Both special indices are negative, so index >= 0 is the whole test for a real cell before the
// table is read. They must stay different from each other: moving the hover to the custom box
// reports the starting colour, while no cell reports nothing. FindPaletteIndex does not return
// this value; the popup's hover starts with it.
inline constexpr int kNoCellIndex = -1;

// The index of the first palette entry equal to color, or
// kCustomBoxIndex when the colour is not in the palette.
int FindPaletteIndex(COLORREF color);

// How a colour is named to the user: its name in the palette, else
// #RRGGBB as the page writes it (the top byte left out).
QString ColorDisplayName(COLORREF color);

// Takes red from the lowest byte, so 0x00FF0000 becomes pure blue. The top byte is ignored and the
// result is opaque, which means that 0xFF000000 comes out as black. A caller that wants it shown
// as the button face has to test for it first, as CColorPicker::paintEvent does.
QColor ToQColor(COLORREF color);
// The reverse of ToQColor for the three colour bytes. Alpha is dropped and the top byte of the
// result is 0, so the button-face marker 0xFF000000 can never come out of it. An invalid QColor
// gives 0, the same value as Black.
COLORREF FromQColor(const QColor& color);
