// Where the design-time placeholder puts its logo and caption inside the
// rectangle the host gives Draw. Kept apart from the drawing so that the
// geometry can be checked on its own.
#pragma once

#include "platform/PlatformApi.h"

class CCorvaneExtension;

// The gap between the logo and the caption line, in pixels.
inline constexpr int kPlaceholderGap = 10;

struct PlaceholderLayout {
    int logoX = 0;
    int logoY = 0;
    int logoWidth = 0;   // the logo is stretched to this size; may be <= 0
    int logoHeight = 0;
    RECT caption;        // the caption's area; empty when bottom <= top
};

// Centres the block "logo, gap, one caption line" in rect. The logo never
// starts left of rect and is squeezed (without keeping its proportions)
// when rect is narrower or lower than it. Halvings round toward zero.
PlaceholderLayout ComputePlaceholderLayout(const RECT& rect, int logoWidth, int logoHeight, int captionHeight);

// Paints the placeholder of object into rect (Draw): background, the logo,
// the caption; leaves the painter's font, pen and background mode as they
// were. Does nothing without an active painter.
void DrawPlaceholder(HDC dc, const RECT& rect, const CCorvaneExtension& object);
