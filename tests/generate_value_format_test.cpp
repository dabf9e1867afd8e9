/*
 * Pins the exact text that the integer, float, font size and colour formatters give, with a table
 * of inputs and expected strings for each. The returned CString goes through Utf8() first, so that
 * the tables can hold plain char literals. The last test covers the forms that append to a
 * std::u16string, which it compares directly. In the table tests a failure message carries the
 * input, since the loop hides which row was at fault.
 */
#include "generate/ValueFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {
std::string Utf8(const CString& text)
{
    return text.ToUtf8();
}

// INT32_MIN is in the table because it has no positive counterpart: negating it before taking the
// digits would overflow.
TEST(ValueFormatTest, IntToTextIsPlainDecimal)
{
    const struct {
        std::int32_t value;
        const char* text;
    } cases[] = {
        {0, "0"}, {-5, "-5"}, {300, "300"}, {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(IntToText(c.value)), c.text) << c.value;
}

TEST(ValueFormatTest, FloatToTextRoundsHalfwayAwayFromZeroAndTrimsFraction)
{
    // Trailing fraction zeros go, and the point with them: 5.0 at two decimals is 5.00 and comes
    // out as 5, while 2.50 becomes 2.5.
    const struct {
        float value;
        int decimals;
        const char* text;
    } cases[] = {
        {2.5f, 2, "2.5"},
        {5.0f, 2, "5"},
        {0.25f, 2, "0.25"},
        {1.75f, 2, "1.75"},
        {100.0f, 2, "100"},  // integer zeros stay
        {0.0f, 2, "0"},
        {0.95f, 2, "0.95"},
        {0.05f, 2, "0.05"},
        {-2.5f, 2, "-2.5"},
        {-0.001f, 2, "-0"},  // the sign of the rounded text stays
        // Exact binary halfway values, which the C library rounds to even.
        {0.625f, 2, "0.63"},
        {0.125f, 2, "0.13"},
        {-0.625f, 2, "-0.63"},
        {2.5f, 0, "3"},
        {0.5f, 0, "1"},
        {-0.5f, 0, "-1"},
        {-2.5f, 0, "-3"},
        {9.995f, 2, "9.99"},    // not halfway: the float lies below 9.995
        {0.375f, 2, "0.38"},
        {99.875f, 2, "99.88"},
        {9.5f, 0, "10"},        // carry into a new integer digit
        {-99.5f, 0, "-100"},
        {0.0625f, 3, "0.063"},
        {2.4f, 0, "2"},
        {1.0f, 3, "1"},
        {1.0f, -1, "1"},        // a negative count of decimals means none
        // A float's exact decimal text has at most 149 fraction digits, so any
        // longer count gives that text.
        {0.625f, 149, "0.625"},
        {0.625f, INT32_MAX - 1, "0.625"},
        {1.0f, INT32_MAX, "1"},
        {131072.125f, 2, "131072.13"},
        {16777216.0f, 2, "16777216"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(FloatToText(c.value, c.decimals)), c.text) << c.value << " with " << c.decimals;
}

TEST(ValueFormatTest, FontSizeToPxFollowsTheSizeTableAtEveryBound)
{
    // Rows above 28 stand at both ends of a size step: 29 and 32 both give 43, and 33 starts 48.
    // The result does not keep rising: 96 gives 128, but 97 gives 12.
    const struct {
        std::int32_t points;
        const char* px;
    } cases[] = {
        {INT32_MIN, "8"}, {-3, "8"},   {0, "8"},    {6, "8"},    {7, "9.3"},  {8, "11"},   {9, "12"},
        {10, "13"},       {11, "15"},  {12, "16"},  {13, "17"},  {14, "19"},  {15, "20"},  {16, "21"},
        {17, "24"},       {18, "24"},  {19, "27"},  {20, "27"},  {21, "29"},  {22, "29"},  {23, "32"},
        {24, "32"},       {25, "35"},  {26, "35"},  {27, "37"},  {28, "37"},  {29, "43"},  {32, "43"},
        {33, "48"},       {36, "48"},  {37, "53"},  {40, "53"},  {41, "64"},  {48, "64"},  {49, "75"},
        {56, "75"},       {57, "85"},  {64, "85"},  {65, "96"},  {72, "96"},  {73, "107"}, {80, "107"},
        {81, "128"},      {96, "128"}, {97, "12"},  {200, "12"}, {INT32_MAX, "12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(FontSizeToPx(c.points)), c.px) << c.points;
}

TEST(ValueFormatTest, ColoursTakeRedFromTheLowByteAndIgnoreTheTopByte)
{
    // 0x0A0B0C has 0x0C in its low byte, so red comes first as 0C in #0C0B0A. 0x12345678 drops
    // 0x12 and gives #785634.
    const struct {
        COLORREF colour;
        const char* hex;
    } cases[] = {
        {0x0000FF, "#FF0000"},   {0xFF0000, "#0000FF"},   {0x00FF00, "#00FF00"}, {0xFFFFFF, "#FFFFFF"},
        {0x000000, "#000000"},   {0x0A0B0C, "#0C0B0A"},   {0xFF0000FF, "#FF0000"}, {0x12345678, "#785634"},
    };
    // std::hex makes a failure show the colour in the base the table uses.
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(ColorToHex(c.colour)), c.hex) << std::hex << c.colour;
}

TEST(ValueFormatTest, RgbaAlphaHasExactlyTwoDecimals)
{
    // The alpha is divided by 255, so 128 is 0.50196 and reads 0.50, and 1 is 0.0039 and reads
    // 0.00. Unlike FloatToText, trailing zeros stay.
    const struct {
        COLORREF colour;
        std::int32_t alpha;
        const char* text;
    } cases[] = {
        {0x000000, 128, "rgba(0,0,0,0.50)"},
        {0xFFFFFF, 255, "rgba(255,255,255,1.00)"},
        {0x336699, 0, "rgba(153,102,51,0.00)"},
        {0xFF000000, 64, "rgba(0,0,0,0.25)"},
        {0x0000FF, 1, "rgba(255,0,0,0.00)"},
        {0x0000FF, 3, "rgba(255,0,0,0.01)"},
        // Alphas outside 0..255 come only from damaged projects; they are
        // written as the plain quotient, sign included.
        {0x000000, -1, "rgba(0,0,0,-0.00)"},
        {0x000000, -128, "rgba(0,0,0,-0.50)"},
        {0x000000, 510, "rgba(0,0,0,2.00)"},
        {0x000000, 2147483647, "rgba(0,0,0,8421504.50)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(ColorToRgba(c.colour, c.alpha)), c.text) << c.alpha;
}

TEST(ValueFormatTest, AppendFormsAddToTheText)
{
    // The starting x shows that text already there is kept. No separator is added, so -42 and 0.63
    // run together as -420.63.
    std::u16string text = u"x";
    AppendInt(text, -42);
    AppendFloat(text, 0.625f, 2);
    AppendColorHex(text, 0x0000FF);
    EXPECT_EQ(text, u"x-420.63#FF0000");
}
}
