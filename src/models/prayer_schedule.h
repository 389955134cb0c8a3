#pragma once

#include <QDateTime>
#include <QString>

#include <array>
#include <chrono>
#include <optional>
#include <utility>
#include <vector>

namespace qalbenta {

// Prayer names with their times, in the day's order.
using PrayerTimeList = std::vector<std::pair<QString, QDateTime>>;

// One day's prayer times at one place. Immutable once built.
class PrayerSchedule {
public:
    // Without a Dhuha time, Dhuha is 25 minutes after sunrise.
    PrayerSchedule(QDateTime subuh, QDateTime syuruq, QDateTime dzuhur, QDateTime ashar, QDateTime maghrib,
                   QDateTime isya, QString locationName, double qiblaDirection,
                   std::optional<QDateTime> dhuha = std::nullopt);

    [[nodiscard]] const QDateTime &subuh() const { return subuh_; }
    [[nodiscard]] const QDateTime &syuruq() const { return syuruq_; }
    [[nodiscard]] const QDateTime &dhuha() const { return dhuha_; }
    [[nodiscard]] const QDateTime &dzuhur() const { return dzuhur_; }
    [[nodiscard]] const QDateTime &ashar() const { return ashar_; }
    [[nodiscard]] const QDateTime &maghrib() const { return maghrib_; }
    [[nodiscard]] const QDateTime &isya() const { return isya_; }
    [[nodiscard]] const QString &locationName() const { return locationName_; }
    [[nodiscard]] double qiblaDirection() const { return qiblaDirection_; }

    // Dhuha is never the next prayer. After Isya the next one is Subuh, a
    // day after today's.
    [[nodiscard]] QDateTime getNextPrayerTime(const QDateTime &now) const;
    [[nodiscard]] QString getNextPrayerName(const QDateTime &now) const;
    [[nodiscard]] std::chrono::milliseconds getTimeUntilNextPrayer(const QDateTime &now) const;

    // Subuh, Syuruq, Dzuhur, Ashar, Maghrib and Isya; no Dhuha.
    [[nodiscard]] PrayerTimeList allTimes() const;

private:
    [[nodiscard]] std::array<const QDateTime *, 6> ordered() const;
    // Index into allTimes' order of the first time strictly after now, or
    // -1 after Isya.
    [[nodiscard]] int nextIndex(const QDateTime &now) const;

    QDateTime subuh_;
    QDateTime syuruq_;
    QDateTime dhuha_;
    QDateTime dzuhur_;
    QDateTime ashar_;
    QDateTime maghrib_;
    QDateTime isya_;
    QString locationName_;
    double qiblaDirection_;
};

} // namespace qalbenta
