/*
 * Checks the style sheet text that CCorvaneExtension::GetCSS produces, mostly by exact string
 * comparison, so spaces, line ends and the order of rules count. The expected text is built with
 * Rule() into constants for the base, button and navigation parts, which hold the output for the
 * values that SetDefaultStyle() assigns. The fixture applies those values before each test; a test
 * then changes some fields, calls Css() and compares either the whole text or the lines that
 * Declarations() cuts out of one rule. Those constants and SetDefaultStyle() depend on each other,
 * so a changed default needs a matching change in the expected text.
 */
#include "core/CorvaneExtension.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {
// A rule as the stylesheet writes it: selector, braces, CR LF after each line.
std::string Rule(const std::string& selector, std::initializer_list<const char*> declarations)
{
    // The selector is copied as given, so a trailing space stays in the expected text. An empty
    // declaration list still yields a complete rule with nothing between the braces.
    std::string text = selector + "\r\n{\r\n";
    for (const char* line : declarations)
        text += std::string(line) + "\r\n";
    return text + "}\r\n";
}

// The declarations of the first rule whose selector line is exactly
// `selector`; empty when there is none.
std::vector<std::string> Declarations(const std::string& css, const std::string& selector)
{
    // The added line break lets a rule at the very start of the text match the same pattern as
    // later ones, which follow the line end of the previous rule.
    const std::string text = "\r\n" + css;
    // Line breaks on both sides force a whole-line match: "#$ID$ .slide" does not find "#$ID$
    // .slide--current", and "#$ID$ .slide__title" is told apart from the selector that has a
    // trailing space. The base text has two "#$ID$ .slide" rules, and only the first, with the
    // padding, can be reached here.
    const std::string head = "\r\n" + selector + "\r\n{\r\n";
    std::size_t at = text.find(head);
    if (at == std::string::npos)
        return {};
    std::vector<std::string> lines;
    // Starts just behind the opening brace and moves one line per pass. The loop has no condition
    // of its own; it ends at the closing brace or when no further line end is found.
    for (at += head.size();;) {
        const std::size_t end = text.find("\r\n", at);
        // Without a further line end, the count becomes very large and substr stops at the end of
        // the text, so this is valid before the check below. That unfinished last line is not
        // returned.
        const std::string line = text.substr(at, end - at);
        // Only an unindented brace ends the rule. The indented "   }" inside a keyframes block is
        // kept as an ordinary line.
        if (line == "}" || end == std::string::npos)
            return lines;
        lines.push_back(line);
        // Skips both characters of the CR LF pair.
        at = end + 2;
    }
}

// Compares complete lines, including the three leading spaces and the semicolon. Tests use it when
// one line of a rule matters and its position does not.
bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    for (const std::string& item : lines)
        if (item == line)
            return true;
    return false;
}

// The style a new object has (set here so the test does not depend on the
// constructor), without slides.
void SetDefaultStyle(CCorvaneExtension& object)
{
    // With no slides, the output has no slide blocks, so it can be compared with the three
    // constants joined together.
    object.m_Slides.RemoveAll();
    object.m_Filter = 0;
    object.m_Padding = 25;
    object.m_ButtonText = u"Read More";
    object.m_TextSpacing = 4;
    // Colours hold red in the lowest byte, then green, then blue. The defaults are all black or
    // white, where a swapped byte order would not show; the tests that check colours therefore use
    // uneven values.
    object.m_BorderColor = 0xFFFFFF;
    object.m_BorderRadius = 0;
    object.m_BorderWidth = 0;
    object.m_TitleBackgroundColor = 0;
    // Alpha runs from 0 to 255 and is written as a fraction with two decimals: 128 / 255 = 0.502,
    // which gives the 0.50 in kDefaultBase.
    object.m_TitleBackgroundAlpha = 128;
    object.m_TextPadding = 10;
    object.m_TextColor = 0xFFFFFF;
    object.m_FontFamily = u"Arial";
    // Text sizes are scaled by 4/3 on output: 12 becomes 16px for the title, and 10 becomes 13.33,
    // expected as 13px for the description and the button.
    object.m_TitleSize = 12;
    object.m_DescriptionSize = 10;
    // Here 1 means centred text, while 1 in the next field places the caption at the bottom.
    // CaptionPlacementAndAlignment lists the other values.
    object.m_TextAlign = 1;
    object.m_VerticalAlign = 1;
    object.m_ButtonBorderRadius = 0;
    object.m_ButtonBorderWidth = 1;
    object.m_ButtonPaddingH = 16;
    object.m_ButtonPaddingV = 8;
    object.m_NavColor = 0;
    // 500 is a special value that is written as 50% and not as pixels; NavigationButtonRadius
    // covers its neighbours.
    object.m_NavBorderRadius = 500;
    object.m_NavBorderWidth = 2;
    object.m_NavSize = 32;
    object.m_NavIconSize = 20;
    // The horizontal values are 0 for left, 1 for centre and 2 for right, so by default the next
    // arrow sits at the right edge and the previous one at the left.
    object.m_NextAlignH = 2;
    object.m_PrevAlignH = 0;
    object.m_NextOffsetX = 4;
    object.m_PrevOffsetX = 4;
    object.m_NextOffsetY = 0;
    object.m_PrevOffsetY = 0;
    object.m_NextAlignV = 1;
    object.m_PrevAlignV = 1;
}

std::string Spin(const std::string& atRule)
{
    // The inner "to" block is passed as if its lines were declarations, because Rule() only joins
    // lines and does not interpret them.
    return Rule(atRule, {
        "   to {",
        "      -webkit-transform: rotate3d(0, 0, 1, 360deg);",
        "      transform: rotate3d(0, 0, 1, 360deg);",
        "   }",
    });
}

// Some selectors end in a space, and "#$ID$ .slide" occurs twice. Both are part of the compared
// text, so tidying or merging them here makes the full comparisons fail. The "$ID$" marker is also
// expected unchanged in the output.
const std::string kDefaultBase =
    Rule("#$ID$", {
        "   position: relative;",
        "   width: 100%;",
        "   height: 100%;",
        "   font-size: 12px;",
        "   overflow: hidden;",
        "   outline: none;",
    }) +
    Rule("#$ID$, #$ID$ *", {
        "   box-sizing: border-box;",
    }) +
    Rule("#$ID$::after ", {
        "   content: '';",
        "   position: absolute;",
        "   top: 50%;",
        "   left: 50%;",
        "   width: 70px;",
        "   height: 70px;",
        "   margin: -35px 0 0 -35px;",
        "   pointer-events: none;",
        "   border: 10px solid rgba(255, 255, 255, 0.1);",
        "   border-top-color: #FFFFFF;",
        "   border-radius: 50%;",
        "   -webkit-transition: opacity 0.3s;",
        "   transition: opacity 0.3s;",
        "   -webkit-animation: rotateLoader 0.8s linear infinite forwards;",
        "   animation: rotateLoader 0.8s linear infinite forwards;",
    }) +
    Spin("@-webkit-keyframes rotateLoader") +
    Spin("@keyframes rotateLoader") +
    Rule(".slideshow--loaded::after", {
        "   opacity: 0;",
    }) +
    Rule("#$ID$ .slide", {
        "   position: relative;",
        "   width: 100%;",
        "   padding: 25px;",
    }) +
    Rule("#$ID$ .slide", {
        "   position: absolute;",
        "   top: 0;",
        "   left: 0;",
        "   height: 100%;",
        "   margin: 0;",
        "   pointer-events: none;",
        "   opacity: 0;",
    }) +
    Rule("#$ID$ .slide--current", {
        "   pointer-events: auto;",
        "   opacity: 1;",
    }) +
    Rule("#$ID$ .slide-imgwrap", {
        "   position: relative;",
        "   width: 100%;",
        "   height: 100%;",
    }) +
    Rule("#$ID$ .slide__img-inner ", {
        "   position: absolute;",
        "   width: 100%;",
        "   height: 100%;",
        "   -webkit-transform: rotateZ(0deg);",
        "   transform: rotateZ(0deg);",
        "   -webkit-backface-visibility: hidden;",
        "   backface-visibility: hidden;",
        "   background-position: 50% 50%;",
        "   background-size: cover;",
        "   border: 0px solid #FFFFFF;",
        "   border-radius: 0px;",
    }) +
    Rule("#$ID$ .slide__title", {
        "   position: absolute;",
        "   bottom: 0;",
        "   left: 0;",
        "   width: 100% ;",
        "   padding: 10px;",
        "   background-color: rgba(0,0,0,0.50);",
        "   color: #FFFFFF;",
        "   text-align: center;",
        "   transition: all 300ms ease;",
    }) +
    Rule("#$ID$ .slide__title ", {
        "   font-family: \"Arial\";",
        "   pointer-events: none;",
        "   opacity: 0;",
    }) +
    Rule("#$ID$ .slide--current .slide__title ", {
        "   pointer-events: auto;",
        "   opacity: 1;",
    }) +
    Rule("#$ID$ .slide__title-main", {
        "   color: #FFFFFF;",
        "   font-size: 16px;",
        "   font-weight: bold;",
        "   display: inline-block;",
        "   margin: 0;",
    }) +
    Rule("#$ID$ .slide__title-sub", {
        "   font-size: 13px;",
        "   margin: 4px 0 0 0;",
    });

// Kept apart from the base because this rule disappears when the button text is empty. It has no
// size or colour fields of its own: colour, font size and top margin come from the text colour,
// description size and text spacing. The padding puts the vertical value first, hence 8px 16px.
const std::string kDefaultButton =
    Rule("#$ID$ .button", {
        "   color: rgba(255,255,255,1.00);",
        "   font-size: 13px;",
        "   border: 1px solid rgba(255,255,255,1.00);",
        "   background: transparent;",
        "   border-radius: 0px;",
        "   box-sizing: border-box;",
        "   display: inline-block;",
        "   margin: 4px 0 0 0;",
        "   padding: 8px 16px;",
        "   text-decoration: none;",
        "   transition: all 300ms ease;",
    });

// The SVG is embedded in a URL, so the "#" of the fill colour is written as "%23".
// NavigationColourSizesAndIconColour searches for exactly "%23000000" in this and the next
// constant, so the fill must stay in that form.
const std::string kPrevIcon =
    "   background-image: url(\"data:image/svg+xml;charset=utf8,%3Csvg xmlns='http://www.w3.org/2000/svg' "
    "fill='%23000000' viewBox='0 0 100 100'%3E%3Cpath d='M100 45 L100 53 C100 56, 99 58, 98 59 C96 61, 94 62, 92 62 L44 62 L64 80 C66 82, 67 84, 67 86 C67 88, 66 90, 64 92 L59 97 C57 98, 55 99, 53 99 C51 99, 48 98, 47 97 L2 55 C1 54, 0 52, 0 49 C0 47, 1 45, 2 44 L47 2 C48 1, 50 0, 53 0 C55 0, 57 1, 59 2 L64 7 C66 9, 67 11, 67 13 C67 15, 66 17, 64 19 L44 37 L92 37 C94 37, 96 38, 98 40 C99 41, 100 43, 100 45'/%3E%3C/svg%3E\");";
const std::string kNextIcon =
    "   background-image: url(\"data:image/svg+xml;charset=utf8,%3Csvg xmlns='http://www.w3.org/2000/svg' "
    "fill='%23000000' viewBox='0 0 100 100'%3E%3Cpath d='M99 50 C99 52, 98 54, 97 56 L53 98 C51 99, 49 100, 47 100 C44 100, 42 99, 40 98 L36 93 C34 91, 33 89, 33 87 C33 85, 34 83, 36 81 L55 62 L8 62 C6 62, 4 62, 2 60 C1 58, 0 56, 0 54 L0 46 C0 44, 1 42, 2 40 C4 38, 6 38, 8 38 L55 38 L36 19 C34 17, 33 15, 33 13 C33 11, 34 9, 36 7 L40 2 C42 1, 44 0, 47 0 C49 0, 51 1, 53 2 L97 44 C98 46, 99 48, 99 50'/%3E%3C/svg%3E\");";

// Must stay below the two icon constants: globals in one source file are initialised from top to
// bottom, and this one reads their characters through c_str().
const std::string kDefaultNavigation =
    Rule("#$ID$ .controls", {
        "   align-items: center;",
        "   color: #000000;",
        "   display: flex;",
        "   justify-content: center;",
        "   top: 0;",
        "   right: 0;",
        "   bottom: 0;",
        "   left: 0;",
        "   pointer-events: none;",
        "   position: absolute;",
        "   z-index: 10;",
    }) +
    Rule("#$ID$ .controls a ", {
        "   align-items: center;",
        "   border: 2px solid #000000;",
        "   border-radius: 50%;",
        "   color: inherit;",
        "   cursor: pointer;",
        "   display: flex;",
        "   height: 32px;",
        "   justify-content: center;",
        "   line-height: 0;",
        "   opacity: 0.5;",
        "   pointer-events: auto;",
        "   position: absolute;",
        "   transition: all 300ms ease-in-out;",
        "   width: 32px;",
    }) +
    Rule("#$ID$ .controls a:after", {
        "   position: absolute;",
        "   content: \"\";",
        "   background-position: 50% 50%;",
        "   background-repeat: no-repeat;",
        "   background-size: 20px;",
        "   width: 100%;",
        "   height: 100%;",
    }) +
    Rule("#$ID$ .controls .prev:after", {kPrevIcon.c_str()}) +
    Rule("#$ID$ .controls .next:after", {kNextIcon.c_str()}) +
    Rule("#$ID$ .controls a:hover", {
        "   opacity: 1;",
    }) +
    Rule("#$ID$ .controls .prev", {
        "   align-self: center;",
        "   margin-top: 0px;",
        "   left: 4px;",
    }) +
    Rule("#$ID$ .controls .next", {
        "   align-self: center;",
        "   margin-top: 0px;",
        "   right: 4px;",
    });

class StylesheetTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so changes do not carry over between
    // tests. Inside a test they do, which is why the table loops assign each field they vary on
    // every pass.
    void SetUp() override { SetDefaultStyle(object); }

    // Generates the text anew on each call, so a string fetched earlier does not follow later
    // field changes.
    std::string Css() { return object.GetCSS().ToUtf8(); }

    CCorvaneExtension object;
};

TEST_F(StylesheetTest, DefaultStyleWithoutSlidesIsBaseThenNavigation)
{
    // The default button text is not empty, so the button rule is expected between the base and
    // the navigation.
    EXPECT_EQ(Css(), kDefaultBase + kDefaultButton + kDefaultNavigation);
}

TEST_F(StylesheetTest, EmptyButtonTextLeavesOutOnlyTheButtonRule)
{
    object.m_ButtonText.Empty();
    EXPECT_EQ(Css(), kDefaultBase + kDefaultNavigation);
}

TEST_F(StylesheetTest, SameSettingsGiveTheSameText)
{
    // A slide is added so that its block is part of the comparison too. Both calls use the same
    // object, so a value that varies between calls, or state left behind by the first call, would
    // make the texts differ.
    CLayoutItem slide;
    slide.m_Layout = 7;
    object.m_Slides.Add(slide);
    EXPECT_EQ(Css(), Css());
}

TEST_F(StylesheetTest, FilterChoosesHoverRulesAndImageFilter)
{
    const std::string overlay = "#$ID$ .slide__img-inner:after";
    const std::string overlayHover = "#$ID$ .slide__img-inner:hover:after";
    const std::string filterHover = "#$ID$ .slide__img-inner:hover";
    // Filters 1 to 3 put an effect on the image and remove it on hover; 4 and 5 lay a colour over
    // the image and fade it out on hover. Only 0 leaves out the hover rule: 6 and -1 still get it,
    // though they set no image filter.
    const struct {
        int filter;
        // The loop only tests this for null. Which rules are expected is decided by the background
        // field below.
        const char* hoverRule;     // selector of the first rule after the image area
        const char* background;    // overlay colour line, or null
        const char* imageFilter;   // filter line of the image box, or null
    } cases[] = {
        {0, nullptr, nullptr, nullptr},
        {1, "#$ID$ .slide__img-inner:hover", nullptr, "   filter: saturate(40%) sepia(30%) hue-rotate(5deg);"},
        {2, "#$ID$ .slide__img-inner:hover", nullptr, "   filter: grayscale(1);"},
        {3, "#$ID$ .slide__img-inner:hover", nullptr, "   filter: blur(4px);"},
        {4, "#$ID$ .slide__img-inner:after", "   background-color: white;", nullptr},
        {5, "#$ID$ .slide__img-inner:after", "   background-color: black;", nullptr},
        {6, "#$ID$ .slide__img-inner:hover", nullptr, nullptr},
        {-1, "#$ID$ .slide__img-inner:hover", nullptr, nullptr},
    };
    // A radius other than the default shows that both the overlay and the image box take their
    // corners from this field.
    object.m_BorderRadius = 7;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        object.m_Filter = c.filter;
        const std::string css = Css();

        // Whatever comes between the image area and the image box.
        const std::string areaEnd = "   height: 100%;\r\n}\r\n";
        // The search for the end of the rule starts at the image area's selector, because earlier
        // rules may contain the same closing lines. Adding the length moves the position past the
        // brace and its line end.
        const std::size_t afterArea = css.find(areaEnd, css.find("#$ID$ .slide-imgwrap\r\n")) + areaEnd.size();
        // The space before the line end separates this selector from the ":hover" and ":after"
        // ones, which come earlier in the text.
        const std::size_t imageBox = css.find("#$ID$ .slide__img-inner \r\n");
        const std::string between = css.substr(afterArea, imageBox - afterArea);
        // Three outcomes: nothing at all, a single hover rule that resets the filter, or the
        // overlay followed by the rule that hides it on hover.
        if (!c.hoverRule) {
            EXPECT_EQ(between, "");
        } else if (!c.background) {
            EXPECT_EQ(between, Rule(filterHover, {"   filter: none;"}));
        } else {
            EXPECT_EQ(between, Rule(overlay, {
                c.background,
                "   border-radius: 7px;",
                "   content: \"\";",
                "   height: 100%;",
                "   left: 0;",
                "   opacity: 0.5;",
                "   position: absolute;",
                "   top: 0;",
                "   transition: all 0.2s ease;",
                "   width: 100%;",
            }) + Rule(overlayHover, {"   opacity: 0;"}));
        }

        // The order matters, since whole vectors are compared. The optional filter and its
        // transition belong between the background size and the border.
        std::vector<std::string> expected = {
            "   position: absolute;", "   width: 100%;", "   height: 100%;",
            "   -webkit-transform: rotateZ(0deg);", "   transform: rotateZ(0deg);",
            "   -webkit-backface-visibility: hidden;", "   backface-visibility: hidden;",
            "   background-position: 50% 50%;", "   background-size: cover;",
        };
        if (c.imageFilter) {
            expected.push_back(c.imageFilter);
            expected.push_back("   transition: all 0.2s ease;");
        }
        expected.push_back("   border: 0px solid #FFFFFF;");
        expected.push_back("   border-radius: 7px;");
        EXPECT_EQ(Declarations(css, "#$ID$ .slide__img-inner "), expected);
    }
}

TEST_F(StylesheetTest, CaptionPlacementAndAlignment)
{
    // Vertical 0 is top and 1 is bottom; other values leave the line out. Alignment 0 is left and
    // 2 is right, and the rest give centre. Value 3 also centres the caption and justifies only
    // the description, so it affects two rules.
    const struct {
        int vertical;
        int align;
        const char* place;        // top/bottom line, or null
        const char* textAlign;
        bool justifiedDescription;
    } cases[] = {
        {0, 0, "   top: 0;", "   text-align: left;", false},
        {1, 1, "   bottom: 0;", "   text-align: center;", false},
        {1, 2, "   bottom: 0;", "   text-align: right;", false},
        {1, 3, "   bottom: 0;", "   text-align: center;", true},
        {2, 4, nullptr, "   text-align: center;", false},
        {-1, -1, nullptr, "   text-align: center;", false},
    };
    for (const auto& c : cases) {
        // Joins both settings into one number for the failure message: vertical 1 with alignment 3
        // reads 13.
        SCOPED_TRACE(c.vertical * 10 + c.align);
        object.m_VerticalAlign = c.vertical;
        object.m_TextAlign = c.align;
        const std::string css = Css();

        std::vector<std::string> caption = {"   position: absolute;"};
        // The placement line comes directly after the position line and is skipped completely when
        // null, so no blank line is expected.
        if (c.place)
            caption.push_back(c.place);
        for (const char* line : {"   left: 0;", "   width: 100% ;", "   padding: 10px;",
                                 "   background-color: rgba(0,0,0,0.50);", "   color: #FFFFFF;"})
            caption.push_back(line);
        caption.push_back(c.textAlign);
        caption.push_back("   transition: all 300ms ease;");
        EXPECT_EQ(Declarations(css, "#$ID$ .slide__title"), caption);

        std::vector<std::string> description = {"   font-size: 13px;", "   margin: 4px 0 0 0;"};
        if (c.justifiedDescription)
            description.push_back("   text-align: justify;");
        EXPECT_EQ(Declarations(css, "#$ID$ .slide__title-sub"), description);
    }
}

TEST_F(StylesheetTest, ComposedBaseValuesFollowTheSettings)
{
    // The low three bytes 10 20 30 hold blue, green and red, so the text reads #302010. The same
    // field colours the loader's top border and the image border, and both are checked below.
    object.m_BorderColor = 0xFF102030;  // top byte ignored
    // A negative value is expected to pass through unchanged, as -3px, with no limit at zero.
    object.m_Padding = -3;
    object.m_BorderWidth = 2;
    object.m_TitleBackgroundColor = 0x0000FF;
    object.m_TitleBackgroundAlpha = 255;
    object.m_TextColor = 0x00FF00;
    // The Greek letters check the conversion to UTF-8. The expected narrow string below matches
    // only if the compiler also encodes it as UTF-8.
    object.m_FontFamily = u"Say \"Hi\" Ωμέγα";
    // 7 * 4 / 3 = 9.33, expected as 9.3px, so the title keeps one decimal where the default 12
    // gives a plain 16px.
    object.m_TitleSize = 7;
    // One field feeds two rules: the description and the button below are both expected to show
    // 12px for this value.
    object.m_DescriptionSize = 97;
    // Zero spacing still writes the margin with its unit, as 0px, in the description and in the
    // button.
    object.m_TextSpacing = 0;
    object.m_ButtonBorderWidth = 3;
    object.m_ButtonBorderRadius = 6;
    object.m_ButtonPaddingV = 1;
    object.m_ButtonPaddingH = 2;
    const std::string css = Css();

    EXPECT_TRUE(Contains(Declarations(css, "#$ID$::after "), "   border-top-color: #302010;"));
    EXPECT_TRUE(Contains(Declarations(css, "#$ID$ .slide"), "   padding: -3px;"));
    EXPECT_TRUE(Contains(Declarations(css, "#$ID$ .slide__img-inner "), "   border: 2px solid #302010;"));
    const std::vector<std::string> caption = Declarations(css, "#$ID$ .slide__title");
    EXPECT_TRUE(Contains(caption, "   background-color: rgba(255,0,0,1.00);"));
    EXPECT_TRUE(Contains(caption, "   color: #00FF00;"));
    EXPECT_TRUE(Contains(Declarations(css, "#$ID$ .slide__title "), "   font-family: \"Say \"Hi\" Ωμέγα\";"));
    EXPECT_TRUE(Contains(Declarations(css, "#$ID$ .slide__title-main"), "   font-size: 9.3px;"));
    EXPECT_EQ(Declarations(css, "#$ID$ .slide__title-sub"),
              (std::vector<std::string>{"   font-size: 12px;", "   margin: 0px 0 0 0;"}));
    // The whole rule is compared, to show that the text colour reaches both the button's text and
    // its border, and that vertical 1 and horizontal 2 come out as "1px 2px".
    EXPECT_EQ(Declarations(css, "#$ID$ .button"), (std::vector<std::string>{
        "   color: rgba(0,255,0,1.00);",
        "   font-size: 12px;",
        "   border: 3px solid rgba(0,255,0,1.00);",
        "   background: transparent;",
        "   border-radius: 6px;",
        "   box-sizing: border-box;",
        "   display: inline-block;",
        "   margin: 0px 0 0 0;",
        "   padding: 1px 2px;",
        "   text-decoration: none;",
        "   transition: all 300ms ease;",
    }));
}

TEST_F(StylesheetTest, SlideBlocksSitBetweenBaseAndNavigation)
{
    CLayoutItem slide;
    slide.m_Layout = 4;  // card stack: fixed text
    object.m_Slides.Add(slide);
    const std::string css = Css();
    // The button text is still the default, so the button rule belongs to the part before the
    // slide blocks.
    const std::string base = kDefaultBase + kDefaultButton;
    // Assertions that stop the test are used for both ends, because the middle part is cut out by
    // the lengths of these two texts and means nothing unless they match.
    ASSERT_EQ(css.substr(0, base.size()), base);
    ASSERT_EQ(css.substr(css.size() - kDefaultNavigation.size()), kDefaultNavigation);
    // The selectors carry 0 although the layout is 4: the number fits the slide's position in the
    // list and not its layout.
    EXPECT_EQ(css.substr(base.size(), css.size() - base.size() - kDefaultNavigation.size()),
              Rule("#$ID$ .slide--layout-0 .slide__img ", {
                  "   position: absolute;",
                  "   width: 40%;",
                  "   padding-bottom: 40%;",
                  "   top: 40%;",
                  "   left: 50%;",
                  "   -webkit-transform: translate3d(-50%,-50%,0) translate3d(-50%,0,0) rotate(-10deg);",
                  "   transform: translate3d(-50%,-50%,0) translate3d(-50%,0,0) rotate(-10deg);",
              }) +
              Rule("#$ID$ .slide--layout-0 .slide__img-inner ", {
                  "   -webkit-transform-origin: 50% 200%;",
                  "   transform-origin: 50% 200%;",
              }));
}

TEST_F(StylesheetTest, NavigationButtonRadius)
{
    // Only exactly 500 turns into a percentage. The values on either side, and -500, show that it
    // is neither a threshold nor a test of the absolute value.
    const struct {
        int radius;
        const char* line;
    } cases[] = {
        {500, "   border-radius: 50%;"},
        {499, "   border-radius: 499px;"},
        {501, "   border-radius: 501px;"},
        {0, "   border-radius: 0px;"},
        {-500, "   border-radius: -500px;"},
    };
    for (const auto& c : cases) {
        object.m_NavBorderRadius = c.radius;
        // Index 2 is the radius, after align-items and border. The lookup needs the trailing space
        // in the selector and a rule with at least three lines, since a missing rule gives an
        // empty vector.
        EXPECT_EQ(Declarations(Css(), "#$ID$ .controls a ")[2], c.line) << c.radius;
    }
}

TEST_F(StylesheetTest, NavigationColourSizesAndIconColour)
{
    // The low bytes 0A 0B 0C are blue, green and red, so #0C0B0A is expected in the text colour,
    // the button border and both icons.
    object.m_NavColor = 0xAB0A0B0C;  // top byte ignored
    object.m_NavBorderWidth = 0;
    object.m_NavSize = 48;
    object.m_NavIconSize = -1;
    const std::string css = Css();

    EXPECT_EQ(Declarations(css, "#$ID$ .controls")[1], "   color: #0C0B0A;");
    const std::vector<std::string> button = Declarations(css, "#$ID$ .controls a ");
    EXPECT_EQ(button[1], "   border: 0px solid #0C0B0A;");
    EXPECT_EQ(button[6], "   height: 48px;");
    EXPECT_EQ(button[13], "   width: 48px;");
    EXPECT_EQ(Declarations(css, "#$ID$ .controls a:after")[4], "   background-size: -1px;");

    std::string prev = kPrevIcon;
    std::string next = kNextIcon;
    // Nine is the length of "%23000000". Only the fill colour is exchanged, so the comparison also
    // confirms that the rest of the icon stays the same.
    prev.replace(prev.find("%23000000"), 9, "%230C0B0A");
    next.replace(next.find("%23000000"), 9, "%230C0B0A");
    EXPECT_EQ(Declarations(css, "#$ID$ .controls .prev:after"), std::vector<std::string>{prev});
    EXPECT_EQ(Declarations(css, "#$ID$ .controls .next:after"), std::vector<std::string>{next});
}

TEST_F(StylesheetTest, ArrowPlacementByAlignment)
{
    using Lines = std::vector<std::string>;
    // Vertical 0 and 1 write the offset as a top margin and 2 as a bottom margin; horizontal 0
    // uses left, 1 a relative position with a left margin, and 2 right. An unlisted value drops
    // its offset too: vertical 3 with offset 9 leaves only "left: 1px". The two directions work
    // independently.
    const struct {
        int alignV;
        int offsetY;
        int alignH;
        int offsetX;
        Lines prev;
    } cases[] = {
        {0, 5, 0, 6, {"   align-self: flex-start;", "   margin-top: 5px;", "   left: 6px;"}},
        {1, -8, 1, -2, {"   align-self: center;", "   margin-top: -8px;", "   position: relative;", "   margin-left: -2px;"}},
        {2, 9, 2, 0, {"   align-self: flex-end;", "   margin-bottom: 9px;", "   right: 0px;"}},
        {3, 9, 0, 1, {"   left: 1px;"}},
        {0, 1, -1, 1, {"   align-self: flex-start;", "   margin-top: 1px;"}},
        {-1, 1, 3, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alignV * 10 + c.alignH);
        // Both arrows follow the same rule from their own fields.
        object.m_PrevAlignV = c.alignV;
        // By default the arrows sit on opposite sides. Giving both the same values makes one
        // expected list valid for both rules.
        object.m_PrevOffsetY = c.offsetY;
        object.m_PrevAlignH = c.alignH;
        object.m_PrevOffsetX = c.offsetX;
        object.m_NextAlignV = c.alignV;
        object.m_NextOffsetY = c.offsetY;
        object.m_NextAlignH = c.alignH;
        object.m_NextOffsetX = c.offsetX;
        const std::string css = Css();
        EXPECT_EQ(Declarations(css, "#$ID$ .controls .prev"), c.prev);
        // The previous arrow's list is used on purpose, as the next arrow's fields now hold the
        // same values.
        EXPECT_EQ(Declarations(css, "#$ID$ .controls .next"), c.prev);
        if (c.prev.empty()) {
            // Declarations() returns an empty list both for an empty rule and for a missing one.
            // This search tells them apart: the rule must still be written, with nothing between
            // its braces.
            EXPECT_NE(css.find("#$ID$ .controls .next\r\n{\r\n}\r\n"), std::string::npos);
        }
    }
}
}
