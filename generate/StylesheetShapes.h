// Rule tables of the shaped layouts: rhomboid, diamond, hexagon, circles and
// stars. Diamond and hexagon share one table with the tokens {scale},
// {middle}, {bottom} and {shape}.
#pragma once

#include "generate/StylesheetWriter.h"

#include <cstdint>
#include <span>

// The table of a shaped layout kind; empty for every other kind.
std::span<const StyleRule> ShapeRules(std::int32_t layout);

// Sets the row shifts and the clip shape of diamond and hexagon; leaves
// values unchanged for other kinds.
void SetShapePieces(std::int32_t layout, StyleValues& values);
