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
}
