#include "generate/StylesheetLayouts.h"

#include "core/CorvaneExtension.h"
#include "core/LayoutKinds.h"
#include "generate/StylesheetShapes.h"
#include "generate/StylesheetTiles.h"
#include "generate/StylesheetWriter.h"
#include "generate/ValueFormat.h"

#include <utility>

namespace {
constexpr std::u16string_view kSlideSelector = u"#$ID$ .slide--layout-";

// First rule of grid, columns and rows: the images flow in a centred,
// wrapping flexible box.
constexpr StyleRule kFlexWrapper{u" .slide-imgwrap ", {
    u"   display: -webkit-flex;",
    u"   display: flex;",
    u"   -webkit-flex-wrap: wrap;",
    u"   flex-wrap: wrap;",
    u"   -webkit-justify-content: center;",
    u"   justify-content: center;",
    u"   -webkit-align-content: center;",
    u"   align-content: center;",
    u"   width: 100%;",
}};

// Square cells, {columns} to a row; the row count only limits how many
// images the markup writes.
constexpr StyleRule kGrid[] = {
    kFlexWrapper,
    {u" .slide__img", {
        u"   position: relative;",
        u"   width: calc((100% / {columns}) - {half}px);",
        u"   padding-bottom: calc((100% / {columns}) - {half}px);",
        u"   margin: {quarter}px;",
    }},
};

constexpr StyleRule kColumns[] = {
    kFlexWrapper,
    {u" .slide__img", {
        u"   position: relative;",
        u"   width: calc((100% / {columns}) - {half}px);",
        u"   height: 100%;",
        u"   margin: {quarter}px;",
    }},
};

constexpr StyleRule kRows[] = {
    kFlexWrapper,
    {u" .slide__img", {
        u"   position: relative;",
        u"   width: 100%;",
        u"   height: calc((100% / {rows}) - {half}px);",
        u"   margin: {quarter}px;",
    }},
};

// Four small tilted photographs around a large one. The last image gets the
// large centred box whatever its position, because its rules come last.
constexpr StyleRule kPolaroidStack[] = {
    {u" .slide__img", {
        u"   position: absolute;",
        u"   top: 50%;",
        u"   left: 50%;",
    }},
    {u" .slide__img:not(:last-child) ", {
        u"   width: 30%;",
        u"   padding-bottom: 30%;",
    }},
    {u" .slide__img:not(:last-child) .slide__img-inner ", {
        u"   border: 5px solid {border};",
    }},
    {u" .slide__img:first-child ", {
        u"   -webkit-transform: translate3d(-50%,-50%,0) translate3d(-60%,-40%,0) rotate(-16deg);",
        u"   transform: translate3d(-50%,-50%,0) translate3d(-60%,-40%,0) rotate(-16deg);",
    }},
    {u" .slide__img:nth-child(2) ", {
        u"   -webkit-transform: translate3d(-50%,-50%,0) translate3d(60%,-40%,0) rotate(10deg);",
        u"   transform: translate3d(-50%,-50%,0) translate3d(60%,-40%,0) rotate(10deg);",
    }},
    {u" .slide__img:nth-child(3) ", {
        u"   -webkit-transform: translate3d(-50%,-50%,0) translate3d(60%,40%,0) rotate(-15deg);",
        u"   transform: translate3d(-50%,-50%,0) translate3d(60%,40%,0) rotate(-15deg);",
    }},
    {u" .slide__img:nth-child(4) ", {
        u"   -webkit-transform: translate3d(-50%,-50%,0) translate3d(-60%,40%,0) rotate(10deg);",
        u"   transform: translate3d(-50%,-50%,0) translate3d(-60%,40%,0) rotate(10deg);",
    }},
    {u" .slide__img:last-child ", {
        u"   -webkit-transform: translate3d(-50%,-50%,0);",
        u"   transform: translate3d(-50%,-50%,0);",
        u"   width: 50%;",
        u"   padding-bottom: 50%;",
    }},
    {u" .slide__img:last-child .slide__img-inner", {
        u"   border: 10px solid {border};",
        u"   border-bottom-width: 50px;",
    }},
};

// All cards on one spot; the inner boxes turn about a point one card height
// below the card, about which the runtime script fans them out.
constexpr StyleRule kCardStack[] = {
    {u" .slide__img ", {
        u"   position: absolute;",
        u"   width: 40%;",
        u"   padding-bottom: 40%;",
        u"   top: 40%;",
        u"   left: 50%;",
        u"   -webkit-transform: translate3d(-50%,-50%,0) translate3d(-50%,0,0) rotate(-10deg);",
        u"   transform: translate3d(-50%,-50%,0) translate3d(-50%,0,0) rotate(-10deg);",
    }},
    {u" .slide__img-inner ", {
        u"   -webkit-transform-origin: 50% 200%;",
        u"   transform-origin: 50% 200%;",
    }},
};

// Four boxes of different sizes; the second image's rule comes first.
constexpr StyleRule kAsymmetrical[] = {
    {u" .slide__img ", {
        u"   position: absolute;",
    }},
    {u" .slide__img:nth-child(2) ", {
        u"   top: 15%;",
        u"   left: 15%;",
        u"   width: 30%;",
        u"   height: 50%;",
    }},
    {u" .slide__img:first-child ", {
        u"   top: 40%;",
        u"   left: 5%;",
        u"   width: 80%;",
        u"   height: 60%;",
    }},
    {u" .slide__img:nth-child(3) ", {
        u"   top: 0;",
        u"   left: 40%;",
        u"   width: 40%;",
        u"   height: 60%;",
    }},
    {u" .slide__img:nth-child(4) ", {
        u"   top: 50%;",
        u"   left: 75%;",
        u"   width: 22.5%;",
        u"   height: 42.5%;",
    }},
};

std::span<const StyleRule> BlockRules(std::int32_t layout)
{
    switch (layout) {
    case LayoutGrid: return kGrid;
    case LayoutColumns: return kColumns;
    case LayoutRows: return kRows;
    case LayoutPolaroidStack: return kPolaroidStack;
    case LayoutCardStack: return kCardStack;
    case LayoutAsymmetrical: return kAsymmetrical;
    default: break;
    }
    const std::span<const StyleRule> tiles = TileRules(layout);
    return tiles.empty() ? ShapeRules(layout) : tiles;
}

// The value texts of one slide's block, written one after another into a
// single buffer (one allocation at most, instead of one string per text);
// only those its kind uses are made. Views into the buffer are taken once
// every text is written, as an append may move it.
class SlideTexts {
public:
    SlideTexts() { m_buffer.reserve(64); }

    // Appends a text with write and returns its place in the buffer.
    template <typename Write>
    std::pair<std::size_t, std::size_t> Add(Write write)
    {
        const std::size_t start = m_buffer.size();
        write(m_buffer);
        return {start, m_buffer.size() - start};
    }

    std::u16string_view View(std::pair<std::size_t, std::size_t> place) const
    {
        return std::u16string_view(m_buffer).substr(place.first, place.second);
    }

private:
    std::u16string m_buffer;
};

// The tile gap in single precision: the quarter first, then the half and the
// full spacing from it (equal to S * 0.5 and S exactly).
struct SpacingPlaces {
    std::pair<std::size_t, std::size_t> quarter, half, full;
};

SpacingPlaces AddSpacingTexts(SlideTexts& texts, std::int32_t spacing)
{
    const float quarter = float(spacing) * 0.25f;
    SpacingPlaces places;
    places.quarter = texts.Add([&](std::u16string& out) { AppendFloat(out, quarter, 2); });
    places.half = texts.Add([&](std::u16string& out) { AppendFloat(out, quarter + quarter, 2); });
    places.full = texts.Add([&](std::u16string& out) { AppendFloat(out, quarter * 4, 2); });
    return places;
}

void SetSpacingValues(const SlideTexts& texts, const SpacingPlaces& places, StyleValues& values)
{
    values.quarter = texts.View(places.quarter);
    values.half = texts.View(places.half);
    values.full = texts.View(places.full);
}

// The shrink factor of diamond and hexagon tiles: 1 - S * 0.005f, the
// product and difference exact, rounded once to single precision.
float ShapeScale(std::int32_t spacing)
{
    return float(1.0 - double(spacing) * double(0.005f));
}

// The tables made ready for writing, one per known kind, built on first use.
const StyleTemplate* BlockTemplate(std::int32_t layout)
{
    static const std::vector<StyleTemplate> templates = [] {
        std::vector<StyleTemplate> all;
        for (std::int32_t kind = 0; kind < kLayoutKindCount; ++kind)
            all.emplace_back(BlockRules(kind));
        return all;
    }();
    return IsKnownLayout(layout) ? &templates[std::size_t(layout)] : nullptr;
}

void AppendSlideBlock(std::u16string& out, const CLayoutItem& slide, std::u16string_view prefix,
                      std::u16string_view border)
{
    const StyleTemplate* block = BlockTemplate(slide.m_Layout);
    if (!block || block->IsEmpty())
        return;

    SlideTexts texts;
    StyleValues values;
    values.border = border;
    switch (slide.m_Layout) {
    case LayoutGrid:
    case LayoutColumns:
    case LayoutRows: {
        const SpacingPlaces spacing = AddSpacingTexts(texts, slide.m_Spacing);
        const auto columns = texts.Add([&](std::u16string& out) { AppendInt(out, slide.m_Columns); });
        const auto rows = texts.Add([&](std::u16string& out) { AppendInt(out, slide.m_Rows); });
        SetSpacingValues(texts, spacing, values);
        values.columns = texts.View(columns);
        values.rows = texts.View(rows);
        break;
    }
    case LayoutCollage:
    case LayoutMagazine1:
    case LayoutMagazine2:
    case LayoutMagazine3:
    case LayoutMagazine4:
    case LayoutMagazine5:
        SetSpacingValues(texts, AddSpacingTexts(texts, slide.m_Spacing), values);
        break;
    case LayoutDiamond:
    case LayoutHexagon:
        values.scale = texts.View(
            texts.Add([&](std::u16string& out) { AppendFloat(out, ShapeScale(slide.m_Spacing), 2); }));
        SetShapePieces(slide.m_Layout, values);
        break;
    default:
        break;
    }

    block->Append(out, prefix, values);
}
}

void AppendSlideRules(std::u16string& out, const CCorvaneExtension& object)
{
    const CString border = ColorToHex(object.m_BorderColor);
    std::u16string prefix(kSlideSelector);
    int index = 0;
    for (const CLayoutItem& slide : object.m_Slides) {
        // The position in the list, not the layout kind: the markup gives
        // the i-th slide the class slide--layout-i.
        prefix.resize(kSlideSelector.size());
        AppendInt(prefix, index++);
        AppendSlideBlock(out, slide, prefix, border.Str());
    }
}

std::size_t EstimatedSlideRulesLength(const CCorvaneExtension& object)
{
    // Room for the index digits and for the values in place of the tokens.
    constexpr std::size_t kPrefixLength = kSlideSelector.size() + 6;
    constexpr std::size_t kValueRoom = 160;
    std::size_t length = 0;
    for (const CLayoutItem& slide : object.m_Slides) {
        if (const StyleTemplate* block = BlockTemplate(slide.m_Layout))
            length += block->FixedLength(kPrefixLength) + kValueRoom;
    }
    return length;
}
