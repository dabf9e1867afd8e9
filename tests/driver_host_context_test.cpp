#include "driver/HostContext.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {
struct ReplaceCase {
    const char* name;
    std::string text;
    std::string id;
    std::string expected;
    friend void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }
};

class ReplaceElementIdTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceElementIdTest, ReplacesEveryMarkerOnce)
{
    EXPECT_EQ(ReplaceElementId(GetParam().text, GetParam().id), GetParam().expected);
    // The same replacement made while converting the 16-bit text.
    EXPECT_EQ(Utf8WithElementId(CString::FromUtf8(GetParam().text), GetParam().id), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceElementIdTest,
    ::testing::Values(ReplaceCase{"NoMarker", "#x { }", "q0", "#x { }"},
                      ReplaceCase{"Empty", "", "q0", ""},
                      ReplaceCase{"AtBothEnds", "$ID$ .slide $ID$", "q0", "q0 .slide q0"},
                      ReplaceCase{"Adjacent", "$ID$$ID$", "q12", "q12q12"},
                      // After a marker the search goes on behind it: the "ID$"
                      // left over is not part of a second marker.
                      ReplaceCase{"Overlapping", "$ID$ID$", "q", "qID$"},
                      ReplaceCase{"IdHoldingTheMarker", "a$ID$b$ID$", "$ID$", "a$ID$b$ID$"},
                      ReplaceCase{"LongerId", "#$ID$ .next", "slideshow-element-7", "#slideshow-element-7 .next"},
                      ReplaceCase{"EmptyId", "x$ID$y", "", "xy"},
                      ReplaceCase{"PartialMarkers", "$ID $I$ID", "q", "$ID $I$ID"},
                      ReplaceCase{"NonAscii", "\xCE\xB1$ID$\xCE\xB2", "q", "\xCE\xB1q\xCE\xB2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplaceElementIdTest, ManyMarkersInALongText)
{
    // Every marker of a stylesheet-sized text, with text of every length
    // between them.
    std::string text;
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        const std::string filler(std::size_t(i % 7), 'x');
        text += filler + "$ID$";
        expected += filler + "quiltane3";
    }
    EXPECT_EQ(ReplaceElementId(text, "quiltane3"), expected);
}

// 16-bit texts whose conversion differs from plain ASCII: the one-pass
// conversion must give the bytes of converting first and replacing after.
struct Utf16Case {
    const char* name;
    std::u16string text;
    friend void PrintTo(const Utf16Case& c, std::ostream* os) { *os << c.name; }
};

class Utf8WithElementIdTest : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf8WithElementIdTest, GivesTheBytesOfConvertingThenReplacing)
{
    // Each text behind every lead of up to 33 ASCII characters and before a
    // tail of 40, so that the markers and characters fall at each place of
    // the units read at once, and alone at the end.
    for (std::size_t lead = 0; lead < 34; ++lead) {
        const std::u16string tail = lead % 2 ? std::u16string(40, u'z') : std::u16string();
        const CString text(std::u16string(lead, u'a') + GetParam().text + tail);
        SCOPED_TRACE(lead);
        const std::string converted = Utf8WithElementId(text, "quiltane7");
        EXPECT_EQ(converted, ReplaceElementId(text.ToUtf8(), "quiltane7"));
        EXPECT_GE(converted.capacity(), converted.size() + 2);  // room for the page's line end
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8WithElementIdTest,
    ::testing::Values(Utf16Case{"TwoAndThreeBytes", u"\u00E9$ID$\u20AC x $ID$\u00E9"},
                      Utf16Case{"SurrogatePairBesideMarkers", u"$ID$\U0001F600$ID$\U0001F600"},
                      // A lone surrogate becomes "?", also right before a marker.
                      Utf16Case{"LoneHighBeforeMarker", std::u16string(u"x") + char16_t(0xD83D) + u"$ID$y"},
                      Utf16Case{"LoneLowAfterMarker", std::u16string(u"$ID$") + char16_t(0xDE00) + u"z"},
                      Utf16Case{"LoneHighAtTheEnd", std::u16string(u"$ID$") + char16_t(0xD800)},
                      Utf16Case{"DollarsWithoutMarker", u"$$I$ID$$ $ID"},
                      Utf16Case{"MarkerCutShortAtTheEnd", u"abc$ID"},
                      Utf16Case{"OverlappingMarkers", u"$ID$ID$ID$"},
                      Utf16Case{"NoMarkerNonAscii", u"\u0430\u0431\u0432\u0433\u0434"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8WithElementIdTest, ManyMarkersInALongText)
{
    std::u16string text;
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        const std::size_t filler = std::size_t(i % 7);
        text += std::u16string(filler, u'x') + (i % 3 ? u"" : u"\u00E9") + u"$ID$";
        expected += std::string(filler, 'x') + (i % 3 ? "" : "\xC3\xA9") + "quiltane3";
    }
    EXPECT_EQ(Utf8WithElementId(CString(text), "quiltane3"), expected);
}
}
