#include "generate/StylesheetWriter.h"

#include <array>

namespace {
constexpr std::u16string_view kLineEnd = u"\r\n";

struct Token {
    std::u16string_view name;
    std::u16string_view StyleValues::*value;
};

constexpr std::array<Token, 10> kTokens = {{
    {u"quarter", &StyleValues::quarter},
    {u"half", &StyleValues::half},
    {u"full", &StyleValues::full},
    {u"columns", &StyleValues::columns},
    {u"rows", &StyleValues::rows},
    {u"border", &StyleValues::border},
    {u"scale", &StyleValues::scale},
    {u"middle", &StyleValues::middle},
    {u"bottom", &StyleValues::bottom},
    {u"shape", &StyleValues::shape},
}};

// Declarations never hold a brace of their own, so every "{...}" is a token.
// An unknown name is written as it stands, which makes a typo in a table
// visible in the output.
void AppendDeclaration(std::u16string& out, std::u16string_view line, const StyleValues& values)
{
    for (;;) {
        const std::size_t open = line.find(u'{');
        const std::size_t close = open == line.npos ? line.npos : line.find(u'}', open);
        if (close == line.npos)
            break;
        out.append(line.substr(0, open));
        const std::u16string_view name = line.substr(open + 1, close - open - 1);
        bool known = false;
        for (const Token& token : kTokens) {
            if (token.name == name) {
                out.append(values.*token.value);
                known = true;
                break;
            }
        }
        if (!known)
            out.append(line.substr(open, close - open + 1));
        line.remove_prefix(close + 1);
    }
    out.append(line);
    out.append(kLineEnd);
}
}

void AppendCssLine(std::u16string& out, std::u16string_view line)
{
    out.append(line);
    out.append(kLineEnd);
}

void AppendCssLine(std::u16string& out, std::initializer_list<std::u16string_view> pieces)
{
    for (std::u16string_view piece : pieces)
        out.append(piece);
    out.append(kLineEnd);
}

void OpenRule(std::u16string& out, std::u16string_view selector)
{
    AppendCssLine(out, selector);
    AppendCssLine(out, u"{");
}

void CloseRule(std::u16string& out)
{
    AppendCssLine(out, u"}");
}

void AppendRule(std::u16string& out, const StyleRule& rule)
{
    OpenRule(out, rule.selector);
    for (std::u16string_view line : rule.declarations)
        AppendCssLine(out, line);
    CloseRule(out);
}

void AppendRules(std::u16string& out, std::u16string_view prefix, std::span<const StyleRule> rules,
                 const StyleValues& values)
{
    for (const StyleRule& rule : rules) {
        AppendCssLine(out, {prefix, rule.selector});
        AppendCssLine(out, u"{");
        for (std::u16string_view line : rule.declarations)
            AppendDeclaration(out, line, values);
        CloseRule(out);
    }
}

std::size_t RulesLength(std::span<const StyleRule> rules, std::size_t prefixLength)
{
    // "{" and "}" lines, and CR LF after the selector.
    constexpr std::size_t kRuleFrame = 8;
    std::size_t length = 0;
    for (const StyleRule& rule : rules) {
        length += prefixLength + rule.selector.size() + kRuleFrame;
        for (std::u16string_view line : rule.declarations)
            length += line.size() + kLineEnd.size();
    }
    return length;
}
