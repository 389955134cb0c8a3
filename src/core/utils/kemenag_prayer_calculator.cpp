/*
 * Computes a day's prayer times from the sun's position at a place. calculate picks the calendar
 * day in the given zone, exactUtcTimes derives the seven instants in UTC seconds and adds the
 * safety margins, and roundUpMinute moves the results to whole minutes in that zone.
 */
#include "core/utils/kemenag_prayer_calculator.h"

#include "core/utils/solar_position.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace qalbenta {
namespace {

constexpr qint64 kDay = 86400;
constexpr qint64 kUnixEpochJulianDay = 2440588;

constexpr double kSubuhAltitude = -20.0;
constexpr double kIsyaAltitude = -18.0;
constexpr double kMaghribAltitude = -1.0;
constexpr double kDhuhaAltitude = 4.5;
constexpr double kAsharShadowFactor = 1.0;
// 25 minutes, used when the sun does not reach the dhuha altitude.
constexpr qint64 kDhuhaFallbackAfterSunrise = 1500;

// Ihtiyat, seconds.
constexpr qint64 kMarginSubuh = 120;
constexpr qint64 kMarginSyuruq = 0;
constexpr qint64 kMarginDhuha = 120;
constexpr qint64 kMarginDzuhur = 180;
constexpr qint64 kMarginAshar = 120;
constexpr qint64 kMarginMaghrib = 120;
constexpr qint64 kMarginIsya = 120;

// Counts whole days from 1970-01-01: 2 January 1970 has Julian day 2440589, which gives 86400.
qint64 utcMidnight(QDate date) {
    return (date.toJulianDay() - kUnixEpochJulianDay) * kDay;
}

// Seconds since the epoch of an hour value on the day starting at base;
// refuses a value that is not finite.
qint64 instant(qint64 base, double hours) {
    const solar::HourComponents c = solar::toComponents(hours);
    return base + qint64{c.hours} * 3600 + qint64{c.minutes} * 60 + c.seconds;
}

QDateTime utc(qint64 secs) {
    return QDateTime::fromSecsSinceEpoch(secs, Qt::UTC);
}

} // namespace

QDateTime KemenagPrayerCalculator::utcDateFromComponents(QDate base, double hours) {
    return utc(instant(utcMidnight(base), hours));
}

KemenagPrayerTimes KemenagPrayerCalculator::exactUtcTimes(double latitude, double longitude, QDate date) {
    if (!date.isValid())
        throw std::invalid_argument("invalid date");
    const QDate next = date.addDays(1);
    const qint64 base = utcMidnight(date);
    const qint64 nextBase = base + kDay;

    const solar::SolarDay day(date.year(), date.month(), date.day(), latitude, longitude);
    // These four have no fallback, unlike the altitude-based times below: a value that is not
    // finite goes straight to instant, which refuses it.
    const qint64 transit = instant(base, day.transit());
    const qint64 sunrise = instant(base, day.sunrise());
    const qint64 sunset = instant(base, day.sunset());
    const qint64 afternoon = instant(base, day.afternoonTime(kAsharShadowFactor));

    // The night ends with the next day's sunrise, so that day needs its own solar position.
    const solar::SolarDay nextDay(next.year(), next.month(), next.day(), latitude, longitude);
    const qint64 nextSunrise = instant(nextBase, nextDay.sunrise());

    // For a sunset at 18:00 and a next sunrise at 06:00 this is six hours, so isya can be no later
    // than 00:00 before its margin.
    const qint64 halfNight = (nextSunrise - sunset) / 2;

    // Where the sun stays above the depression, or would give a dawn or
    // dusk beyond half the night, the half-night limit stands instead.
    qint64 subuh = sunrise - halfNight;
    // The later time wins: with sunrise at 06:00 and a limit of 00:00, a dawn at 04:35 is kept.
    // The finite test must come before instant.
    if (const double x = day.timeForAltitude(kSubuhAltitude, false); std::isfinite(x))
        subuh = std::max(subuh, instant(base, x));

    qint64 isya = sunset + halfNight;
    if (const double x = day.timeForAltitude(kIsyaAltitude, true); std::isfinite(x))
        isya = std::min(isya, instant(base, x));

    qint64 maghrib = sunset;
    if (const double x = day.timeForAltitude(kMaghribAltitude, true); std::isfinite(x)) {
        const qint64 m = instant(base, x);
        // Accepted only strictly between sunset and isya, so isya must be settled first; otherwise
        // sunset stands.
        if (m > sunset && m < isya)
            maghrib = m;
    }

    qint64 dhuha = sunrise + kDhuhaFallbackAfterSunrise;
    if (const double x = day.timeForAltitude(kDhuhaAltitude, false); std::isfinite(x))
        dhuha = instant(base, x);

    // Margins are added last, so the limits above compare times without them.
    return {utc(subuh + kMarginSubuh),    utc(sunrise + kMarginSyuruq),  utc(dhuha + kMarginDhuha),
            utc(transit + kMarginDzuhur), utc(afternoon + kMarginAshar), utc(maghrib + kMarginMaghrib),
            utc(isya + kMarginIsya)};
}

QDateTime KemenagPrayerCalculator::roundUpMinute(const QDateTime &t, const QTimeZone &zone) {
    const qint64 ms = t.toMSecsSinceEpoch();
    // Division truncates toward zero, so times before 1970 need one less: -1 ms belongs to second
    // -1, not 0.
    const qint64 secs = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
    const qint64 second = ((secs % 60) + 60) % 60;
    // Adds between 1 and 60 seconds: 04:35:01 and 04:35:00 both become 04:36:00.
    return QDateTime::fromSecsSinceEpoch(secs + 60 - second, zone);
}

KemenagPrayerTimes KemenagPrayerCalculator::calculate(double latitude, double longitude, const QDateTime &date,
                                                      const QTimeZone &zone) {
    // The zone decides the day: 20:00 UTC on the 1st is already 03:00 on the 2nd at UTC+7, so the
    // 2nd is calculated.
    const KemenagPrayerTimes t = exactUtcTimes(latitude, longitude, date.toTimeZone(zone).date());
    return {roundUpMinute(t.subuh, zone),  roundUpMinute(t.syuruq, zone), roundUpMinute(t.dhuha, zone),
            roundUpMinute(t.dzuhur, zone), roundUpMinute(t.ashar, zone),  roundUpMinute(t.maghrib, zone),
            roundUpMinute(t.isya, zone)};
}

} // namespace qalbenta
