// The only way numbers and colours get into page code: exact texts, with
// their rounding and trimming fixed.
#pragma once

#include "platform/CString.h"
#include "platform/PlatformApi.h"

#include <cstdint>
#include <string>
#include <string_view>

// Decimal text ("%d").
CString IntToText(std::int32_t value);
// Fixed point with `decimals` digits, halfway rounding away from zero on the
// single-precision value widened to double, then trailing "0" and "."
// trimmed from the fraction.
CString FloatToText(float value, int decimals);
// Pixel size text of a font size in points (the style page's size table).
CString FontSizeToPx(std::int32_t points);
// "#RRGGBB", upper case; the top byte is ignored.
CString ColorToHex(COLORREF colour);
// "rgba(r,g,b,a.aa)" with alpha / 255 to exactly two decimals.
CString ColorToRgba(COLORREF colour, std::int32_t alpha);

// Appending forms, for generators that build one long text; each appends
// exactly the text of its counterpart above.
void AppendInt(std::u16string& out, std::int32_t value);
void AppendFloat(std::u16string& out, float value, int decimals);
void AppendColorHex(std::u16string& out, COLORREF colour);
void AppendColorRgba(std::u16string& out, COLORREF colour, std::int32_t alpha);
// The text of FontSizeToPx, from a constant table.
std::u16string_view FontSizePx(std::int32_t points);
