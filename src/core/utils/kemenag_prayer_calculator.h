#pragma once

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

namespace qalbenta {

// One day's seven times, in this order.
struct KemenagPrayerTimes {
    QDateTime subuh;
    QDateTime syuruq;
    QDateTime dhuha;
    QDateTime dzuhur;
    QDateTime ashar;
    QDateTime maghrib;
    QDateTime isya;
};

// The Ministry of Religious Affairs' method: Subuh at 20° depression, Isya at
// 18°, Ashar at shadow factor 1, half-night limits, a margin per prayer and
// rounding up to the next minute. Stateless.
class KemenagPrayerCalculator {
public:
    // Times for the calendar date that `date` has in `zone`, each on a whole
    // minute and expressed in `zone`. Throws std::invalid_argument where the
    // sun neither rises nor sets.
    [[nodiscard]] static KemenagPrayerTimes calculate(double latitude, double longitude, const QDateTime &date,
                                                      const QTimeZone &zone = QTimeZone::systemTimeZone());

    // The same times in UTC with their margins, before rounding, for the
    // calendar date itself.
    [[nodiscard]] static KemenagPrayerTimes exactUtcTimes(double latitude, double longitude, QDate date);

    // The next whole minute after t, always later (12:03:00 gives 12:04:00),
    // expressed in `zone`.
    [[nodiscard]] static QDateTime roundUpMinute(const QDateTime &t, const QTimeZone &zone);

    // The UTC date-time `hours` after 0h UTC of `base`, seconds cut off;
    // hours outside 0..24 fall on neighbouring days.
    [[nodiscard]] static QDateTime utcDateFromComponents(QDate base, double hours);
};

} // namespace qalbenta
