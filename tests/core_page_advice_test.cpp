// Advice about a published page: what the browser reads as markup, link
// addresses that end early, sample text, caption contrast, pictures that
// overwrite each other.
#include "core/PageAdvice.h"

#include <gtest/gtest.h>

namespace {
AdviceValues Readable(std::vector<AdviceSlide> slides)
{
    AdviceValues values;
    values.slides = std::move(slides);
    values.buttonText = u"More";
    values.textColor = RGB(0, 0, 0);
    values.stripColor = RGB(255, 255, 255);
    values.stripAlpha = 255;
    return values;
}

AdviceSlide Slide(std::u16string_view title, std::u16string_view description, std::u16string_view url,
                  std::vector<CString> images = {})
{
    return {CString(title), CString(description), CString(url), std::move(images)};
}

TEST(PageAdvice, StrayMarkupCharacters)
{
    const std::pair<std::u16string_view, std::int64_t> cases[] = {
        {u"plain text", -1},
        {u"S<M<L", 1},
        {u"a < b", 2},
        {u"<b>bold</b> and <br/> and <br>", -1},
        {u"<span class=\"x\">y</span>", -1},
        {u"<b", 0},            // never closed
        {u"</ b>", 0},         // no name after the slash
        {u"<!-- note -->", -1},
        {u"<!-- never closed", 0},
        {u"<3 you", 0},
        {u"Fish &amp; chips", -1},
        {u"&#38; &#x26; &#X2a;", -1},
        {u"R&D", 1},
        {u"&amp", 0},          // no semicolon
        {u"&#;", 0},
        {u"&#x;", 0},
        {u"fine &lt; then & alone", 15},
    };
    for (const auto& [text, at] : cases)
        EXPECT_EQ(StrayMarkupCharacter(text), at) << CString(text).ToUtf8();
}

TEST(PageAdvice, ContrastAndTheStripOverWhite)
{
    EXPECT_DOUBLE_EQ(ContrastRatio(RGB(0, 0, 0), RGB(255, 255, 255)), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(RGB(10, 20, 30), RGB(10, 20, 30)), 1.0);
    EXPECT_NEAR(ContrastRatio(RGB(255, 255, 255), RGB(0x7F, 0x7F, 0x7F)), 4.0, 0.01);

    const std::pair<std::int32_t, COLORREF> blackStrip[] = {
        {128, RGB(0x7F, 0x7F, 0x7F)},  // written as 0.50, blended as 128 of 255
        {255, RGB(0, 0, 0)},
        {0, RGB(255, 255, 255)},
        {999, RGB(0, 0, 0)},          // above opaque: the browser clamps it
        {-40, RGB(255, 255, 255)},
    };
    for (const auto& [alpha, over] : blackStrip)
        EXPECT_EQ(StripOverWhite(RGB(0, 0, 0), alpha), over) << alpha;
    EXPECT_EQ(StripOverWhite(RGB(200, 0, 100), 255), RGB(200, 0, 100));
}

TEST(PageAdvice, LinkAddresses)
{
    const std::pair<std::u16string_view, std::string> cases[] = {
        {u"https://example.com/a?b=c#d", ""},
        {u"page.html", ""},
        {u"say \"hi\"", "slide 1: the link address holds a blank at character 4"},
        {u"x\"y", "slide 1: the link address holds a double quote at character 2: it ends the link there; write %22"},
        {u"a<b", "slide 1: the link address holds \"<\" at character 2"},
        {u"a>b", "slide 1: the link address holds \">\" at character 2"},
        {u"tab\there", "slide 1: the link address holds a blank at character 4"},
        {u"", "slide 1: the button's link address is empty: the button leads back to the page itself"},
        {u"#", "slide 1: the button's link address is \"#\""},
    };
    for (const auto& [url, start] : cases) {
        const std::vector<std::string> lines = PageAdvice(Readable({Slide(u"Title", u"Text", url)}));
        if (start.empty()) {
            EXPECT_TRUE(lines.empty()) << CString(url).ToUtf8() << ": " << lines.front();
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << CString(url).ToUtf8();
        EXPECT_TRUE(lines[0].starts_with(start)) << lines[0];
    }

    // Without button text no slide shows its link: its address does not matter.
    AdviceValues noButton = Readable({Slide(u"Title", u"Text", u"a\"b"), Slide(u"Title", u"Text", u"")});
    noButton.buttonText = CString();
    EXPECT_TRUE(PageAdvice(noButton).empty());
}

TEST(PageAdvice, SampleTextAndCaptionContrast)
{
    AdviceValues values = Readable({Slide(u"Grid", u"LOREM IPSUM dolor", u"a.html")});
    EXPECT_EQ(PageAdvice(values), std::vector<std::string>{"slide 1: still the sample text (\"Lorem ipsum\")"});

    // White text on the default strip; the figure is cut, never rounded up.
    values = Readable({Slide(u"Title", u"", u"a.html")});
    values.textColor = RGB(255, 255, 255);
    values.stripColor = RGB(0, 0, 0);
    values.stripAlpha = 128;
    EXPECT_EQ(PageAdvice(values),
              std::vector<std::string>{"the caption text #FFFFFF on its strip over a white page (#7F7F7F) has a "
                                       "contrast of 4.0:1, under the 4.5:1 text needs to be read easily"});
    values.stripAlpha = 160;  // 0.63: #5E5E5E, 6.3:1
    EXPECT_TRUE(PageAdvice(values).empty());
    // Red on its strip (RGB order in the figure, not the stored 0x00BBGGRR).
    values.textColor = RGB(255, 0, 0);
    values.stripColor = RGB(255, 255, 255);
    values.stripAlpha = 255;
    ASSERT_EQ(PageAdvice(values).size(), 1u);
    EXPECT_TRUE(PageAdvice(values)[0].starts_with("the caption text #FF0000 on its strip over a white page (#FFFFFF) "
                                                  "has a contrast of 3.9:1"))
        << PageAdvice(values)[0];

    // No caption at all: nothing to read, nothing to advise.
    values = Readable({Slide(u"", u"", u"")});
    values.buttonText = CString();
    values.textColor = RGB(255, 255, 255);
    EXPECT_TRUE(PageAdvice(values).empty());
}

TEST(PageAdvice, PicturesPublishedUnderOneName)
{
    const std::vector<std::string> lines = PageAdvice(Readable({
        Slide(u"A", u"", u"a.html", {CString(u"/p/a/sun.jpg|note"), CString(u"/p/a/sun.jpg"), CString(u"")}),
        Slide(u"B", u"", u"b.html",
              {CString(u"https://example.com/sun.jpg"), CString(u"C:\\Pictures\\sun.jpg"), CString(u"/p/b/sun.jpg"),
               CString(u"/p/b/Sun.jpg")}),
    }));
    // The same file twice is one picture; a web address is not copied; a
    // second clash with the same name is not told again.
    EXPECT_EQ(lines, std::vector<std::string>{"slide 2, image 2: another picture than slide 1, image 1 is published "
                                              "under the same name \"sun.jpg\": only one of them reaches the page"});
}
}
