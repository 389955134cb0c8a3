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

int PrayerSchedule::nextIndex(const QDateTime &now) const {
    const auto times = ordered();
    for (size_t i = 0; i < times.size(); ++i) {
        if (now < *times[i])
            return static_cast<int>(i);
    }
    return -1;
}

QDateTime PrayerSchedule::getNextPrayerTime(const QDateTime &now) const {
    const int i = nextIndex(now);
    return i < 0 ? subuh_.addSecs(kDay) : *ordered()[static_cast<size_t>(i)];
}

QString PrayerSchedule::getNextPrayerName(const QDateTime &now) const {
    const int i = nextIndex(now);
    return prayerNames()[i < 0 ? 0 : static_cast<size_t>(i)];
}

std::chrono::milliseconds PrayerSchedule::getTimeUntilNextPrayer(const QDateTime &now) const {
    return std::chrono::milliseconds(now.msecsTo(getNextPrayerTime(now)));
}

PrayerTimeList PrayerSchedule::allTimes() const {
    const auto &names = prayerNames();
    return {{names[0], subuh_}, {names[1], syuruq_},  {names[2], dzuhur_},
            {names[3], ashar_}, {names[4], maghrib_}, {names[5], isya_}};
}

} // namespace qalbenta
