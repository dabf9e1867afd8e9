// Rule tables of the tiled layouts: collage and magazine 1 to 5. Their
// declarations use the spacing tokens {quarter}, {half} and {full}.
#pragma once

#include "generate/StylesheetWriter.h"

#include <cstdint>
#include <span>

// The table of a tiled layout kind; empty for every other kind.
std::span<const StyleRule> TileRules(std::int32_t layout);
