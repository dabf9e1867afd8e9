// Where a dialog reopens: the size and position it had when it last closed,
// kept in the host's profile as the text "x,y,width,height" (the client
// area in screen coordinates) and brought within one screen.
#pragma once

#include "platform/CString.h"

#include <QRect>
#include <QSize>

#include <optional>
#include <string>
#include <vector>

struct CPlacementReading {
    std::optional<QRect> m_Rect;  // none when the text is refused
    int m_ErrorOffset = -1;       // where the text was refused, in characters
    std::string m_Error;          // why
};

// Reads "x,y,width,height": four decimal integers of at most seven digits,
// x and y with an optional "-", width and height at least 1, separated by
// "," and nothing else.
CPlacementReading ReadPlacement(const CString& text);
CString WritePlacement(const QRect& rect);

// rect brought within one of screens (their available areas): the screen
// that holds rect's centre, else the one rect overlaps most, else the first.
// It is made no larger than that screen, though not smaller than minimum,
// and then moved as little as makes it lie inside the screen (its top-left
// corner inside when it is still larger). rect unchanged without screens.
QRect FitPlacement(const QRect& rect, const std::vector<QRect>& screens, QSize minimum);
