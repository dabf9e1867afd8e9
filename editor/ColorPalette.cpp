/*
 * Looks colours up in the palette, names them for the user and converts them between the
 * platform's 0x00BBGGRR form and Qt's QColor.
 */
#include "editor/ColorPalette.h"

#include <QColor>
#include <QString>

int FindPaletteIndex(COLORREF color)
{
    // Compared whole: 0xFF000000, the button-face marker, is not Black.
    for (int i = 0; i < kPaletteColorCount; ++i)
        if (kPaletteColors[std::size_t(i)].color == color)
            return i;
    return kCustomBoxIndex;
}

QString ColorDisplayName(COLORREF color)
{
    const int index = FindPaletteIndex(color);
    if (index >= 0)
        return QString::fromUtf16(kPaletteColors[std::size_t(index)].name.data(),
                                  qsizetype(kPaletteColors[std::size_t(index)].name.size()));
    // Red and blue change places, since COLORREF keeps red in the lowest byte: 0x00123456 gives
    // rgb 0x563412 and so the text #563412.
    const unsigned rgb = ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

QColor ToQColor(COLORREF color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

COLORREF FromQColor(const QColor& color)
{
    // Converted first, as a QColor may be held as HSV or another model.
    const QColor rgb = color.toRgb();
    return RGB(std::uint8_t(rgb.red()), std::uint8_t(rgb.green()), std::uint8_t(rgb.blue()));
}
