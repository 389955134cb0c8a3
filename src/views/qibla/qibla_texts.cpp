/*
 * Turns angles into the finished texts of the Qibla page, as functions without state. The
 * deviation figure is cut while the turn is rounded, so they can differ by one: an offset of 64.6
 * gives "64°" and "Putar ke Kanan 65°".
 */
#include "views/qibla/qibla_texts.h"

#include <cmath>

namespace qalbenta {
namespace {

const QString kDegree = QStringLiteral("°");

// Cuts toward zero, so 359.9 reads "359°" and is not rounded up to a full circle.
QString whole(double v) {
    return QString::number(static_cast<long long>(std::trunc(v))) + kDegree;
}

} // namespace

QString QiblaTexts::bearingChip(double qibla) {
    return QStringLiteral("Kiblat: ") + bearingFigure(qibla);
}

QString QiblaTexts::status(bool facing, double offset) {
    if (facing)
        return QStringLiteral("Menghadap Kiblat (Tepat ke Ka'bah)");
    const QString turns = QString::number(static_cast<long long>(std::round(std::abs(offset)))) + kDegree;
    // The sign picks the side and the number is shown without it: -64.6 gives "Putar ke Kiri 65°".
    return (offset > 0 ? QStringLiteral("Putar ke Kanan ") : QStringLiteral("Putar ke Kiri ")) + turns;
}

QString QiblaTexts::headingFigure(double heading) {
    return whole(heading);
}

// One decimal, rounded: 295.14 gives "295.1°".
QString QiblaTexts::bearingFigure(double qibla) {
    return QString::number(qibla, 'f', 1) + kDegree;
}

QString QiblaTexts::deviationFigure(double offset) {
    return whole(std::abs(offset));
}

} // namespace qalbenta
