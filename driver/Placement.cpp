/*
 * Turns the size and place options into checked rectangles and describes rectangles in words.
 * Numbers from the command line are bounded, edges are added and subtracted in 64 bits, and
 * NarrowedRect brings the results back to a 32-bit RECT. RectProblem judges rectangles that did
 * not come through that path; RequirePlaceableRect turns its answer into an error.
 */
#include "driver/Placement.h"

#include "core/CorvaneExtension.h"
#include "driver/CommandLine.h"
#include "driver/DriverError.h"

#include <limits>

namespace {
// Larger sizes and places are a typing mistake, not a page.
constexpr int kLargest = 16384;

constexpr std::int64_t kLowest32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kHighest32 = std::numeric_limits<std::int32_t>::max();

bool Fits32(std::int64_t value)
{
    return value >= kLowest32 && value <= kHighest32;
}

// Widened before subtracting, so edges at the two ends of the 32-bit range give 4294967295 instead
// of overflowing. Crossed edges give a negative width.
std::int64_t Width(const RECT& rect)
{
    return std::int64_t(rect.right) - rect.left;
}

std::int64_t Height(const RECT& rect)
{
    return std::int64_t(rect.bottom) - rect.top;
}
}

std::pair<int, int> ParseNumberPair(const std::string& text, const std::string& option, char separator, int low)
{
    const std::size_t cut = text.find(separator);
    if (cut == std::string::npos)
        throw UsageError(option + ": expected two numbers separated by \"" + std::string(1, separator) +
                         "\", got \"" + text + "\"");
    // "640x400" is cut at index 3 into "640" and "400"; both parts share the lower bound.
    return {int(ParseNumber(text.substr(0, cut), option, low, kLargest)),
            int(ParseNumber(text.substr(cut + 1), option, low, kLargest))};
}

// The size is applied first so that the move carries it along: 10,20 to 110,70 with --size 200x100
// becomes 10,20 to 210,120, and --at 0,5 then gives 0,5 to 200,105. With neither option rect comes
// back unchanged.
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
        placed = NarrowedRect(placed.left, placed.top, std::int64_t(placed.left) + width,
                              std::int64_t(placed.top) + height, "--size: " + *size);
    }
    if (const std::optional<std::string> at = invocation.Value("--at")) {
        const auto [x, y] = ParseNumberPair(*at, "--at", ',', 0);
        placed = NarrowedRect(x, y, x + Width(placed), y + Height(placed), "--at: " + *at);
    }
    return placed;
}

std::string RectText(const RECT& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " + std::to_string(Width(rect)) + "x" +
           std::to_string(Height(rect));
}

std::string RectProblem(const RECT& rect)
{
    // A width or height of zero is accepted.
    if (Width(rect) < 0 || Height(rect) < 0)
        return "its size is negative";
    if (!Fits32(Width(rect)) || !Fits32(Height(rect)))
        return "its size does not fit in 32 bits";
    return {};
}

void RequirePlaceableRect(const RECT& rect, const std::string& where)
{
    const std::string problem = RectProblem(rect);
    if (!problem.empty())
        throw DriverError(where + ": place " + RectText(rect) + ": " + problem);
}

RECT NarrowedRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                  const std::string& what)
{
    // Checked before the casts, which would wrap: a left edge of 2147483000 and a width of 1000
    // end at 2147484000, past 2147483647. The order of the edges is not checked.
    if (!Fits32(left) || !Fits32(top) || !Fits32(right) || !Fits32(bottom))
        throw DriverError(what + ": the object's edges would lie beyond 32 bits (" + std::to_string(left) + "," +
                          std::to_string(top) + " to " + std::to_string(right) + "," + std::to_string(bottom) + ")");
    return RECT{std::int32_t(left), std::int32_t(top), std::int32_t(right), std::int32_t(bottom)};
}
