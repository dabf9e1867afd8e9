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

// Index of a token name, or -1.
std::int32_t TokenIndex(std::u16string_view name)
{
    for (std::size_t i = 0; i < kTokens.size(); ++i)
        if (kTokens[i].name == name)
            return std::int32_t(i);
    return -1;
}
}

// Declarations never hold a brace of their own, so every "{name}" is a
// token. An unknown name stays in the text as it stands, which makes a typo
// in a table visible in the output.
StyleTemplate::StyleTemplate(std::span<const StyleRule> rules)
{
    for (const StyleRule& rule : rules) {
        AddPiece(kPrefix);
        ++m_prefixCount;
        AddLiteral(rule.selector);
        AddLiteral(u"\r\n{\r\n");
        for (std::u16string_view line : rule.declarations) {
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

void StyleTemplate::AddLiteral(std::u16string_view text)
{
    if (text.empty())
        return;
    if (m_pieces.empty() || m_pieces.back().kind != kLiteral)
        m_pieces.push_back({kLiteral, std::uint32_t(m_text.size()), 0});
    m_text.append(text);
    m_pieces.back().length += std::uint32_t(text.size());
}

void StyleTemplate::AddPiece(std::int32_t kind)
{
    m_pieces.push_back({kind, 0, 0});
}

void StyleTemplate::Append(std::u16string& out, std::u16string_view prefix, const StyleValues& values) const
{
    for (const Piece& piece : m_pieces) {
        switch (piece.kind) {
        case kLiteral: out.append(m_text.data() + piece.begin, piece.length); break;
        case kPrefix: out.append(prefix); break;
        default: out.append(values.*kTokens[std::size_t(piece.kind)].value); break;
        }
    }
}

std::size_t StyleTemplate::FixedLength(std::size_t prefixLength) const
{
    return m_text.size() + m_prefixCount * prefixLength;
}
