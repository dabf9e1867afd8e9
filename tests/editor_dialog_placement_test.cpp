/*
 * Checks how a dialog's place is turned into text, read back and fitted to the screens present.
 * Reading yields either a rectangle or an error with the offset where it stopped, and writing must
 * produce text that reading accepts. Fitting is tested apart from both, on plain rectangles with a
 * made-up pair of screens, so it needs no real display.
 */
#include "editor/DialogPlacement.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {
struct ReadCase {
    const char* name;
    const char16_t* text;
    std::optional<QRect> rect;  // none: refused
    // Index of the character at which reading stopped, or -1 when the text was accepted.
    int errorOffset;
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class PlacementReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PlacementReading, ReadsFourIntegersOrSaysWhereItStopped)
{
    const CPlacementReading reading = ReadPlacement(GetParam().text);
    EXPECT_EQ(reading.m_Rect, GetParam().rect);
    EXPECT_EQ(reading.m_ErrorOffset, GetParam().errorOffset) << reading.m_Error;
    // An error text is present exactly when there is no rectangle.
    EXPECT_EQ(reading.m_Error.empty(), GetParam().rect.has_value());
}

// A number may have seven digits: in "0,12345678,1,1" the second starts at 2, so the eighth digit
// is at 9. A text that ends early reports its length, as "1,2,3" does with 5. A width or height
// that is not positive is reported where the number begins, sign included, and a blank is refused
// even after a comma.
INSTANTIATE_TEST_SUITE_P(
    Texts, PlacementReading,
    ::testing::Values(ReadCase{"Plain", u"10,20,300,200", QRect(10, 20, 300, 200), -1},
                      ReadCase{"LeftOfTheFirstScreen", u"-1500,-8,640,480", QRect(-1500, -8, 640, 480), -1},
                      ReadCase{"SevenDigits", u"9999999,0,1,1", QRect(9999999, 0, 1, 1), -1},
                      ReadCase{"Empty", u"", std::nullopt, 0},
                      ReadCase{"EightDigits", u"0,12345678,1,1", std::nullopt, 9},
                      ReadCase{"ThreeNumbers", u"1,2,3", std::nullopt, 5},
                      ReadCase{"Blank", u"1, 2,3,4", std::nullopt, 2},
                      ReadCase{"NegativeWidth", u"1,2,-3,4", std::nullopt, 4},
                      ReadCase{"ZeroHeight", u"1,2,3,0", std::nullopt, 6},
                      ReadCase{"TextBehind", u"1,2,3,4,5", std::nullopt, 7},
                      ReadCase{"LoneMinus", u"-,2,3,4", std::nullopt, 1},
                      ReadCase{"NotDigits", u"x,2,3,4", std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlacementWriting, IsReadBackAsWritten)
{
    for (const QRect& rect : {QRect(0, 0, 1, 1), QRect(-1500, -8, 640, 480), QRect(1920, 1080, 3840, 2160)}) {
        EXPECT_EQ(ReadPlacement(WritePlacement(rect)).m_Rect, rect);
    }
    EXPECT_EQ(WritePlacement(QRect(-5, 7, 300, 200)), u"-5,7,300,200");
}

// Two screens side by side, the second lower and smaller.
const QRect kLeft(0, 0, 1920, 1040);
// Covers x from 1920 to 3199 and y from 200 to 1183, so the strip above it belongs to neither
// screen.
const QRect kRight(1920, 200, 1280, 984);

struct FitCase {
    const char* name;
    QRect stored;
    // A default QSize() is -1 by -1 and so sets no lower limit.
    QSize minimum;
    QRect placed;
    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
};

class PlacementFitting : public ::testing::TestWithParam<FitCase> {};

TEST_P(PlacementFitting, KeepsTheDialogWithinTheScreenItIsOn)
{
    EXPECT_EQ(FitPlacement(GetParam().stored, {kLeft, kRight}, GetParam().minimum), GetParam().placed);
}

// The centre picks the screen: at x = 1700 it is near 1900, so the dialog moves back to 1920 - 400
// = 1520, but at 1800 it is near 2000 and the dialog goes to the second. With the centre on
// neither, an overlapped screen is used, and the bottom edge gives 1184 - 400 = 784. Without an
// overlap the first in the list is taken. The minimum wins over the screen size, so 1400 x 1000
// starts at the corner and runs over.
INSTANTIATE_TEST_SUITE_P(
    Places, PlacementFitting,
    ::testing::Values(
        FitCase{"InsideStays", QRect(100, 100, 400, 300), QSize(200, 150), QRect(100, 100, 400, 300)},
        FitCase{"OnTheSecondScreenStays", QRect(2000, 300, 400, 300), QSize(), QRect(2000, 300, 400, 300)},
        FitCase{"OverTheRightEdgeMovesBack", QRect(1700, 100, 400, 300), QSize(), QRect(1520, 100, 400, 300)},
        FitCase{"CentreOnTheSecondMovesIntoIt", QRect(1800, 100, 400, 300), QSize(), QRect(1920, 200, 400, 300)},
        FitCase{"AboveTheSecondScreenMovesDown", QRect(2400, 50, 400, 300), QSize(), QRect(2400, 200, 400, 300)},
        FitCase{"TooLargeShrinksToTheScreen", QRect(2000, 250, 2000, 1500), QSize(300, 200),
                QRect(1920, 200, 1280, 984)},
        FitCase{"NotBelowTheMinimum", QRect(2000, 250, 2000, 1500), QSize(1400, 1000), QRect(1920, 200, 1400, 1000)},
        FitCase{"OnNoScreenGoesToTheFirst", QRect(9000, 9000, 400, 300), QSize(), QRect(1520, 740, 400, 300)},
        FitCase{"AboveAllGoesToTheFirst", QRect(-5000, -5000, 400, 300), QSize(), QRect(0, 0, 400, 300)},
        FitCase{"CentreOffScreenOverlappingTheSecond", QRect(2000, 1100, 800, 400), QSize(),
                QRect(2000, 784, 800, 400)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlacementFitting, WithoutScreensNothingChanges)
{
    // The minimum of 500 x 500 is not applied either: the smaller stored size comes back as it
    // was.
    EXPECT_EQ(FitPlacement(QRect(9000, 9000, 400, 300), {}, QSize(500, 500)), QRect(9000, 9000, 400, 300));
}
}
