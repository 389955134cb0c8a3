#pragma once

namespace qalbenta::solar {

// Solar astronomy after Meeus, Astronomical Algorithms (2nd ed.). Angles are
// degrees; times are real hours counted from 0h UTC of one UTC calendar date
// and may be negative or 24 and more when an event falls on a neighbouring
// day. An altitude the sun does not reach is answered with not-a-number.

// Julian day of a Gregorian date at 0h UT (chapter 7).
[[nodiscard]] double julianDay(int year, int month, int day);

// TT minus UT in seconds, by polynomial; its effect on the times below is
// well under a second.
[[nodiscard]] double deltaT(double decimalYear);

// The sun's apparent place and the sidereal time at one instant.
struct SolarCoordinates {
    double rightAscension; // apparent, degrees 0..360
    double declination;    // apparent, degrees
    double siderealTime;   // apparent at Greenwich, degrees 0..360
    double equationOfTime; // minutes, apparent minus mean solar time
};

// jdUt: Julian day in UT; deltaTSeconds converts it to dynamical time.
[[nodiscard]] SolarCoordinates solarCoordinates(double jdUt, double deltaTSeconds);

// One UTC date at one place. Each event is found by iterating on the sun's
// position at the event itself, not at a fixed hour of the day.
class SolarDay {
public:
    SolarDay(int year, int month, int day, double latitude, double longitude);

    [[nodiscard]] double transit() const { return transit_; }
    [[nodiscard]] double sunrise() const { return sunrise_; }
    [[nodiscard]] double sunset() const { return sunset_; }

    // The moment the sun's centre stands at the altitude, before or after
    // transit.
    [[nodiscard]] double timeForAltitude(double altitude, bool afterTransit) const;

    // After transit, when an object's shadow is its noon shadow plus
    // shadowFactor times its height.
    [[nodiscard]] double afternoonTime(double shadowFactor) const;

private:
    [[nodiscard]] SolarCoordinates at(double hours) const;
    [[nodiscard]] double hourAngle(const SolarCoordinates &c) const;

    double jd0_;
    double deltaT_;
    double latitude_;
    double longitude_;
    double transit_;
    // Declination at transit: the one the noon shadow is cast with.
    double transitDeclination_;
    double sunrise_;
    double sunset_;
};

// Altitude of the sun's centre at rising and setting: refraction at the
// horizon plus the semi-diameter.
inline constexpr double kSunriseAltitude = -0.8333;

struct HourComponents {
    int hours;
    int minutes;
    int seconds;
};

// Real hours into whole hours, minutes and seconds, each rounded down.
// Throws std::invalid_argument for a value that is not finite.
[[nodiscard]] HourComponents toComponents(double hours);

} // namespace qalbenta::solar
