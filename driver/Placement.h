// An object's size and place on the page as the command line gives them:
// --size WxH and --at X,Y, checked against the plug-in's minimum size.
#pragma once

#include "platform/PlatformApi.h"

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

// "0,0 640x400"
std::string RectText(const RECT& rect);
