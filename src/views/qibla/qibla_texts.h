#pragma once

#include <QString>

namespace qalbenta {

// Texts of the Qibla screen, computed outside the widgets.
struct QiblaTexts {
    [[nodiscard]] static QString bearingChip(double qibla); // "Kiblat: 295.1°"
    // "Menghadap Kiblat (Tepat ke Ka'bah)", else "Putar ke Kanan 65°" or
    // "Putar ke Kiri 65°", the turn rounded, halves away from zero.
    [[nodiscard]] static QString status(bool facing, double offset);
    [[nodiscard]] static QString headingFigure(double heading);  // cut: "0°"
    [[nodiscard]] static QString bearingFigure(double qibla);    // "295.1°"
    [[nodiscard]] static QString deviationFigure(double offset); // cut: "64°"
};

} // namespace qalbenta
