#pragma once

namespace qalbenta {

// Angles of the Qibla, in degrees clockwise from true north.
struct QiblaCalculator {
    // The initial great-circle bearing from a position to the Kaaba.
    [[nodiscard]] static double bearing(double latitude, double longitude);
};

} // namespace qalbenta
