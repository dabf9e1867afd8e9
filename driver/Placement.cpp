#include "driver/Placement.h"

#include "core/CorvaneExtension.h"
#include "driver/CommandLine.h"
#include "driver/DriverError.h"

namespace {
// Larger sizes and places are a typing mistake, not a page.
constexpr int kLargest = 16384;
}

std::pair<int, int> ParseNumberPair(const std::string& text, const std::string& option, char separator, int low)
{
    const std::size_t cut = text.find(separator);
    if (cut == std::string::npos)
        throw UsageError(option + ": expected two numbers separated by \"" + std::string(1, separator) +
                         "\", got \"" + text + "\"");
    return {int(ParseNumber(text.substr(0, cut), option, low, kLargest)),
            int(ParseNumber(text.substr(cut + 1), option, low, kLargest))};
}

RECT PlacedRect(const Invocation& invocation, const RECT& rect, CCorvaneExtension& object)
{
    RECT placed = rect;
    if (const std::optional<std::string> size = invocation.Value("--size")) {
        const auto [width, height] = ParseNumberPair(*size, "--size", 'x', 1);
        int minWidth = 0;
        int minHeight = 0;
        object.GetMinimumSize(minWidth, minHeight);
        if (width < minWidth || height < minHeight)
            throw UsageError("--size: " + *size + " is smaller than the object's minimum size " +
                             std::to_string(minWidth) + "x" + std::to_string(minHeight));
        placed.right = placed.left + width;
        placed.bottom = placed.top + height;
    }
    if (const std::optional<std::string> at = invocation.Value("--at")) {
        const auto [x, y] = ParseNumberPair(*at, "--at", ',', 0);
        placed.right += x - placed.left;
        placed.bottom += y - placed.top;
        placed.left = x;
        placed.top = y;
    }
    return placed;
}

std::string RectText(const RECT& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " + std::to_string(rect.right - rect.left) +
           "x" + std::to_string(rect.bottom - rect.top);
}
