/*
 * Checks the short summary of a slide: the location of its first picture, and a tool tip made of
 * the title, the first line of the description and the picture count.
 */
#include "editor/SlideSummary.h"

#include <gtest/gtest.h>

namespace {
CLayoutItem Slide(const char16_t* title, const char16_t* description, std::initializer_list<const char16_t*> images)
{
    CLayoutItem slide;
    slide.m_Title = title;
    slide.m_Description = description;
    for (const char16_t* image : images)
        slide.m_Images.Add(image);
    return slide;
}

TEST(EditorSlideSummary, FirstPictureIsTheFirstEntrysLocation)
{
    // No images gives an empty string. Text from the first "|" on is not part of the location.
    EXPECT_EQ(FirstPictureOf(Slide(u"", u"", {})), QString());
    EXPECT_EQ(FirstPictureOf(Slide(u"", u"", {u"/p/a.jpg", u"/p/b.jpg"})), "/p/a.jpg");
    EXPECT_EQ(FirstPictureOf(Slide(u"", u"", {u"/p/a.jpg|Caption|x"})), "/p/a.jpg");
}

TEST(EditorSlideSummary, ToolTipHoldsTitleFirstLineAndCount)
{
    struct Case {
        CLayoutItem slide;
        const char* expected;
    };
    // CR LF, LF and CR alone each end the first line. An empty title or first line is left out
    // with its line break, so "\r\nsecond line" leaves just the count, and only a count of 1 uses
    // the singular.
    const Case cases[] = {
        {Slide(u"Beach", u"Sand\r\nand sea", {u"a", u"b"}), "Beach\nSand\n2 pictures"},
        {Slide(u"Beach", u"Sand\nand sea", {u"a"}), "Beach\nSand\n1 picture"},
        {Slide(u"Beach", u"Sand\rand sea", {}), "Beach\nSand\n0 pictures"},
        {Slide(u"", u"", {u"a", u"b", u"c"}), "3 pictures"},
        {Slide(u"", u"\r\nsecond line", {}), "0 pictures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(SlideToolTip(c.slide), QString::fromLatin1(c.expected));
    }
}
}  // namespace
