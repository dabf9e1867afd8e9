// The manual page converter: each Markdown block as the man macros show it,
// and text that roff would otherwise take for requests or escapes.
#include "resources/man/MarkdownRoff.h"

#include <gtest/gtest.h>

namespace {
const ManPageHeader kHeader{"quiltane", 1, "quiltane 1.2.3", "User Commands"};

// The page without its .TH line.
std::string Body(const std::string& markdown)
{
    const std::string page = MarkdownToRoff(markdown, kHeader);
    return page.substr(page.find('\n') + 1);
}

TEST(MarkdownRoff, TitleLineNamesPageSectionAndSource)
{
    EXPECT_TRUE(MarkdownToRoff("", kHeader).starts_with(".TH QUILTANE 1 \"\" \"quiltane 1.2.3\" \"User Commands\"\n"));
}

TEST(MarkdownRoff, Blocks)
{
    struct Case {
        const char* markdown;
        const char* roff;
    };
    const Case cases[] = {
        {"# `quiltane`, the host\n\nIt runs.\n", ".SH NAME\nquiltane \\- the host\n.SH DESCRIPTION\nIt runs.\n"},
        {"## Results and errors\nText\n", ".SH \"RESULTS AND ERRORS\"\nText\n"},
        {"### Host context\n", ".SS \"Host context\"\n"},
        // Lines of one paragraph are one piece: a code span may break.
        {"one `a\nb` two\n\nthree\n", ".PP\none \\fBa b\\fR two\n.PP\nthree\n"},
        {"- first\n  goes on\n- second\n", ".IP \\(bu 2\nfirst goes on\n.IP \\(bu 2\nsecond\n"},
        {"1. one\n2. two\n", ".IP 1. 4\none\n.IP 2. 4\ntwo\n"},
        {"```sh\n.hidden \\n\n```\n", ".PP\n.RS 4\n.nf\n\\&.hidden \\en\n.fi\n.RE\n"},
        // The header row and the rule are left out; "\|" is a bar in a cell.
        {"| Option | Passed as |\n|---|---|\n| `--folder EXT\\|SUB` | the list |\n",
         ".TP\n\\fB\\-\\-folder EXT|SUB\\fR\nthe list\n"},
        {"| A | B | C |\n|---|---|---|\n| x | y | z |\n", ".TP\nx\ny \\(em z\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Body(c.markdown), c.roff) << c.markdown;
}

TEST(MarkdownRoff, InlineText)
{
    struct Case {
        const char* text;
        const char* roff;
    };
    const Case cases[] = {
        {"see [fields.md](fields.md#x) now", "see fields.md now"},
        {"`--object N` and **bold**", "\\fB\\-\\-object N\\fR and \\fBbold\\fR"},
        {"C:\\Pictures", "C:\\ePictures"},
        {"an unclosed `tick", "an unclosed `tick"},
        {"[not a link] here", "[not a link] here"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoffInline(c.text), c.roff) << c.text;
    // A line that starts with a dot is text, not a request; characters past
    // ASCII become roff's own escapes.
    EXPECT_EQ(Body("## X\n.qtn files, 640 \xC3\x97 400 \xE2\x80\xA6\n"),
              ".SH \"X\"\n\\&.qtn files, 640 \\[u00D7] 400 \\[u2026]\n");
}
}
