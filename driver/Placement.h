// An object's size and place on the page as the command line gives them:
// --size WxH and --at X,Y, checked against the plug-in's minimum size.
#pragma once

#include "platform/PlatformApi.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

struct Invocation;
class CCorvaneExtension;

// "WxH" or "X,Y" as two whole numbers from low to 16384; throws UsageError
// naming the option.
std::pair<int, int> ParseNumberPair(const std::string& text, const std::string& option, char separator, int low);

// rect with --size and --at applied when given: --size keeps the top left
// corner, --at keeps the size. A size below the object's minimum size is an
// error naming both.
RECT PlacedRect(const Invocation& invocation, const RECT& rect, CCorvaneExtension& object);

// "0,0 640x400", its size worked out in 64 bits (a damaged rectangle is
// shown as it is stored).
std::string RectText(const RECT& rect);

// Why a rectangle read from a project cannot be placed on a page: its width
// or height is negative, or does not fit in 32 bits. Empty when it can.
std::string RectProblem(const RECT& rect);

// Throws DriverError "where: place L,T WxH: problem" for such a rectangle.
void RequirePlaceableRect(const RECT& rect, const std::string& where);

// The rectangle of these edges; throws DriverError, beginning with what,
// when one of them lies outside 32 bits.
RECT NarrowedRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                  const std::string& what);
