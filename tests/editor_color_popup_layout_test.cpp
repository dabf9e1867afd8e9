// The colour picker's arithmetic: scaling, where cells and the custom box
// lie, hit testing, placement on the screen, key navigation, button parts.
#include "editor/ColorPalette.h"
#include "editor/ColorPopupLayout.h"

#include <gtest/gtest.h>

namespace {
// The resolution and edge width go in; the box size and margin are the expected results.
// GoogleTest finds PrintTo through argument-dependent lookup and prints the case name, where it
// would otherwise dump the raw bytes of the struct.
struct MetricsCase {
    const char* name;
    int dotsPerInch, edgeWidth;
    int boxSize, margin;
    friend void PrintTo(const MetricsCase& c, std::ostream* os) { *os << c.name; }
};
}

class EditorColorPopupMetrics : public testing::TestWithParam<MetricsCase> {};

TEST_P(EditorColorPopupMetrics, ScalesBoxAndMargin)
{
    const MetricsCase& c = GetParam();
    const ColorPopupMetrics metrics = ComputePopupMetrics(c.dotsPerInch, c.edgeWidth);
    EXPECT_EQ(metrics.boxSize, c.boxSize);
    EXPECT_EQ(metrics.margin, c.margin);
}

// The margin is the scaled edge width, so at 120 dpi an edge of 6 gives 6 * 1.25 + 0.5, cut to 8.
// The box of 25 expected there equals 6 + 3 + 2 * 8, with the 5 and the 2 scaled as well. An edge
// of 5 at 96 dpi leaves 18 - 2 * 5 - 2 = 6, so the box stays at 18. The lambda makes test names of
// the case names, which must therefore be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, EditorColorPopupMetrics,
    testing::Values(MetricsCase{"At96Unscaled", 96, 2, 18, 2},
        // 100 / 96 is under 1.1: no scaling.
        MetricsCase{"At100Unscaled", 100, 2, 18, 2},
        // 18 * 1.25 + 0.5 = 23, 2 * 1.25 + 0.5 = 3.
        MetricsCase{"At120", 120, 2, 23, 3},
        MetricsCase{"At192Doubled", 192, 2, 36, 4},
        MetricsCase{"Below96Unscaled", 72, 2, 18, 2},
        // 18 - 2 * 6 - 2 = 4 is under 5: the box grows to 5 + 2 + 2 * 6.
        MetricsCase{"WideEdgeGrowsTheBox", 96, 6, 19, 6},
        MetricsCase{"WideEdgeGrowsTheBoxScaled", 120, 6, 25, 8},
        MetricsCase{"EdgeJustNarrowEnough", 96, 5, 18, 5}),
    [](const testing::TestParamInfo<MetricsCase>& info) { return std::string(info.param.name); });

TEST(EditorColorPopupScale, RoundsHalfUpAfterScaling)
{
    EXPECT_EQ(ScaleForDpi(18, 96), 18);
    // 105 / 96 is still below the 1.1 threshold, so the size comes back untouched. Scaled, it
    // would be 19.69 + 0.5, cut to 20.
    EXPECT_EQ(ScaleForDpi(18, 105), 18);  // factor 1.09
    EXPECT_EQ(ScaleForDpi(18, 106), 20);  // factor 1.104: 19.875 + 0.5
    // 2 * 1.5 is exactly 3, and the added 0.5 is cut off again, so a whole result does not creep
    // upwards.
    EXPECT_EQ(ScaleForDpi(2, 144), 3);
    EXPECT_EQ(ScaleForDpi(5, 120), 6);    // 6.25 + 0.5
}

TEST(EditorColorPopupGeometry, PlacesCellsCustomBoxAndWindow)
{
    // 96 dpi, B = 18, M = 2; the custom text measures 80 x 13.
    const ColorPopupLayout layout(ComputePopupMetrics(96, 2), QSize(80, 13));
    EXPECT_EQ(layout.CellRect(0), QRect(2, 2, 18, 18));
    // Cells are numbered row by row, 14 to a row. Index 15 is row 1, column 1, so both coordinates
    // are 2 + 18 = 20. Index 139 is row 9, column 13: x = 2 + 13 * 18 = 236 and y = 2 + 9 * 18 =
    // 164.
    EXPECT_EQ(layout.CellRect(15), QRect(20, 20, 18, 18));
    EXPECT_EQ(layout.CellRect(139), QRect(236, 164, 18, 18));
    // H = 13 + 4 * 2 + 2 = 23; the box starts at 10 * 18 + 2 * 2 and is M + H high.
    EXPECT_EQ(layout.CustomBoxRect(), QRect(2, 184, 252, 25));
    // The width is 14 columns with a margin on both sides, 14 * 18 + 2 * 2 = 256. The box ends at
    // 184 + 25 = 209, so the height of 213 leaves two margins below it.
    EXPECT_EQ(layout.WindowSize(), QSize(256, 180 + 10 + 23));
}

TEST(EditorColorPopupGeometry, ALongCustomTextWidensTheWindow)
{
    // A text of 300 is wider than the 252 of the grid, so it sets the box width, and the window
    // adds a margin on both sides.
    const ColorPopupLayout layout(ComputePopupMetrics(96, 2), QSize(300, 13));
    EXPECT_EQ(layout.WindowSize().width(), 304);
    EXPECT_EQ(layout.CustomBoxRect(), QRect(2, 184, 300, 25));
    // The last column stays where it was with the short text: the extra width is left empty and
    // not shared out among the cells.
    EXPECT_EQ(layout.CellRect(13), QRect(236, 2, 18, 18));
}

namespace {
struct HitCase {
    const char* name;
    QPoint point;
    // No value means that the point hits neither a cell nor the custom box, which keeps a miss
    // apart from index 0 and from kCustomBoxIndex.
    std::optional<int> index;
    friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }
};
}

class EditorColorPopupHitTest : public testing::TestWithParam<HitCase> {};

TEST_P(EditorColorPopupHitTest, FindsTheCellOrBox)
{
    const ColorPopupLayout layout(ComputePopupMetrics(96, 2), QSize(80, 13));
    EXPECT_EQ(layout.HitTest(GetParam().point), GetParam().index);
}

// Right and bottom edges are exclusive. Cell 0 covers pixels 2 to 19, so 20 already belongs to the
// next cell, and cell 139 ends at (253, 181). Rows 182 and 183 separate the grid from the box,
// which covers rows 184 to 208.
INSTANTIATE_TEST_SUITE_P(Cases, EditorColorPopupHitTest,
    testing::Values(HitCase{"FirstCellCorner", {2, 2}, 0}, HitCase{"FirstCellLastPixel", {19, 19}, 0},
        HitCase{"SecondCell", {20, 2}, 1}, HitCase{"SecondRow", {2, 20}, 14},
        HitCase{"LastCell", {253, 181}, 139},
        HitCase{"LeftMargin", {1, 10}, std::nullopt}, HitCase{"TopMargin", {10, 0}, std::nullopt},
        HitCase{"RightOfTheGrid", {254, 10}, std::nullopt},
        HitCase{"BetweenGridAndBox", {100, 182}, std::nullopt},
        HitCase{"CustomBoxTop", {2, 184}, kCustomBoxIndex}, HitCase{"CustomBoxMiddle", {128, 200}, kCustomBoxIndex},
        HitCase{"BelowTheBox", {128, 209}, std::nullopt}),
    [](const testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

namespace {
struct PlacementCase {
    const char* name;
    QRect screen;
    QPoint lowerLeft;
    QSize popup;
    QPoint expected;
    friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};
const QRect kScreen(0, 0, 800, 600);
// The same size as the window in the geometry test at 96 dpi.
const QSize kPopup(256, 213);
constexpr int kButtonHeight = 20;
}

class EditorColorPopupPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(EditorColorPopupPlacement, KeepsThePopupOnScreen)
{
    const PlacementCase& c = GetParam();
    // The popup's top left corner starts at lowerLeft, so it hangs below the button unless the
    // function moves it. The button height is needed only for opening above.
    const QRect placed = PlacePopupOnScreen(QRect(c.lowerLeft, c.popup), c.screen, kButtonHeight);
    EXPECT_EQ(placed.topLeft(), c.expected);
    EXPECT_EQ(placed.size(), c.popup);
}

// Touching an edge still fits: 544 + 256 = 800 and 387 + 213 = 600. The two directions are settled
// independently, so the corner case is both shifted left to 544 and lifted to 357. A popup of 900
// on a screen of 800 keeps its size and runs over the right edge. On the second screen the limits
// count from its own left edge: 800 + 800 - 256 = 1344.
INSTANTIATE_TEST_SUITE_P(Cases, EditorColorPopupPlacement,
    testing::Values(PlacementCase{"FitsBelowTheButton", kScreen, {100, 100}, kPopup, {100, 100}},
        PlacementCase{"ExactlyFits", kScreen, {544, 387}, kPopup, {544, 387}},
        PlacementCase{"ShiftedLeftAtTheRightEdge", kScreen, {700, 100}, kPopup, {544, 100}},
        PlacementCase{"ShiftedRightAtTheLeftEdge", kScreen, {-30, 100}, kPopup, {0, 100}},
        // Opens above: up by its own height and the button's.
        PlacementCase{"AboveTheButtonAtTheBottom", kScreen, {100, 500}, kPopup, {100, 500 - 213 - 20}},
        PlacementCase{"BottomRightCorner", kScreen, {780, 590}, kPopup, {544, 590 - 213 - 20}},
        PlacementCase{"WiderThanTheScreenStartsAtItsLeft", kScreen, {100, 100}, QSize(900, 213), {0, 100}},
        PlacementCase{"SecondScreenRightEdge", QRect(800, 0, 800, 600), {1500, 100}, kPopup, {1344, 100}},
        PlacementCase{"SecondScreenLeftEdge", QRect(800, 0, 800, 600), {790, 100}, kPopup, {800, 100}}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

namespace {
struct KeyCase {
    const char* name;
    int hover;
    NavigationKey key;
    int expected;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};
constexpr int kBox = kCustomBoxIndex;
constexpr int kNone = kNoCellIndex;
using K = NavigationKey;
}

class EditorColorPopupKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(EditorColorPopupKeys, MovesTheHover)
{
    EXPECT_EQ(NavigateHover(GetParam().hover, GetParam().key), GetParam().expected);
}

// The keys walk a ring in which the custom box lies between cell 139 and cell 0. Left and Right
// change the index by 1, Up and Down by 14, and a result outside 0 to 139 lands on the box: 3 - 14
// and 130 + 14 both do, while 125 + 14 = 139 is still a cell. With no hover, all four keys start
// at the box.
INSTANTIATE_TEST_SUITE_P(Cases, EditorColorPopupKeys,
    testing::Values(
        KeyCase{"NoHoverLeft", kNone, K::Left, kBox}, KeyCase{"NoHoverRight", kNone, K::Right, kBox},
        KeyCase{"NoHoverUp", kNone, K::Up, kBox}, KeyCase{"NoHoverDown", kNone, K::Down, kBox},
        KeyCase{"BoxLeftToLast", kBox, K::Left, 139}, KeyCase{"BoxUpToLast", kBox, K::Up, 139},
        KeyCase{"BoxRightToFirst", kBox, K::Right, 0}, KeyCase{"BoxDownToFirst", kBox, K::Down, 0},
        KeyCase{"Left", 5, K::Left, 4}, KeyCase{"LeftFromColumn0ToRowAbove", 14, K::Left, 13},
        KeyCase{"LeftFromFirstCell", 0, K::Left, kBox},
        KeyCase{"Right", 5, K::Right, 6}, KeyCase{"RightFromColumn13ToNextRow", 13, K::Right, 14},
        KeyCase{"RightFromLastCell", 139, K::Right, kBox},
        KeyCase{"Up", 20, K::Up, 6}, KeyCase{"UpFromRow0", 3, K::Up, kBox},
        KeyCase{"UpFromSecondRow", 14, K::Up, 0},
        KeyCase{"Down", 20, K::Down, 34}, KeyCase{"DownFromLastRow", 130, K::Down, kBox},
        KeyCase{"DownIntoLastRow", 125, K::Down, 139}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(EditorColorPickerButton, SizeArrowAndSwatch)
{
    const PickerButtonMetrics metrics{2, 2, 16, 16};
    EXPECT_EQ(PickerArrowSide(metrics), 16);
    // Only the width of the proposed size counts, and only above a minimum of two arrow sides and
    // two edges, 2 * 16 + 2 * 2 = 36. The height is fixed at one arrow side and two edges, 16 + 2
    // * 2 = 20.
    EXPECT_EQ(PickerButtonSize(QSize(50, 30), metrics), QSize(50, 20));
    EXPECT_EQ(PickerButtonSize(QSize(10, 30), metrics), QSize(36, 20));
    // The arrow sits inside the right edge, at 60 - 2 - 16 = 42. The swatch stays one pixel clear
    // of the edges and of the arrow, so it spans 3 to 40 across and 3 to 16 down.
    EXPECT_EQ(PickerArrowRect(QSize(60, 20), metrics), QRect(42, 2, 16, 16));
    EXPECT_EQ(PickerSwatchRect(QSize(60, 20), metrics), QRect(3, 3, 38, 14));

    // A wide edge outgrows the scroll thumb: five edges make the arrow.
    const PickerButtonMetrics wideEdge{4, 3, 10, 12};
    // The side is the largest of the two thumb sizes and five edge widths: 5 * 4 = 20 beats 10 and
    // 12. The minimum width is then 2 * 20 + 2 * 4 = 48, and the height takes the other edge, 20 +
    // 2 * 3 = 26.
    EXPECT_EQ(PickerArrowSide(wideEdge), 20);
    EXPECT_EQ(PickerButtonSize(QSize(0, 0), wideEdge), QSize(48, 26));
    EXPECT_EQ(PickerArrowSide({1, 1, 17, 15}), 17);
    EXPECT_EQ(PickerArrowSide({1, 1, 15, 17}), 17);
}
