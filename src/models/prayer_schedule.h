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

    // The six times of the day before and the day after, in allTimes'
    // order. Where the device's zone is far from the place's, the nearest
    // prayer ahead may be one of theirs. Without them each stands a day
    // before or after today's.
    void setNeighbourDays(std::array<QDateTime, 6> previous, std::array<QDateTime, 6> next);

    // The nearest prayer strictly after now, never Dhuha: with the place in
    // the device's own zone, after Isya it is the next day's Subuh.
    [[nodiscard]] QDateTime getNextPrayerTime(const QDateTime &now) const;
    [[nodiscard]] QString getNextPrayerName(const QDateTime &now) const;
    [[nodiscard]] std::chrono::milliseconds getTimeUntilNextPrayer(const QDateTime &now) const;
    // The three at once, for a caller that shows them all each second.
    struct Next {
        QString name;
        QDateTime time;
        std::chrono::milliseconds remaining;
    };
    [[nodiscard]] Next nextPrayer(const QDateTime &now) const;

    // Subuh, Syuruq, Dzuhur, Ashar, Maghrib and Isya; no Dhuha.
    [[nodiscard]] PrayerTimeList allTimes() const;

private:
    [[nodiscard]] std::array<const QDateTime *, 6> ordered() const;
    // Index into allTimes' order and the instant of the nearest time after now.
    [[nodiscard]] std::pair<size_t, QDateTime> next(const QDateTime &now) const;

    QDateTime subuh_;
    QDateTime syuruq_;
    QDateTime dhuha_;
    QDateTime dzuhur_;
    QDateTime ashar_;
    QDateTime maghrib_;
    QDateTime isya_;
    QString locationName_;
    double qiblaDirection_;
    std::optional<std::array<QDateTime, 6>> previousDay_;
    std::optional<std::array<QDateTime, 6>> nextDay_;
};

} // namespace qalbenta
