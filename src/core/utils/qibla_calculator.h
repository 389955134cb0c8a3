#pragma once

namespace qalbenta {

// Angles of the Qibla, in degrees clockwise from true north.
struct QiblaCalculator {
    // The initial great-circle bearing from a position to the Kaaba.
    [[nodiscard]] static double bearing(double latitude, double longitude);

    // The signed turn from a heading to the bearing, -180 < value <= 180;
    // positive turns right (clockwise).
    [[nodiscard]] static double getCompassOffset(double heading, double qibla);

    // Within 3.5 degrees either way, the edge included.
    [[nodiscard]] static bool isFacingQibla(double heading, double qibla);
};

} // namespace qalbenta
