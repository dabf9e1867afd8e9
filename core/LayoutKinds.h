// The seventeen layout kinds and the two numbers each kind carries, declared
// once for the markup, the stylesheet dispatch, the slide editor and tests.
#pragma once

#include "core/TranslatableText.h"

#include <array>
#include <cstdint>
#include <string_view>

enum LayoutKind : std::int32_t {
    LayoutGrid = 0,
    LayoutColumns,
    LayoutRows,
    LayoutPolaroidStack,
    LayoutCardStack,
    LayoutAsymmetrical,
    LayoutRhomboid,
    LayoutCollage,
    LayoutMagazine1,
    LayoutMagazine2,
    LayoutMagazine3,
    LayoutMagazine4,
    LayoutMagazine5,
    LayoutDiamond,
    LayoutHexagon,
    LayoutCircles,
    LayoutStars,
};

inline constexpr int kLayoutKindCount = 17;

// How many images a slide of a kind shows.
enum class CapacityRule { Fixed, ColumnsTimesRows, Columns, Rows };

// The context of the layout names in the editor's translations.
inline constexpr char kLayoutNameContext[] = "LayoutKinds";

struct LayoutKindInfo {
    // English, as the page code, the records and the command line use it;
    // the editor shows it translated in kLayoutNameContext.
    std::u16string_view displayName;
    CapacityRule capacityRule;
    std::int32_t fixedCapacity;   // for CapacityRule::Fixed
    std::int32_t animationStyle;  // entry layout1..layout7 of the runtime script
};

inline constexpr std::array<LayoutKindInfo, kLayoutKindCount> kLayoutKinds = {{
    {QUILTANE_TRANSLATE_NOOP16("LayoutKinds", "grid"), CapacityRule::ColumnsTimesRows, 0, 5},
    {QUILTANE_TRANSLATE_NOOP16("LayoutKinds", "columns"), CapacityRule::Columns, 0, 7},
    {QUILTANE_TRANSLATE_NOOP16("LayoutKinds", "rows"), CapacityRule::Rows, 0, 7},
    {QUILTANE_TRANSLATE_NOOP16("LayoutKinds", "polaroid stack"), CapacityRule::Fixed, 5, 2},
    {QUILTANE_TRANSLATE_NOOP16("LayoutKinds", "card stack"), CapacityRule::Fixed, 7, 3},
    {QUILTANE_TRANSLATE_NOOP16("LayoutKinds", "asymmetrical"), CapacityRule::Fixed, 4, 4},
    {QUILTANE_TRANSLATE_NOOP16("LayoutKinds", "rhomboid"), CapacityRule::Fixed, 3, 7},
    {QUILTANE_TRANSLATE_NOOP16("LayoutKinds", "collage"), CapacityRule::Fixed, 6, 1},
    {QUILTANE_TRANSLATE_NOOP16("LayoutKinds", "magazine 1"), CapacityRule::Fixed, 3, 1},
    {QUILTANE_TRANSLATE_NOOP16("LayoutKinds", "magazine 2"), CapacityRule::Fixed, 4, 1},
    {QUILTANE_TRANSLATE_NOOP16("LayoutKinds", "magazine 3"), CapacityRule::Fixed, 5, 1},
    {QUILTANE_TRANSLATE_NOOP16("LayoutKinds", "magazine 4"), CapacityRule::Fixed, 5, 1},
    {QUILTANE_TRANSLATE_NOOP16("LayoutKinds", "magazine 5"), CapacityRule::Fixed, 5, 1},
    {QUILTANE_TRANSLATE_NOOP16("LayoutKinds", "diamond"), CapacityRule::Fixed, 7, 5},
    {QUILTANE_TRANSLATE_NOOP16("LayoutKinds", "hexagon"), CapacityRule::Fixed, 7, 5},
    {QUILTANE_TRANSLATE_NOOP16("LayoutKinds", "circles"), CapacityRule::Fixed, 3, 6},
    {QUILTANE_TRANSLATE_NOOP16("LayoutKinds", "stars"), CapacityRule::Fixed, 3, 6},
}};

inline constexpr bool IsKnownLayout(std::int32_t layout)
{
    return layout >= 0 && layout < kLayoutKindCount;
}

// Display name, or empty for a value outside the table.
inline constexpr std::u16string_view LayoutDisplayName(std::int32_t layout)
{
    return IsKnownLayout(layout) ? kLayoutKinds[std::size_t(layout)].displayName : std::u16string_view{};
}

// Image capacity of a kind for a slide's column and row counts; 0 for an
// unknown kind. The product is taken in 64 bits so that no count overflows.
inline constexpr std::int64_t LayoutImageCapacity(std::int32_t layout, std::int32_t columns, std::int32_t rows)
{
    if (!IsKnownLayout(layout))
        return 0;
    const LayoutKindInfo& info = kLayoutKinds[std::size_t(layout)];
    switch (info.capacityRule) {
    case CapacityRule::Fixed: return info.fixedCapacity;
    case CapacityRule::ColumnsTimesRows: return std::int64_t(columns) * rows;
    case CapacityRule::Columns: return columns;
    case CapacityRule::Rows: return rows;
    }
    return 0;
}

// Animation style 1..7, or 0 for an unknown kind.
inline constexpr std::int32_t LayoutAnimationStyle(std::int32_t layout)
{
    return IsKnownLayout(layout) ? kLayoutKinds[std::size_t(layout)].animationStyle : 0;
}
