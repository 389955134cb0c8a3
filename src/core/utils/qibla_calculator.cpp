#include "core/utils/qibla_calculator.h"

#include <cmath>
#include <numbers>

namespace qalbenta {
namespace {

// The Kaaba itself, to seven places: rounded to Makkah's own row of the city
// table it would give that row the bearing of atan2(0, 0).
constexpr double kKaabaLatitude = 21.4225241;
constexpr double kKaabaLongitude = 39.8261818;

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

} // namespace

double QiblaCalculator::bearing(double latitude, double longitude) {
    const double phi = radians(latitude);
    const double phiK = radians(kKaabaLatitude);
    const double dLambda = radians(kKaabaLongitude - longitude);
    const double y = std::sin(dLambda);
    const double x = std::cos(phi) * std::tan(phiK) - std::sin(phi) * std::cos(dLambda);
    const double degrees = std::atan2(y, x) * 180.0 / std::numbers::pi;
    return std::fmod(degrees + 360.0, 360.0);
}

double QiblaCalculator::getCompassOffset(double heading, double qibla) {
    double r = std::fmod(qibla - heading + 360.0, 360.0);
    if (r < 0)
        r += 360.0;
    return r > 180.0 ? r - 360.0 : r;
}

bool QiblaCalculator::isFacingQibla(double heading, double qibla) {
    const double offset = getCompassOffset(heading, qibla);
    // A NaN fails the comparison, so it never faces.
    return std::abs(offset) <= 3.5;
}

} // namespace qalbenta
