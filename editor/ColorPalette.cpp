#include "editor/ColorPalette.h"

#include <QColor>

int FindPaletteIndex(COLORREF color)
{
    // Compared whole: 0xFF000000, the button-face marker, is not Black.
    for (int i = 0; i < kPaletteColorCount; ++i)
        if (kPaletteColors[std::size_t(i)].color == color)
            return i;
    return kCustomBoxIndex;
}

QColor ToQColor(COLORREF color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

COLORREF FromQColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return RGB(std::uint8_t(rgb.red()), std::uint8_t(rgb.green()), std::uint8_t(rgb.blue()));
}
