// The 140 named colours of the colour picker's popup, in the order the popup
// shows them: 14 columns, each running from dark at the top to light at the
// bottom, row by row (index = row * 14 + column).
#pragma once

#include "platform/PlatformApi.h"

#include <array>
#include <cstdint>
#include <string_view>

class QColor;
class QString;

struct NamedColor {
    std::u16string_view name;  // the cell's tooltip
    COLORREF color;            // 0x00BBGGRR
};

inline constexpr int kPaletteColorCount = 140;
inline constexpr int kPaletteColumns = 14;
inline constexpr int kPaletteRows = (kPaletteColorCount + kPaletteColumns - 1) / kPaletteColumns;

namespace palette_detail {
// The table is written as #RRGGBB, the way the colours are usually named.
constexpr COLORREF FromRgbHex(std::uint32_t rgb)
{
    return RGB(std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb));
}
}

inline constexpr std::array<NamedColor, kPaletteColorCount> kPaletteColors = [] {
    using palette_detail::FromRgbHex;
    return std::array<NamedColor, kPaletteColorCount>{{
        // Row 0
        {u"Black", FromRgbHex(0x000000)},
        {u"Midnight Blue", FromRgbHex(0x191970)},
        {u"Indigo", FromRgbHex(0x4B0082)},
        {u"Purple", FromRgbHex(0x800080)},
        {u"Maroon", FromRgbHex(0x800000)},
        {u"Brown", FromRgbHex(0xA52A2A)},
        {u"Rosy Brown", FromRgbHex(0xBC8F8F)},
        {u"Dark Khaki", FromRgbHex(0xBDB76B)},
        {u"Sea Green", FromRgbHex(0x2E8B57)},
        {u"Dark Green", FromRgbHex(0x006400)},
        {u"Slate Gray", FromRgbHex(0x708090)},
        {u"Dark Cyan", FromRgbHex(0x008B8B)},
        {u"Deep Pink", FromRgbHex(0xFF1493)},
        {u"Medium Violet Red", FromRgbHex(0xC71585)},
        // Row 1
        {u"Dark Slate Gray", FromRgbHex(0x4F4F4F)},  // lighter than the usual #2F4F4F
        {u"Navy", FromRgbHex(0x000080)},
        {u"Dark Slate Blue", FromRgbHex(0x483D8B)},
        {u"Dark Magenta", FromRgbHex(0x8B008B)},
        {u"Dark Red", FromRgbHex(0x8B0000)},
        {u"Firebrick", FromRgbHex(0xB22222)},
        {u"Burly Wood", FromRgbHex(0xDEB887)},
        {u"Khaki", FromRgbHex(0xF0E68C)},
        {u"Medium Sea Green", FromRgbHex(0x3CB371)},
        {u"Teal", FromRgbHex(0x008080)},
        {u"Light Slate Gray", FromRgbHex(0x778899)},
        {u"Light Sea Green", FromRgbHex(0x20B2AA)},
        {u"Hot Pink", FromRgbHex(0xFF69B4)},
        {u"Pale Violet Red", FromRgbHex(0xDB7093)},
        // Row 2
        {u"Dim Gray", FromRgbHex(0x696969)},
        {u"Dark Blue", FromRgbHex(0x00008B)},
        {u"Slate Blue", FromRgbHex(0x6A5ACD)},
        {u"Blue Violet", FromRgbHex(0x8A2BE2)},
        {u"Saddle Brown", FromRgbHex(0x8B4513)},
        {u"Indian Red", FromRgbHex(0xCD5C5C)},
        {u"Wheat", FromRgbHex(0xF5DEB3)},
        {u"Pale Goldenrod", FromRgbHex(0xEEE8AA)},
        {u"Lime Green", FromRgbHex(0x32CD32)},
        {u"Dark Olive Green", FromRgbHex(0x556B2F)},
        {u"Cadet Blue", FromRgbHex(0x5F9EA0)},
        {u"Dark Turquoise", FromRgbHex(0x00CED1)},
        {u"Fuchsia", FromRgbHex(0xFE00FE)},  // one step off Magenta, so both can be told apart
        {u"Light Coral", FromRgbHex(0xF08080)},
        // Row 3
        {u"Gray", FromRgbHex(0x808080)},
        {u"Medium Blue", FromRgbHex(0x0000CD)},
        {u"Medium Slate Blue", FromRgbHex(0x7B68EE)},
        {u"Dark Violet", FromRgbHex(0x9400D3)},
        {u"Sienna", FromRgbHex(0xA0522D)},
        {u"Crimson", FromRgbHex(0xDC143C)},
        {u"Navajo White", FromRgbHex(0xFFDEAD)},
        {u"Light Yellow", FromRgbHex(0xFFFFE0)},
        {u"Light Green", FromRgbHex(0x90EE90)},
        {u"Olive", FromRgbHex(0x808000)},
        {u"Steel Blue", FromRgbHex(0x4682B4)},
        {u"Medium Aquamarine", FromRgbHex(0x66CDAA)},
        {u"Magenta", FromRgbHex(0xFF00FF)},
        {u"Dark Salmon", FromRgbHex(0xE9967A)},
        // Row 4
        {u"Dark Gray", FromRgbHex(0xA9A9A9)},
        {u"Blue", FromRgbHex(0x0000FF)},
        {u"Medium Purple", FromRgbHex(0x9370DB)},
        {u"Dark Orchid", FromRgbHex(0x9932CC)},
        {u"Chocolate", FromRgbHex(0xD2691E)},
        {u"Red", FromRgbHex(0xFF0000)},
        {u"Peach Puff", FromRgbHex(0xFFDAB9)},
        {u"Light Goldenrod Yellow", FromRgbHex(0xFAFAD2)},
        {u"Pale Green", FromRgbHex(0x98FB98)},
        {u"Olive Drab", FromRgbHex(0x6B8E23)},
        {u"Cornflower Blue", FromRgbHex(0x6495ED)},
        {u"Medium Turquoise", FromRgbHex(0x48D1CC)},
        {u"Light Pink", FromRgbHex(0xFFB6C1)},
        {u"Tan", FromRgbHex(0xD2B48C)},
        // Row 5
        {u"Silver", FromRgbHex(0xC0C0C0)},
        {u"Royal Blue", FromRgbHex(0x4169E1)},
        {u"Thistle", FromRgbHex(0xD8BFD8)},
        {u"Medium Orchid", FromRgbHex(0xBA55D3)},
        {u"Peru", FromRgbHex(0xCD853F)},
        {u"Orange Red", FromRgbHex(0xFF4500)},
        {u"Moccasin", FromRgbHex(0xFFE4B5)},
        {u"Lemon Chiffon", FromRgbHex(0xFFFACD)},
        {u"Spring Green", FromRgbHex(0x00FF7F)},
        {u"Green", FromRgbHex(0x008000)},
        {u"Light Steel Blue", FromRgbHex(0xB0C4DE)},
        {u"Turquoise", FromRgbHex(0x40E0D0)},
        {u"Misty Rose", FromRgbHex(0xFFE4E1)},
        {u"Orange", FromRgbHex(0xFFA500)},
        // Row 6
        {u"Light Gray", FromRgbHex(0xD3D3D3)},
        {u"Dodger Blue", FromRgbHex(0x1E90FF)},
        {u"Lavender", FromRgbHex(0xE6E6FA)},
        {u"Orchid", FromRgbHex(0xDA70D6)},
        {u"Dark Goldenrod", FromRgbHex(0xB8860B)},
        {u"Tomato", FromRgbHex(0xFF6347)},
        {u"Bisque", FromRgbHex(0xFFE4C4)},
        {u"Old Lace", FromRgbHex(0xFDF5E6)},
        {u"Lime", FromRgbHex(0x00FF00)},
        {u"Forest Green", FromRgbHex(0x228B22)},
        {u"Light Blue", FromRgbHex(0xADD8E6)},
        {u"Aquamarine", FromRgbHex(0x7FFFD4)},
        {u"Papaya Whip", FromRgbHex(0xFFEFD5)},
        {u"Gold", FromRgbHex(0xFFD700)},
        // Row 7
        {u"Gainsboro", FromRgbHex(0xDCDCDC)},
        {u"Deep Sky Blue", FromRgbHex(0x00BFFF)},
        {u"Alice Blue", FromRgbHex(0xF0F8FF)},
        {u"Violet", FromRgbHex(0xEE82EE)},
        {u"Goldenrod", FromRgbHex(0xDAA520)},
        {u"Coral", FromRgbHex(0xFF7F50)},
        {u"Blanched Almond", FromRgbHex(0xFFEBCD)},
        {u"Linen", FromRgbHex(0xFAF0E6)},
        {u"Lawn Green", FromRgbHex(0x7CFC00)},
        {u"Dark Sea Green", FromRgbHex(0x8FBC8F)},
        {u"Powder Blue", FromRgbHex(0xB0E0E6)},
        {u"Pale Turquoise", FromRgbHex(0xAFEEEE)},
        {u"Lavender Blush", FromRgbHex(0xFFF0F5)},
        {u"Yellow", FromRgbHex(0xFFFF00)},
        // Row 8
        {u"White Smoke", FromRgbHex(0xF5F5F5)},
        {u"Light Sky Blue", FromRgbHex(0x87CEFA)},
        {u"Honeydew", FromRgbHex(0xF0FFF0)},
        {u"Plum", FromRgbHex(0xDDA0DD)},
        {u"Dark Orange", FromRgbHex(0xFF8C00)},
        {u"Salmon", FromRgbHex(0xFA8072)},
        {u"Cornsilk", FromRgbHex(0xFFF8DC)},
        {u"Snow", FromRgbHex(0xFFFAFA)},
        {u"Chartreuse", FromRgbHex(0x7FFF00)},
        {u"Yellow Green", FromRgbHex(0x9ACD32)},
        {u"Light Cyan", FromRgbHex(0xE0FFFF)},
        {u"Aqua", FromRgbHex(0x00FEFE)},  // one step off Cyan, so both can be told apart
        {u"Floral White", FromRgbHex(0xFFFAF0)},
        {u"Antique White", FromRgbHex(0xFAEBD7)},
        // Row 9
        {u"White", FromRgbHex(0xFFFFFF)},
        {u"Sky Blue", FromRgbHex(0x87CEEB)},
        {u"Mint Cream", FromRgbHex(0xF5FFFA)},
        {u"Pink", FromRgbHex(0xFFC0CB)},
        {u"Sandy Brown", FromRgbHex(0xF4A460)},
        {u"Light Salmon", FromRgbHex(0xFFA07A)},
        {u"Beige", FromRgbHex(0xF5F5DC)},
        {u"Ghost White", FromRgbHex(0xF8F8FF)},
        {u"Green Yellow", FromRgbHex(0xADFF2F)},
        {u"Medium Spring Green", FromRgbHex(0x00FA9A)},
        {u"Azure", FromRgbHex(0xF0FFFF)},
        {u"Cyan", FromRgbHex(0x00FFFF)},
        {u"Ivory", FromRgbHex(0xFFFFF0)},
        {u"Sea Shell", FromRgbHex(0xFFF5EE)},
    }};
}();
static_assert(kPaletteColors.size() == kPaletteColorCount);
static_assert(kPaletteRows * kPaletteColumns >= kPaletteColorCount);

namespace palette_detail {
constexpr bool AllColorsDistinct()
{
    for (std::size_t i = 0; i < kPaletteColors.size(); ++i)
        for (std::size_t j = i + 1; j < kPaletteColors.size(); ++j)
            if (kPaletteColors[i].color == kPaletteColors[j].color)
                return false;
    return true;
}
}
// A colour that appeared twice could not be found back in its own cell.
static_assert(palette_detail::AllColorsDistinct());

// The popup's index of a cell or the custom box, and of no cell at all.
inline constexpr int kCustomBoxIndex = -2;
inline constexpr int kNoCellIndex = -1;

// The index of the first palette entry equal to color, or
// kCustomBoxIndex when the colour is not in the palette.
int FindPaletteIndex(COLORREF color);

// How a colour is named to the user: its name in the palette, else
// #RRGGBB as the page writes it (the top byte left out).
QString ColorDisplayName(COLORREF color);

QColor ToQColor(COLORREF color);
COLORREF FromQColor(const QColor& color);
