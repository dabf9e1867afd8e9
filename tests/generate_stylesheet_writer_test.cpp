#include "generate/StylesheetWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {
constexpr std::u16string_view kNames[] = {u"width", u"extra"};

constexpr StyleRule kRules[] = {
    {u" .box", {
        u"   width: {width}px;",
        u"   {extra}",
        u"   {unknown}",
        u"   margin: 0;",
    }},
};

std::u16string Written(std::u16string_view prefix, std::u16string_view width, std::u16string_view extra)
{
    static const StyleTemplate rules(kRules, kNames);
    const std::array<std::u16string_view, 2> values = {width, extra};
    std::u16string out = u"before\r\n";
    rules.Append(out, prefix, values);
    return out;
}
}

// A lone token after its indent is a whole declaration that may be missing;
// a token inside a line is replaced in place; an unknown name stays as it
// stands, so that a typo in a table shows in the output.
TEST(StylesheetWriterTest, TokensAndLoneDeclarations)
{
    const struct {
        std::u16string_view prefix, width, extra;
        std::u16string_view expected;
    } cases[] = {
        {u"#a", u"5", u"",
         u"before\r\n#a .box\r\n{\r\n   width: 5px;\r\n   {unknown}\r\n   margin: 0;\r\n}\r\n"},
        {u"", u"-12", u"top: 0;",
         u"before\r\n .box\r\n{\r\n   width: -12px;\r\n   top: 0;\r\n   {unknown}\r\n   margin: 0;\r\n}\r\n"},
        {u"#b", u"", u"a: 1;\r\n   b: 2;",
         u"before\r\n#b .box\r\n{\r\n   width: px;\r\n   a: 1;\r\n   b: 2;\r\n   {unknown}\r\n   margin: 0;\r\n}\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.width.begin(), c.width.end()));
        EXPECT_EQ(Written(c.prefix, c.width, c.extra), c.expected);
    }
}
