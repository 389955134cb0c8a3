#include "core/utils/solar_position.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace qalbenta::solar {
namespace {

constexpr double kRad = std::numbers::pi / 180.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The sun's hour angle advances by about 15° an hour: the sidereal rate less
// the sun's own motion in right ascension.
constexpr double kDegreesPerHour = 15.0;
constexpr int kMaxIterations = 10;
constexpr double kConvergedHours = 0.01 / 3600.0;

double sinDeg(double x) {
    return std::sin(x * kRad);
}
double cosDeg(double x) {
    return std::cos(x * kRad);
}

double normalize360(double x) {
    x = std::fmod(x, 360.0);
    return x < 0 ? x + 360.0 : x;
}

double normalize180(double x) {
    x = normalize360(x);
    return x >= 180.0 ? x - 360.0 : x;
}

} // namespace

double julianDay(int year, int month, int day) {
    if (month <= 2) {
        year -= 1;
        month += 12;
    }
    const int a = year / 100;
    const int b = 2 - a + a / 4;
    return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5;
}

double deltaT(double decimalYear) {
    if (decimalYear >= 1986 && decimalYear <= 2050) {
        const double t = decimalYear - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (decimalYear - 1820) / 100;
    return -20 + 32 * u * u;
}

SolarCoordinates solarCoordinates(double jdUt, double deltaTSeconds) {
    const double jde = jdUt + deltaTSeconds / 86400.0;
    const double t = (jde - 2451545.0) / 36525.0;

    // Chapter 25, referred to the true equinox of date.
    const double l0 = normalize360(280.46646 + 36000.76983 * t + 0.0003032 * t * t);
    const double m = 357.52911 + 35999.05029 * t - 0.0001537 * t * t;
    const double c = (1.914602 - 0.004817 * t - 0.000014 * t * t) * sinDeg(m) +
                     (0.019993 - 0.000101 * t) * sinDeg(2 * m) + 0.000289 * sinDeg(3 * m);

    // Nutation, chapter 22 to 0.5".
    const double omega = 125.04452 - 1934.136261 * t + 0.0020708 * t * t + t * t * t / 450000.0;
    const double ls = 280.4665 + 36000.7698 * t;
    const double lm = 218.3165 + 481267.8813 * t;
    const double dPsi =
        (-17.20 * sinDeg(omega) - 1.32 * sinDeg(2 * ls) - 0.23 * sinDeg(2 * lm) + 0.21 * sinDeg(2 * omega)) / 3600.0;
    const double dEps =
        (9.20 * cosDeg(omega) + 0.57 * cosDeg(2 * ls) + 0.10 * cosDeg(2 * lm) - 0.09 * cosDeg(2 * omega)) / 3600.0;

    // Aberration of 20.49".
    const double lambda = l0 + c - 0.00569 + dPsi;
    const double eps0 = 23.4392911 - (46.8150 * t + 0.00059 * t * t - 0.001813 * t * t * t) / 3600.0;
    const double eps = eps0 + dEps;

    SolarCoordinates out{};
    out.rightAscension = normalize360(std::atan2(cosDeg(eps) * sinDeg(lambda), cosDeg(lambda)) / kRad);
    out.declination = std::asin(sinDeg(eps) * sinDeg(lambda)) / kRad;

    // Chapter 12: mean sidereal time from UT, made apparent by the equation
    // of the equinoxes.
    const double d = jdUt - 2451545.0;
    const double tu = d / 36525.0;
    const double theta0 = 280.46061837 + 360.98564736629 * d + 0.000387933 * tu * tu - tu * tu * tu / 38710000.0;
    out.siderealTime = normalize360(theta0 + dPsi * cosDeg(eps));

    // Chapter 28.
    out.equationOfTime = normalize180(l0 - 0.0057183 - out.rightAscension + dPsi * cosDeg(eps)) * 4.0;
    return out;
}

SolarDay::SolarDay(int year, int month, int day, double latitude, double longitude)
    : jd0_(julianDay(year, month, day)), deltaT_(deltaT(year + (month - 0.5) / 12.0)), latitude_(latitude),
      longitude_(longitude) {
    // Transit of this UTC date: start at mean noon of the longitude and let
    // the hour angle correct it; the equation of time keeps it on the date.
    double t = 12.0 - longitude / 15.0;
    SolarCoordinates c = at(t);
    for (int i = 0; i < kMaxIterations; ++i) {
        const double step = -hourAngle(c) / kDegreesPerHour;
        t += step;
        c = at(t);
        if (std::abs(step) < kConvergedHours)
            break;
    }
    transit_ = t;
    transitDeclination_ = c.declination;
    sunrise_ = timeForAltitude(kSunriseAltitude, false);
    sunset_ = timeForAltitude(kSunriseAltitude, true);
}

SolarCoordinates SolarDay::at(double hours) const {
    return solarCoordinates(jd0_ + hours / 24.0, deltaT_);
}

double SolarDay::hourAngle(const SolarCoordinates &c) const {
    return normalize180(c.siderealTime + longitude_ - c.rightAscension);
}

double SolarDay::timeForAltitude(double altitude, bool afterTransit) const {
    const double sign = afterTransit ? 1.0 : -1.0;
    // The hour angle at which the sun stands at the altitude, for a
    // declination; not a number when the sun never gets there.
    auto targetHourAngle = [&](double declination) {
        const double cosH =
            (sinDeg(altitude) - sinDeg(latitude_) * sinDeg(declination)) / (cosDeg(latitude_) * cosDeg(declination));
        if (!(std::abs(cosH) <= 1.0))
            return kNaN;
        return sign * std::acos(cosH) / kRad;
    };

    const double h0 = targetHourAngle(transitDeclination_);
    if (std::isnan(h0))
        return kNaN;
    double t = transit_ + h0 / kDegreesPerHour;
    for (int i = 0; i < kMaxIterations; ++i) {
        const SolarCoordinates c = at(t);
        const double target = targetHourAngle(c.declination);
        if (std::isnan(target))
            return kNaN;
        const double step = normalize180(target - hourAngle(c)) / kDegreesPerHour;
        t += step;
        if (std::abs(step) < kConvergedHours)
            break;
    }
    return t;
}

double SolarDay::afternoonTime(double shadowFactor) const {
    const double noonShadow = std::tan(std::abs(latitude_ - transitDeclination_) * kRad);
    return timeForAltitude(std::atan(1.0 / (shadowFactor + noonShadow)) / kRad, true);
}

HourComponents toComponents(double hours) {
    // The bound keeps the conversion to int defined; no event lies near it.
    if (!std::isfinite(hours) || std::abs(hours) > 1e6)
        throw std::invalid_argument("value should not be infinite or NaN");
    const double h = std::floor(hours);
    const double m = std::floor((hours - h) * 60.0);
    const double s = std::floor((hours - (h + m / 60.0)) * 3600.0);
    return {static_cast<int>(h), static_cast<int>(m), static_cast<int>(s)};
}

} // namespace qalbenta::solar
