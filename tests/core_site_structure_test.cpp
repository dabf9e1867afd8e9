/*
 * Checks how a site text becomes a tree of typed items with key and value pairs, how an item is
 * found by name, and how the tree is printed. Tables of small texts fix the reading rules, and
 * further tests cover child iteration, parsing over an existing tree, and very large or deep
 * trees. The last part reads random texts with a slow model that goes character by character and
 * compares its tree with the parser's, once for each way of marking the text. The marker is a
 * setting shared by later parses, so the fixture puts the fastest one back after each test.
 */
#include "core/SiteStructure.h"
#include "core/SiteTextMarks.h"
#include "driver/SiteTreeText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {
std::string TreeOf(const std::string& utf8)
{
    // A new structure for each call keeps the result free of any earlier parse.
    CSiteStructure site;
    site.Parse(CString::FromUtf8(utf8));
    return SiteTreeText(site.GetRoot());
}

// Text and tree are std::string rather than plain pointers because one case joins literals with
// kLongValue at run time.
struct ParseCase {
    const char* name;
    std::string text;
    std::string tree;
    friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }
};

class SiteParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SiteParseTest, BuildsTheTree)
{
    EXPECT_EQ(TreeOf(GetParam().text), GetParam().tree);
}

// It has to stand before kParseCases, since objects in one source file are initialised in order
// and the table copies this value.
const std::string kLongValue(10000, 'v');

// Expected trees have one line per item, two spaces per level, with the pairs sorted by key.
// Sorting goes by UTF-16 unit: in KeysInCodeUnitOrder the key outside the basic plane starts with
// a surrogate and so comes before the last key, although its code point is higher. A tree whose
// root was never filled prints as a single line break.
const ParseCase kParseCases[] = {
    {"FoldersWithEmptyElementPages",
     "<site>\n<folder name=\"A\">\n<page name=\"A1\" url=\"a1.html\"/>\n</folder>\n"
     "<folder name=\"B\">\n<page name=\"B1\" url=\"b1.html\"/>\n<page name=\"B2\" url=\"b2.html\"/>\n</folder>\n</site>\n",
     "site\n"
     "  folder name=\"A\"\n"
     "    page name=\"A1\" url=\"a1.html\"\n"
     "  folder name=\"B\"\n"
     "    page name=\"B1\" url=\"b1.html\"\n"
     "    page name=\"B2\" url=\"b2.html\"\n"},
    {"PagesWithSeparateEndTags",
     "<site><folder name=\"A\"><page name=\"A1\" url=\"a1.html\"></page></folder>"
     "<folder name=\"B\"><page name=\"B1\" url=\"b1.html\"></page><page name=\"B2\" url=\"b2.html\"></page></folder></site>",
     "site\n"
     "  folder name=\"A\"\n"
     "    page name=\"A1\" url=\"a1.html\"\n"
     "  folder name=\"B\"\n"
     "    page name=\"B1\" url=\"b1.html\"\n"
     "    page name=\"B2\" url=\"b2.html\"\n"},
    {"CaseOfTypesAndKeysKept", "<Site><Folder NAME=\"x\" Name=\"y\"/></Site>",
     "Site\n  Folder NAME=\"x\" Name=\"y\"\n"},
    {"CommentsDeclarationsInstructionsIgnored",
     "<?xml version=\"1.0\"?>\n<!DOCTYPE site>\n<site>\n<page name=\"a\"/>\n<!-- note -->\n"
     "<!DOCTYPE x>\n<page name=\"b\"/>\n<?pi x?>\n</site>",
     "site\n  page name=\"a\"\n  page name=\"b\"\n"},
    // The comment's tag ends at its first ">"; the rest of it is text.
    {"GreaterThanInsideComment", "<site><!-- a > b --><page name=\"p\"/></site>", "site\n  page name=\"p\"\n"},
    {"SpacesAroundEquals", "<site><page a=\"1\"   name  =  \"Home\"   url=\"x\" /></site>",
     "site\n  page a=\"1\" name=\"Home\" url=\"x\"\n"},
    {"ValueWithSpacesAndSlashes", "<site><page name=\"My page\" url=\"docs/sub dir/index.html\"/></site>",
     "site\n  page name=\"My page\" url=\"docs/sub dir/index.html\"\n"},
    {"ValueKeptAsWritten", "<site><page name=\" a &amp; b \" url=\"\"/></site>",
     "site\n  page name=\" a &amp; b \" url=\"\"\n"},
    {"DuplicateKeyKeepsLater", "<site><page name=\"first\" url=\"u\" name=\"second\"/></site>",
     "site\n  page name=\"second\" url=\"u\"\n"},
    {"KeysInCodeUnitOrder",
     "<site><page \xEF\xBD\x9A=\"1\" \xF0\x9F\x98\x80=\"2\" a=\"3\" Z=\"4\"/></site>",
     "site\n  page Z=\"4\" a=\"3\" \xF0\x9F\x98\x80=\"2\" \xEF\xBD\x9A=\"1\"\n"},
    {"GreekAndNonBmpText", "<site><page name=\"\xCE\x91\xCF\x81\xCF\x87\xCE\xB9\xCE\xBA\xCE\xAE \xF0\x9F\x98\x80\"/></site>",
     "site\n  page name=\"\xCE\x91\xCF\x81\xCF\x87\xCE\xB9\xCE\xBA\xCE\xAE \xF0\x9F\x98\x80\"\n"},
    // End tags are not matched by name: any one closes the current item.
    {"StrayEndTags", "</x><site></y><folder name=\"f\"></other><page name=\"p\"/></site></site>",
     "site\n  folder name=\"f\"\n  page name=\"p\"\n"},
    {"EndTagWithoutName", "<site><folder name=\"f\"></><page name=\"p\"/></site>",
     "site\n  folder name=\"f\"\n  page name=\"p\"\n"},
    {"EndTagAfterNestedLessThan", "<site><folder name=\"f\"><</><page name=\"p\"/></site>",
     "site\n  folder name=\"f\"\n  page name=\"p\"\n"},
    {"TextOutsideTags", "before <site> some > text <page name=\"a\"/> after </site> end",
     "site\n  page name=\"a\"\n"},
    {"LessThanInsideTag", "<site><page <name=\"a\"/></site>", "site\n  page name=\"a\"\n"},
    {"UnclosedElementsStay", "<site><folder name=\"f\"><page name=\"p\">",
     "site\n  folder name=\"f\"\n    page name=\"p\"\n"},
    {"TagOpenAtEndDropped", "<site><page name=\"a\"/><page name=\"b\"", "site\n  page name=\"a\"\n"},
    {"ElementsAfterRootEnd",
     "<site><page name=\"a\"/></site><page name=\"b\"/><folder name=\"c\"><page name=\"d\"/></folder>",
     "site\n  page name=\"a\"\n  page name=\"b\"\n  folder name=\"c\"\n    page name=\"d\"\n"},
    {"EmptyElementRoot", "<site name=\"s\"/><page name=\"a\"/>", "site name=\"s\"\n  page name=\"a\"\n"},
    {"EmptyText", "", "\n"},
    {"TextWithoutTags", "just some text > here", "\n"},
    {"OnlyCommentsAndDeclarations", "<!-- c --><?xml version=\"1.0\"?><!DOCTYPE x>", "\n"},
    {"TabDoesNotSplitType", "<site><page\tname=\"a\"/></site>", "site\n  page\tname=\"a\"\n"},
    {"LineBreakStaysInType", "<site><page\n name=\"a\"/></site>", "site\n  page\n name=\"a\"\n"},
    {"ValueStartsAtNextQuote", "<site><page url=./v.html name=\"x\" more=\"y\"/></site>",
     "site\n  page more=\"y\" url=\"x\"\n"},
    {"NoQuoteAtAllGivesEmptyValue", "<site><page name=\"a\" url=v.html/></site>",
     "site\n  page name=\"a\" url=\"\"\n"},
    {"UnclosedValueRunsToEnd", "<site><page url=\"a b name=c/></site>", "site\n  page url=\"a b name=c\"\n"},
    {"UnclosedValueEndsAtTrimmedText", "<site><page url=\"abc   ></site>", "site\n  page url=\"abc\"\n"},
    {"KeyWithoutEqualsIgnored", "<site><page name=\"a\" hidden/></site>", "site\n  page name=\"a\"\n"},
    // The root's type and its pairs come from different elements.
    {"RootKeepsPairsOfAnEarlierNamelessElement", "< a=\"1\" b=\"2\"><site><page name=\"p\"/></site>",
     "site a=\"1\" b=\"2\"\n  page name=\"p\"\n"},
    {"RootTakesLaterPairs", "< a=\"1\"><site b=\"2\"><page name=\"p\"/></site>", "site b=\"2\"\n  page name=\"p\"\n"},
    {"TagLongerThanReservation", "<site><page name=\"" + kLongValue + "\"/><page name=\"b\"/></site>",
     "site\n  page name=\"" + kLongValue + "\"\n  page name=\"b\"\n"},
};

// The case name becomes part of the test name, so it must be unique in its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SiteParseTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FindCase {
    const char* name;
    const char* text;
    const char16_t* search;
    const char* line;  // SiteItemLine of the result; null when none
    friend void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }
};

class SiteFindTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(SiteFindTest, FindsTheFirstItemInDocumentOrder)
{
    const FindCase& c = GetParam();
    CSiteStructure site;
    site.Parse(CString::FromUtf8(c.text));
    // The result points into the tree owned by site, so it may be used only while site lives and
    // keeps this text.
    const CSiteItem* found = site.FindItemByName(c.search);
    if (!c.line) {
        EXPECT_EQ(found, nullptr);
        return;
    }
    // A fatal check, because the next line dereferences the pointer.
    ASSERT_NE(found, nullptr) << c.line;
    EXPECT_EQ(SiteItemLine(*found), c.line);
}

constexpr const char* kTwoDeep =
    "<site><folder name=\"F\"><folder name=\"G\"><page name=\"Target\" url=\"t.html\"/></folder></folder>"
    "<page name=\"other\"/></site>";

// The value of name must match as a whole but in any case: tARGET finds Target, Targe finds
// nothing. The key itself must be written name, so in KeyNameComparedWithCase the first page, with
// NAME, is passed over.
const FindCase kFindCases[] = {
    {"NestedTwoDeepDifferentCase", kTwoDeep, u"tARGET", "page name=\"Target\" url=\"t.html\""},
    {"FolderFound", kTwoDeep, u"g", "folder name=\"G\""},
    {"NoMatch", kTwoDeep, u"Targe", nullptr},
    // Depth-first: the nested one comes before the later, shallower sibling.
    {"FirstOfTwoInDocumentOrder",
     "<site><folder name=\"f\"><page name=\"dup\" url=\"1\"/></folder><page name=\"dup\" url=\"2\"/></site>", u"DUP",
     "page name=\"dup\" url=\"1\""},
    {"ItemBeforeItsChildren", "<site><folder name=\"p\" x=\"1\"><page name=\"p\"/></folder></site>", u"P",
     "folder name=\"p\" x=\"1\""},
    {"RootNotTested", "<site name=\"home\"><page name=\"x\"/></site>", u"home", nullptr},
    {"GreekCase", "<site><page name=\"\xCE\xB1\xCF\x81\xCF\x87\xCE\xB9\xCE\xBA\xCE\xAE\"/></site>",
     u"\u0391\u03A1\u03A7\u0399\u039A\u0389", "page name=\"\xCE\xB1\xCF\x81\xCF\x87\xCE\xB9\xCE\xBA\xCE\xAE\""},
    {"KeyNameComparedWithCase", "<site><page NAME=\"a\"/><page name=\"a\" n=\"2\"/></site>", u"a",
     "page n=\"2\" name=\"a\""},
    {"EmptyTree", "", u"", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, SiteFindTest, ::testing::ValuesIn(kFindCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Walks the tree with the items' own cursors, one iteration nested in another.
void Walk(CSiteItem& item, std::vector<std::string>& names)
{
    // GetFirstChild restarts an item's cursor and GetNextChild moves it on. The recursion uses
    // only the child's cursor, so this item's place is kept; a second iteration over the same item
    // would disturb it.
    for (CSiteItem* child = item.GetFirstChild(); child; child = item.GetNextChild()) {
        names.push_back(child->GetValue(u"name").ToUtf8());
        Walk(*child, names);
    }
}

TEST(SiteStructureTest, NestedChildIterationsOverDifferentItems)
{
    CSiteStructure site;
    site.Parse(u"<s><f name=\"a\"><p name=\"a1\"/><p name=\"a2\"/></f><f name=\"b\"><p name=\"b1\"/></f></s>");
    std::vector<std::string> names;
    Walk(site.GetRoot(), names);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "a1", "a2", "b", "b1"}));

    // A search between two steps leaves the iteration where it was.
    CSiteItem& root = site.GetRoot();
    // Walk has run the root's cursor to its end, and this call sets it back to the first child.
    ASSERT_NE(root.GetFirstChild(), nullptr);
    // b1 lies inside the second folder, so the search passes over the root's children. If it used
    // their cursor, the next step would not give b.
    ASSERT_NE(site.FindItemByName(u"b1"), nullptr);
    const CSiteItem* second = root.GetNextChild();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetValue(u"name").ToUtf8(), "b");
    EXPECT_EQ(root.GetNextChild(), nullptr);
    EXPECT_EQ(second->m_Parent, &root);
    EXPECT_EQ(root.m_Parent, nullptr);
}

TEST(SiteStructureTest, NewTextReplacesTheWholeTree)
{
    CSiteStructure site;
    // The root has a pair here and none in the next text, so a name left over from this parse
    // would show in the printed tree.
    site.Parse(u"<site name=\"old\"><page name=\"a\"/></site>");
    site.Parse(u"<other><page name=\"b\"/></other>");
    EXPECT_EQ(SiteTreeText(site.GetRoot()), "other\n  page name=\"b\"\n");
    EXPECT_EQ(site.FindItemByName(u"a"), nullptr);

    site.Parse(u"");
    EXPECT_EQ(SiteTreeText(site.GetRoot()), "\n");
    // GetText gives back the text of the latest parse, which is now empty.
    EXPECT_TRUE(site.GetText().empty());

    site.Parse(u"<site name=\"s\"><page name=\"a\"/></site>");
    site.Clear();
    EXPECT_EQ(SiteTreeText(site.GetRoot()), "\n");
    // Clear leaves the root current: the next element becomes the root again.
    site.Parse(u"<x/>");
    EXPECT_EQ(SiteTreeText(site.GetRoot()), "x\n");
    EXPECT_EQ(site.GetText(), u"<x/>");
}

TEST(SiteStructureTest, DeepNestingDoesNotExhaustTheStack)
{
    // Unclosed start tags nest each in the one before; searching and
    // destroying such a tree must not recurse once per level.
    constexpr int kDepth = 300000;
    // The site element becomes the root at depth 0, the a elements take depths 1 to 300000, and
    // the page ends up at 300001.
    std::u16string text = u"<site>";
    for (int i = 0; i < kDepth; ++i)
        text += u"<a>";
    text += u"<page name=\"deep\"/>";
    {
        // The inner block ends the structure's life inside the test, so its destructor runs on the
        // deep tree too.
        CSiteStructure site;
        site.Parse(CString(text));
        const CSiteItem* found = site.FindItemByName(u"DEEP");
        ASSERT_NE(found, nullptr);
        int depth = 0;
        // Climbing by m_Parent needs no recursion and stops at the root, the only item here
        // without a parent.
        for (const CSiteItem* item = found; item->m_Parent; item = item->m_Parent)
            ++depth;
        EXPECT_EQ(depth, kDepth + 1);
    }
}
}

namespace {
// A text of folders and pages large enough to fill several storage blocks,
// with tags that have to be pieced together (a "<" inside) among them.
std::string LargeSite(int folders, const std::string& tag)
{
    // Folders are numbered by f and pages by f * 40 + p, so page numbers run on across folders.
    // Pages with p of 0, 9, 18, 27 and 36 get the additional "<" inside their tag, which must not
    // change the result.
    std::string text = "<site name=\"" + tag + "\">";
    for (int f = 0; f < folders; ++f) {
        text += "<folder name=\"" + tag + std::to_string(f) + "\">";
        for (int p = 0; p < 40; ++p)
            text += (p % 9 ? "<page name=\"" : "<page <name=\"") + tag + std::to_string(f * 40 + p) + "\" url=\"" +
                    std::to_string(p) + ".html\"/>";
        text += "</folder>";
    }
    return text + "</site>";
}
}

TEST(SiteStructureTest, ANewTextOverALargeTreeGivesWhatAFreshParseGives)
{
    const std::string first = LargeSite(300, "a");
    const std::string second = LargeSite(120, "bb");
    CSiteStructure site;
    // Large, small, large again: the second text leaves part of the earlier tree's room unused,
    // and the third needs more than the second did.
    for (const std::string* text : {&first, &second, &first}) {
        site.Parse(CString::FromUtf8(*text));
        EXPECT_EQ(SiteTreeText(site.GetRoot()), TreeOf(*text));
    }
    // The last page of the first text has the number 299 * 40 + 39 = 11999. The search for BB0
    // below then shows that nothing of the second text is left.
    ASSERT_NE(site.FindItemByName(u"A11999"), nullptr);
    EXPECT_EQ(site.FindItemByName(u"BB0"), nullptr);
}

TEST(SiteStructureTest, ManyPairsKeepTheLaterValueInKeyOrder)
{
    // More pairs than one element usually has, each key twice.
    std::string tag = "<site><page";
    // The expected line lists each key once, k00 to k19, with the value of the second round. Two
    // digits make text order the same as number order.
    std::string line = "page";
    // Keys are written from k19 down, the reverse of the order expected, first all with value 0
    // and then all with 1.
    for (int round = 0; round < 2; ++round)
        for (int k = 19; k >= 0; --k)
            tag += " k" + std::string(k < 10 ? "0" : "") + std::to_string(k) + "=\"" + std::to_string(round) + "\"";
    for (int k = 0; k < 20; ++k)
        line += " k" + std::string(k < 10 ? "0" : "") + std::to_string(k) + "=\"1\"";
    // The 40 pairs shrink to 20, so a duplicate is replaced even when many other keys stand
    // between it and the first.
    EXPECT_EQ(TreeOf(tag + "/></site>"), "site\n  " + line + "\n");
}

// Past 64 levels the indentation stops growing and the line carries its
// level instead, so the text of a deep tree grows with the tree, not with
// the square of its depth.
TEST(SiteTreeTextTest, DeepLevelsShowTheirNumberInsteadOfMoreIndentation)
{
    constexpr int kDepth = 100000;
    std::string text;
    // The first f becomes the root, so levels run from 0 to 99999 and there is one line for each.
    for (int i = 0; i < kDepth; ++i)
        text += "<f>";
    for (int i = 0; i < kDepth; ++i)
        text += "</f>";
    std::vector<std::string> lines;
    std::size_t longest = 0;
    std::size_t total = 0;
    std::string last;
    CSiteStructure site;
    site.Parse(CString::FromUtf8(text));
    // Lines are cut within a single piece, so the measurements rely on no line being spread over
    // two pieces.
    WriteSiteTree(site.GetRoot(), [&](std::string_view piece) {
        total += piece.size();
        std::size_t start = 0;
        for (std::size_t end; (end = piece.find('\n', start)) != std::string_view::npos; start = end + 1) {
            longest = std::max(longest, end - start);
            // Only the first 70 lines are kept, enough for the cases below; longest, last and
            // total cover the rest.
            if (lines.size() < 70)
                lines.emplace_back(piece.substr(start, end - start));
            last = piece.substr(start, end - start);
        }
    });
    // 64 levels of two spaces each, the widest indentation there is.
    const std::string deepest(128, ' ');
    // Each item has one child at most, so a line's index is also its level. Level 64 still shows
    // itself by indentation alone, and 65 is the first to carry a number.
    const struct {
        std::size_t line;
        std::string text;
    } cases[] = {
        {0, "f"},
        {1, "  f"},
        {63, std::string(126, ' ') + "f"},
        {64, deepest + "f"},
        {65, deepest + "[65] f"},
        {69, deepest + "[69] f"},
    };
    // Fatal, because the loop below indexes lines up to 69.
    ASSERT_GE(lines.size(), 70u);
    for (const auto& c : cases)
        EXPECT_EQ(lines[c.line], c.text) << c.line;
    EXPECT_EQ(last, deepest + "[99999] f");
    EXPECT_EQ(longest, deepest.size() + std::string("[99999] f").size());
    // The longest line has 128 + 9 = 137 characters, 138 with its line break, so the total stays
    // below 14 million. Indentation growing at every level would need about 10 billion.
    EXPECT_LT(total, std::size_t(kDepth) * 140);
}

namespace {
// The reading rules written out one character at a time, as plainly as they
// read, to hold the parser's faster scanning against: same types, pairs and
// nesting for any text.
struct ModelItem {
    // A std::map of UTF-16 strings sorts by code unit and keeps one value per key, which matches
    // the order and the duplicate rule the parser is held to.
    std::u16string type;
    std::map<std::u16string, std::u16string> values;
    std::vector<std::unique_ptr<ModelItem>> children;
    ModelItem* parent = nullptr;
};

bool ModelSpace(char16_t ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n' || ch == u'\v' || ch == u'\f';
}

std::u16string ModelTrim(std::u16string text)
{
    while (!text.empty() && ModelSpace(text.back()))
        text.pop_back();
    std::size_t front = 0;
    while (front < text.size() && ModelSpace(text[front]))
        ++front;
    return text.substr(front);
}

std::map<std::u16string, std::u16string> ModelPairs(const std::u16string& text)
{
    std::map<std::u16string, std::u16string> values;
    std::size_t pos = 0;
    // For url=./v.html name="x" more="y" the first key is url, and its value is taken from the
    // next quotes, giving x. Reading goes on behind the closing quote, so name is never seen as a
    // key and more gets y.
    while (pos < text.size()) {
        const std::size_t equals = text.find(u'=', pos);
        // Text without a further "=" holds no pair, so a lone word such as hidden is dropped.
        if (equals == std::u16string::npos)
            break;
        const std::u16string key = ModelTrim(text.substr(pos, equals - pos));
        const std::size_t open = text.find(u'"', equals + 1);
        if (open == std::u16string::npos) {
            // With no quote left the key gets an empty value, and nothing after it can be a pair.
            values[key] = u"";
            break;
        }
        const std::size_t close = text.find(u'"', open + 1);
        // A value without a closing quote takes the rest of the text. The caller has trimmed that
        // text, so spaces before the ">" are not part of the value.
        values[key] = text.substr(open + 1, close == std::u16string::npos ? std::u16string::npos : close - open - 1);
        if (close == std::u16string::npos)
            break;
        pos = close + 1;
    }
    return values;
}

void ModelParse(const std::u16string& text, ModelItem& root)
{
    ModelItem* current = &root;
    std::u16string tag;
    bool insideTag = false;
    for (const char16_t ch : text) {
        // A "<" is collected even inside a tag, since it decides what the character after it
        // means; it is left out of the content later.
        if (ch == u'<') {
            tag += ch;
            insideTag = true;
            continue;
        }
        if (ch != u'>') {
            if (insideTag)
                tag += ch;
            continue;
        }
        if (!insideTag)
            continue;  // a ">" outside any tag is text
        tag += ch;
        bool ignored = false;
        bool end = false;
        bool emptyElement = false;
        std::u16string content;
        // The meaning of a character depends on the one before it, so previous is updated for each
        // character, including those that are dropped.
        char16_t previous = 0;
        for (const char16_t c : tag) {
            // This pair of characters makes the whole tag ignored wherever it stands, not just at
            // the start.
            if (previous == u'<' && (c == u'!' || c == u'?')) {
                ignored = true;
                break;
            }
            if (previous == u'<' && c == u'/') {
                end = true;
            } else if (previous == u'/' && c == u'>') {
                // Removes the "/" that was added to the content one step before. In "</>" that
                // slash was taken as an end mark and never added, so the content can be empty
                // here.
                if (!content.empty())
                    content.pop_back();
                emptyElement = true;
            } else if (c != u'<' && c != u'>') {
                content += c;
            }
            previous = c;
        }
        tag.clear();
        insideTag = false;
        if (ignored)
            continue;
        if (end) {
            // The root has no parent and therefore stays current, whatever number of end tags
            // follow. Elements after the root's end tag thus still become its children.
            if (current->parent)
                current = current->parent;
            continue;
        }
        // Only a plain space ends the type. In a tag with a tab after page, the tab and all that
        // follows up to the first space belong to the type.
        const std::size_t space = content.find(u' ');
        const std::u16string type = content.substr(0, space);
        const auto values =
            space == std::u16string::npos ? std::map<std::u16string, std::u16string>() : ModelPairs(ModelTrim(content.substr(space + 1)));
        // Elements fill the root until one brings a type. After < a="1" b="2"> the root has pairs
        // but no type, so <site> fills it again and keeps those pairs, having none of its own. The
        // current item does not change, so an empty root element can still get children.
        if (root.type.empty()) {
            root.type = type;
            if (!values.empty())
                root.values = values;
            continue;
        }
        auto item = std::make_unique<ModelItem>();
        item->type = type;
        item->values = values;
        item->parent = current;
        current->children.push_back(std::move(item));
        // The item is already owned by its parent, so this pointer stays valid when the vector of
        // children grows.
        if (!emptyElement)
            current = current->children.back().get();
    }
}

void Describe(std::u16string_view text, std::u16string& out)
{
    // The length in front makes the description unambiguous: ab becomes 2:ab, so brackets or
    // digits inside a text cannot pass for structure.
    out += std::u16string(CString::FromUtf8(std::to_string(text.size())).Str()) + u':';
    out += text;
}

std::u16string DescribeModel(const ModelItem& item)
{
    std::u16string out;
    Describe(item.type, out);
    out += u'{';
    // The map gives its pairs in key order, so the two descriptions agree only if the parser's
    // pairs are sorted the same way.
    for (const auto& [key, value] : item.values) {
        Describe(key, out);
        Describe(value, out);
    }
    out += u"}[";
    for (const auto& child : item.children)
        out += DescribeModel(*child);
    return out + u']';
}

std::u16string DescribeSite(const CSiteItem& item)
{
    std::u16string out;
    Describe(item.Type(), out);
    out += u'{';
    for (const CSiteValue& pair : item.Values()) {
        Describe(pair.key, out);
        Describe(pair.value, out);
    }
    out += u"}[";
    // This goes by sibling links instead of the cursors, as the item is const. A wrong parent adds
    // words that DescribeModel does not write, so the comparison fails.
    for (const CSiteItem* child = item.FirstChild(); child; child = child->NextSibling()) {
        if (child->m_Parent != &item)
            out += u"(wrong parent)";
        out += DescribeSite(*child);
    }
    return out + u']';
}

// Texts strung together from pieces that make and break tags, with runs
// long enough to cross any fixed span the scanner reads at once.
std::u16string RandomSiteText(std::mt19937& random)
{
    // Units such as U+3C00, U+013C, U+0122 and U+0120 contain the byte of "<", a quote or a space
    // in one half. A scanner that looked at bytes instead of whole units would take them for
    // marks.
    static const std::u16string kPieces[] = {
        u"<", u">", u"/", u"/>", u"</", u"<!", u"<?", u"=", u"\"", u" ", u"  ", u"\t", u"\n", u"\r\n", u"\v", u"\f",
        u"a", u"name", u"url", u"page", u"folder", u"\u00C4", u"\U0001F600", u"\u3C00", u"\u3E00", u"\u2000", u"\u013C", u"\u0122", u"\u013D", u"\u0120",
        u"<page name=\"p\" url=\"u/v.html\"/>", u"<folder name=\"F\">", u"</folder>", u" k = \"v\" ",
        u"<site name=\"s\">", u"<p a=\"1\" a=\"2\" b=\"3\">", u"<!-- c -->", u"name=\"", u"\" url=\"x",
        std::u16string(40, u'x'), std::u16string(70, u' '), std::u16string(130, u'y'), u"<" + std::u16string(66, u'q'),
    };
    std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
    // A count of 0 gives an empty text, so that case is covered too.
    std::uniform_int_distribution<int> count(0, 60);
    std::u16string text;
    for (int n = count(random); n > 0; --n)
        text += kPieces[piece(random)];
    return text;
}
}

const char* MarkerName(SiteMarker marker)
{
    switch (marker) {
    case SiteMarker::Plain: return "Plain";
    case SiteMarker::Sse2: return "Sse2";
    case SiteMarker::Avx2: return "Avx2";
    }
    return "?";
}

// Each way of marking the text, chosen for the test's parses.
class SiteMarkerTest : public ::testing::TestWithParam<SiteMarker> {
protected:
    void SetUp() override
    {
        // UseSiteMarker returns false when the machine or build cannot offer the marker, and the
        // test is then skipped instead of running with another one.
        if (!UseSiteMarker(GetParam()))
            GTEST_SKIP() << MarkerName(GetParam()) << " is not available here";
    }
    // The choice outlasts the test, so without this step later tests would go on parsing with the
    // marker used here.
    void TearDown() override { UseSiteMarker(FastestSiteMarker()); }

    // Parses text into a new structure and over reused, and holds both
    // trees against the character rules.
    void ExpectTheCharacterRules(const std::u16string& text, CSiteStructure& reused)
    {
        ModelItem model;
        ModelParse(text, model);
        const std::u16string expected = DescribeModel(model);
        // The fresh structure shows errors of the parse itself, while reused still holds the tree
        // of the previous call and shows errors in replacing it.
        CSiteStructure fresh;
        fresh.Parse(CString(text));
        reused.Parse(CString(text));
        ASSERT_EQ(DescribeSite(fresh.GetRoot()), expected) << "text: " << CString(text).ToUtf8();
        ASSERT_EQ(DescribeSite(reused.GetRoot()), expected) << "text over a tree: " << CString(text).ToUtf8();
        ASSERT_EQ(fresh.GetText(), std::u16string_view(text));
    }
};

TEST_P(SiteMarkerTest, AnyTextGivesWhatTheCharacterRulesGive)
{
    // A fixed seed repeats the same texts on each run with the same standard library, so a failure
    // can be reproduced.
    std::mt19937 random(20261226);
    CSiteStructure reused;
    for (int round = 0; round < 20000; ++round) {
        ExpectTheCharacterRules(RandomSiteText(random), reused);
        // A failed ASSERT in the helper ends only the helper, so the loop has to stop by itself.
        if (HasFatalFailure())
            return;
    }
}

// Texts of many thousand characters, read in several pieces: tags across
// the pieces' borders, and tags, values and text between tags longer than
// a piece.
TEST_P(SiteMarkerTest, LongTextsGiveWhatTheCharacterRulesGive)
{
    // By the character rules, the 5000 "=" give a single pair with an empty key and an empty
    // value, and the 8300 "<" inside the quotes all vanish, leaving an empty name.
    static const std::u16string kLongPieces[] = {
        std::u16string(4100, u'y'),
        u"<" + std::u16string(4200, u'q'),
        u"<p v=\"" + std::u16string(4090, u'w') + u"\" k=\"2\">",
        u"<p " + std::u16string(5000, u'=') + u"\"\">",
        u"<f name=\"" + std::u16string(8300, u'<') + u"\"/>",
        std::u16string(63, u' '),
        std::u16string(64, u'\u013C'),
        u"<page name=\"p\" url=\"u/v.html\"/>",
    };
    std::mt19937 random(4096);
    std::uniform_int_distribution<std::size_t> longPiece(0, std::size(kLongPieces) - 1);
    std::uniform_int_distribution<int> pieces(1, 30);
    CSiteStructure reused;
    for (int round = 0; round < 300; ++round) {
        std::u16string text;
        // About three parts in four are short random texts. They often leave a tag or value open,
        // so a long piece can also fall inside one.
        for (int n = pieces(random); n > 0; --n)
            text += random() % 4 ? RandomSiteText(random) : kLongPieces[longPiece(random)];
        ExpectTheCharacterRules(text, reused);
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Markers, SiteMarkerTest,
                         ::testing::Values(SiteMarker::Plain, SiteMarker::Sse2, SiteMarker::Avx2),
                         [](const auto& info) { return std::string(MarkerName(info.param)); });
