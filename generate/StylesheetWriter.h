// Per-slide stylesheet rules: lines end in CR LF, a rule is its selector
// line, "{", declaration lines and "}". Rule tables hold the fixed text; the
// values of one slide go into named {tokens} of their declarations.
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

// A per-slide rule table made ready for writing many times: the fixed text
// between the tokens is joined into long pieces once, so that a slide's
// block is a few appends.
class StyleTemplate {
public:
    explicit StyleTemplate(std::span<const StyleRule> rules);

    bool IsEmpty() const { return m_pieces.empty(); }

    // Every rule with `prefix` before its selector and the tokens replaced
    // by `values`.
    void Append(std::u16string& out, std::u16string_view prefix, const StyleValues& values) const;

    // The length written with a prefix of prefixLength, not counting the
    // token values.
    std::size_t FixedLength(std::size_t prefixLength) const;

private:
    static constexpr std::int32_t kLiteral = -1;
    static constexpr std::int32_t kPrefix = -2;

    struct Piece {
        std::int32_t kind;  // kLiteral, kPrefix or the index of a token
        std::uint32_t begin;
        std::uint32_t length;
    };

    void AddLiteral(std::u16string_view text);
    void AddPiece(std::int32_t kind);

    std::u16string m_text;
    std::vector<Piece> m_pieces;
    std::size_t m_prefixCount = 0;
};
