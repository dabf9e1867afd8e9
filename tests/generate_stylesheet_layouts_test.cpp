/*
 * Checks the part of the generated stylesheet that positions the images of each slide, one block
 * of rules per slide. The fixture puts slides into one extension object, calls GetCSS and cuts out
 * the text between the first slide selector and the controls rule; helpers then split that text
 * into selectors or into the declarations of one rule. Comparisons are exact down to blanks and CR
 * LF. The tests cover which layouts write a block, the order of rules within it, and how spacing,
 * column and row counts turn into lengths.
 */
#include "core/CorvaneExtension.h"
#include "core/LayoutKinds.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {
using Lines = std::vector<std::string>;

// Selector start of the slide at position 0. The number is the position in the slide list, not the
// layout kind, so it fits any test that holds a single slide.
const std::string kFirst = "#$ID$ .slide--layout-0";

// Builds the expected text of one rule. The selector is taken as it stands, so a trailing blank in
// it counts, and each line ends in CR LF.
std::string Rule(const std::string& selector, std::initializer_list<const char*> declarations)
{
    std::string text = selector + "\r\n{\r\n";
    for (const char* line : declarations)
        text += std::string(line) + "\r\n";
    return text + "}\r\n";
}

// The defaults only matter to layouts that read them; a test that depends on spacing or counts
// passes its own.
CLayoutItem Slide(int layout, int spacing = 10, int columns = 3, int rows = 3)
{
    CLayoutItem slide;
    slide.m_Layout = layout;
    slide.m_Spacing = spacing;
    slide.m_Columns = columns;
    slide.m_Rows = rows;
    return slide;
}

class StylesheetLayoutsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        object.m_Slides.RemoveAll();
        // The polaroid rules print this colour, so it gets a known value before each test.
        object.m_BorderColor = 0xFFFFFF;
    }

    // The per-slide section: from the first slide selector to the controls.
    std::string Blocks()
    {
        const std::string css = object.GetCSS().ToUtf8();
        // The controls selector is searched together with its opening brace, so a longer selector
        // with the same start cannot end the section early.
        const std::size_t end = css.find("#$ID$ .controls\r\n{\r\n");
        // Without any slide block the search gives npos, the largest value. The minimum then falls
        // back to the end position, and the section comes out empty rather than throwing.
        const std::size_t start = std::min(css.find("#$ID$ .slide--layout-"), end);
        return css.substr(start, end - start);
    }

    // Replaces all slides with this one, so its selectors carry index 0. The slide stays in the
    // object afterwards, and a following call of Selectors or Blocks still describes it.
    std::string BlockOf(const CLayoutItem& slide)
    {
        object.m_Slides.RemoveAll();
        object.m_Slides.Add(slide);
        return Blocks();
    }

    // Declarations of the rule of the one slide's block with this suffix.
    Lines Declarations(const CLayoutItem& slide, const std::string& suffix)
    {
        const std::string blocks = BlockOf(slide);
        // The suffix must match up to the line end, including blanks: " .slide__img" does not find
        // a rule written as " .slide__img " with a trailing blank.
        const std::string head = kFirst + suffix + "\r\n{\r\n";
        std::size_t at = blocks.find(head);
        // An empty result stands for a rule that was not written, so a comparison with expected
        // lines fails instead of reading some other rule.
        if (at == std::string::npos)
            return {};
        Lines lines;
        // Starts behind the opening brace and collects lines until one is exactly "}". Each step
        // moves past the two characters of CR LF.
        for (at += head.size();;) {
            const std::size_t end = blocks.find("\r\n", at);
            const std::string line = blocks.substr(at, end - at);
            if (line == "}")
                return lines;
            lines.push_back(line);
            at = end + 2;
        }
    }

    // Selector lines of the per-slide section, in order.
    Lines Selectors()
    {
        const std::string blocks = Blocks();
        Lines selectors;
        std::size_t at = 0;
        while (at < blocks.size()) {
            const std::size_t end = blocks.find("\r\n", at);
            const std::string line = blocks.substr(at, end - at);
            // Searching backwards from position 0 can only match at the start, which makes this a
            // prefix test. Declarations and braces are passed over.
            if (line.rfind("#$ID$", 0) == 0)
                selectors.push_back(line);
            at = end + 2;
        }
        return selectors;
    }

    CCorvaneExtension object;
};

TEST_F(StylesheetLayoutsTest, SelectorsUseTheSlidePositionAndUnknownKindsWriteNothing)
{
    // The two values without a layout, 17 and -1, sit at positions 3 and 4, between known kinds.
    // This shows that they write nothing but still use up their index, so the card stack at the
    // end is slide 5.
    const int layouts[] = {LayoutStars, LayoutGrid, LayoutMagazine1, 17, -1, LayoutCardStack};
    for (int layout : layouts)
        object.m_Slides.Add(Slide(layout));
    const Lines selectors = Selectors();

    // The blank at the end makes sure that the index is complete; without it slide 20 would pass
    // as slide 2.
    const std::string third = "#$ID$ .slide--layout-2 ";
    int third_count = 0;
    for (const std::string& selector : selectors) {
        EXPECT_EQ(selector.find("slide--layout-3"), std::string::npos);
        EXPECT_EQ(selector.find("slide--layout-4"), std::string::npos);
        if (selector.rfind("#$ID$ .slide--layout-2", 0) == 0) {
            EXPECT_EQ(selector.rfind(third, 0), 0u) << selector;
            ++third_count;
        }
    }
    EXPECT_EQ(third_count, 4);  // magazine 1 has four rules

    // The card stack after the two unknown kinds keeps its own index.
    EXPECT_EQ(selectors.back(), "#$ID$ .slide--layout-5 .slide__img-inner ");
    // In slide order: five rules for the stars, two for the grid, four for magazine 1 and two for
    // the card stack, 13 in all.
    EXPECT_EQ(selectors.size(), 5u + 2u + 4u + 2u);
}

TEST_F(StylesheetLayoutsTest, EveryKnownKindWritesItsBlockAndNoOtherValueDoes)
{
    // Begins below zero and ends past the count, so values on both sides of the range are tried.
    // IsKnownLayout decides which of them must give an empty block.
    for (int layout = -2; layout <= kLayoutKindCount + 1; ++layout) {
        const std::string block = BlockOf(Slide(layout));
        if (!IsKnownLayout(layout)) {
            EXPECT_EQ(block, "") << layout;
            continue;
        }
        ASSERT_FALSE(block.empty()) << layout;
        // Braces only on their own lines (no value left unfilled), and every
        // line ends in CR LF.
        for (std::size_t at = 0; at < block.size();) {
            const std::size_t end = block.find("\r\n", at);
            ASSERT_NE(end, std::string::npos) << layout;
            const std::string line = block.substr(at, end - at);
            // The line was cut at CR LF, so a line feed still inside it would have been written
            // without its carriage return.
            EXPECT_EQ(line.find('\n'), std::string::npos) << layout;
            if (line != "{" && line != "}") {
                EXPECT_EQ(line.find('{'), std::string::npos) << layout << ": " << line;
                EXPECT_EQ(line.find('}'), std::string::npos) << layout << ": " << line;
            }
            at = end + 2;
        }
    }
}

TEST_F(StylesheetLayoutsTest, FlexibleLayoutsComposeCountAndSpacing)
{
    // The size loses half the spacing and the margin is a quarter of it: 10 gives 5px and 2.5px, 3
    // gives 1.5px and 0.75px. The margin counts on both sides, so 2 x 2.5px makes up for the 5px.
    // The grid divides by the columns in both directions, as the case with 9 rows shows. Counts
    // and spacing are written unchecked, so 0 columns give 100% / 0 and a negative spacing gives a
    // double minus.
    const struct {
        int layout;
        int columns;
        int rows;
        int spacing;
        Lines image;
    } cases[] = {
        {LayoutGrid, 3, 3, 10, {"   position: relative;", "   width: calc((100% / 3) - 5px);",
                                "   padding-bottom: calc((100% / 3) - 5px);", "   margin: 2.5px;"}},
        {LayoutGrid, 3, 9, 3, {"   position: relative;", "   width: calc((100% / 3) - 1.5px);",
                               "   padding-bottom: calc((100% / 3) - 1.5px);", "   margin: 0.75px;"}},
        {LayoutGrid, 3, 3, 0, {"   position: relative;", "   width: calc((100% / 3) - 0px);",
                               "   padding-bottom: calc((100% / 3) - 0px);", "   margin: 0px;"}},
        {LayoutGrid, 0, 3, 10, {"   position: relative;", "   width: calc((100% / 0) - 5px);",
                                "   padding-bottom: calc((100% / 0) - 5px);", "   margin: 2.5px;"}},
        {LayoutColumns, 4, 2, 1, {"   position: relative;", "   width: calc((100% / 4) - 0.5px);",
                                  "   height: 100%;", "   margin: 0.25px;"}},
        {LayoutColumns, 99, 2, 75, {"   position: relative;", "   width: calc((100% / 99) - 37.5px);",
                                    "   height: 100%;", "   margin: 18.75px;"}},
        {LayoutRows, 4, 2, 250, {"   position: relative;", "   width: 100%;",
                                 "   height: calc((100% / 2) - 125px);", "   margin: 62.5px;"}},
        {LayoutRows, 4, -1, -3, {"   position: relative;", "   width: 100%;",
                                 "   height: calc((100% / -1) - -1.5px);", "   margin: -0.75px;"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout << " " << c.columns << "x" << c.rows << " spacing " << c.spacing);
        const CLayoutItem slide = Slide(c.layout, c.spacing, c.columns, c.rows);
        // These kinds write this selector without a trailing blank, unlike the wrapper rule
        // checked next.
        EXPECT_EQ(Declarations(slide, " .slide__img"), c.image);
        EXPECT_EQ(Declarations(slide, " .slide-imgwrap "), (Lines{
            "   display: -webkit-flex;",
            "   display: flex;",
            "   -webkit-flex-wrap: wrap;",
            "   flex-wrap: wrap;",
            "   -webkit-justify-content: center;",
            "   justify-content: center;",
            "   -webkit-align-content: center;",
            "   align-content: center;",
            "   width: 100%;",
        }));
        // Works on the slide left in the object by the last Declarations call: one rule for the
        // images and one for the wrapper.
        EXPECT_EQ(Selectors().size(), 2u);
    }
}

TEST_F(StylesheetLayoutsTest, FixedLayoutsWriteTheirRulesInOrder)
{
    // The blanks at the ends of the suffixes are part of the expected text and differ from rule to
    // rule. Order matters where two rules match the same image with equal weight, since CSS lets
    // the later one win; the general image rule therefore comes first.
    const struct {
        int layout;
        Lines suffixes;
    } cases[] = {
        {LayoutPolaroidStack, {" .slide__img", " .slide__img:not(:last-child) ",
                               " .slide__img:not(:last-child) .slide__img-inner ", " .slide__img:first-child ",
                               " .slide__img:nth-child(2) ", " .slide__img:nth-child(3) ",
                               " .slide__img:nth-child(4) ", " .slide__img:last-child ",
                               " .slide__img:last-child .slide__img-inner"}},
        {LayoutCardStack, {" .slide__img ", " .slide__img-inner "}},
        {LayoutAsymmetrical, {" .slide__img ", " .slide__img:nth-child(2) ", " .slide__img:first-child ",
                              " .slide__img:nth-child(3) ", " .slide__img:nth-child(4) "}},
        {LayoutRhomboid, {" .slide__img ", " .slide__img:nth-child(2) ", " .slide__img:nth-child(3) ",
                          " .slide__img-inner "}},
        {LayoutMagazine1, {" .slide__img ", " .slide__img:first-child ", " .slide__img:nth-child(n+2) ",
                           " .slide__img:nth-child(3)"}},
        {LayoutCircles, {" .slide__img ", " .slide__img-inner ", " .slide__img:first-child",
                         " .slide__img:nth-child(2) ", " .slide__img:nth-child(3) "}},
        {LayoutStars, {" .slide__img ", " .slide__img-inner ", " .slide__img:first-child",
                       " .slide__img:nth-child(2) ", " .slide__img:nth-child(3) "}},
    };
    for (const auto& c : cases) {
        object.m_Slides.RemoveAll();
        object.m_Slides.Add(Slide(c.layout));
        Lines expected;
        for (const std::string& suffix : c.suffixes)
            expected.push_back(kFirst + suffix);
        EXPECT_EQ(Selectors(), expected) << c.layout;
    }
}

TEST_F(StylesheetLayoutsTest, NthChildLayoutsRunFromOneToTheirCapacity)
{
    // The last value is the highest k in nth-child(n+k), which is also the number of images that
    // get a place of their own.
    const struct {
        int layout;
        int last;
    } cases[] = {
        {LayoutCollage, 6}, {LayoutMagazine2, 4}, {LayoutMagazine3, 5}, {LayoutMagazine4, 5},
        {LayoutMagazine5, 5}, {LayoutDiamond, 7}, {LayoutHexagon, 7},
    };
    for (const auto& c : cases) {
        object.m_Slides.RemoveAll();
        object.m_Slides.Add(Slide(c.layout));
        Lines expected = {kFirst + " .slide__img "};
        // nth-child(n+k) matches image k and those after it. Image 3 thus matches the rules for 1,
        // 2 and 3, and the last of them decides, so the ascending order is essential: in
        // descending order the rule for 1 would override the others.
        for (int k = 1; k <= c.last; ++k)
            expected.push_back(kFirst + " .slide__img:nth-child(n+" + std::to_string(k) + ") ");
        // Only these two cut the image to a shape, which takes one more rule on the inner element
        // after the positions.
        if (c.layout == LayoutDiamond || c.layout == LayoutHexagon)
            expected.push_back(kFirst + " .slide__img-inner ");
        EXPECT_EQ(Selectors(), expected) << c.layout;
    }
}

TEST_F(StylesheetLayoutsTest, PolaroidBordersUseTheBorderColour)
{
    // The expected text is #FF0000. Simply printing the lower six hex digits of this value would
    // give 0000FF, so the test notices a colour whose parts are taken in the wrong order.
    object.m_BorderColor = 0xFF0000FF;
    const CLayoutItem slide = Slide(LayoutPolaroidStack);
    EXPECT_EQ(Declarations(slide, " .slide__img:not(:last-child) .slide__img-inner "),
              Lines{"   border: 5px solid #FF0000;"});
    EXPECT_EQ(Declarations(slide, " .slide__img:last-child .slide__img-inner"),
              (Lines{"   border: 10px solid #FF0000;", "   border-bottom-width: 50px;"}));
}

TEST_F(StylesheetLayoutsTest, CollageSpacingTexts)
{
    // A quarter of the spacing goes to the left offset and half of it to the top offset and the
    // width. The height loses half in the rule for n+1 but the full spacing in the rule for n+5.
    // Spacing 75 gives 18.75px, 37.5px and 75px. Trailing zeros are dropped, and a negative
    // spacing keeps its sign, as in "33.3% - -3px".
    const struct {
        int spacing;
        Lines second;  // rule of nth-child(n+1)
        Lines sixth;   // rule of nth-child(n+5)
    } cases[] = {
        {10, {"   left: 2.5px;", "   top: 5px;", "   width: calc(33.3% - 5px);", "   height: calc(25% - 5px);"},
             {"   left: 2.5px;", "   top: calc(50% + 5px);", "   height: calc(50% - 10px);",
              "   width: calc(66.6% - 5px);"}},
        {0, {"   left: 0px;", "   top: 0px;", "   width: calc(33.3% - 0px);", "   height: calc(25% - 0px);"},
            {"   left: 0px;", "   top: calc(50% + 0px);", "   height: calc(50% - 0px);",
             "   width: calc(66.6% - 0px);"}},
        {1, {"   left: 0.25px;", "   top: 0.5px;", "   width: calc(33.3% - 0.5px);", "   height: calc(25% - 0.5px);"},
            {"   left: 0.25px;", "   top: calc(50% + 0.5px);", "   height: calc(50% - 1px);",
             "   width: calc(66.6% - 0.5px);"}},
        {75, {"   left: 18.75px;", "   top: 37.5px;", "   width: calc(33.3% - 37.5px);",
              "   height: calc(25% - 37.5px);"},
             {"   left: 18.75px;", "   top: calc(50% + 37.5px);", "   height: calc(50% - 75px);",
              "   width: calc(66.6% - 37.5px);"}},
        {250, {"   left: 62.5px;", "   top: 125px;", "   width: calc(33.3% - 125px);", "   height: calc(25% - 125px);"},
              {"   left: 62.5px;", "   top: calc(50% + 125px);", "   height: calc(50% - 250px);",
               "   width: calc(66.6% - 125px);"}},
        {-6, {"   left: -1.5px;", "   top: -3px;", "   width: calc(33.3% - -3px);", "   height: calc(25% - -3px);"},
             {"   left: -1.5px;", "   top: calc(50% + -3px);", "   height: calc(50% - -6px);",
              "   width: calc(66.6% - -3px);"}},
    };
    for (const auto& c : cases) {
        const CLayoutItem slide = Slide(LayoutCollage, c.spacing);
        EXPECT_EQ(Declarations(slide, " .slide__img:nth-child(n+1) "), c.second) << c.spacing;
        EXPECT_EQ(Declarations(slide, " .slide__img:nth-child(n+5) "), c.sixth) << c.spacing;
    }
    // The last tile also loses the full spacing in height, 10px, and only half in width, 5px.
    EXPECT_EQ(Declarations(Slide(LayoutCollage, 10), " .slide__img:nth-child(n+6) "), (Lines{
        "   left: calc(66.6% + 2.5px);",
        "   top: calc(75% + 5px);",
        "   height: calc(25% - 10px);",
        "   width: calc(33.3% - 5px);",
    }));
}

TEST_F(StylesheetLayoutsTest, MagazineOneKeepsItsDoubleBlanks)
{
    // Compares the complete block, so an added, missing or reordered rule fails as well. The two
    // blanks before 2.5px are part of the generated text. At spacing 10 the width loses 5px, while
    // the offsets and the height of the stacked images use 2.5px.
    EXPECT_EQ(BlockOf(Slide(LayoutMagazine1, 10)),
              Rule(kFirst + " .slide__img ", {"   position: absolute;", "   width: calc(50% - 5px);"}) +
              Rule(kFirst + " .slide__img:first-child ", {"   left:  2.5px;", "   height: 100%;"}) +
              Rule(kFirst + " .slide__img:nth-child(n+2) ",
                   {"   left: calc(50% +  2.5px);", "   height: calc(50% -  2.5px);"}) +
              Rule(kFirst + " .slide__img:nth-child(3)", {"   top: calc(50% +  2.5px);"}));
}

TEST_F(StylesheetLayoutsTest, MagazineTilesAtSpacingSix)
{
    // Spacing 6 gives offsets of 6 / 4 = 1.5px and reductions of 6 / 2 = 3px. A rule may leave out
    // what an earlier match has set: in magazine 2 the rule for n+2 has no width, so images 2 and
    // 3 keep calc(50% - 3px), and the rule for n+4 then narrows image 4 to a quarter.
    const struct {
        int layout;
        std::string suffix;
        Lines declarations;
    } cases[] = {
        {LayoutMagazine2, " .slide__img ", {"   position: absolute;", "   width: calc(50% - 3px);"}},
        {LayoutMagazine2, " .slide__img:nth-child(n+1) ",
         {"   left: 1.5px;", "   top: 1.5px;", "   width: calc(50% - 3px);", "   height: calc(100% - 3px);"}},
        {LayoutMagazine2, " .slide__img:nth-child(n+2) ",
         {"   left: calc(50% + 1.5px);", "   top: 1.5px;", "   height: calc(50% - 3px);"}},
        {LayoutMagazine2, " .slide__img:nth-child(n+4) ",
         {"   left: calc(75% + 1.5px);", "   top: calc(50% + 1.5px);", "   width: calc(25% - 3px);",
          "   height: calc(50% - 3px);"}},
        {LayoutMagazine3, " .slide__img:nth-child(n+4) ",
         {"   left: calc(33.3% + 1.5px);", "   top: calc(50% + 1.5px);", "   width: calc(33.3% - 3px);",
          "   height: calc(50% - 3px);"}},
        {LayoutMagazine3, " .slide__img:nth-child(n+5) ",
         {"   left: calc(66.6% + 1.5px);", "   top: calc(50% + 1.5px);", "   width: calc(33.3% - 3px);",
          "   height: calc(50% - 3px);"}},
        {LayoutMagazine4, " .slide__img ", {"   position: absolute;", "   width: calc(25% - 3px);"}},
        {LayoutMagazine4, " .slide__img:nth-child(n+2) ",
         {"   left: calc(25% + 1.5px);", "   top: 1.5px;", "   width: calc(50% - 3px);",
          "   height: calc(100% - 3px);"}},
        {LayoutMagazine4, " .slide__img:nth-child(n+4) ",
         {"   left: 1.5px;", "   top: calc(50% + 1.5px);", "   width: calc(25% - 3px);",
          "   height: calc(50% - 3px);"}},
        {LayoutMagazine5, " .slide__img:nth-child(n+1) ",
         {"   left: 1.5px;", "   top: 1.5px;", "   width: calc(50% - 3px);", "   height: calc(100% - 3px);"}},
        {LayoutMagazine5, " .slide__img:nth-child(n+3) ",
         {"   left: calc(75% + 1.5px);", "   top: 1.5px;", "   width: calc(25% - 3px);",
          "   height: calc(50% - 3px);"}},
        {LayoutMagazine5, " .slide__img:nth-child(n+5) ",
         {"   left: calc(75% + 1.5px);", "   top: calc(50% + 1.5px);", "   width: calc(25% - 3px);",
          "   height: calc(50% - 3px);"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Declarations(Slide(c.layout, 6), c.suffix), c.declarations) << c.layout << c.suffix;
}

TEST_F(StylesheetLayoutsTest, DiamondBlockAtSpacingTen)
{
    // The lengths carry 0px whatever the spacing; the gap comes from the scale, 1 - 10 / 200 =
    // 0.95. A later transform replaces the earlier one as a whole, so each rule that shifts a tile
    // has to repeat the scale. The tiles stand in rows of two, three and two, and translateY
    // counts in percent of the tile's own height.
    EXPECT_EQ(BlockOf(Slide(LayoutDiamond, 10)),
              Rule(kFirst + " .slide__img ", {
                  "   position: absolute;",
                  "   width: calc(33.3% - 0px);",
                  "   padding-bottom: calc(33.3% - 0px);",
                  "   transform: scale(0.95);",
              }) +
              Rule(kFirst + " .slide__img:nth-child(n+1) ", {"   left: calc(16.66% + 0px);", "   top: 0px;"}) +
              Rule(kFirst + " .slide__img:nth-child(n+2) ", {"   left: calc(50% + 0px);", "   top: 0px;"}) +
              Rule(kFirst + " .slide__img:nth-child(n+3) ",
                   {"   left: 0px;", "   top: 0px;", "   transform: translateY(50%) scale(0.95);"}) +
              Rule(kFirst + " .slide__img:nth-child(n+4) ",
                   {"   left: calc(33.3% + 0px);", "   top: 0px;", "   transform: translateY(50%) scale(0.95);"}) +
              Rule(kFirst + " .slide__img:nth-child(n+5) ",
                   {"   left: calc(66.6% + 0px);", "   top: 0px;", "   transform: translateY(50%) scale(0.95);"}) +
              Rule(kFirst + " .slide__img:nth-child(n+6) ",
                   {"   left: calc(16.66% + 0px);", "   top: 0px;", "   transform: translateY(100%) scale(0.95);"}) +
              Rule(kFirst + " .slide__img:nth-child(n+7) ",
                   {"   left: calc(50% + 0px);", "   top: 0px;", "   transform: translateY(100%) scale(0.95);"}) +
              Rule(kFirst + " .slide__img-inner ", {"   clip-path: polygon(50% 0%, 100% 50%, 50% 100%, 0% 50%);"}));
}

TEST_F(StylesheetLayoutsTest, HexagonDiffersFromDiamondInShiftsAndShape)
{
    std::string hexagon = BlockOf(Slide(LayoutHexagon, 10));
    const std::string diamond = BlockOf(Slide(LayoutDiamond, 10));
    // Index 2 is the transform, which follows left and top in these rules.
    EXPECT_EQ(Declarations(Slide(LayoutHexagon, 10), " .slide__img:nth-child(n+5) ")[2],
              "   transform: translateY(75%) scale(0.95);");
    EXPECT_EQ(Declarations(Slide(LayoutHexagon, 10), " .slide__img:nth-child(n+7) ")[2],
              "   transform: translateY(150%) scale(0.95);");
    EXPECT_EQ(Declarations(Slide(LayoutHexagon, 10), " .slide__img-inner "),
              Lines{"   clip-path: polygon(50% 0, 100% 25%, 100% 75%, 50% 100%, 0 75%, 0 25%);"});

    // Turns the hexagon text into the diamond text by swapping both shifts and the outline. If the
    // results are equal, the blocks differ in nothing else.
    for (const auto& [from, to] : std::initializer_list<std::pair<std::string, std::string>>{
             {"translateY(75%)", "translateY(50%)"},
             {"translateY(150%)", "translateY(100%)"},
             {"polygon(50% 0, 100% 25%, 100% 75%, 50% 100%, 0 75%, 0 25%)", "polygon(50% 0%, 100% 50%, 50% 100%, 0% 50%)"},
         }) {
        // The search goes on from the replaced spot. No replacement contains the text searched
        // for, so each pass uses up one match and the loop ends.
        for (std::size_t at = hexagon.find(from); at != std::string::npos; at = hexagon.find(from, at))
            hexagon.replace(at, from.size(), to);
    }
    EXPECT_EQ(hexagon, diamond);
}

TEST_F(StylesheetLayoutsTest, ShapeScaleFollowsTheSpacing)
{
    // The scale is 1 - spacing / 200 with at most two decimals and no trailing zeros: 20 gives 0.9
    // and 200 gives 0. Values halfway between two results do not all go the same way: 15 gives
    // 0.925 and is written 0.93, but 99 gives 0.505 and is written 0.5. Changing the number type
    // or the rounding can therefore break single cases. Nothing is clamped, so 250 turns negative
    // and -100 enlarges to 1.5.
    const struct {
        int spacing;
        const char* scale;
    } cases[] = {
        {0, "1"}, {1, "1"}, {5, "0.98"}, {10, "0.95"}, {15, "0.93"}, {20, "0.9"}, {75, "0.63"},
        {98, "0.51"}, {99, "0.5"}, {100, "0.5"}, {200, "0"}, {250, "-0.25"}, {-100, "1.5"},
    };
    for (int layout : {LayoutDiamond, LayoutHexagon}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << layout << " spacing " << c.spacing);
            const CLayoutItem slide = Slide(layout, c.spacing);
            const std::string scale = std::string("scale(") + c.scale + ");";
            // Index 3 is the transform behind position, width and padding-bottom. The rule for n+4
            // belongs to the middle row, where the same scale follows the shift.
            EXPECT_EQ(Declarations(slide, " .slide__img ")[3], "   transform: " + scale);
            EXPECT_EQ(Declarations(slide, " .slide__img:nth-child(n+4) ")[2],
                      std::string("   transform: translateY(") + (layout == LayoutDiamond ? "50%" : "75%") + ") " +
                          scale);
        }
    }
}

TEST_F(StylesheetLayoutsTest, CirclesBlockAndStarsDifferOnlyInTheInnerShape)
{
    // The full text is spelled out once for the circles and serves as the reference for the stars
    // below. The images are centred by moving them back by half their own size; images 1 and 3
    // then replace that transform with their own shift and scale, while image 2 keeps it and is
    // raised by its z-index.
    const std::string circles = BlockOf(Slide(LayoutCircles));
    EXPECT_EQ(circles,
              Rule(kFirst + " .slide__img ", {
                  "   position: absolute;",
                  "   top: 50%;",
                  "   left: 50%;",
                  "   width: 45%;",
                  "   padding-bottom: 45%;",
                  "   -webkit-transform: translate3d(-50%,-50%,0);",
                  "   transform: translate3d(-50%,-50%,0);",
              }) +
              Rule(kFirst + " .slide__img-inner ", {"   border-radius: 50%;"}) +
              Rule(kFirst + " .slide__img:first-child", {
                  "   -webkit-transform: translate3d(0%,-40%,0) scale(0.6);",
                  "   transform: translate3d(0%,-40%,0) scale(0.6);",
              }) +
              Rule(kFirst + " .slide__img:nth-child(2) ", {"   z-index: 10;"}) +
              Rule(kFirst + " .slide__img:nth-child(3) ", {
                  "   -webkit-transform: translate3d(-100%,-60%,0) scale(0.75);",
                  "   transform: translate3d(-100%,-60%,0) scale(0.75);",
              }));

    std::string stars = BlockOf(Slide(LayoutStars));
    const std::string star = "   clip-path: polygon(50% 0%, 61% 28%, 89% 20%, 74% 46%, 100% 64%, 70% 69%, 72% 100%, "
                             "50% 79%, 28% 100%, 30% 69%, 0% 64%, 25% 46%, 10% 20%, 38% 28%);";
    const std::size_t at = stars.find(star);
    // Must stop the test here, because replacing at npos would throw.
    ASSERT_NE(at, std::string::npos);
    // With the star outline exchanged for the round border, any remaining difference between the
    // two blocks shows up in the comparison.
    stars.replace(at, star.size(), "   border-radius: 50%;");
    EXPECT_EQ(stars, circles);
}

TEST_F(StylesheetLayoutsTest, FixedBlocksIgnoreSpacingAndCounts)
{
    for (int layout : {LayoutPolaroidStack, LayoutCardStack, LayoutAsymmetrical, LayoutRhomboid, LayoutCircles,
                       LayoutStars}) {
        // The reference uses ordinary values. The two variants change spacing, columns and rows
        // together, up to 250 and down to 0, and must give the same text.
        const std::string reference = BlockOf(Slide(layout, 10, 3, 3));
        EXPECT_EQ(BlockOf(Slide(layout, 0, 1, 7)), reference) << layout;
        EXPECT_EQ(BlockOf(Slide(layout, 250, 0, 0)), reference) << layout;
    }
}

TEST_F(StylesheetLayoutsTest, RhomboidAndAsymmetricalBlocks)
{
    // The slanted sides fit into each other. Each image is 40% wide and the polygon cuts 30% of
    // that, 12% of the slide. At the top image 1 ends at 40% and image 2 starts at 30% + 12% =
    // 42%; at the bottom they meet at 28% and 30%. The gap is 2% on both levels, so left, width
    // and polygon can only be changed together.
    EXPECT_EQ(BlockOf(Slide(LayoutRhomboid)),
              Rule(kFirst + " .slide__img ",
                   {"   position: absolute;", "   top: 10%;", "   width: 40%;", "   height: 80%;"}) +
              Rule(kFirst + " .slide__img:nth-child(2) ", {"   left: 30%;"}) +
              Rule(kFirst + " .slide__img:nth-child(3) ", {"   left: 60%;"}) +
              Rule(kFirst + " .slide__img-inner ", {
                  "   -webkit-clip-path: polygon(0% 100%, 30% 0%, 100% 0%, 70% 100%);",
                  "   clip-path: polygon(0% 100%, 30% 0%, 100% 0%, 70% 100%);",
              }));
    // Image 4 ends at 75% + 22.5% = 97.5% across and 92.5% down, inside the slide.
    EXPECT_EQ(Declarations(Slide(LayoutAsymmetrical), " .slide__img:nth-child(4) "),
              (Lines{"   top: 50%;", "   left: 75%;", "   width: 22.5%;", "   height: 42.5%;"}));
    // Image 1 reaches from 5% to 85% across, so it overlaps image 4, which starts at 75%.
    EXPECT_EQ(Declarations(Slide(LayoutAsymmetrical), " .slide__img:first-child "),
              (Lines{"   top: 40%;", "   left: 5%;", "   width: 80%;", "   height: 60%;"}));
}
}
