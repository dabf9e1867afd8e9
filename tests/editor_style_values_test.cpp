// The style page's rules without widgets: the integer rule of the edits,
// spin steps, font face and size matching, list indices, the copy of the
// style fields in and out of the object, and the control table.
#include "core/CorvaneExtension.h"
#include "editor/DialogUnits.h"
#include "editor/StyleValues.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

TEST(EditorStyleValues, ParseIntegerAcceptsSignedDecimalsInRange)
{
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {"0", 0},
        {"1000", 1000},
        {"-5", -5},
        {"+7", 7},
        {"  42 ", 42},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"12x", std::nullopt},
        {"1 2", std::nullopt},
        {"1.5", std::nullopt},
        {"1,000", std::nullopt},
        {"--1", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseInteger(QString::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
}

TEST(EditorStyleValues, SpinStepStaysInsideItsRangeAndStartsFromTheEdit)
{
    struct Case {
        std::optional<std::int32_t> current;
        std::int32_t low, high;
        int steps;
        std::int32_t result;
    };
    const Case cases[] = {
        {5, 0, 99, 1, 6},
        {5, 0, 99, -1, 4},
        {99, 0, 99, 1, 99},       // stops at the top
        {0, 0, 99, -1, 0},        // and at the bottom
        {95, 0, 99, 10, 99},      // a page step too
        {500, 0, 99, -1, 99},     // above the range: down lands on the top
        {500, 0, 99, 1, 500},     // and up changes nothing
        {-5, 0, 9999, 1, 0},      // below the range: up lands on the bottom
        {-5, 0, 9999, -1, -5},
        {std::nullopt, 0, 99, 1, 1},
        {std::nullopt, 0, 99, -1, 0},
        {2147483647, 0, 2147483647, 1, 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpinStep(c.current, c.low, c.high, c.steps), c.result)
            << (c.current ? *c.current : -999999) << " step " << c.steps;
}

TEST(EditorStyleValues, FontFaceMatchingFindsTheStoredFaceOrNothing)
{
    const QStringList faces = {"Arial", "Arial Black", "Courier New", "DejaVu Sans", "Verdana"};
    struct Case {
        QStringList items;
        const char* face;
        int index;
    };
    const Case cases[] = {
        {faces, "Arial", 0},            // the exact name comes first in the sorted list
        {faces, "arial black", 1},      // letter case ignored
        {faces, "Dejavu", 3},           // an item that begins with the name
        {faces, "Comic Sans", -1},      // not installed: no other face stands in for it
        {{"Agency FB", "Arial", "Arial Black"}, "Comic Sans", -1},
        {faces, "", 0},                 // every item begins with an empty name
        {{"Arimo", "Arial Narrow", "Bitstream"}, "Zapf", -1},
        {{"Arial", "Times"}, "Zapf", -1},
        {{"DejaVu Sans", "Liberation Serif"}, "Zapf", -1},
        {faces, "Arial Blackest", -1},  // longer than every item
        {{}, "Arial", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchFontFamily(c.items, QString::fromUtf8(c.face)), c.index) << c.face;
}

TEST(EditorStyleValues, SizesAndIndicesOutsideTheirListsSelectNothing)
{
    EXPECT_EQ(FontSizeIndex(6), 0);
    EXPECT_EQ(FontSizeIndex(12), 6);
    EXPECT_EQ(FontSizeIndex(18), 11);
    EXPECT_EQ(FontSizeIndex(96), 25);
    EXPECT_EQ(FontSizeIndex(17), -1);
    EXPECT_EQ(FontSizeIndex(0), -1);
    EXPECT_EQ(ListIndexFor(0, 6), 0);
    EXPECT_EQ(ListIndexFor(5, 6), 5);
    EXPECT_EQ(ListIndexFor(6, 6), -1);
    EXPECT_EQ(ListIndexFor(-1, 6), -1);
}

TEST(EditorStyleValues, CopyInAndOutTouchesTheStyleFieldsOnly)
{
    CCorvaneExtension object;
    CStyleFields fields;
    fields.CopyFrom(object);
    EXPECT_EQ(fields.m_Padding, 25);
    EXPECT_EQ(fields.m_NavBorderRadius, 500);
    EXPECT_EQ(fields.m_FontFamily, u"Arial");
    EXPECT_EQ(fields.m_ButtonText, u"Read More");
    EXPECT_EQ(fields.m_BorderColor, 0xFFFFFFu);

    fields.m_Padding = 1000;
    fields.m_NextOffsetY = -5;
    fields.m_NavColor = 0x123456;
    fields.m_FontFamily = u"Verdana";
    fields.m_ButtonText = u"";
    object.m_ID = 77;
    object.m_Reserved = 12;
    object.m_StringList.Add(u"kept");
    object.m_RootFolder = u"/root/";
    fields.MoveInto(object);

    EXPECT_EQ(object.m_Padding, 1000);
    EXPECT_EQ(object.m_NextOffsetY, -5);
    EXPECT_EQ(object.m_NavColor, 0x123456u);
    EXPECT_EQ(object.m_FontFamily, u"Verdana");
    EXPECT_TRUE(object.m_ButtonText.IsEmpty());
    EXPECT_EQ(object.m_Interval, 3);
    EXPECT_EQ(object.m_ID, 77);
    EXPECT_EQ(object.m_Reserved, 12);
    EXPECT_EQ(object.m_StringList.GetSize(), 1);
    EXPECT_EQ(object.m_RootFolder, u"/root/");
    EXPECT_EQ(object.m_Slides.GetSize(), 7);

    CStyleFields again;
    again.CopyFrom(object);
    CStyleFields expected;
    expected.CopyFrom(object);
    EXPECT_EQ(again, expected);
}

// Each of the 34 fields has exactly one control, and the table reads
// group by group, row by row, left before right, first box before second.
TEST(EditorStyleValues, ControlTableBindsEveryFieldOnceInReadingOrder)
{
    std::vector<std::int32_t CStyleFields::*> integers;
    std::vector<COLORREF CStyleFields::*> colors;
    std::vector<CString CStyleFields::*> texts;
    for (const StyleControl& entry : kStyleControls) {
        const int bound = (entry.integerField != nullptr) + (entry.colorField != nullptr) + (entry.textField != nullptr);
        EXPECT_EQ(bound, 1) << VisibleLabel(entry.label).toStdString();
        if (entry.integerField) {
            for (auto other : integers)
                EXPECT_FALSE(other == entry.integerField);
            integers.push_back(entry.integerField);
        }
        if (entry.colorField) {
            for (auto other : colors)
                EXPECT_FALSE(other == entry.colorField);
            colors.push_back(entry.colorField);
        }
        if (entry.textField) {
            for (auto other : texts)
                EXPECT_FALSE(other == entry.textField);
            texts.push_back(entry.textField);
        }
        EXPECT_EQ(entry.label.empty(), entry.box == StyleBox::Second);
        if (entry.kind == StyleControlKind::Integer) {
            EXPECT_LT(entry.spinLow, entry.spinHigh);
        }
        if (entry.kind == StyleControlKind::IndexList) {
            EXPECT_FALSE(entry.items.empty());
        }
    }
    EXPECT_EQ(integers.size() + colors.size() + texts.size(), std::size_t(kStyleFieldCount));
    EXPECT_EQ(colors.size(), 4u);
    EXPECT_EQ(texts.size(), 2u);

    auto place = [](const StyleControl& entry) {
        return std::tuple(int(entry.group), entry.row, int(entry.column), int(entry.box));
    };
    for (std::size_t i = 1; i < kStyleControls.size(); ++i)
        EXPECT_LT(place(kStyleControls[i - 1]), place(kStyleControls[i])) << "control " << i;
}

TEST(EditorStyleValues, DialogUnitsScaleWithTheFont)
{
    struct Case {
        DialogBaseUnits base;
        QSize units;
        QSize pixels;
    };
    const Case cases[] = {
        {{6.0, 13}, {380, 388}, {570, 631}},
        {{7.5, 16}, {380, 388}, {713, 776}},   // a larger font: a larger page
        {{12.0, 26}, {40, 12}, {120, 39}},
        {{6.0, 13}, {0, 0}, {0, 0}},
        {{5.3, 13}, {85, 12}, {113, 20}},      // rounded to the nearest pixel
    };
    for (const Case& c : cases)
        EXPECT_EQ(DialogUnitsToPixels(c.units, c.base), c.pixels) << c.base.letterWidth;
}
