/*
 * Checks the logic behind a slide editor without opening a window: how many pictures a layout
 * takes, which grid controls it enables, which link target a typed text matches, and how a link's
 * address, kind and page name affect each other. Several tests are tables run through one free
 * function, with the case's text or layout number added to a failure. The link detection tests
 * parse a small site from XML first, because an address is detected as a project page only when
 * the site has an item of that name. The last test sends a slide through the editor values and
 * back.
 */
#include "editor/SlideEditorValues.h"

#include "core/SiteStructure.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {
// Expected texts are narrow literals, so strings are compared, and shown in failure messages, as
// UTF-8.
std::string Utf8(const CString& text) { return text.ToUtf8(); }

struct CountCase {
    std::int32_t layout;
    std::int64_t images;
};

// Columns 4 and rows 2 tell the grid rules apart from each other.
TEST(EditorSlideEditorValues, ImageCountFollowsTheLayoutKind)
{
    const CountCase cases[] = {
        {LayoutGrid, 8}, {LayoutColumns, 4}, {LayoutRows, 2}, {LayoutPolaroidStack, 5}, {LayoutCardStack, 7},
        {LayoutAsymmetrical, 4}, {LayoutRhomboid, 3}, {LayoutCollage, 6}, {LayoutMagazine1, 3},
        {LayoutMagazine2, 4}, {LayoutMagazine3, 5}, {LayoutMagazine4, 5}, {LayoutMagazine5, 5},
        {LayoutDiamond, 7}, {LayoutHexagon, 7}, {LayoutCircles, 3}, {LayoutStars, 3}, {-1, 0}, {17, 0},
    };
    // Grid multiplies the two numbers, 4 * 2 = 8, while Columns takes the 4 and Rows the 2. The
    // other named layouts are expected to have fixed counts, such as 7 for Diamond, and the bare
    // numbers -1 and 17 give 0 pictures.
    for (const CountCase& c : cases) {
        CSlideEditorValues values;
        values.m_Slide.m_Layout = c.layout;
        values.m_Slide.m_Columns = 4;
        values.m_Slide.m_Rows = 2;
        EXPECT_EQ(SlideImageCount(values), c.images) << "layout " << c.layout;
    }
}

// 100000 * 100000 is 10,000,000,000, more than 32 bits can hold, so the factors have to be widened
// to 64 bits before they are multiplied. Widening the finished product would be too late.
TEST(EditorSlideEditorValues, ImageCountOfAGridOfLargeNumbersDoesNotOverflow)
{
    CSlideEditorValues values;
    values.m_Slide.m_Layout = LayoutGrid;
    values.m_Slide.m_Columns = 100000;
    values.m_Slide.m_Rows = 100000;
    EXPECT_EQ(SlideImageCount(values), 10000000000LL);
}

// Spacing has its own flag because it does not follow from the other two: Collage, the magazines,
// Diamond and Hexagon use spacing but neither columns nor rows.
struct EnablingCase {
    std::int32_t layout;
    bool columns;
    bool rows;
    bool spacing;
};

TEST(EditorSlideEditorValues, GridControlsEnabledPerLayoutKind)
{
    const EnablingCase cases[] = {
        {LayoutGrid, true, true, true},        {LayoutColumns, true, false, true},
        {LayoutRows, false, true, true},       {LayoutPolaroidStack, false, false, false},
        {LayoutCardStack, false, false, false}, {LayoutAsymmetrical, false, false, false},
        {LayoutRhomboid, false, false, false}, {LayoutCollage, false, false, true},
        {LayoutMagazine1, false, false, true}, {LayoutMagazine2, false, false, true},
        {LayoutMagazine3, false, false, true}, {LayoutMagazine4, false, false, true},
        {LayoutMagazine5, false, false, true}, {LayoutDiamond, false, false, true},
        {LayoutHexagon, false, false, true},   {LayoutCircles, false, false, false},
        {LayoutStars, false, false, false},    {-1, false, false, false},
        {17, false, false, false},
    };
    for (const EnablingCase& c : cases) {
        // One call returns all three answers as bit flags. Masking leaves either 0 or the flag's
        // own bit value, so != 0 is needed before the comparison with a bool.
        const unsigned enabled = EnabledGridControls(c.layout);
        EXPECT_EQ((enabled & GridColumns) != 0, c.columns) << "layout " << c.layout;
        EXPECT_EQ((enabled & GridRows) != 0, c.rows) << "layout " << c.layout;
        EXPECT_EQ((enabled & GridSpacing) != 0, c.spacing) << "layout " << c.layout;
    }
}

struct TargetCase {
    const char16_t* text;
    int item;
};

TEST(EditorSlideEditorValues, TargetMatchesTheFirstOfferedTargetItBegins)
{
    // A text matches when it is a beginning of an offered target, ignoring letter case, and the
    // lowest item wins: "_" begins all of them and gives 0, "_s" gives 1. Text that runs on past a
    // target ("_blankx"), lacks the underscore or starts with a space gives -1, and so does empty
    // text, although it would begin anything.
    const TargetCase cases[] = {
        {u"", -1},       {u"_blank", 0}, {u"_BLANK", 0}, {u"_b", 0},      {u"_", 0},
        {u"_Self", 1},   {u"_s", 1},     {u"_PAR", 2},   {u"_top", 3},    {u"_T", 3},
        {u"_blankx", -1}, {u"blank", -1}, {u" _top", -1}, {u"frame1", -1},
    };
    for (const TargetCase& c : cases)
        EXPECT_EQ(MatchLinkTarget(c.text), c.item) << Utf8(c.text);
}

struct DetectionCase {
    const char* name;
    const char16_t* address;
    LinkDetection detection;
    const char* pageName;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name. Without it a
    // failure would show the struct as raw bytes.
    friend void PrintTo(const DetectionCase& c, std::ostream* os) { *os << c.name; }
};

class EditorLinkDetection : public ::testing::TestWithParam<DetectionCase> {};

TEST_P(EditorLinkDetection, FromTheStoredAddress)
{
    // The names are chosen for the lookup: "About" has a capital to test letter case, "notes.old"
    // has a dot of its own, and the folder "Docs" shows that folders are found as well as pages.
    CSiteStructure site;
    site.Parse(u"<site><folder name=\"Docs\"><page name=\"About\" url=\"./about.html\"/>"
               u"<page name=\"notes.old\" url=\"./v1.2/notes.old.html\"/><page name=\"index\" url=\"./index\"/>"
               u"</folder></site>");
    // The page name returned is the spelling in the address, not the one in the site:
    // "../docs/ABOUT.HTML" gives "ABOUT" although the site says "About".
    const LinkDetectionResult result = DetectLinkKindFromAddress(GetParam().address, &site);
    EXPECT_EQ(result.detection, GetParam().detection);
    EXPECT_EQ(Utf8(result.pageName), GetParam().pageName);
}

// A colon anywhere decides first, even behind a page path. Otherwise the part after the last slash
// loses its last dot part and is looked up: "./v1.2/notes.old.html" becomes "notes.old.html", then
// "notes.old". A bare "about.html" stays undecided although the page exists, because it has no
// leading page path.
const DetectionCase kDetectionCases[] = {
    {"WebAddress", u"http://example.com/about.html", LinkDetection::ExternalAddress, ""},
    {"MailAddress", u"mailto:me@example.com", LinkDetection::ExternalAddress, ""},
    {"ColonWinsOverPagePath", u"./about.html?x=a:b", LinkDetection::ExternalAddress, ""},
    {"ProjectPage", u"./about.html", LinkDetection::ProjectPage, "about"},
    {"PageInAnyLetterCase", u"../docs/ABOUT.HTML", LinkDetection::ProjectPage, "ABOUT"},
    {"OnlyTheLastDotPartGoes", u"./v1.2/notes.old.html", LinkDetection::ProjectPage, "notes.old"},
    {"NameWithoutDot", u"./index", LinkDetection::ProjectPage, "index"},
    {"FolderNameMatchesToo", u"./docs.html", LinkDetection::ProjectPage, "docs"},
    {"UnknownPage", u"./missing.html", LinkDetection::Undecided, ""},
    {"NoPagePath", u"about.html", LinkDetection::Undecided, ""},
    {"Empty", u"", LinkDetection::Undecided, ""},
};

// The case name becomes part of the test's name, so it must be unique in the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Addresses, EditorLinkDetection, ::testing::ValuesIn(kDetectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditorSlideEditorValues, WithoutASiteNoPageIsFound)
{
    // A null site is accepted. The colon rule needs no site and still works, while a page path has
    // nothing to be looked up in and stays undecided.
    EXPECT_EQ(DetectLinkKindFromAddress(u"./about.html", nullptr).detection, LinkDetection::Undecided);
    EXPECT_EQ(DetectLinkKindFromAddress(u"http://x", nullptr).detection, LinkDetection::ExternalAddress);
}

struct SwitchCase {
    LinkKind kind;
    const char16_t* address;
    const char* newAddress;
    const char* pageName;
};

TEST(EditorSlideEditorValues, SwitchingTheLinkKind)
{
    const SwitchCase cases[] = {
        {LinkKind::ExternalAddress, u"", "http://", "earlier"},
        {LinkKind::ExternalAddress, u"www.example.com", "http://", "earlier"},
        {LinkKind::ExternalAddress, u"./about.html", "./about.html", "earlier"},
        {LinkKind::ProjectPage, u"http://example.com", "", "Click 'Select' to choose a page"},
        {LinkKind::ProjectPage, u"./about.html", "", "Click 'Select' to choose a page"},
    };
    for (const SwitchCase& c : cases) {
        CSlideEditorValues values;
        // The new kind is set before the call: ApplyLinkKindSwitch reads it from the values and
        // adjusts the other fields to it, leaving the kind itself and the title as they are.
        values.m_LinkKind = c.kind;
        values.m_Slide.m_Url = c.address;
        values.m_PageName = u"earlier";
        values.m_Slide.m_Title = u"kept";
        ApplyLinkKindSwitch(values);
        EXPECT_EQ(Utf8(values.m_Slide.m_Url), c.newAddress) << Utf8(c.address);
        EXPECT_EQ(Utf8(values.m_PageName), c.pageName) << Utf8(c.address);
        EXPECT_EQ(values.m_LinkKind, c.kind);
        EXPECT_EQ(Utf8(values.m_Slide.m_Title), "kept");
    }
}

TEST(EditorSlideEditorValues, ChosenPageGivesNameAddressAndPageKind)
{
    CSiteStructure site;
    site.Parse(u"<site><page name=\"About\" url=\"./about.html\"/><page name=\"Bare\"/></site>");
    CSlideEditorValues values;
    values.m_LinkKind = LinkKind::ExternalAddress;
    values.m_Slide.m_Url = u"http://old";
    // The lookup ignores letter case, and its result is dereferenced directly, so the names asked
    // for here must stay in the XML above.
    ApplyChosenPage(values, *site.FindItemByName(u"about"));
    EXPECT_EQ(values.m_LinkKind, LinkKind::ProjectPage);
    EXPECT_EQ(Utf8(values.m_PageName), "About");
    EXPECT_EQ(Utf8(values.m_Slide.m_Url), "./about.html");

    // The same values are used again on purpose: a page without a url must overwrite the
    // "./about.html" left by the first choice, not keep it.
    ApplyChosenPage(values, *site.FindItemByName(u"bare"));
    EXPECT_EQ(Utf8(values.m_PageName), "Bare");
    EXPECT_EQ(Utf8(values.m_Slide.m_Url), "");
}

TEST(EditorSlideEditorValues, SlideFieldsGoInAndComeBackWhole)
{
    // The numbers all differ, so two swapped fields would be noticed. The line break, the text
    // after "|" and the empty image entry must also come back unchanged.
    CLayoutItem slide;
    slide.m_Layout = LayoutMagazine2;
    slide.m_Columns = 5;
    slide.m_Rows = 6;
    slide.m_Spacing = 7;
    slide.m_Title = u"Title";
    slide.m_Description = u"one\r\ntwo";
    slide.m_Url = u"./about.html";
    slide.m_Target = u"_top";
    slide.m_Images.Add(u"/a.jpg|x");
    slide.m_Images.Add(u"");

    const CSlideEditorValues values = CSlideEditorValues::FromSlide(slide);
    // FromSlide gets no site, so it can tell the kind of link but leaves the page name empty.
    EXPECT_EQ(values.m_LinkKind, LinkKind::ProjectPage);
    EXPECT_TRUE(values.m_PageName.IsEmpty());

    CLayoutItem copy;
    values.StoreInto(copy);
    EXPECT_EQ(copy.m_Layout, slide.m_Layout);
    EXPECT_EQ(copy.m_Columns, slide.m_Columns);
    EXPECT_EQ(copy.m_Rows, slide.m_Rows);
    EXPECT_EQ(copy.m_Spacing, slide.m_Spacing);
    EXPECT_EQ(copy.m_Title, slide.m_Title);
    EXPECT_EQ(copy.m_Description, slide.m_Description);
    EXPECT_EQ(copy.m_Url, slide.m_Url);
    EXPECT_EQ(copy.m_Target, slide.m_Target);
    EXPECT_EQ(copy.m_Images, slide.m_Images);
}
}  // namespace
