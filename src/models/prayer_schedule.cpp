#include "models/prayer_schedule.h"

#include <array>

namespace qalbenta {
namespace {

constexpr qint64 kDefaultDhuhaAfterSunrise = 1500;
constexpr qint64 kDay = 86400;

const std::array<QString, 6> &prayerNames() {
    static const std::array<QString, 6> names{QStringLiteral("Subuh"),   QStringLiteral("Syuruq"),
                                              QStringLiteral("Dzuhur"),  QStringLiteral("Ashar"),
                                              QStringLiteral("Maghrib"), QStringLiteral("Isya")};
    return names;
}

} // namespace

PrayerSchedule::PrayerSchedule(QDateTime subuh, QDateTime syuruq, QDateTime dzuhur, QDateTime ashar, QDateTime maghrib,
                               QDateTime isya, QString locationName, double qiblaDirection,
                               std::optional<QDateTime> dhuha)
    : subuh_(std::move(subuh)), syuruq_(std::move(syuruq)),
      dhuha_(dhuha ? std::move(*dhuha) : syuruq_.addSecs(kDefaultDhuhaAfterSunrise)), dzuhur_(std::move(dzuhur)),
      ashar_(std::move(ashar)), maghrib_(std::move(maghrib)), isya_(std::move(isya)),
      locationName_(std::move(locationName)), qiblaDirection_(qiblaDirection) {}

std::array<const QDateTime *, 6> PrayerSchedule::ordered() const {
    return {&subuh_, &syuruq_, &dzuhur_, &ashar_, &maghrib_, &isya_};
}

void PrayerSchedule::setNeighbourDays(std::array<QDateTime, 6> previous, std::array<QDateTime, 6> next) {
    previousDay_ = std::move(previous);
    nextDay_ = std::move(next);
}

std::pair<size_t, QDateTime> PrayerSchedule::next(const QDateTime &now) const {
    const auto today = ordered();
    // The day before, this day and the day after, in order; a neighbour not
    // given is this day a day earlier or later. Each time is made and
    // compared only when reached: a local time is converted at each step,
    // which asks the system's zone rules anew, on every tick.
    auto day = [&](int offset, size_t i) -> QDateTime {
        const std::optional<std::array<QDateTime, 6>> &given = offset < 0 ? previousDay_ : nextDay_;
        if (offset == 0)
            return *today[i];
        return given ? (*given)[i] : today[i]->addSecs(offset * kDay);
    };
    const qint64 at = now.toMSecsSinceEpoch();
    for (const int offset : {-1, 0, 1}) {
        for (size_t i = 0; i < today.size(); ++i) {
            QDateTime time = day(offset, i);
            if (at < time.toMSecsSinceEpoch())
                return {i, std::move(time)};
        }
    }
    // Over a day past its date: the schedule is about to be renewed.
    return {0, day(1, 0)};
}

QDateTime PrayerSchedule::getNextPrayerTime(const QDateTime &now) const { return next(now).second; }

QString PrayerSchedule::getNextPrayerName(const QDateTime &now) const { return prayerNames()[next(now).first]; }

std::chrono::milliseconds PrayerSchedule::getTimeUntilNextPrayer(const QDateTime &now) const {
    return std::chrono::milliseconds(getNextPrayerTime(now).toMSecsSinceEpoch() - now.toMSecsSinceEpoch());
}

PrayerSchedule::Next PrayerSchedule::nextPrayer(const QDateTime &now) const {
    auto [index, time] = next(now);
    const std::chrono::milliseconds remaining(time.toMSecsSinceEpoch() - now.toMSecsSinceEpoch());
    return {prayerNames()[index], std::move(time), remaining};
}

PrayerTimeList PrayerSchedule::allTimes() const {
    const auto &names = prayerNames();
    return {{names[0], subuh_}, {names[1], syuruq_},  {names[2], dzuhur_},
            {names[3], ashar_}, {names[4], maghrib_}, {names[5], isya_}};
}

} // namespace qalbenta
