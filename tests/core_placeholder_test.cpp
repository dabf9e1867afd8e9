// The design-time placeholder: where logo and caption go, what lands in the
// pixels, the painter left as it was, and the logo as loaded.
#include "core/CorvaneExtension.h"
#include "core/Placeholder.h"
#include "platform/Resources.h"
#include "resources/QuiltaneResources.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {
const QRgb kBackground = qRgb(205, 205, 205);
const QRgb kLogoInk = qRgb(0x40, 0x40, 0x40);
// Render fills the whole image with this blue first, so a pixel that still has it was not painted
// by Draw.
const QRgb kOutside = qRgb(0, 0, 255);

// The caption is black; the logo's ink is dark grey, so only the caption
// leaves pixels this dark.
bool IsCaptionPixel(QRgb pixel)
{
    // The limit 0x30 lies between the caption's black and the ink's 0x40 in each channel.
    // Antialiased edges that blend toward the grey background can come out lighter and are then
    // not counted.
    return qRed(pixel) < 0x30 && qGreen(pixel) < 0x30 && qBlue(pixel) < 0x30;
}

int CountPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test)
{
    int count = 0;
    // QImage::pixel needs coordinates inside the image, so the area is cut to it first. With no
    // overlap the clipped rectangle ends before it starts, and the result is 0.
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    return count;
}

QImage Render(CCorvaneExtension& object, QSize size, const RECT& rect)
{
    // RGB32 pixels read back with alpha 255, just as qRgb builds them, so whole pixel values can
    // be compared.
    QImage image(size, QImage::Format_RGB32);
    image.fill(kOutside);
    QPainter painter(&image);
    object.Draw(&painter, rect);
    // The painter must let go of the image before the image is handed to the caller.
    painter.end();
    return image;
}

QRect Area(int left, int top, int right, int bottom)
{
    // A QRect built from two points includes both of them, while right and bottom here are
    // exclusive as in a RECT. Area(50, 40, 250, 140) covers columns 50 to 249 and rows 40 to 139.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

struct GeometryCase {
    const char* name;
    RECT rect;
    int logoWidth, logoHeight, captionHeight;
    // These are the expected results; the fields above are the arguments of
    // ComputePlaceholderLayout.
    int x, y, width, height, captionTop;
    friend void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }
};
}

class CorePlaceholderGeometry : public testing::TestWithParam<GeometryCase> {};

TEST_P(CorePlaceholderGeometry, PlacesLogoAndCaption)
{
    const GeometryCase& c = GetParam();
    const PlaceholderLayout layout = ComputePlaceholderLayout(c.rect, c.logoWidth, c.logoHeight, c.captionHeight);
    EXPECT_EQ(layout.logoX, c.x);
    EXPECT_EQ(layout.logoY, c.y);
    EXPECT_EQ(layout.logoWidth, c.width);
    EXPECT_EQ(layout.logoHeight, c.height);
    // The caption area takes its sides and bottom from the rectangle and only its top from the
    // layout. The top may reach or pass the bottom, as in LowStartsAboveTheTop with 30 and 30,
    // which leaves no room for text.
    EXPECT_EQ(layout.caption.left, c.rect.left);
    EXPECT_EQ(layout.caption.top, c.captionTop);
    EXPECT_EQ(layout.caption.right, c.rect.right);
    EXPECT_EQ(layout.caption.bottom, c.rect.bottom);
}

// The block is logo, 10-pixel gap and caption. In Centred that is 32 + 10 + 13 = 55, so y = (100 -
// 55) / 2 = 22 and the caption starts at 22 + 32 + 10 = 64. LowStartsAboveTheTop cuts the logo
// height to 30 but still centres with the full 32: (30 - 55) / 2 = -12. In
// HalvingRoundsTowardZero, x = (-101 + 0 - 32) / 2 = -66, where rounding down would give -67.
INSTANTIATE_TEST_SUITE_P(Cases, CorePlaceholderGeometry,
    testing::Values(
        GeometryCase{"Centred", {0, 0, 200, 100}, 32, 32, 13, 84, 22, 32, 32, 64},
        GeometryCase{"MovesWithTheRectangle", {50, 40, 250, 140}, 32, 32, 13, 134, 62, 32, 32, 104},
        GeometryCase{"NarrowSqueezesAtTheLeftEdge", {0, 0, 20, 100}, 32, 32, 13, 0, 22, 20, 32, 64},
        GeometryCase{"LowStartsAboveTheTop", {0, 0, 200, 30}, 32, 32, 13, 84, -12, 32, 30, 30},
        GeometryCase{"HalvingRoundsTowardZero", {-101, -50, 0, 0}, 32, 32, 13, -66, -52, 32, 32, -10},
        GeometryCase{"OddSizes", {0, 0, 33, 57}, 31, 31, 14, 1, 1, 31, 31, 42},
        GeometryCase{"NoLogo", {0, 0, 200, 100}, 0, 0, 13, 100, 38, 0, 0, 48},
        GeometryCase{"InvertedRectangleDrawsNothing", {100, 100, 0, 0}, 32, 32, 13, 100, 23, -100, -100, 65}),
    [](const testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.name); });

TEST(CorePlaceholder, LogoIsLoadedWithItsTransparentColour)
{
    CCorvaneExtension object;
    EXPECT_EQ(object.m_LogoWidth, 32);
    EXPECT_EQ(object.m_LogoHeight, 32);
    ASSERT_EQ(object.m_LogoImages.GetImageCount(), 1);
    const QImage logo = object.m_LogoImages.Image(0);
    EXPECT_EQ(logo.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(logo.pixel(0, 0)), 0) << "0xC0C0C0 is transparent";
    // kLogoInk has alpha 255, so this also checks that the ink is opaque.
    EXPECT_EQ(logo.pixel(1, 4), kLogoInk) << "the frame's corner";

    // The resource itself is read here, apart from the image list, and the test has to delete the
    // handle it gets.
    HBITMAP bitmap = LoadBitmapResource(IDB_LOGO);
    EXPECT_EQ(BitmapBitsPerPixel(bitmap), 8);
    DeleteObject(bitmap);
}

TEST(CorePlaceholder, DrawsBackgroundLogoAndCaptionInsideTheRectangle)
{
    CCorvaneExtension object;
    const QImage image = Render(object, QSize(300, 200), RECT{50, 40, 250, 140});
    // The layout depends on the font's height, so the expected positions hold only while Draw
    // measures its caption with this same system font.
    const int captionHeight = QFontMetrics(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).height();
    const PlaceholderLayout layout = ComputePlaceholderLayout(RECT{50, 40, 250, 140}, 32, 32, captionHeight);

    EXPECT_EQ(image.pixel(50, 40), kBackground);
    // Right and bottom are exclusive: (249, 139) is the last painted pixel, and column 250 and row
    // 140 stay blue.
    EXPECT_EQ(image.pixel(249, 139), kBackground);
    EXPECT_EQ(image.pixel(49, 40), kOutside);
    EXPECT_EQ(image.pixel(250, 139), kOutside);
    EXPECT_EQ(image.pixel(50, 140), kOutside);

    // The logo at its place: transparent corner over the grey, ink on the frame.
    EXPECT_EQ(image.pixel(layout.logoX, layout.logoY), kBackground);
    EXPECT_EQ(image.pixel(layout.logoX + 1, layout.logoY + 4), kLogoInk);
    EXPECT_EQ(image.pixel(layout.logoX + 30, layout.logoY + 27), kLogoInk);

    // The caption only in its area, below the 10-pixel gap.
    const QRect gap = Area(50, layout.logoY + 32, 250, layout.caption.top);
    EXPECT_EQ(CountPixels(image, gap, IsCaptionPixel), 0);
    EXPECT_GT(CountPixels(image, Area(50, layout.caption.top, 250, 140), IsCaptionPixel), 10);
    // Equal counts mean that no dark pixel lies outside columns 100 to 199 or below the first text
    // line.
    EXPECT_EQ(CountPixels(image, image.rect(), IsCaptionPixel),
              CountPixels(image, Area(100, layout.caption.top, 200, layout.caption.top + captionHeight), IsCaptionPixel))
        << "caption pixels away from the centred line";
}

TEST(CorePlaceholder, NarrowRectangleKeepsLogoAndCaptionWithinIt)
{
    CCorvaneExtension object;
    const QImage image = Render(object, QSize(100, 100), RECT{0, 0, 20, 100});
    // Row 26 is the logo's row 4 when the logo starts at 22, which caption heights of 13 and 14
    // give. Squeezed from 32 to 20 columns, the frame's line still covers column 5.
    EXPECT_EQ(image.pixel(5, 26), kLogoInk) << "the squeezed frame's top line";
    EXPECT_EQ(CountPixels(image, Area(20, 0, 100, 100), [](QRgb p) { return p != kOutside; }), 0);
    // Any change from the background counts here, lighter glyph edges included, because only 20
    // columns of the caption are left.
    EXPECT_GT(CountPixels(image, Area(0, 64, 20, 100), [](QRgb p) { return p != kBackground; }), 0)
        << "part of the caption shows";
}

TEST(CorePlaceholder, LowRectangleShowsNoCaption)
{
    CCorvaneExtension object;
    // With a caption height of 13 the logo starts at 20 - 12 = 8 and the caption at 8 + 42 = 50,
    // which is already the rectangle's bottom.
    const QImage image = Render(object, QSize(200, 60), RECT{0, 20, 200, 50});
    EXPECT_EQ(CountPixels(image, image.rect(), IsCaptionPixel), 0);
    EXPECT_EQ(image.pixel(0, 49), kBackground);
    EXPECT_EQ(image.pixel(0, 50), kOutside);
}

TEST(CorePlaceholder, DrawsIntoTheRectangleGivenToDrawNotToMove)
{
    CCorvaneExtension object;
    object.Move(RECT{0, 0, 10, 10});
    const QImage image = Render(object, QSize(300, 200), RECT{50, 40, 250, 140});
    EXPECT_EQ(image.pixel(0, 0), kOutside);
    EXPECT_EQ(image.pixel(60, 50), kBackground);
    // Draw must not overwrite the rectangle that Move stored.
    EXPECT_EQ(object.m_Rect.right, 10);
}

TEST(CorePlaceholder, WithoutALogoOnlyBackgroundAndCaptionAreDrawn)
{
    CCorvaneExtension object;
    // The size is kept apart from the image list, so both are cleared to make the layout treat the
    // logo as absent.
    object.m_LogoImages.DeleteImageList();
    object.m_LogoWidth = 0;
    object.m_LogoHeight = 0;
    const QImage image = Render(object, QSize(200, 100), RECT{0, 0, 200, 100});
    EXPECT_EQ(CountPixels(image, image.rect(), [](QRgb p) { return p == kLogoInk; }), 0);
    EXPECT_GT(CountPixels(image, image.rect(), IsCaptionPixel), 10);
}

TEST(CorePlaceholder, LeavesThePaintersFontPenAndBackgroundModeAsTheyWere)
{
    CCorvaneExtension object;
    // The image stays unfilled because only the painter's state is compared, not the pixels.
    QImage image(200, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    const QFont font("Serif", 31, QFont::Bold, true);
    const QPen pen(QColor(200, 10, 20), 3, Qt::DashLine);
    painter.setFont(font);
    painter.setPen(pen);
    painter.setBackgroundMode(Qt::OpaqueMode);

    // An ordinary rectangle, one too low for the caption and an inverted one: the painter's state
    // has to survive each of them.
    for (const RECT& rect : {RECT{0, 0, 200, 100}, RECT{0, 0, 200, 30}, RECT{10, 10, 0, 0}}) {
        object.Draw(&painter, rect);
        EXPECT_EQ(painter.font(), font);
        EXPECT_EQ(painter.pen(), pen);
        EXPECT_EQ(painter.backgroundMode(), Qt::OpaqueMode);
    }
}
