/*
 * Checks the HTML an extension object writes for its slideshow, and the image and link addresses
 * inside it. The fixture starts each test with an emptied object; a test sets folders, slides or
 * button text on it and only then asks for the markup, which is built from the object's state at
 * that moment. Some tests compare the complete text, others pick out the lines with a given
 * beginning and check their number and content. The address tests skip the markup and call
 * ImageAddress and LinkAddress directly with a table of cases.
 */
#include "core/CorvaneExtension.h"
#include "core/LayoutKinds.h"
#include "generate/Markup.h"

#include <gtest/gtest.h>

#include <sstream>
#include <ostream>
#include <string>
#include <vector>

namespace {
CLayoutItem Slide(int layout, const std::vector<const char16_t*>& images, int columns = 3, int rows = 3)
{
    CLayoutItem slide;
    slide.m_Layout = layout;
    slide.m_Columns = columns;
    slide.m_Rows = rows;
    for (const char16_t* image : images)
        slide.m_Images.Add(image);
    return slide;
}

// Splits at the line feed and leaves the carriage return on each line, which is why expected lines
// below end in "\r". The line end that closes the text adds no empty line.
std::vector<std::string> Lines(const CString& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text.ToUtf8());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// rfind with position 0 can match only at the start of the line, so this is a test for the prefix
// and not a search through the line. The lines found keep their order in the text.
std::vector<std::string> LinesStartingWith(const CString& text, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& line : Lines(text))
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    return found;
}

// An object with nothing of its own: no slides, no button, no folders.
class MarkupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        object.m_Slides.RemoveAll();
        object.m_ButtonText.Empty();
        object.m_PublishFolders.RemoveAll();
        object.m_SharedFolder.Empty();
        object.m_RootFolder.Empty();
    }

    // An entry is "extension|folder": with "jpg|images", files ending in .jpg are addressed in the
    // folder images, and other kinds of file are not affected.
    void SetFolders(const std::vector<const char16_t*>& entries)
    {
        CStringArray folders;
        for (const char16_t* entry : entries)
            folders.Add(entry);
        object.SetPublishFolders(folders);
    }

    CString Html() { return object.GetHtml(u""); }

    CCorvaneExtension object;
};

// Outer and inner div of an image share one line and only the outer one starts it, so the number
// of lines with this prefix is the number of images shown.
const std::string kImagePrefix = "<div class=\"slide__img\">";

TEST_F(MarkupTest, NoSlidesGivesContainerAndControlsOnly)
{
    EXPECT_EQ(Html().ToUtf8(),
              "<div id=\"$ID$\" class=\"slideshow\">\r\n"
              "<div class=\"controls\">\r\n"
              "<a class=\"prev\"></a>\r\n"
              "<a class=\"next\"></a>\r\n"
              "</div>\r\n"
              "</div>\r\n");
}

// Two numbers are told apart here: the class holds the slide's position in the list, data-layout
// the animation style looked up from its layout kind. Layout 3 at position 3 gives slide--layout-3
// with layout2; layout -1 at position 18 gives slide--layout-18 with layout0.
TEST_F(MarkupTest, SlideOpensWithItsPositionAndAnimationStyle)
{
    // Kinds 0..16 in order, then two values outside the table.
    const int styles[] = {5, 7, 7, 2, 3, 4, 7, 1, 1, 1, 1, 1, 1, 5, 5, 6, 6, 0, 0};
    // Runs in step with styles: entry i of both belongs to slide i. A new layout kind needs an
    // entry in each, at the same place.
    const int layouts[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, -1};
    for (int layout : layouts)
        object.m_Slides.Add(Slide(layout, {u"a.jpg"}));

    // The blank at the end of the prefix matters: it leaves out the lines for "slideshow",
    // "slide-imgwrap" and "slide__img".
    const auto opens = LinesStartingWith(Html(), "<div class=\"slide ");
    // Has to stop the test on a mismatch, since the loop below uses the same index for the lines
    // found and for both tables.
    ASSERT_EQ(opens.size(), std::size(layouts));
    for (std::size_t i = 0; i < opens.size(); ++i)
        EXPECT_EQ(opens[i], "<div class=\"slide slide--layout-" + std::to_string(i) + "\" data-layout=\"layout" +
                                std::to_string(styles[i]) + "\">\r")
            << "layout " << layouts[i];
}

struct CapacityCase {
    const char* name;
    int layout;
    int columns;
    int rows;
    int entries;
    std::size_t shown;
    friend void PrintTo(const CapacityCase& c, std::ostream* os) { *os << c.name; }
};

// MarkupTest is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class MarkupCapacityTest : public MarkupTest, public ::testing::WithParamInterface<CapacityCase> {};

// The images are named by their index, so finding img0, img1 and so on in turn shows that the
// first entries were taken and their order kept.
TEST_P(MarkupCapacityTest, ShowsTheFirstEntriesUpToTheCapacity)
{
    const CapacityCase& c = GetParam();
    CLayoutItem slide = Slide(c.layout, {}, c.columns, c.rows);
    for (int i = 0; i < c.entries; ++i)
        slide.m_Images.Add(CString::FromUtf8("img" + std::to_string(i) + ".jpg"));
    object.m_Slides.Add(slide);

    const auto images = LinesStartingWith(Html(), kImagePrefix);
    ASSERT_EQ(images.size(), c.shown);
    for (std::size_t i = 0; i < images.size(); ++i)
        EXPECT_NE(images[i].find("url(img" + std::to_string(i) + ".jpg)"), std::string::npos) << images[i];
}

// A grid shows columns times rows: 3 by 2 gives 6 of the 10 entries. 65536 by 65536 is 2 to the
// power 32, which would wrap to 0 in 32 bits, so all 10 entries must appear. Zero or negative
// counts and an unknown layout show nothing, and fewer entries than places show just those there
// are.
const CapacityCase kCapacityCases[] = {
    {"Grid3x2", LayoutGrid, 3, 2, 10, 6},
    {"GridNoColumns", LayoutGrid, 0, 2, 10, 0},
    {"GridFewerEntries", LayoutGrid, 3, 3, 4, 4},
    {"GridProductBeyond32Bits", LayoutGrid, 65536, 65536, 10, 10},
    {"Columns", LayoutColumns, 4, 1, 10, 4},
    {"RowsNegative", LayoutRows, 3, -2, 10, 0},
    {"RhomboidTwoEntries", LayoutRhomboid, 3, 3, 2, 2},
    {"CardStack", LayoutCardStack, 3, 3, 10, 7},
    {"UnknownKind", 17, 3, 3, 10, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, MarkupCapacityTest, ::testing::ValuesIn(kCapacityCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct AddressCase {
    const char* name;
    std::vector<const char16_t*> folders;
    const char16_t* shared;
    const char16_t* entry;
    const char* address;
    friend void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }
};

class MarkupAddressTest : public MarkupTest, public ::testing::WithParamInterface<AddressCase> {};

// Shared folder and publish folders are both set before the call, because the address is put
// together from them and the entry.
TEST_P(MarkupAddressTest, WritesTheImageAddress)
{
    const AddressCase& c = GetParam();
    SetFolders(c.folders);
    object.m_SharedFolder = c.shared;
    EXPECT_EQ(ImageAddress(object, c.entry).ToUtf8(), c.address);
}

const std::vector<const char16_t*> kJpgToImages = {u"jpg|images"};

const AddressCase kAddressCases[] = {
    {"WindowsPath", kJpgToImages, u"", u"C:\\Pictures\\Summer\\beach.JPG", "images/beach.JPG"},
    {"NoSubFolder", {}, u"", u"C:\\Pictures\\Summer\\beach.JPG", "beach.JPG"},
    {"SharedFolder", kJpgToImages, u"../", u"C:\\Pictures\\Summer\\beach.JPG", "../images/beach.JPG"},
    {"LocalSlashPath", kJpgToImages, u"", u"/home/u/Pictures/beach.JPG", "images/beach.JPG"},
    {"MixedSeparators", kJpgToImages, u"", u"C:\\a/b\\c/beach.jpg", "images/beach.jpg"},
    {"DotDotPath", kJpgToImages, u"", u"../../etc/beach.jpg", "images/beach.jpg"},
    {"FieldsAfterBar", kJpgToImages, u"", u"C:\\P\\beach.jpg|Caption|C:\\Other\\x.png", "images/beach.jpg"},
    {"HttpAnyCase", kJpgToImages, u"../", u"HTTP://Example.com/Pics/a.jpg", "HTTP://Example.com/Pics/a.jpg"},
    {"HttpsUnchanged", kJpgToImages, u"../", u"https://example.com/a.jpg", "https://example.com/a.jpg"},
    {"HttpsAnyCase", kJpgToImages, u"", u"HtTpS://example.com/a.jpg", "HtTpS://example.com/a.jpg"},
    {"SpaceEncoded", kJpgToImages, u"", u"C:\\Pictures\\IMG 0001.jpg", "images/IMG%200001.jpg"},
    {"ParenthesesEncoded", kJpgToImages, u"", u"/p/beach (2).jpg", "images/beach%20%282%29.jpg"},
    {"QuotesEncoded", kJpgToImages, u"", u"/p/it's \"q\".jpg", "images/it%27s%20%22q%22.jpg"},
    {"WebAddressEncoded", {}, u"", u"https://example.com/my photo (1).jpg", "https://example.com/my%20photo%20%281%29.jpg"},
    {"SharedFolderEncoded", kJpgToImages, u"my site/", u"a.jpg", "my%20site/images/a.jpg"},
    {"OtherCharactersKept", kJpgToImages, u"", u"/p/ä+&,;=!&1.jpg", "images/ä+&,;=!&1.jpg"},
    // What would make the browser ask for another file: "#" and "?" end the
    // path, "%" starts an escape, a character reference is decoded by the
    // attribute (and "&#41;" would end the url( )).
    {"PercentHashEncoded", kJpgToImages, u"", u"/p/ä%&#+.jpg", "images/ä%25&%23+.jpg"},
    {"HashEncoded", {}, u"", u"/p/take#2.jpg", "take%232.jpg"},
    {"QuestionMarkEncoded", {}, u"", u"/p/why?.jpg", "why%3F.jpg"},
    {"PercentEncoded", {}, u"", u"/p/100%20.jpg", "100%2520.jpg"},
    {"NamedReferenceEncoded", {}, u"", u"/p/&quot;x.jpg", "%26quot;x.jpg"},
    {"NumericReferenceEncoded", {}, u"", u"/p/a&#41;;color:red.jpg", "a%26%2341;;color:red.jpg"},
    {"HexReferenceEncoded", {}, u"", u"/p/a&#x29.jpg", "a%26%23x29.jpg"},
    {"LegacyReferenceEncoded", {}, u"", u"/p/R&amp.jpg", "R%26amp.jpg"},
    {"LegacyReferenceAtTheEnd", {}, u"", u"/p/x&copy", "x%26copy"},
    {"LegacyNameBeforeALetterKept", {}, u"", u"/p/&notice.jpg", "&notice.jpg"},
    {"LegacyNameBeforeEqualsKept", {}, u"", u"/p/&amp=1.jpg", "&amp=1.jpg"},
    {"AmpersandWithoutNameKept", {}, u"", u"/p/R&D.jpg", "R&D.jpg"},
    {"SubFolderEncoded", {u"jpg|#1 & 2?"}, u"", u"/p/a.jpg", "%231%20&%202%3F/a.jpg"},
    {"WebAddressKeepsItsQuery", {}, u"", u"http://example.com/a.jpg?size=2&amp;x=1#top", "http://example.com/a.jpg?size=2&amp;x=1#top"},
    {"SharedFolderKeepsItsEscapes", {}, u"my%20site/", u"a.jpg", "my%20site/a.jpg"},
};

INSTANTIATE_TEST_SUITE_P(Cases, MarkupAddressTest, ::testing::ValuesIn(kAddressCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LinkCase {
    const char* name;
    std::vector<const char16_t*> folders;
    const char16_t* url;
    const char* href;
    friend void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }
};

class MarkupLinkTest : public MarkupTest, public ::testing::WithParamInterface<LinkCase> {};

// Unlike ImageAddress, this leaves blanks as they are: "Price list.pdf" comes out unchanged.
TEST_P(MarkupLinkTest, WritesTheButtonAddress)
{
    const LinkCase& c = GetParam();
    SetFolders(c.folders);
    EXPECT_EQ(LinkAddress(object, c.url).ToUtf8(), c.href);
}

const LinkCase kLinkCases[] = {
    {"LocalFileWithSubFolder", {u"pdf|files"}, u"file://C:\\Docs\\Price list.pdf", "./files/Price list.pdf"},
    {"LocalFileWithoutSubFolder", {}, u"file://C:\\Docs\\Price list.pdf", "./Price list.pdf"},
    {"LocalFileNoBackslash", {u"pdf|files"}, u"file:///C:/Docs/list.pdf", "file:///C:/Docs/list.pdf"},
    {"SchemeCaseMatters", {u"pdf|files"}, u"FILE://C:\\Docs\\a.pdf", "FILE://C:\\Docs\\a.pdf"},
    {"BackslashOnlyBeforeScheme", {}, u"C:\\x\\file://a.pdf", "C:\\x\\file://a.pdf"},
    {"SpanFromFirstSchemeToLastBackslash", {u"pdf|files"}, u"file://C:\\D\\a.pdf file://C:\\E\\b.pdf", "./files/b.pdf"},
    {"WebAddress", {u"html|pages"}, u"http://example.com/a.html", "http://example.com/a.html"},
    {"ProjectPage", {u"html|pages"}, u"./page.html", "./page.html"},
    {"Empty", {}, u"", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, MarkupLinkTest, ::testing::ValuesIn(kLinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The button text belongs to the object and not to a slide, so setting it once gives both slides a
// button, even though they have no images and no address. The href and target attributes are
// written even when empty.
TEST_F(MarkupTest, ButtonOnEverySlideOnlyWhenItHasText)
{
    object.m_Slides.Add(Slide(LayoutCollage, {}));
    object.m_Slides.Add(Slide(LayoutStars, {}));
    EXPECT_TRUE(LinesStartingWith(Html(), "<br>").empty());

    object.m_ButtonText = u"More";
    EXPECT_EQ(LinesStartingWith(Html(), "<br>"),
              std::vector<std::string>(2, "<br><a class=\"button\" href=\"\" target=\"\">More</a>\r"));
}

// Puts the separate rules together and fixes the order of the parts. The shared folder leads the
// image addresses but not the link, which starts with "./". Title, description, button text and
// link go into the HTML as they are, so the <b> tags and the "&" in the address come through
// unchanged.
TEST_F(MarkupTest, SmallObjectExactly)
{
    SetFolders({u"jpg|images", u"pdf|files"});
    object.m_SharedFolder = u"../";
    object.m_ButtonText = u"Mehr »";

    CLayoutItem first = Slide(LayoutCardStack, {u"C:\\Photos\\Sea (1).JPG|x", u"https://cdn.example.com/b.png"});
    first.m_Title = u"Sea";
    first.m_Description = u"Blue <b>waves</b>";
    first.m_Url = u"http://x.org/?a=1&b=2";
    first.m_Target = u"_blank";
    object.m_Slides.Add(first);

    // One column by one row leaves room for a single image, so two.jpg must not appear in the text
    // below.
    CLayoutItem second = Slide(LayoutGrid, {u"/home/u/one.jpg", u"/home/u/two.jpg"}, 1, 1);
    second.m_Title = u"Θάλασσα";
    second.m_Url = u"file://C:\\Docs\\Price list.pdf";
    object.m_Slides.Add(second);

    EXPECT_EQ(Html().ToUtf8(),
              "<div id=\"$ID$\" class=\"slideshow\">\r\n"
              "<div class=\"slide slide--layout-0\" data-layout=\"layout3\">\r\n"
              "<div class=\"slide-imgwrap\">\r\n"
              "<div class=\"slide__img\"><div class=\"slide__img-inner\" style=\"background-image: url(../images/Sea%20%281%29.JPG);\"></div></div>\r\n"
              "<div class=\"slide__img\"><div class=\"slide__img-inner\" style=\"background-image: url(https://cdn.example.com/b.png);\"></div></div>\r\n"
              "</div>\r\n"
              "<div class=\"slide__title\">\r\n"
              "<div class=\"slide__title-main\">Sea</div>\r\n"
              "<div class=\"slide__title-sub\">Blue <b>waves</b></div>\r\n"
              "<br><a class=\"button\" href=\"http://x.org/?a=1&b=2\" target=\"_blank\">Mehr »</a>\r\n"
              "</div>\r\n"
              "</div>\r\n"
              "<div class=\"slide slide--layout-1\" data-layout=\"layout5\">\r\n"
              "<div class=\"slide-imgwrap\">\r\n"
              "<div class=\"slide__img\"><div class=\"slide__img-inner\" style=\"background-image: url(../images/one.jpg);\"></div></div>\r\n"
              "</div>\r\n"
              "<div class=\"slide__title\">\r\n"
              "<div class=\"slide__title-main\">Θάλασσα</div>\r\n"
              "<div class=\"slide__title-sub\"></div>\r\n"
              "<br><a class=\"button\" href=\"./files/Price list.pdf\" target=\"\">Mehr »</a>\r\n"
              "</div>\r\n"
              "</div>\r\n"
              "<div class=\"controls\">\r\n"
              "<a class=\"prev\"></a>\r\n"
              "<a class=\"next\"></a>\r\n"
              "</div>\r\n"
              "</div>\r\n");
}
}
