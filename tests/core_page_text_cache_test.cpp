// GetCSS and GetHtml hand out kept texts for a small show: whatever changes
// between two calls, the second text must be the one a new object in the
// same state makes.
#include "core/CorvaneExtension.h"
#include "core/LayoutKinds.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {
using Change = std::function<void(CCorvaneExtension&)>;

// The name also becomes the last part of the test's name, so it may hold only letters, digits and
// underscores and must be unique within its suite.
struct ChangeCase {
    std::string name;
    Change change;
};

// GoogleTest finds this overload through the argument's namespace and prints the case by name
// instead of dumping its bytes.
void PrintTo(const ChangeCase& c, std::ostream* out)
{
    *out << c.name;
}

// A few slides of kinds whose stylesheet reads every slide value, with
// pictures and links, and folders that the markup uses.
void Prepare(CCorvaneExtension& object)
{
    // A new object already holds sample slides. They are removed so that the indices 0 to 2 used
    // by the change cases mean the slides made here.
    object.m_Slides.RemoveAll();
    for (int i = 0; i < 3; ++i) {
        CLayoutItem slide;
        slide.m_Layout = i == 2 ? LayoutRows : LayoutGrid;
        slide.m_Columns = 2;
        slide.m_Rows = 2;
        slide.m_Spacing = 8;
        slide.m_Title = CString::FromUtf8("Title " + std::to_string(i));
        slide.m_Description = u"Words";
        slide.m_Url = u"file://C:\\Docs\\list.pdf";
        slide.m_Target = u"_blank";
        slide.m_Images.Add(u"/pictures/a.jpg");
        slide.m_Images.Add(u"/pictures/b.png|caption");
        object.m_Slides.Add(slide);
    }
    CStringArray folders;
    // An entry joins a file extension and a folder with a bar. The a.jpg pictures and the list.pdf
    // link have an entry here, b.png has none.
    folders.Add(u"jpg|images");
    folders.Add(u"pdf|files");
    object.SetPublishFolders(folders);
    object.SetSharedFolder(u"../");
}

// One step away from a setting's value, by its kind.
void Step(std::int32_t& value)
{
    // The overload is picked by the member's type. The parameters are non-const references, so a
    // setting of a new type fails to compile until it gets its own Step, instead of going
    // untested.
    value += 1;
}
void Step(COLORREF& colour)
{
    // XOR with a nonzero value always changes the colour and cannot overflow from one component
    // into the next: 0x00FFFFFF becomes 0x00FEFDFC. The top byte stays as it was.
    colour ^= 0x00010203u;
}
void Step(CString& text)
{
    text += u"x";
}

// Every style setting changed by one step, from its row.
std::vector<ChangeCase> SettingChanges()
{
    std::vector<ChangeCase> cases;
// Each row of the settings table expands to one case: the member's name is turned into the case
// name and the lambda steps that same member. The row's remaining columns are swallowed by the
// ellipsis, so a new row is tested without a change here.
#define QUILTANE_SETTING_CHANGE(kind, member, ...) \
    cases.push_back({#member, [](CCorvaneExtension& o) { Step(o.member); }});
    QUILTANE_STYLE_SETTINGS(QUILTANE_SETTING_CHANGE)
#undef QUILTANE_SETTING_CHANGE
    return cases;
}

std::vector<ChangeCase> SlideAndFolderChanges()
{
    // The indices rely on what Prepare builds: slides 0 and 1 are of the grid kind, slide 2 is of
    // the rows kind, and each has two images. TitleOfSameLength turns "Title 1" into "Title X",
    // which a check of text lengths alone would miss.
    return {
        {"Layout", [](CCorvaneExtension& o) { o.m_Slides[0].m_Layout = LayoutColumns; }},
        {"Columns", [](CCorvaneExtension& o) { o.m_Slides[0].m_Columns = 3; }},
        {"Rows", [](CCorvaneExtension& o) { o.m_Slides[2].m_Rows = 3; }},
        {"Spacing", [](CCorvaneExtension& o) { o.m_Slides[1].m_Spacing = 9; }},
        {"Title", [](CCorvaneExtension& o) { o.m_Slides[1].m_Title = u"Other"; }},
        {"TitleOfSameLength", [](CCorvaneExtension& o) { o.m_Slides[1].m_Title = u"Title X"; }},
        {"Description", [](CCorvaneExtension& o) { o.m_Slides[0].m_Description += u"!"; }},
        {"Url", [](CCorvaneExtension& o) { o.m_Slides[2].m_Url = u"#"; }},
        {"Target", [](CCorvaneExtension& o) { o.m_Slides[2].m_Target = u"_self"; }},
        {"ImageAdded", [](CCorvaneExtension& o) { o.m_Slides[0].m_Images.Add(u"/pictures/c.jpg"); }},
        {"ImageChanged", [](CCorvaneExtension& o) { o.m_Slides[0].m_Images.ElementAt(1) = u"/pictures/B.png"; }},
        {"ImageRemoved", [](CCorvaneExtension& o) { o.m_Slides[1].m_Images.RemoveAt(0); }},
        {"AssetRenamed", [](CCorvaneExtension& o) { o.SetAssetFileName(3, u"/elsewhere/d.png"); }},
        {"SlideAdded", [](CCorvaneExtension& o) { o.m_Slides.Add(o.m_Slides[0]); }},
        {"SlideRemoved", [](CCorvaneExtension& o) { o.m_Slides.RemoveAt(1); }},
        {"AllSlidesRemoved", [](CCorvaneExtension& o) { o.m_Slides.RemoveAll(); }},
        {"SlidesSwapped",
         [](CCorvaneExtension& o) {
             // The swap leaves the same slides in another order, so a comparison that ignores
             // order would wrongly keep the old text.
             const CLayoutItem first = o.m_Slides[0];
             o.m_Slides[0] = o.m_Slides[2];
             o.m_Slides[2] = first;
         }},
        {"FoldersSet",
         [](CCorvaneExtension& o) {
             CStringArray folders;
             folders.Add(u"jpg|photos");
             o.SetPublishFolders(folders);
         }},
        {"FolderInUpperCase", [](CCorvaneExtension& o) { o.m_PublishFolders.ElementAt(0) = u"JPG|Photos"; }},
        {"SharedFolder", [](CCorvaneExtension& o) { o.SetSharedFolder(u"../../"); }},
        {"DefaultsAgain",
         [](CCorvaneExtension& o) {
             // Only the slides and the button text go back to their defaults; the publish folders
             // and the shared folder stay as Prepare set them.
             CCorvaneExtension defaults;
             o.m_Slides = defaults.m_Slides;
             o.m_ButtonText = defaults.m_ButtonText;
         }},
    };
}

class PageTextCacheTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(PageTextCacheTest, TextsAfterAChangeAreThoseOfANewObject)
{
    // This object makes its texts before the change and is asked again after it, so it may hold
    // outdated ones. The other object gets the same preparation and change before its first
    // request and therefore has nothing kept to fall back on.
    CCorvaneExtension asked;
    Prepare(asked);
    const CString css = asked.GetCSS();
    const CString html = asked.GetHtml(u"");
    // Asked twice, so that the second answer is the kept one.
    ASSERT_EQ(asked.GetCSS(), css);
    ASSERT_EQ(asked.GetHtml(u""), html);

    CCorvaneExtension fresh;
    Prepare(fresh);
    GetParam().change(asked);
    GetParam().change(fresh);
    const CString freshCss = fresh.GetCSS();
    const CString freshHtml = fresh.GetHtml(u"");
    EXPECT_EQ(asked.GetCSS().ToUtf8(), freshCss.ToUtf8());
    EXPECT_EQ(asked.GetHtml(u"").ToUtf8(), freshHtml.ToUtf8());
    // The page's timer period is in the start-up statements only.
    if (GetParam().name != "m_Interval") {
        // Guards the case itself: a change that altered neither text would let the comparisons
        // above pass even if the cache ignored that field.
        EXPECT_TRUE(freshCss != css || freshHtml != html) << "the change shows in neither text";
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, PageTextCacheTest, ::testing::ValuesIn(SettingChanges()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(SlidesAndFolders, PageTextCacheTest, ::testing::ValuesIn(SlideAndFolderChanges()),
                         [](const auto& info) { return info.param.name; });

TEST(PageTextCache, TextsHandedOutAreTheCallersOwn)
{
    CCorvaneExtension object;
    Prepare(object);
    CString css = object.GetCSS();
    CString html = object.GetHtml(u"");
    const CString keptCss = css;
    const CString keptHtml = html;
    // One text is appended to and the other emptied. If a returned string still shared its buffer
    // with the kept one, the next request would hand out the caller's edits.
    css += u"changed by the host";
    html.Empty();
    EXPECT_EQ(object.GetCSS(), keptCss);
    EXPECT_EQ(object.GetHtml(u""), keptHtml);
}

// A show too long to keep is made anew every time, and a change still shows.
TEST(PageTextCache, LongShowFollowsChanges)
{
    CCorvaneExtension object;
    Prepare(object);
    const CLayoutItem slide = object.m_Slides[0];
    // The loop goes on while either text is still short enough to be kept, so after it both are
    // past the limit. The length is asked again only after each hundred added slides.
    while (object.GetCSS().GetLength() <= PageTextCache::kLongestKept ||
           object.GetHtml(u"").GetLength() <= PageTextCache::kLongestKept)
        for (int i = 0; i < 100; ++i)
            object.m_Slides.Add(slide);
    const CString css = object.GetCSS();
    const CString html = object.GetHtml(u"");
    // Two fields are changed because both texts have to differ from the earlier ones.
    object.m_Slides[0].m_Spacing = 30;
    object.m_Slides[0].m_Title = u"Changed";
    EXPECT_NE(object.GetCSS(), css);
    EXPECT_NE(object.GetHtml(u""), html);
}
}
