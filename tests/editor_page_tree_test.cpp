/*
 * Checks how CPageTree turns a parsed site into a flat list of nodes linked by parent index, and
 * the rules a page picker takes from that list. The building tests parse site text, write the
 * resulting nodes out as indented lines and compare them with the expected picture. The rule tests
 * share one small site with repeated names and ask which node is found by text, selected or
 * expanded at the start, remembered as expanded, or accepted. Nodes are named by their index, with
 * 0 for the root and -1 for none.
 */
#include "editor/PageTree.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {
// The tree as indented lines: icon letter (H house, P page, F folder) and text.
std::string TreeText(const CPageTree& tree)
{
    std::string text;
    for (const CPageTreeNode& node : tree.Nodes()) {
        int depth = 0;
        // The depth is the number of steps up to the root, whose own parent is negative. For a1
        // inside folder A the walk goes to A, then to the root, then ends: depth 2, so four
        // spaces.
        for (int parent = node.m_Parent; parent >= 0; parent = tree.Nodes()[std::size_t(parent)].m_Parent)
            ++depth;
        text += std::string(std::size_t(depth) * 2, ' ');
        // Whatever is neither a house nor a page is written as F.
        text += node.m_Icon == TreeIcon::House ? "H " : node.m_Icon == TreeIcon::Page ? "P " : "F ";
        text += node.m_Text.ToUtf8() + "\n";
    }
    return text;
}

struct BuildCase {
    const char* name;
    std::string site;
    std::string tree;
    // Found by GoogleTest when it prints a parameter, so a failure shows the case's name instead
    // of its raw contents.
    friend void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }
};

class PageTreeBuild : public ::testing::TestWithParam<BuildCase> {};

TEST_P(PageTreeBuild, ShowsFoldersAndPagesBelowTheSite)
{
    CSiteStructure site;
    site.Parse(CString::FromUtf8(GetParam().site));
    const CPageTree tree(&site);
    EXPECT_EQ(TreeText(tree), GetParam().tree);
    // Every node but the root carries its site item, whose name it shows.
    for (std::size_t i = 1; i < tree.Nodes().size(); ++i) {
        // Stops the test before the next line would follow a null pointer.
        ASSERT_NE(tree.Nodes()[i].m_Item, nullptr);
        EXPECT_EQ(tree.Nodes()[i].m_Item->GetValue(u"name"), tree.Nodes()[i].m_Text);
    }
    // The root stands for the site as a whole and has no item, so code walking the nodes must not
    // assume one.
    EXPECT_EQ(tree.Nodes()[0].m_Item, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Sites, PageTreeBuild,
    ::testing::Values(
        BuildCase{"FoldersAndPagesInDocumentOrder",
                  "<site><page name=\"home\" url=\"./index.html\"/>"
                  "<folder name=\"A\"><page name=\"a1\"/><folder name=\"A2\"><page name=\"deep\"/></folder></folder>"
                  "<folder name=\"B\"/><page name=\"last\"/></site>",
                  "H Web Site\n  P home\n  F A\n    P a1\n    F A2\n      P deep\n  F B\n  P last\n"},
        BuildCase{"TypesInAnyCase", "<site><FOLDER name=\"F\"><Page name=\"p\"/></FOLDER><pAgE name=\"q\"/></site>",
                  "H Web Site\n  F F\n    P p\n  P q\n"},
        BuildCase{"OtherTypesLeftOutWithTheirSubtrees",
                  "<site><group name=\"g\"><page name=\"hidden\"/><folder name=\"hidden too\"/></group>"
                  "<folder name=\"F\"><link name=\"l\"><page name=\"x\"/></link><page name=\"shown\"/></folder>"
                  "<pages name=\"near miss\"/></site>",
                  "H Web Site\n  F F\n    P shown\n"},
        BuildCase{"WithoutNames", "<site><folder><page url=\"./a.html\"/></folder></site>", "H Web Site\n  F \n    P \n"},
        BuildCase{"EmptyText", "", "H Web Site\n"},
        BuildCase{"NoTags", "just text", "H Web Site\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PageTree, WithoutASiteOnlyTheRoot)
{
    const CPageTree tree(nullptr);
    EXPECT_EQ(TreeText(tree), "H Web Site\n");
    // The root is a valid node, but with no item behind it there is nothing to accept.
    EXPECT_EQ(tree.AcceptedItem(CPageTree::kRoot), nullptr);
}

TEST(PageTree, DeeplyNestedFoldersAreBuilt)
{
    std::string text = "<site>";
    // The folders are never closed, so every one lies inside the one before it and the parser also
    // has to cope with tags left open at the end. At this depth, code that called itself once per
    // level could run out of stack.
    for (int i = 0; i < 100000; ++i)
        text += "<folder name=\"f\">";
    CSiteStructure site;
    site.Parse(CString::FromUtf8(text));
    const CPageTree tree(&site);
    ASSERT_EQ(tree.Nodes().size(), 100001u);
    // With the root at 0 the folders take 1 to 100000, so the last one's parent is 99999.
    EXPECT_EQ(tree.Nodes().back().m_Parent, 99999);
}

class PageTreeRules : public ::testing::Test {
protected:
    // Fills the site and hands back its address, so that m_Tree can be built from a parsed site in
    // its own initializer. The names repeat on purpose: About and about differ only in case, and
    // Docs is both a folder and a page.
    static CSiteStructure* Parsed(CSiteStructure& site)
    {
        site.Parse(u"<site><folder name=\"Docs\"><page name=\"About\" url=\"./about.html\"/>"
                   u"<folder name=\"Inner\"/></folder><page name=\"about\" url=\"./second.html\"/>"
                   u"<page name=\"Docs\" url=\"./docs.html\"/></site>");
        return &site;
    }
    int Node(const char16_t* text) const { return m_Tree.FindByText(text); }

    // Must stay above m_Tree: members are initialized in the order they are declared, and the
    // tree's initializer parses into this one.
    CSiteStructure m_Site;
    CPageTree m_Tree{Parsed(m_Site)};
};

struct FindCase {
    const char* name;
    const char16_t* text;
    int node;  // -1: none
    friend void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }
};

class PageTreeFind : public PageTreeRules, public ::testing::WithParamInterface<FindCase> {};

// Nodes: 0 Web Site, 1 Docs (folder), 2 About, 3 Inner, 4 about, 5 Docs (page).
TEST_P(PageTreeFind, FindsTheFirstNodeWithTheTextInAnyCase)
{
    EXPECT_EQ(Node(GetParam().text), GetParam().node);
}

// Where several nodes match, the lowest index wins: "docs" fits 1 and 5 and gives 1, "ABOUT" fits
// 2 and 4 and gives 2. Only the whole text counts, so "Abou" finds nothing.
INSTANTIATE_TEST_SUITE_P(Texts, PageTreeFind,
                         ::testing::Values(FindCase{"Exact", u"About", 2}, FindCase{"OtherCase", u"ABOUT", 2},
                                           FindCase{"FolderBeforePage", u"docs", 1},
                                           FindCase{"Root", u"web site", 0}, FindCase{"Missing", u"contact", -1},
                                           FindCase{"Part", u"Abou", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageTreeRules, OpensOnThePageNameOrElseOnTheLastExpandedItem)
{
    EXPECT_EQ(m_Tree.InitialSelection(u"aBOUT"), 2);
    EXPECT_EQ(m_Tree.InitialSelection(u"contact"), -1);
    EXPECT_EQ(m_Tree.InitialSelection(CString()), -1);
    // The prompt text counts as no page name, just like an empty string.
    EXPECT_EQ(m_Tree.InitialSelection(kChoosePagePrompt), -1);

    EXPECT_EQ(m_Tree.InitialExpansion(CString(), u"inner"), 3);
    EXPECT_EQ(m_Tree.InitialExpansion(kChoosePagePrompt, u"Inner"), 3);
    EXPECT_EQ(m_Tree.InitialExpansion(kChoosePagePrompt, CString()), -1);
    EXPECT_EQ(m_Tree.InitialExpansion(kChoosePagePrompt, u"gone"), -1);
    // A page name, found or not, means nothing is expanded.
    EXPECT_EQ(m_Tree.InitialExpansion(u"About", u"Inner"), -1);
    EXPECT_EQ(m_Tree.InitialExpansion(u"contact", u"Inner"), -1);
}

// Only the root and folders are remembered as expanded, and only they are
// opened again from the stored text.
TEST_F(PageTreeRules, OnlyTheRootAndFoldersCountAsLastExpanded)
{
    // The last node is 5, so -1 and 6 test an index just outside either end, which must give
    // false.
    const struct {
        int node;
        bool remembered;
    } nodes[] = {{0, true}, {1, true}, {2, false}, {3, true}, {4, false}, {5, false}, {-1, false}, {6, false}};
    for (const auto& n : nodes)
        EXPECT_EQ(m_Tree.CanBeLastExpanded(n.node), n.remembered) << "node " << n.node;

    // The text "about" does match node 2, but that is a page, so nothing is expanded.
    const struct {
        const char16_t* stored;
        int node;
    } stored[] = {{u"web site", 0}, {u"DOCS", 1}, {u"about", -1}, {u"inner", 3}};
    for (const auto& c : stored)
        EXPECT_EQ(m_Tree.InitialExpansion(CString(), c.stored), c.node) << CString(c.stored).ToUtf8();
}

TEST_F(PageTreeRules, OnlyPagesCloseThePickerAndOnlyItemsChangeOk)
{
    struct Case {
        int node;
        OkButtonChange change;
        bool accepted;
    };
    // No selection and the root leave the OK button as it was, a folder disables it and a page
    // enables it. An item is accepted in exactly the cases that enable the button.
    const Case cases[] = {
        {-1, OkButtonChange::Keep, false},
        {CPageTree::kRoot, OkButtonChange::Keep, false},
        {1, OkButtonChange::Disable, false},
        {2, OkButtonChange::Enable, true},
        {3, OkButtonChange::Disable, false},
        {5, OkButtonChange::Enable, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        EXPECT_EQ(m_Tree.OnSelectionChanged(c.node), c.change);
        CSiteItem* accepted = m_Tree.AcceptedItem(c.node);
        EXPECT_EQ(accepted, c.accepted ? m_Tree.Nodes()[std::size_t(c.node)].m_Item : nullptr);
    }
    // Folder 1 is called Docs too, so the address shows that the item came from the node's index
    // and not from a search by name.
    EXPECT_EQ(m_Tree.AcceptedItem(5)->GetValue(u"url"), u"./docs.html");
}
}
