/*
 * Turns the navigation settings into the style rules for the two arrows and the box that holds
 * them. Every value text is appended to one buffer and its start and length noted; only afterwards
 * are views cut from it and handed, in the order of the tokens, to a template that puts them in
 * place of the names in braces. The token enum, the name list and the arrays of places and values
 * share that order, so they have to change together. The buffer must stay alive until the rules
 * are appended.
 */
#include "generate/StylesheetNavigation.h"

#include "core/CorvaneExtension.h"
#include "generate/StylesheetWriter.h"
#include "generate/ValueFormat.h"

#include <array>
#include <iterator>
#include <span>

namespace {
constexpr std::int32_t kFullCircleRadius = 500;  // the style page's "fully round"

// The settings' texts in the navigation rules, by token.
enum Token : std::size_t {
    NavColour,
    NavBorderWidth,
    NavRadius,
    NavSize,
    IconSize,
    // Never written as a text of its own: its value is cut from the NavColour text.
    IconColour,
    PrevVertical,
    PrevHorizontal,
    NextVertical,
    NextHorizontal,
    // Stays last: counting from 0, it equals the number of tokens and sizes the arrays indexed by
    // them.
    TokenCount
};

constexpr std::u16string_view kTokenNames[] = {
    u"navColour", u"navBorderWidth", u"navRadius",    u"navSize",      u"iconSize",
    u"iconColour", u"prevVertical",  u"prevHorizontal", u"nextVertical", u"nextHorizontal",
};
// Catches a missing or surplus name, but not two swapped ones, which would send values into the
// wrong declarations.
static_assert(std::size(kTokenNames) == TokenCount, "one name per token, in the order of Token");

// The controls box, its two arrows and their icons: one filled path each in
// a 100 by 100 view box, written percent-encoded into a data URL, with the
// colour after the encoded "#". Each arrow is placed by its own alignment.
constexpr StyleRule kNavigation[] = {
    {u"#$ID$ .controls", {
        u"   align-items: center;",
        u"   color: {navColour};",
        u"   display: flex;",
        u"   justify-content: center;",
        u"   top: 0;",
        u"   right: 0;",
        u"   bottom: 0;",
        u"   left: 0;",
        u"   pointer-events: none;",
        u"   position: absolute;",
        u"   z-index: 10;",
    }},
    {u"#$ID$ .controls a ", {
        u"   align-items: center;",
        u"   border: {navBorderWidth}px solid {navColour};",
        u"   border-radius: {navRadius};",
        u"   color: inherit;",
        u"   cursor: pointer;",
        u"   display: flex;",
        u"   height: {navSize}px;",
        u"   justify-content: center;",
        u"   line-height: 0;",
        u"   opacity: 0.5;",
        u"   pointer-events: auto;",
        u"   position: absolute;",
        u"   transition: all 300ms ease-in-out;",
        u"   width: {navSize}px;",
    }},
    {u"#$ID$ .controls a:after", {
        u"   position: absolute;",
        u"   content: \"\";",
        u"   background-position: 50% 50%;",
        u"   background-repeat: no-repeat;",
        u"   background-size: {iconSize}px;",
        u"   width: 100%;",
        u"   height: 100%;",
    }},
    {u"#$ID$ .controls .prev:after", {
        u"   background-image: url(\"data:image/svg+xml;charset=utf8,%3Csvg xmlns='http://www.w3.org/2000/svg' fill='%23{iconColour}"
        u"' viewBox='0 0 100 100'%3E%3Cpath d='M100 45 L100 53 C100 56, 99 58, 98 59 C96 61, 94 62, 92 62 L44 62 L64 80 C66 82, 67 84, 67 86 C67 88, 66 90, 64 92 L59 97 C57 98, 55 99, 53 99 C51 99, 48 98, 47 97 L2 55 C1 54, 0 52, 0 49 C0 47, 1 45, 2 44 L47 2 C48 1, 50 0, 53 0 C55 0, 57 1, 59 2 L64 7 C66 9, 67 11, 67 13 C67 15, 66 17, 64 19 L44 37 L92 37 C94 37, 96 38, 98 40 C99 41, 100 43, 100 45'/%3E%3C/svg%3E\");",
    }},
    {u"#$ID$ .controls .next:after", {
        u"   background-image: url(\"data:image/svg+xml;charset=utf8,%3Csvg xmlns='http://www.w3.org/2000/svg' fill='%23{iconColour}"
        u"' viewBox='0 0 100 100'%3E%3Cpath d='M99 50 C99 52, 98 54, 97 56 L53 98 C51 99, 49 100, 47 100 C44 100, 42 99, 40 98 L36 93 C34 91, 33 89, 33 87 C33 85, 34 83, 36 81 L55 62 L8 62 C6 62, 4 62, 2 60 C1 58, 0 56, 0 54 L0 46 C0 44, 1 42, 2 40 C4 38, 6 38, 8 38 L55 38 L36 19 C34 17, 33 15, 33 13 C33 11, 34 9, 36 7 L40 2 C42 1, 44 0, 47 0 C49 0, 51 1, 53 2 L97 44 C98 46, 99 48, 99 50'/%3E%3C/svg%3E\");",
    }},
    {u"#$ID$ .controls a:hover", {
        u"   opacity: 1;",
    }},
    // A centred arrow leaves absolute positioning and is centred by the
    // flexible controls box.
    {u"#$ID$ .controls .prev", {
        u"   {prevVertical}",
        u"   {prevHorizontal}",
    }},
    {u"#$ID$ .controls .next", {
        u"   {nextVertical}",
        u"   {nextHorizontal}",
    }},
};

const StyleTemplate& NavigationTemplate()
{
    // Built at the first call and reused by later ones; the tables hold nothing that depends on
    // the object, whose settings come in as values at each append.
    static const StyleTemplate navigation(kNavigation, kTokenNames);
    return navigation;
}

// The placement declarations after their indent, or none for an alignment
// outside the table.
void AppendVertical(std::u16string& out, std::int32_t align, std::int32_t offset)
{
    // Alignment 0 with offset 20 gives "align-self: flex-start;" and, on a new line, "margin-top:
    // 20px;". The table indents only the first declaration, so the second brings its own line
    // break and spaces.
    switch (align) {
    case 0: out += u"align-self: flex-start;\r\n   margin-top: "; break;
    case 1: out += u"align-self: center;\r\n   margin-top: "; break;
    case 2: out += u"align-self: flex-end;\r\n   margin-bottom: "; break;
    // Returns before the offset is written; otherwise a bare "20px;" would end up in the rule.
    default: return;
    }
    AppendInt(out, offset);
    out += u"px;";
}

void AppendHorizontal(std::u16string& out, std::int32_t align, std::int32_t offset)
{
    switch (align) {
    case 0: out += u"left: "; break;
    // Overrides the "position: absolute" of the general arrow rule, because a selector with two
    // classes outranks one with a class and an element. The offset then works as a left margin.
    case 1: out += u"position: relative;\r\n   margin-left: "; break;
    case 2: out += u"right: "; break;
    default: return;
    }
    AppendInt(out, offset);
    out += u"px;";
}
}

void AppendNavigationRules(std::u16string& out, const CCorvaneExtension& object)
{
    // The composed values go into one buffer, viewed once all are in.
    std::u16string buffer;
    buffer.reserve(200);
    // Zeroed because IconColour gets no text: its place stays {0, 0}, which yields a valid empty
    // view until the real one replaces it.
    std::array<std::pair<std::size_t, std::size_t>, TokenCount> places{};
    // Notes offsets, not pointers, so a growing buffer does no harm. A seven-character colour
    // written first gets {0, 7}, a one-digit width after it {7, 1}; a writer that appends nothing
    // gets length 0.
    const auto add = [&](Token token, auto write) {
        const std::size_t start = buffer.size();
        write(buffer);
        places[token] = {start, buffer.size() - start};
    };
    // Must yield at least one character, since the icon colour is taken with substr(1), which
    // throws on an empty view.
    add(NavColour, [&](std::u16string& t) { AppendColorHex(t, object.m_NavColor); });
    add(NavBorderWidth, [&](std::u16string& t) { AppendInt(t, object.m_NavBorderWidth); });
    // The unit belongs to the value here, unlike the sizes, whose "px" stands in the table: 500
    // gives "50%", 499 gives "499px".
    add(NavRadius, [&](std::u16string& t) {
        if (object.m_NavBorderRadius == kFullCircleRadius) {
            t += u"50%";
        } else {
            AppendInt(t, object.m_NavBorderRadius);
            t += u"px";
        }
    });
    add(NavSize, [&](std::u16string& t) { AppendInt(t, object.m_NavSize); });
    add(IconSize, [&](std::u16string& t) { AppendInt(t, object.m_NavIconSize); });
    add(PrevVertical, [&](std::u16string& t) { AppendVertical(t, object.m_PrevAlignV, object.m_PrevOffsetY); });
    add(PrevHorizontal, [&](std::u16string& t) { AppendHorizontal(t, object.m_PrevAlignH, object.m_PrevOffsetX); });
    add(NextVertical, [&](std::u16string& t) { AppendVertical(t, object.m_NextAlignV, object.m_NextOffsetY); });
    add(NextHorizontal, [&](std::u16string& t) { AppendHorizontal(t, object.m_NextAlignH, object.m_NextOffsetX); });

    std::array<std::u16string_view, TokenCount> values;
    for (std::size_t i = 0; i < TokenCount; ++i)
        values[i] = std::u16string_view(buffer).substr(places[i].first, places[i].second);
    // The icon colour is the hex text without its "#".
    values[IconColour] = values[NavColour].substr(1);
    // The prefix is empty because the selectors in this table are already complete.
    NavigationTemplate().Append(out, {}, values);
}
