// Stylesheet rules from tables: lines end in CR LF, a rule is its selector
// line, "{", declaration lines and "}". Rule tables hold the fixed text; the
// values (of the settings, or of one slide) go into named {tokens} of their
// declarations. Every section of the stylesheet is written this way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// A rule table made ready for writing many times: the fixed text between
// the tokens is joined into long pieces once, so that a block is a few
// appends. A declaration that is a lone token after its indent (such as
// "   {filter}") is left out, line end and all, when the token's value is
// empty; a value may hold several declarations joined by CR LF and indent.
class StyleTemplate {
public:
    // The tokens of the per-slide tables, the members of StyleValues.
    explicit StyleTemplate(std::span<const StyleRule> rules);
    // Tokens named by tokenNames; Append takes their values in that order.
    StyleTemplate(std::span<const StyleRule> rules, std::span<const std::u16string_view> tokenNames);

    bool IsEmpty() const { return m_pieces.empty(); }

    // Every rule with `prefix` before its selector and the tokens replaced
    // by `values`.
    void Append(std::u16string& out, std::u16string_view prefix, const StyleValues& values) const;
    // values[i] is the text of tokenNames[i]; there must be one per name.
    void Append(std::u16string& out, std::u16string_view prefix,
                std::span<const std::u16string_view> values) const;

    // The length written with a prefix of prefixLength, not counting the
    // token values.
    std::size_t FixedLength(std::size_t prefixLength) const;

private:
    static constexpr std::int32_t kLiteral = -1;
    static constexpr std::int32_t kPrefix = -2;

    struct Piece {
        std::int32_t kind;  // kLiteral, kPrefix or the index of a token
        std::uint32_t begin;   // a literal's text, or a lone token's indent
        std::uint32_t length;
        bool line = false;  // a lone token: indent, value, line end, or nothing
    };

    void AddLiteral(std::u16string_view text);
    void AddPiece(std::int32_t kind);
    void AddLine(std::int32_t token, std::u16string_view indent);
    std::int32_t TokenIndex(std::u16string_view name) const;

    std::span<const std::u16string_view> m_tokenNames;
    std::u16string m_text;
    std::vector<Piece> m_pieces;
    std::size_t m_prefixCount = 0;
};
