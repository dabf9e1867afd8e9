// Writing stylesheet text: lines end in CR LF, a rule is its selector line,
// "{", declaration lines and "}". Rule tables hold the fixed text; the
// values of one slide go into named {tokens} of their declarations.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// One rule: a selector (or, in a per-slide table, the suffix after the
// slide's selector prefix) and its declaration lines, indent included.
struct StyleRule {
    std::u16string_view selector;
    std::initializer_list<std::u16string_view> declarations;
};

// Texts for the tokens of per-slide tables: "{quarter}" in a declaration is
// replaced by `quarter`, and so on.
struct StyleValues {
    std::u16string_view quarter;
    std::u16string_view half;
    std::u16string_view full;
    std::u16string_view columns;
    std::u16string_view rows;
    std::u16string_view border;
    std::u16string_view scale;
    std::u16string_view middle;
    std::u16string_view bottom;
    std::u16string_view shape;
};

// A line of the given pieces, then CR LF.
void AppendCssLine(std::u16string& out, std::u16string_view line);
void AppendCssLine(std::u16string& out, std::initializer_list<std::u16string_view> pieces);

// The selector line and "{" of a rule written piece by piece; CloseRule ends it.
void OpenRule(std::u16string& out, std::u16string_view selector);
void CloseRule(std::u16string& out);

// A rule of fixed text.
void AppendRule(std::u16string& out, const StyleRule& rule);

// Every rule of a table with `prefix` before each selector and the tokens
// replaced by `values`.
void AppendRules(std::u16string& out, std::u16string_view prefix, std::span<const StyleRule> rules,
                 const StyleValues& values);

// Length of a table's text with a prefix of prefixLength, counting each token
// as a short value: a guess for reserving, not an exact figure.
std::size_t RulesLength(std::span<const StyleRule> rules, std::size_t prefixLength);
