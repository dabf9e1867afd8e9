// The size a window opens with on its screen: the size it prefers, made no
// larger than the screen's free area less the window's frame, and never
// smaller than the window's minimum (on a screen too small even for that,
// the minimum wins and the window reaches past the screen's edge).
#pragma once

#include <QSize>

// Room the window manager's frame takes round a window: a title bar and
// borders of the common desktops at 96 dpi.
inline constexpr QSize kWindowFrameAllowance{16, 36};

QSize FitWindowSize(QSize preferred, QSize minimum, QSize available, QSize frame = kWindowFrameAllowance);
