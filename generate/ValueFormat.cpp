#include "generate/ValueFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace {
// Widened through a small buffer and appended in one call: appending the
// narrow range directly makes the library build a temporary string first.
void AppendAscii(std::u16string& out, std::string_view text)
{
    std::array<char16_t, 32> wide;
    while (!text.empty()) {
        const std::size_t count = std::min(text.size(), wide.size());
        std::copy_n(text.begin(), count, wide.begin());
        out.append(wide.data(), count);
        text.remove_prefix(count);
    }
}

// printf-style fixed point of value; the result is exact for any precision
// (the C library prints the binary value's exact decimal expansion).
std::string FormatFixed(double value, int decimals)
{
    std::array<char, 64> small;
    const int length = std::snprintf(small.data(), small.size(), "%.*f", decimals, value);
    if (length < int(small.size()))
        return std::string(small.data(), std::size_t(length));
    std::string large(std::size_t(length) + 1, '\0');
    std::snprintf(large.data(), large.size(), "%.*f", decimals, value);
    large.resize(std::size_t(length));
    return large;
}

// A value lies exactly halfway between two texts of `decimals` digits only
// when it is q / 2^(decimals+1) for an odd q: halfway values are
// (2m+1) / (2 * 10^d), and being binary fractions, 5^d divides 2m+1.
bool IsHalfway(double value, int decimals)
{
    const double scaled = std::ldexp(value, decimals + 1);
    return std::isfinite(scaled) && scaled == std::trunc(scaled) && std::fmod(scaled, 2.0) != 0.0;
}

// Rounds a halfway value away from zero. Its decimal text with one more digit
// is exact and ends in "5": drop that digit and add one unit to the rest.
std::string FormatHalfwayAwayFromZero(double value, int decimals)
{
    std::string text = FormatFixed(value, decimals + 1);
    text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    std::size_t i = text.size();
    while (i > 0) {
        --i;
        char& digit = text[i];
        if (digit == '.')
            continue;
        if (digit == '-')
            break;
        if (digit != '9') {
            ++digit;
            return text;
        }
        digit = '0';
    }
    // Every digit carried over: one more integer digit, after any sign.
    text.insert(text[0] == '-' ? 1 : 0, 1, '1');
    return text;
}

// Writes value directly when it has at most `decimals` fraction digits (the
// spacing texts always do), which is what printf would give after trimming.
// A float has 24 significant bits and 10^d at most 2.33 d more, so for d up to
// 9 the product below is exact and tells whether the decimal text is short.
bool AppendShortDecimal(std::u16string& out, float value, int decimals)
{
    constexpr std::array<std::uint64_t, 10> kPowers = {
        1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000,
    };
    if (decimals >= int(kPowers.size()))
        return false;
    const std::uint64_t unit = kPowers[std::size_t(decimals)];
    const double scaled = std::fabs(double(value) * double(unit));
    if (!(scaled < 9e18) || scaled != std::trunc(scaled))
        return false;

    const auto units = std::uint64_t(scaled);
    std::array<char, 24> digits;
    if (std::signbit(value))
        out += u'-';
    auto result = std::to_chars(digits.data(), digits.data() + digits.size(), units / unit);
    AppendAscii(out, std::string_view(digits.data(), std::size_t(result.ptr - digits.data())));
    std::uint64_t fraction = units % unit;
    if (fraction == 0)
        return true;
    int width = decimals;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --width;
    }
    result = std::to_chars(digits.data(), digits.data() + digits.size(), fraction);
    out += u'.';
    out.append(std::size_t(width - (result.ptr - digits.data())), u'0');
    AppendAscii(out, std::string_view(digits.data(), std::size_t(result.ptr - digits.data())));
    return true;
}

struct FontSizeRow {
    std::int32_t maxPoints;
    std::u16string_view px;
};

// Upper bounds are the sizes the style page offers; a size between two of
// them takes the text of the larger.
constexpr std::array<FontSizeRow, 26> kFontSizes = {{
    {6, u"8"},   {7, u"9.3"}, {8, u"11"},  {9, u"12"},  {10, u"13"}, {11, u"15"}, {12, u"16"},
    {13, u"17"}, {14, u"19"}, {15, u"20"}, {16, u"21"}, {18, u"24"}, {20, u"27"}, {22, u"29"},
    {24, u"32"}, {26, u"35"}, {28, u"37"}, {32, u"43"}, {36, u"48"}, {40, u"53"}, {48, u"64"},
    {56, u"75"}, {64, u"85"}, {72, u"96"}, {80, u"107"}, {96, u"128"},
}};
constexpr std::u16string_view kFontSizeAboveTable = u"12";

// alpha / 255 as "%.2f" prints it, in integers. The quotient is never
// halfway between two hundredths (that would need 40 * alpha to be an odd
// multiple of 51), and it lies far further from one than the double's
// rounding error, so rounding the exact fraction to nearest gives printf's
// digits. A negative alpha keeps its sign even when the digits are all zero.
void AppendAlpha(std::u16string& out, std::int32_t alpha)
{
    if (alpha < 0)
        out += u'-';
    const std::int64_t magnitude = alpha < 0 ? -std::int64_t(alpha) : std::int64_t(alpha);
    const auto hundredths = std::int32_t((magnitude * 200 + 255) / 510);
    AppendInt(out, hundredths / 100);
    out += u'.';
    out += char16_t(u'0' + hundredths % 100 / 10);
    out += char16_t(u'0' + hundredths % 10);
}

void AppendHexByte(std::u16string& out, unsigned byte)
{
    constexpr char16_t digits[] = u"0123456789ABCDEF";
    out += digits[(byte >> 4) & 0xF];
    out += digits[byte & 0xF];
}
}

CString IntToText(std::int32_t value)
{
    std::u16string text;
    AppendInt(text, value);
    return CString(std::move(text));
}

CString FloatToText(float value, int decimals)
{
    std::u16string text;
    AppendFloat(text, value, decimals);
    return CString(std::move(text));
}

CString FontSizeToPx(std::int32_t points)
{
    return CString(FontSizePx(points));
}

CString ColorToHex(COLORREF colour)
{
    std::u16string text;
    AppendColorHex(text, colour);
    return CString(std::move(text));
}

CString ColorToRgba(COLORREF colour, std::int32_t alpha)
{
    std::u16string text;
    AppendColorRgba(text, colour, alpha);
    return CString(std::move(text));
}

// Digits written from the back straight into 16-bit units: numbers are the
// most frequent values in page code, so they skip the narrow text step.
void AppendInt(std::u16string& out, std::int32_t value)
{
    std::array<char16_t, 12> digits;
    std::size_t start = digits.size();
    auto magnitude = value < 0 ? 0u - std::uint32_t(value) : std::uint32_t(value);
    do {
        digits[--start] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        digits[--start] = u'-';
    out.append(digits.data() + start, digits.size() - start);
}

void AppendFloat(std::u16string& out, float value, int decimals)
{
    // A float's exact decimal text ends by the 149th fraction digit (2^-149
    // is its finest step); more digits would only be zeros that get trimmed,
    // and a huge count would overflow the formatting.
    constexpr int kExactDecimals = 149;
    decimals = std::clamp(decimals, 0, kExactDecimals);
    if (AppendShortDecimal(out, value, decimals))
        return;
    const double widened = value;
    const std::string text =
        IsHalfway(widened, decimals) ? FormatHalfwayAwayFromZero(widened, decimals) : FormatFixed(widened, decimals);

    const std::size_t point = text.find('.');
    if (point == std::string::npos) {
        AppendAscii(out, text);
        return;
    }
    // Only the fraction is trimmed: "100.00" keeps its integer zeros.
    const std::string_view whole(text.data(), point);
    std::string_view fraction(text.data() + point + 1, text.size() - point - 1);
    while (!fraction.empty() && (fraction.back() == '0' || fraction.back() == '.'))
        fraction.remove_suffix(1);
    AppendAscii(out, whole);
    if (!fraction.empty()) {
        out += u'.';
        AppendAscii(out, fraction);
    }
}

void AppendColorHex(std::u16string& out, COLORREF colour)
{
    out += u'#';
    AppendHexByte(out, colour & 0xFF);
    AppendHexByte(out, (colour >> 8) & 0xFF);
    AppendHexByte(out, (colour >> 16) & 0xFF);
}

void AppendColorRgba(std::u16string& out, COLORREF colour, std::int32_t alpha)
{
    out += u"rgba(";
    AppendInt(out, std::int32_t(colour & 0xFF));
    out += u',';
    AppendInt(out, std::int32_t((colour >> 8) & 0xFF));
    out += u',';
    AppendInt(out, std::int32_t((colour >> 16) & 0xFF));
    out += u',';
    AppendAlpha(out, alpha);
    out += u')';
}

std::u16string_view FontSizePx(std::int32_t points)
{
    for (const FontSizeRow& row : kFontSizes) {
        if (points <= row.maxPoints)
            return row.px;
    }
    return kFontSizeAboveTable;
}
