/*
 * Supplies the rule tables for slides whose images are cut or arranged as shapes, chosen by layout
 * kind. The selectors begin with a space, ready to follow the prefix that ties them to one slide.
 * Diamond and hexagon share a table with tokens, so for them the caller also needs SetShapePieces,
 * and a scale worked out from the spacing, before writing; the other tables here have no tokens.
 */
#include "generate/StylesheetShapes.h"

#include "core/LayoutKinds.h"

namespace {
// Three slanted bands side by side; image 1 stays at the left edge.
constexpr StyleRule kRhomboid[] = {
    {u" .slide__img ", {
        u"   position: absolute;",
        u"   top: 10%;",
        u"   width: 40%;",
        u"   height: 80%;",
    }},
    {u" .slide__img:nth-child(2) ", {
        u"   left: 30%;",
    }},
    {u" .slide__img:nth-child(3) ", {
        u"   left: 60%;",
    }},
    {u" .slide__img-inner ", {
        u"   -webkit-clip-path: polygon(0% 100%, 30% 0%, 100% 0%, 70% 100%);",
        u"   clip-path: polygon(0% 100%, 30% 0%, 100% 0%, 70% 100%);",
    }},
};

// Circles and stars: three overlapping shapes, the second in front. The two
// kinds differ only in the shape of the inner box.
constexpr StyleRule kOverlapBox{u" .slide__img ", {
    u"   position: absolute;",
    u"   top: 50%;",
    u"   left: 50%;",
    u"   width: 45%;",
    u"   padding-bottom: 45%;",
    u"   -webkit-transform: translate3d(-50%,-50%,0);",
    u"   transform: translate3d(-50%,-50%,0);",
}};
// Replaces the whole transform of kOverlapBox, centring included. Moving by 0% instead of -50%
// puts the shape half its width to the right: on a slide 1000px wide, its left edge goes from
// 275px to 500px before it shrinks about its centre.
constexpr StyleRule kOverlapFirst{u" .slide__img:first-child", {
    u"   -webkit-transform: translate3d(0%,-40%,0) scale(0.6);",
    u"   transform: translate3d(0%,-40%,0) scale(0.6);",
}};
// Keeps the centred place and full size; without the z-index the third image, later in the markup,
// would cover it.
constexpr StyleRule kOverlapSecond{u" .slide__img:nth-child(2) ", {
    u"   z-index: 10;",
}};
constexpr StyleRule kOverlapThird{u" .slide__img:nth-child(3) ", {
    u"   -webkit-transform: translate3d(-100%,-60%,0) scale(0.75);",
    u"   transform: translate3d(-100%,-60%,0) scale(0.75);",
}};

constexpr StyleRule kCircles[] = {
    kOverlapBox,
    {u" .slide__img-inner ", {
        u"   border-radius: 50%;",
    }},
    kOverlapFirst,
    kOverlapSecond,
    kOverlapThird,
};

// A seven-pointed star.
constexpr StyleRule kStars[] = {
    kOverlapBox,
    {u" .slide__img-inner ", {
        u"   clip-path: polygon(50% 0%, 61% 28%, 89% 20%, 74% 46%, 100% 64%, 70% 69%, 72% 100%, 50% 79%, 28% 100%, 30% 69%, 0% 64%, 25% 46%, 10% 20%, 38% 28%);",
    }},
    kOverlapFirst,
    kOverlapSecond,
    kOverlapThird,
};

// Diamond and hexagon: tiles a third of the slide wide in rows of two, three
// and two, the lower rows pushed down by a share of the tile height. The
// spacing shrinks every tile about its centre ({scale}); the offsets stay 0.
constexpr StyleRule kTiledShapes[] = {
    {u" .slide__img ", {
        u"   position: absolute;",
        u"   width: calc(33.3% - 0px);",
        u"   padding-bottom: calc(33.3% - 0px);",
        u"   transform: scale({scale});",
    }},
    {u" .slide__img:nth-child(n+1) ", {
        u"   left: calc(16.66% + 0px);",
        u"   top: 0px;",
    }},
    {u" .slide__img:nth-child(n+2) ", {
        u"   left: calc(50% + 0px);",
        u"   top: 0px;",
    }},
    {u" .slide__img:nth-child(n+3) ", {
        u"   left: 0px;",
        u"   top: 0px;",
        u"   transform: translateY({middle}) scale({scale});",
    }},
    {u" .slide__img:nth-child(n+4) ", {
        u"   left: calc(33.3% + 0px);",
        u"   top: 0px;",
        u"   transform: translateY({middle}) scale({scale});",
    }},
    {u" .slide__img:nth-child(n+5) ", {
        u"   left: calc(66.6% + 0px);",
        u"   top: 0px;",
        u"   transform: translateY({middle}) scale({scale});",
    }},
    {u" .slide__img:nth-child(n+6) ", {
        u"   left: calc(16.66% + 0px);",
        u"   top: 0px;",
        u"   transform: translateY({bottom}) scale({scale});",
    }},
    {u" .slide__img:nth-child(n+7) ", {
        u"   left: calc(50% + 0px);",
        u"   top: 0px;",
        u"   transform: translateY({bottom}) scale({scale});",
    }},
    {u" .slide__img-inner ", {
        u"   clip-path: polygon({shape});",
    }},
};
}

std::span<const StyleRule> ShapeRules(std::int32_t layout)
{
    switch (layout) {
    case LayoutRhomboid: return kRhomboid;
    case LayoutDiamond:
    // The table's selectors n+1 to n+7 match that image and those after it, so the order of the
    // rules decides. Image 5 matches five of them and takes its left edge, 66.6%, from the last;
    // an eighth would land on the seventh.
    case LayoutHexagon: return kTiledShapes;
    case LayoutCircles: return kCircles;
    case LayoutStars: return kStars;
    // An empty span means the kind has no table here.
    default: return {};
    }
}

// Leaves the values untouched for other kinds. The pieces are literals, so they need no buffer to
// keep them alive.
void SetShapePieces(std::int32_t layout, StyleValues& values)
{
    if (layout == LayoutDiamond) {
        // Percentages of the tile's own height: with tiles 300px high the rows start at 0, 150 and
        // 300px, each diamond reaching into the gap between two above.
        values.middle = u"50%";
        values.bottom = u"100%";
        values.shape = u"50% 0%, 100% 50%, 50% 100%, 0% 50%";
    } else if (layout == LayoutHexagon) {
        // A hexagon's upright sides end at 75% of its height, so the next row starts there: 0, 225
        // and 450px for tiles 300px high.
        values.middle = u"75%";
        values.bottom = u"150%";
        values.shape = u"50% 0, 100% 25%, 100% 75%, 50% 100%, 0 75%, 0 25%";
    }
}
