/*
 * Limits a window's opening size to the screen, width and height separately.
 */
#include "editor/ScreenFit.h"

#include <algorithm>

QSize FitWindowSize(QSize preferred, QSize minimum, QSize available, QSize frame)
{
    const QSize room = (available - frame).expandedTo(QSize(0, 0));
    return preferred.boundedTo(room).expandedTo(minimum);
}
