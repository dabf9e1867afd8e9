/*
 * Checks the script side of what an extension object gives a page: the script tags for the head,
 * the document-ready code and the list of resource files. Most tests take their cases from a
 * table, set one input on a new CCorvaneExtension and compare the whole text or list, so a change
 * in spacing, order or line ends fails them. The text carries the placeholder $ID$ where the
 * element's id belongs, and the tests count it to see that it stands just where it is needed.
 */
#include "core/CorvaneExtension.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {
// Counts matches that do not overlap, going on after the end of each one. The part must not be
// empty: an empty one is found again at the same position and the loop would not end.
std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (auto pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + part.size()))
        ++count;
    return count;
}

CStringArray List(const std::vector<const char16_t*>& items)
{
    CStringArray list;
    for (const char16_t* item : items)
        list.Add(item);
    return list;
}

struct HeadCase {
    const char* name;
    std::vector<const char16_t*> folders;
    const char* text;
    friend void PrintTo(const HeadCase& c, std::ostream* os) { *os << c.name; }
};

class HeadIncludesTest : public ::testing::TestWithParam<HeadCase> {};

// The folder comes from the entry whose key is js in any letter case, and its name appears in
// small letters: "JS|Scripts" gives "scripts/". With "jpg|images" alone the addresses have no
// folder.
TEST_P(HeadIncludesTest, NamesTheThreeScriptsInTheScriptSubFolder)
{
    CCorvaneExtension object;
    CStringArray folders = List(GetParam().folders);
    object.SetPublishFolders(folders);
    object.m_SharedFolder = u"../";  // never part of a script address
    EXPECT_EQ(object.GetHeaderHtml().ToUtf8(), GetParam().text);
}

const HeadCase kHeadCases[] = {
    {"NoScriptFolder", {u"jpg|images"},
     "<script type=\"text/javascript\" src=\"imagesloaded.pkgd.min.js\"></script>\r\n"
     "<script type=\"text/javascript\" src=\"anime.min.js\"></script>\r\n"
     "<script type=\"text/javascript\" src=\"quiltane.js\"></script>\r\n"},
    {"ScriptFolder", {u"jpg|images", u"JS|Scripts"},
     "<script type=\"text/javascript\" src=\"scripts/imagesloaded.pkgd.min.js\"></script>\r\n"
     "<script type=\"text/javascript\" src=\"scripts/anime.min.js\"></script>\r\n"
     "<script type=\"text/javascript\" src=\"scripts/quiltane.js\"></script>\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, HeadIncludesTest, ::testing::ValuesIn(kHeadCases),
                         [](const auto& info) { return std::string(info.param.name); });

const std::string kStartUp =
    "   var slideshow$ID$ = new Quiltane(document.getElementById('$ID$'));\r\n"
    "   $('#$ID$ .controls .next').click(function()\r\n"
    "   {\r\n"
    "      slideshow$ID$.next();\r\n"
    "   });\r\n"
    "   $('#$ID$ .controls .prev').click(function() \r\n"
    "   {\r\n"
    "      slideshow$ID$.prev();\r\n"
    "   });\r\n";

struct ReadyCase {
    std::int32_t interval;
    const char* timer;  // the line after the arrow handlers, or empty
    friend void PrintTo(const ReadyCase& c, std::ostream* os) { *os << "interval " << c.interval; }
};

class ReadyScriptTest : public ::testing::TestWithParam<ReadyCase> {};

// The timer line adds one more $ID$ to the six of the start-up text, hence seven when there is a
// timer.
TEST_P(ReadyScriptTest, CreatesTheSlideshowWiresTheArrowsAndStartsTheTimer)
{
    CCorvaneExtension object;
    object.m_Interval = GetParam().interval;
    const std::string text = object.GetDocumentReadyScript().ToUtf8();
    const std::string timer = GetParam().timer;
    EXPECT_EQ(text, kStartUp + timer);
    EXPECT_EQ(Count(text, "$ID$"), timer.empty() ? 6u : 7u);
}

// The interval is in seconds and the script's delay in milliseconds: 3 gives 3000. Zero writes no
// timer, while a negative value still does. 3000000 would give 3000000000, above the largest
// 32-bit value 2147483647.
INSTANTIATE_TEST_SUITE_P(Intervals, ReadyScriptTest,
                         ::testing::Values(ReadyCase{0, ""},
                                           ReadyCase{3, "   setInterval(function(){ slideshow$ID$.next(); }, 3000);\r\n"},
                                           ReadyCase{15, "   setInterval(function(){ slideshow$ID$.next(); }, 15000);\r\n"},
                                           ReadyCase{-2, "   setInterval(function(){ slideshow$ID$.next(); }, -2000);\r\n"},
                                           // Beyond the 32-bit milliseconds: held at the largest delay, not wrapped.
                                           ReadyCase{3000000, "   setInterval(function(){ slideshow$ID$.next(); }, 2147483647);\r\n"}));

TEST(HeadScriptTest, HeadTextNamesNoElement)
{
    CCorvaneExtension object;
    EXPECT_EQ(Count(object.GetHeaderHtml().ToUtf8(), "$ID$"), 0u);
}

struct ResourceCase {
    const char* name;
    std::vector<const char16_t*> before;
    std::vector<const char16_t*> after;
    friend void PrintTo(const ResourceCase& c, std::ostream* os) { *os << c.name; }
};

class IncludeResourceTest : public ::testing::TestWithParam<ResourceCase> {};

// The second call works on the list the first one filled, so a file added twice would show up as
// an extra entry.
TEST_P(IncludeResourceTest, AddsTheJQueryFileOnce)
{
    CCorvaneExtension object;
    CStringArray resources = List(GetParam().before);
    object.IncludeResource(resources);
    object.IncludeResource(resources);
    EXPECT_EQ(resources, List(GetParam().after));
}

// A name counts as present only when it matches exactly, letter case and version included;
// otherwise the file goes to the end and the entries before it stay in place.
const ResourceCase kResourceCases[] = {
    {"Empty", {}, {u"jquery-1.12.4.min.js"}},
    {"AlreadyListed", {u"a.js", u"jquery-1.12.4.min.js", u"b.js"}, {u"a.js", u"jquery-1.12.4.min.js", u"b.js"}},
    {"OthersKeepTheirOrder", {u"b.js", u"a.js"}, {u"b.js", u"a.js", u"jquery-1.12.4.min.js"}},
    {"OtherCaseIsAnotherName", {u"JQuery-1.12.4.min.js"}, {u"JQuery-1.12.4.min.js", u"jquery-1.12.4.min.js"}},
    {"OtherVersion", {u"jquery-3.7.1.min.js"}, {u"jquery-3.7.1.min.js", u"jquery-1.12.4.min.js"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, IncludeResourceTest, ::testing::ValuesIn(kResourceCases),
                         [](const auto& info) { return std::string(info.param.name); });
}
