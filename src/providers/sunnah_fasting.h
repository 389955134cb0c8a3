#pragma once

#include "models/hijri_date.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

namespace qalbenta {

// One recommended fast of the coming days.
struct UpcomingFastingItem {
    QDate date;
    HijriDate hijriDate;
    QString title;
    QString description;
    int daysFromToday = 0;

    friend bool operator==(const UpcomingFastingItem &, const UpcomingFastingItem &) = default;
};

enum class FastingFilter { All, SeninKamis, AyyamulBidh, Musiman };

// The day's recommended fast: its first event with the sunnah flag. None on
// other days, and outside the Hijri table's span.
[[nodiscard]] std::optional<UpcomingFastingItem> sunnahFastOn(QDate date, int daysFromToday = 0);

// The recommended fasts of today and the days after it, in date order.
[[nodiscard]] std::vector<UpcomingFastingItem> calculateUpcomingFastings(QDate today, int days = 45);

// "all", "senin_kamis", "ayyamul_bidh", "musiman"; any other key shows all.
[[nodiscard]] FastingFilter fastingFilterFromKey(const QString &key);
[[nodiscard]] bool passesFilter(const UpcomingFastingItem &item, FastingFilter filter);
[[nodiscard]] std::vector<UpcomingFastingItem> filterFastings(const std::vector<UpcomingFastingItem> &items,
                                                              FastingFilter filter);

// The H-1 reminder: one notification at 17:30 on the eve of a listed fast.
struct FastingReminder {
    QDateTime at;
    QDate fastDate;
    QString title;
    QString message;

    friend bool operator==(const FastingReminder &, const FastingReminder &) = default;
};

inline constexpr int kReminderHour = 17;
inline constexpr int kReminderMinute = 30;
// How far ahead a reminder is looked for; the list shows 45 days.
inline constexpr int kReminderHorizonDays = 60;

// The next reminder not yet given: for the first fast after today (and
// after lastReminded) whose eve is today or later. Its time may already
// have passed while its eve lasts: a reminder is late rather than lost. None
// when the switch is off.
[[nodiscard]] std::optional<FastingReminder> nextFastingReminder(const QDateTime &now, bool enabled,
                                                                 std::optional<QDate> lastReminded);

} // namespace qalbenta
