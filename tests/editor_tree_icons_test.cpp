/*
 * Checks the small pictures drawn for a tree: which pixel size suits a screen resolution, what
 * each picture looks like, and how the finished icon hands them out. Drawn pictures are judged by
 * the share of their visible pixels in a rough colour range, so slight changes in drawing do not
 * break the tests. The icon must then give back exactly the pixels that drawing directly gives.
 */
#include "editor/TreeIcons.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {
struct DpiCase {
    double dpi;
    int pixels;
    friend void PrintTo(const DpiCase& c, std::ostream* os) { *os << c.dpi << " dpi"; }
};

class TreeIconDpi : public ::testing::TestWithParam<DpiCase> {};

TEST_P(TreeIconDpi, PicksTheSizeForTheResolution)
{
    EXPECT_EQ(TreeIconPixelsForDpi(GetParam().dpi), GetParam().pixels);
}

// The size changes just above 96 and at 192: 96 gives 16, 96.5 gives 24, 191.9 still gives 24 and
// 192 gives 32. Test names must be unique and without a dot, so 96.5 becomes 965 beside 960.
INSTANTIATE_TEST_SUITE_P(Screens, TreeIconDpi,
                         ::testing::Values(DpiCase{72, 16}, DpiCase{96, 16}, DpiCase{96.5, 24}, DpiCase{120, 24},
                                           DpiCase{144, 24}, DpiCase{191.9, 24}, DpiCase{192, 32},
                                           DpiCase{288, 32}),
                         [](const auto& info) { return std::to_string(int(info.param.dpi * 10)); });

// Share of the icon's visible pixels for which test holds.
template <typename Test>
double ShareOfVisible(const QImage& image, Test test)
{
    int visible = 0, matching = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            // Transparent ground and soft edges stay out of both counts, so they do not dilute the
            // share.
            if (colour.alpha() < 200)
                continue;
            ++visible;
            matching += test(colour) ? 1 : 0;
        }
    }
    // A blank picture gives 0 instead of a division by zero, and so fails the lower bounds.
    return visible ? double(matching) / visible : 0;
}

bool IsOrange(const QColor& c)
{
    return c.hsvHue() >= 20 && c.hsvHue() <= 45 && c.hsvSaturation() > 150 && c.value() > 150;
}
bool IsWhite(const QColor& c)
{
    return c.red() > 230 && c.green() > 230 && c.blue() > 230;
}
bool IsRed(const QColor& c)
{
    // Red lies on both sides of hue 0. Greys have hue -1 in Qt and would pass as below 15; the
    // saturation bound keeps them out.
    return (c.hsvHue() < 15 || c.hsvHue() > 345) && c.hsvSaturation() > 150;
}

class TreeIconSizes : public ::testing::TestWithParam<int> {};

TEST_P(TreeIconSizes, EachIconIsItsOwnPictureOnATransparentGround)
{
    const int pixels = GetParam();
    const QImage house = DrawTreeIcon(TreeIcon::House, pixels).toImage();
    const QImage page = DrawTreeIcon(TreeIcon::Page, pixels).toImage();
    const QImage folder = DrawTreeIcon(TreeIcon::Folder, pixels).toImage();
    for (const QImage* image : {&house, &page, &folder}) {
        ASSERT_EQ(image->size(), QSize(pixels, pixels));
        EXPECT_TRUE(image->hasAlphaChannel());
        EXPECT_EQ(qAlpha(image->pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image->pixel(pixels - 1, 0)), 0);
    }
    EXPECT_GT(ShareOfVisible(folder, IsOrange), 0.6);
    EXPECT_GT(ShareOfVisible(page, IsWhite), 0.4);
    EXPECT_LT(ShareOfVisible(page, IsOrange), 0.05);
    EXPECT_GT(ShareOfVisible(house, IsRed), 0.2);
    EXPECT_LT(ShareOfVisible(house, IsOrange), 0.2);
    // The page's folded corner: the top-right pixel inside the sheet's box is cut away.
    EXPECT_EQ(qAlpha(page.pixel(pixels * 12 / 16, pixels / 16)), 0);
}

INSTANTIATE_TEST_SUITE_P(Pixels, TreeIconSizes, ::testing::ValuesIn(kTreeIconPixels),
                         [](const auto& info) { return std::to_string(info.param); });

TEST(TreeIcons, AnIconHoldsEverySizeAndLooksTheSameWhenSelected)
{
    const QIcon icon = MakeTreeIcon(TreeIcon::Folder);
    for (int pixels : kTreeIconPixels) {
        const QImage drawn = DrawTreeIcon(TreeIcon::Folder, pixels).toImage();
        EXPECT_EQ(icon.pixmap(QSize(pixels, pixels), 1.0, QIcon::Normal).toImage(), drawn);
        // Qt tints a selected icon that has no pixmap of its own for that mode, so equality needs
        // one supplied.
        EXPECT_EQ(icon.pixmap(QSize(pixels, pixels), 1.0, QIcon::Selected).toImage(), drawn);
    }
}
}
