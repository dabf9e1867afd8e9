// The page area: the smallest rectangle that holds every object.
#include "driver/PageFit.h"

#include <gtest/gtest.h>

namespace {
TEST(PageFit, TheAreaHoldsEveryObjectAndNoMore)
{
    struct Case {
        const char* name;
        std::vector<RECT> rects;
        PageArea area;
    };
    // A RECT gives left, top, right and bottom, a PageArea left, top, width and height. "Side by
    // side" runs from 100 to 720 and from 10 to 250, which makes 620 by 240.
    const Case cases[] = {
        {"no object", {}, {0, 0, 0, 0}},
        {"one at the corner", {{0, 0, 640, 400}}, {0, 0, 640, 400}},
        {"one away from the corner", {{20, 30, 920, 590}}, {20, 30, 900, 560}},
        {"side by side", {{100, 50, 400, 250}, {420, 10, 720, 210}}, {100, 10, 620, 240}},
        {"one inside another", {{0, 0, 800, 600}, {100, 100, 200, 200}}, {0, 0, 800, 600}},
        {"the later one first on the page", {{300, 300, 400, 400}, {10, 20, 30, 40}}, {10, 20, 390, 380}},
    };
    for (const Case& c : cases) {
        const PageArea area = AreaOf(c.rects);
        EXPECT_EQ(area.left, c.area.left) << c.name;
        EXPECT_EQ(area.top, c.area.top) << c.name;
        EXPECT_EQ(area.width, c.area.width) << c.name;
        EXPECT_EQ(area.height, c.area.height) << c.name;
    }
}

TEST(PageFit, FixedAddsNothingToThePage)
{
    const PageArea area{20, 30, 900, 560};
    EXPECT_EQ(PageAreaStyle(PageFit::Fixed, area), "");
    EXPECT_EQ(PageAreaStart(PageFit::Fixed), "");
    EXPECT_EQ(PageAreaEnd(PageFit::Fixed, area), "");
    // The browser applies the transform from right to left: the area's corner (20, 30) first moves
    // to the origin, and only then is it scaled, so the offset must not be multiplied.
    EXPECT_NE(PageAreaEnd(PageFit::Window, area).find("scale(' + scale + ') translate(-20px, -30px)"), std::string::npos);
}
}
