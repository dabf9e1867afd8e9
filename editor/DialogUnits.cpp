/*
 * Measures the font once into base units, from which the conversions scale each direction
 * separately.
 */
#include "editor/DialogUnits.h"

#include <QFontMetrics>
#include <QString>

#include <cmath>

DialogBaseUnits BaseUnitsOf(const QFontMetrics& metrics)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The divisor must match the number of letters measured.
    return {metrics.horizontalAdvance(letters) / 52.0, metrics.height()};
}

int DialogUnitsToPixelsX(int units, const DialogBaseUnits& base)
{
    // Halves round away from zero: 50 units at a letter width of 7 are 87.5, hence 88 pixels.
    return int(std::lround(units * base.letterWidth / 4.0));
}

int DialogUnitsToPixelsY(int units, const DialogBaseUnits& base)
{
    return int(std::lround(units * base.lineHeight / 8.0));
}

QSize DialogUnitsToPixels(QSize units, const DialogBaseUnits& base)
{
    return {DialogUnitsToPixelsX(units.width(), base), DialogUnitsToPixelsY(units.height(), base)};
}
