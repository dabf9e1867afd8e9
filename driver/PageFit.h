// How the published page holds its objects: by default the page area (the
// smallest rectangle holding every object) is centred in the window and
// scaled down as a whole to the window's width on a narrow screen, so every
// object keeps its proportions and nothing scrolls sideways; fixed keeps the
// host's placement at one to one.
#pragma once

#include "platform/PlatformApi.h"

#include <cstdint>
#include <string>
#include <vector>

enum class PageFit { Window, Fixed };

inline constexpr char kViewportMeta[] = "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n";

// In 64 bits: the objects may lie further apart than 32 bits can say.
struct PageArea {
    std::int64_t left = 0;  // of the objects' rectangles, on the host's page
    std::int64_t top = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

PageArea AreaOf(const std::vector<RECT>& rects);

// Style rules for the page's head, empty when fixed.
std::string PageAreaStyle(PageFit fit, const PageArea& area);

// What goes before and after the objects' boxes in the body.
std::string PageAreaStart(PageFit fit);
std::string PageAreaEnd(PageFit fit, const PageArea& area);
