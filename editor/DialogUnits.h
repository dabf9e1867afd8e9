// Dialog units: sizes given relative to the dialog's font, so that an
// arrangement keeps its proportions at every font size and resolution.
// One horizontal unit is a quarter of the font's average letter width, one
// vertical unit an eighth of its height.
#pragma once

#include <QSize>

class QFontMetrics;

struct DialogBaseUnits {
    double letterWidth;  // average width of the 52 Latin letters, in pixels
    int lineHeight;      // font height, in pixels
};

DialogBaseUnits BaseUnitsOf(const QFontMetrics& metrics);

// Pixels for a size in dialog units, rounded to the nearest pixel.
int DialogUnitsToPixelsX(int units, const DialogBaseUnits& base);
int DialogUnitsToPixelsY(int units, const DialogBaseUnits& base);
QSize DialogUnitsToPixels(QSize units, const DialogBaseUnits& base);
