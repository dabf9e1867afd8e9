// What the slide list tells about a slide besides its layout name: its
// first picture (for the thumbnail) and a tooltip.
#pragma once

#include "core/LayoutItem.h"

#include <QString>

// The first image entry's location (the text before any "|"); empty when
// the slide has none.
QString FirstPictureOf(const CLayoutItem& slide);
// Title, the description's first line and the picture count, one a line;
// the empty texts are left out.
QString SlideToolTip(const CLayoutItem& slide);
