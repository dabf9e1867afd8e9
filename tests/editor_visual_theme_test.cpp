// The picker's drop-down arrow drawn with the widget style: it stays inside
// its rectangle and shows its state.
#include "editor/VisualTheme.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// qRgb gives alpha 255 and so does a pixel read from an RGB32 image, so an untouched pixel
// compares equal to this value.
const QRgb kBackdrop = qRgb(1, 2, 3);
const QRect kArrow(10, 10, 20, 20);

using Draw = void (CVisualTheme::*)(QPainter&, const QRect&, CVisualTheme::ArrowState) const;

// Calls the drawing method through its member pointer on a fresh 40 by 40 image, so the pictures
// of two states can be compared whole.
QImage Render(const CVisualTheme& theme, Draw draw, CVisualTheme::ArrowState state)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(kBackdrop);
    QPainter painter(&image);
    (theme.*draw)(painter, kArrow, state);
    painter.end();
    return image;
}

// Counts the pixels that differ from the backdrop, either inside kArrow or outside it. QRect(10,
// 10, 20, 20) holds x and y from 10 to 29, so 400 of the 1600 pixels are inside.
int CountChanged(const QImage& image, bool inside)
{
    int changed = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (kArrow.contains(x, y) == inside && image.pixel(x, y) != kBackdrop)
                ++changed;
    return changed;
}
}

TEST(EditorVisualTheme, TheStyleDrawsTheComboArrow)
{
    QWidget widget;
    EXPECT_TRUE(CVisualTheme(&widget).IsAppThemed());
}

TEST(EditorVisualTheme, BothArrowsStayInsideTheirRectangleAndShowTheirState)
{
    QWidget widget;
    const CVisualTheme theme(&widget);
    for (Draw draw : {&CVisualTheme::DrawDropDownButton, &CVisualTheme::DrawClassicArrow}) {
        const QImage normal = Render(theme, draw, CVisualTheme::ArrowState::Normal);
        EXPECT_GT(CountChanged(normal, true), 0);
        EXPECT_EQ(CountChanged(normal, false), 0);
        EXPECT_NE(Render(theme, draw, CVisualTheme::ArrowState::Disabled), normal);
    }
    EXPECT_NE(Render(theme, &CVisualTheme::DrawClassicArrow, CVisualTheme::ArrowState::Pressed),
        Render(theme, &CVisualTheme::DrawClassicArrow, CVisualTheme::ArrowState::Normal));
}
