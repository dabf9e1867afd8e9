#include "driver/PageFit.h"

#include <algorithm>

namespace {
std::string Px(std::int64_t value)
{
    return std::to_string(value) + "px";
}

std::string Shift(const PageArea& area)
{
    return "translate(" + Px(-area.left) + ", " + Px(-area.top) + ")";
}
}

PageArea AreaOf(const std::vector<RECT>& rects)
{
    PageArea area;
    if (rects.empty())
        return area;
    std::int64_t right = rects.front().right;
    std::int64_t bottom = rects.front().bottom;
    area.left = rects.front().left;
    area.top = rects.front().top;
    for (const RECT& rect : rects) {
        area.left = std::min<std::int64_t>(area.left, rect.left);
        area.top = std::min<std::int64_t>(area.top, rect.top);
        right = std::max<std::int64_t>(right, rect.right);
        bottom = std::max<std::int64_t>(bottom, rect.bottom);
    }
    area.width = std::max<std::int64_t>(0, right - area.left);
    area.height = std::max<std::int64_t>(0, bottom - area.top);
    return area;
}

std::string PageAreaStyle(PageFit fit, const PageArea& area)
{
    if (fit == PageFit::Fixed)
        return {};
    return "body\r\n{\r\n   margin: 0;\r\n}\r\n"
           "#quiltane-page\r\n{\r\n   position: relative;\r\n   margin: 0 auto;\r\n   max-width: 100%;\r\n"
           "   width: " + Px(area.width) + ";\r\n   height: " + Px(area.height) + ";\r\n}\r\n"
           "#quiltane-page-area\r\n{\r\n   position: absolute;\r\n   left: 0;\r\n   top: 0;\r\n"
           "   width: " + Px(area.left + area.width) + ";\r\n   height: " + Px(area.top + area.height) + ";\r\n"
           "   transform-origin: 0 0;\r\n   transform: " + Shift(area) + ";\r\n"
           // Shifted, the area's box reaches above and left of the page area
           // over whatever the page shows there: only the objects take clicks.
           "   pointer-events: none;\r\n}\r\n"
           "#quiltane-page-area > div\r\n{\r\n   pointer-events: auto;\r\n}\r\n";
}

std::string PageAreaStart(PageFit fit)
{
    if (fit == PageFit::Fixed)
        return {};
    return "<div id=\"quiltane-page\">\r\n<div id=\"quiltane-page-area\">\r\n";
}

std::string PageAreaEnd(PageFit fit, const PageArea& area)
{
    if (fit == PageFit::Fixed)
        return {};
    // The objects' boxes keep the host's places; the area is shifted so that
    // the objects' bounding box starts at its top left corner. Scaling by a
    // transform leaves every element's own size as it is, so the slideshows
    // measure themselves as at one to one; the outer box takes the scaled
    // size so the page flows and scrolls by it.
    return "</div>\r\n</div>\r\n<script type=\"text/javascript\">\r\n(function()\r\n{\r\n"
           "   var width = " + std::to_string(area.width) + ", height = " + std::to_string(area.height) + ";\r\n"
           "   var page = document.getElementById('quiltane-page');\r\n"
           "   var area = document.getElementById('quiltane-page-area');\r\n"
           "   function fit()\r\n   {\r\n"
           "      var scale = width > 0 ? Math.min(1, document.documentElement.clientWidth / width) : 1;\r\n"
           "      area.style.transform = 'scale(' + scale + ') " + Shift(area) + "';\r\n"
           "      page.style.width = (width * scale) + 'px';\r\n"
           "      page.style.height = (height * scale) + 'px';\r\n"
           "   }\r\n   fit();\r\n   window.addEventListener('resize', fit);\r\n})();\r\n</script>\r\n";
}
