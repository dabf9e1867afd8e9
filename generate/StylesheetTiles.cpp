#include "generate/StylesheetTiles.h"

#include "core/LayoutKinds.h"

namespace {
// Each nth-child(n+k) rule applies to image k and every image after it, so a
// later rule overrides an earlier one for what it repeats. A tile that starts
// at a share p of the slide sits a quarter spacing after p and is half a
// spacing shorter than its share: neighbours lie half a spacing apart, and
// every tile keeps a quarter spacing from the slide's edges.

// Three columns, four rows: image 1 top left, 2 below it, 3 in the middle
// column over two rows, 4 in the right column over three rows, 5 across the
// two left columns at the bottom, 6 bottom right. Rows keep half the spacing
// from the top and bottom edges.
constexpr StyleRule kCollage[] = {
    {u" .slide__img ", {
        u"   position: absolute;",
        u"   width: calc(33.3% - {half}px);",
    }},
    {u" .slide__img:nth-child(n+1) ", {
        u"   left: {quarter}px;",
        u"   top: {half}px;",
        u"   width: calc(33.3% - {half}px);",
        u"   height: calc(25% - {half}px);",
    }},
    {u" .slide__img:nth-child(n+2) ", {
        u"   left: {quarter}px;",
        u"   top: calc(25% + {half}px);",
        u"   height: calc(25% - {half}px);",
    }},
    {u" .slide__img:nth-child(n+3) ", {
        u"   left: calc(33.3% + {quarter}px);",
        u"   top: {half}px;",
        u"   width: calc(33.3% - {half}px);",
        u"   height: calc(50% - {half}px);",
    }},
    {u" .slide__img:nth-child(n+4) ", {
        u"   left: calc(66.6% + {quarter}px);",
        u"   top: {half}px;",
        u"   height: calc(75% - {half}px);",
    }},
    {u" .slide__img:nth-child(n+5) ", {
        u"   left: {quarter}px;",
        u"   top: calc(50% + {half}px);",
        u"   height: calc(50% - {full}px);",
        u"   width: calc(66.6% - {half}px);",
    }},
    {u" .slide__img:nth-child(n+6) ", {
        u"   left: calc(66.6% + {quarter}px);",
        u"   top: calc(75% + {half}px);",
        u"   height: calc(25% - {full}px);",
        u"   width: calc(33.3% - {half}px);",
    }},
};

// One image over the full height of the left half, two stacked in the right
// half. The double blanks inside some values are part of the page text.
constexpr StyleRule kMagazine1[] = {
    {u" .slide__img ", {
        u"   position: absolute;",
        u"   width: calc(50% - {half}px);",
    }},
    {u" .slide__img:first-child ", {
        u"   left:  {quarter}px;",
        u"   height: 100%;",
    }},
    {u" .slide__img:nth-child(n+2) ", {
        u"   left: calc(50% +  {quarter}px);",
        u"   height: calc(50% -  {quarter}px);",
    }},
    {u" .slide__img:nth-child(3)", {
        u"   top: calc(50% +  {quarter}px);",
    }},
};

// Full-height image on the left, a wide one top right, two quarter-width
// ones bottom right.
constexpr StyleRule kMagazine2[] = {
    {u" .slide__img ", {
        u"   position: absolute;",
        u"   width: calc(50% - {half}px);",
    }},
    {u" .slide__img:nth-child(n+1) ", {
        u"   left: {quarter}px;",
        u"   top: {quarter}px;",
        u"   width: calc(50% - {half}px);",
        u"   height: calc(100% - {half}px);",
    }},
    {u" .slide__img:nth-child(n+2) ", {
        u"   left: calc(50% + {quarter}px);",
        u"   top: {quarter}px;",
        u"   height: calc(50% - {half}px);",
    }},
    {u" .slide__img:nth-child(n+3) ", {
        u"   left: calc(50% + {quarter}px);",
        u"   top: calc(50% + {quarter}px);",
        u"   width: calc(25% - {half}px);",
        u"   height: calc(50% - {half}px);",
    }},
    {u" .slide__img:nth-child(n+4) ", {
        u"   left: calc(75% + {quarter}px);",
        u"   top: calc(50% + {quarter}px);",
        u"   width: calc(25% - {half}px);",
        u"   height: calc(50% - {half}px);",
    }},
};

// Two half-width images on top, three third-width ones below.
constexpr StyleRule kMagazine3[] = {
    {u" .slide__img ", {
        u"   position: absolute;",
        u"   width: calc(50% - {half}px);",
    }},
    {u" .slide__img:nth-child(n+1) ", {
        u"   left: {quarter}px;",
        u"   top: {quarter}px;",
        u"   width: calc(50% - {half}px);",
        u"   height: calc(50% - {half}px);",
    }},
    {u" .slide__img:nth-child(n+2) ", {
        u"   left: calc(50% + {quarter}px);",
        u"   top: {quarter}px;",
        u"   height: calc(50% - {half}px);",
    }},
    {u" .slide__img:nth-child(n+3) ", {
        u"   left: {quarter}px;",
        u"   top: calc(50% + {quarter}px);",
        u"   width: calc(33.3% - {half}px);",
        u"   height: calc(50% - {half}px);",
    }},
    {u" .slide__img:nth-child(n+4) ", {
        u"   left: calc(33.3% + {quarter}px);",
        u"   top: calc(50% + {quarter}px);",
        u"   width: calc(33.3% - {half}px);",
        u"   height: calc(50% - {half}px);",
    }},
    {u" .slide__img:nth-child(n+5) ", {
        u"   left: calc(66.6% + {quarter}px);",
        u"   top: calc(50% + {quarter}px);",
        u"   width: calc(33.3% - {half}px);",
        u"   height: calc(50% - {half}px);",
    }},
};

// A tall half-width image in the middle, two quarter-size ones on each side.
constexpr StyleRule kMagazine4[] = {
    {u" .slide__img ", {
        u"   position: absolute;",
        u"   width: calc(25% - {half}px);",
    }},
    {u" .slide__img:nth-child(n+1) ", {
        u"   left: {quarter}px;",
        u"   top: {quarter}px;",
        u"   width: calc(25% - {half}px);",
        u"   height: calc(50% - {half}px);",
    }},
    {u" .slide__img:nth-child(n+2) ", {
        u"   left: calc(25% + {quarter}px);",
        u"   top: {quarter}px;",
        u"   width: calc(50% - {half}px);",
        u"   height: calc(100% - {half}px);",
    }},
    {u" .slide__img:nth-child(n+3) ", {
        u"   left: calc(75% + {quarter}px);",
        u"   top: {quarter}px;",
        u"   width: calc(25% - {half}px);",
        u"   height: calc(50% - {half}px);",
    }},
    {u" .slide__img:nth-child(n+4) ", {
        u"   left: {quarter}px;",
        u"   top: calc(50% + {quarter}px);",
        u"   width: calc(25% - {half}px);",
        u"   height: calc(50% - {half}px);",
    }},
    {u" .slide__img:nth-child(n+5) ", {
        u"   left: calc(75% + {quarter}px);",
        u"   top: calc(50% + {quarter}px);",
        u"   width: calc(25% - {half}px);",
        u"   height: calc(50% - {half}px);",
    }},
};

// Full-height image on the left, four quarter-size ones in the right half.
constexpr StyleRule kMagazine5[] = {
    {u" .slide__img ", {
        u"   position: absolute;",
        u"   width: calc(25% - {half}px);",
    }},
    {u" .slide__img:nth-child(n+1) ", {
        u"   left: {quarter}px;",
        u"   top: {quarter}px;",
        u"   width: calc(50% - {half}px);",
        u"   height: calc(100% - {half}px);",
    }},
    {u" .slide__img:nth-child(n+2) ", {
        u"   left: calc(50% + {quarter}px);",
        u"   top: {quarter}px;",
        u"   width: calc(25% - {half}px);",
        u"   height: calc(50% - {half}px);",
    }},
    {u" .slide__img:nth-child(n+3) ", {
        u"   left: calc(75% + {quarter}px);",
        u"   top: {quarter}px;",
        u"   width: calc(25% - {half}px);",
        u"   height: calc(50% - {half}px);",
    }},
    {u" .slide__img:nth-child(n+4) ", {
        u"   left: calc(50% + {quarter}px);",
        u"   top: calc(50% + {quarter}px);",
        u"   width: calc(25% - {half}px);",
        u"   height: calc(50% - {half}px);",
    }},
    {u" .slide__img:nth-child(n+5) ", {
        u"   left: calc(75% + {quarter}px);",
        u"   top: calc(50% + {quarter}px);",
        u"   width: calc(25% - {half}px);",
        u"   height: calc(50% - {half}px);",
    }},
};

}

std::span<const StyleRule> TileRules(std::int32_t layout)
{
    switch (layout) {
    case LayoutCollage: return kCollage;
    case LayoutMagazine1: return kMagazine1;
    case LayoutMagazine2: return kMagazine2;
    case LayoutMagazine3: return kMagazine3;
    case LayoutMagazine4: return kMagazine4;
    case LayoutMagazine5: return kMagazine5;
    default: return {};
    }
}
