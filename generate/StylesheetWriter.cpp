/*
 * Turns a rule table once into one text buffer and a list of pieces, which can then be written out
 * many times. Construction walks the table and cuts each declaration at its tokens: literal pieces
 * are ranges of the shared buffer, the others stand for the selector prefix or for a token by its
 * index. Append replays the pieces in order, copying fixed text and looking up values by index, so
 * values must come in the order of the names given at construction.
 */
#include "generate/StylesheetWriter.h"

#include <array>

namespace {
constexpr std::u16string_view kLineEnd = u"\r\n";

// The per-slide tokens: names, and the members of StyleValues in the same order.
constexpr std::array<std::u16string_view, 10> kSlideTokenNames = {
    u"quarter", u"half", u"full", u"columns", u"rows", u"border", u"scale", u"middle", u"bottom", u"shape",
};
constexpr std::array<std::u16string_view StyleValues::*, 10> kSlideTokenValues = {
    &StyleValues::quarter, &StyleValues::half,  &StyleValues::full,   &StyleValues::columns, &StyleValues::rows,
    &StyleValues::border,  &StyleValues::scale, &StyleValues::middle, &StyleValues::bottom,  &StyleValues::shape,
};
}

StyleTemplate::StyleTemplate(std::span<const StyleRule> rules) : StyleTemplate(rules, kSlideTokenNames) {}

// Declarations never hold a brace of their own, so every "{name}" is a
// token. An unknown name stays in the text as it stands, which makes a typo
// in a table visible in the output.
StyleTemplate::StyleTemplate(std::span<const StyleRule> rules, std::span<const std::u16string_view> tokenNames)
    : m_tokenNames(tokenNames)
{
    for (const StyleRule& rule : rules) {
        AddPiece(kPrefix);
        ++m_prefixCount;
        AddLiteral(rule.selector);
        AddLiteral(u"\r\n{\r\n");
        for (std::u16string_view line : rule.declarations) {
            const std::size_t indent = line.find_first_not_of(u' ');
            // A line that is a single token after its indent becomes one line piece: "   {border}"
            // has indent 3 and length 11, so the name is the 6 characters from position 4. An
            // unknown name falls through to the loop below and is kept as text.
            if (indent != line.npos && line[indent] == u'{' && line.back() == u'}' &&
                line.find(u'{', indent + 1) == line.npos) {
                const std::int32_t token = TokenIndex(line.substr(indent + 1, line.size() - indent - 2));
                if (token >= 0) {
                    AddLine(token, line.substr(0, indent));
                    continue;
                }
            }
            // Cuts the line from left to right: "   top: {half}px;" gives the literal "   top: ",
            // token 1 and the literal "px;", which then merges with the line end and the fixed
            // text after it.
            for (;;) {
                const std::size_t open = line.find(u'{');
                const std::size_t close = open == line.npos ? line.npos : line.find(u'}', open);
                if (close == line.npos)
                    break;
                const std::int32_t token = TokenIndex(line.substr(open + 1, close - open - 1));
                if (token < 0) {
                    AddLiteral(line.substr(0, close + 1));
                } else {
                    AddLiteral(line.substr(0, open));
                    AddPiece(token);
                }
                line.remove_prefix(close + 1);
            }
            AddLiteral(line);
            AddLiteral(kLineEnd);
        }
        AddLiteral(u"}\r\n");
    }
}

std::int32_t StyleTemplate::TokenIndex(std::u16string_view name) const
{
    for (std::size_t i = 0; i < m_tokenNames.size(); ++i)
        if (m_tokenNames[i] == name)
            return std::int32_t(i);
    return -1;
}

void StyleTemplate::AddLiteral(std::u16string_view text)
{
    if (text.empty())
        return;
    // A literal that is the last piece ends where m_text ends, so it can grow in place; after a
    // prefix or token piece a new one has to start.
    if (m_pieces.empty() || m_pieces.back().kind != kLiteral)
        m_pieces.push_back({kLiteral, std::uint32_t(m_text.size()), 0});
    m_text.append(text);
    m_pieces.back().length += std::uint32_t(text.size());
}

void StyleTemplate::AddPiece(std::int32_t kind)
{
    m_pieces.push_back({kind, 0, 0});
}

void StyleTemplate::AddLine(std::int32_t token, std::u16string_view indent)
{
    m_pieces.push_back({token, std::uint32_t(m_text.size()), std::uint32_t(indent.size()), true});
    m_text.append(indent);
}

void StyleTemplate::Append(std::u16string& out, std::u16string_view prefix, const StyleValues& values) const
{
    std::array<std::u16string_view, kSlideTokenValues.size()> texts;
    // Puts the members in the order of kSlideTokenNames, so this overload fits only templates
    // built with the one-argument constructor.
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = values.*kSlideTokenValues[i];
    Append(out, prefix, texts);
}

void StyleTemplate::Append(std::u16string& out, std::u16string_view prefix,
                           std::span<const std::u16string_view> values) const
{
    for (const Piece& piece : m_pieces) {
        switch (piece.kind) {
        case kLiteral: out.append(m_text.data() + piece.begin, piece.length); break;
        case kPrefix: out.append(prefix); break;
        default: {
            const std::u16string_view value = values[std::size_t(piece.kind)];
            if (!piece.line) {
                out.append(value);
            } else if (!value.empty()) {
                out.append(m_text.data() + piece.begin, piece.length);
                out.append(value);
                out.append(kLineEnd);
            }
            break;
        }
        }
    }
}

std::size_t StyleTemplate::FixedLength(std::size_t prefixLength) const
{
    // Prefixes are not part of m_text; each rule writes one, so 3 rules with a prefix of 10 units
    // add 30.
    return m_text.size() + m_prefixCount * prefixLength;
}
