/*
 * Looks up recommended fasts in the Hijri event table and derives the list, its filters and the
 * eve reminder from them. sunnahFastOn() is the one lookup: calculateUpcomingFastings() and
 * nextFastingReminder() both walk forward through it day by day. The filters judge an item by the
 * wording of its title alone. No state is kept here, so the caller passes in the current day or
 * time and the last day reminded of.
 */
#include "providers/sunnah_fasting.h"

#include "core/utils/hijri_helper.h"
#include "providers/indonesian_date.h"

namespace qalbenta {
namespace {

// The match is case-sensitive, so the title must be in lower case already, as passesFilter() makes
// it.
bool mentionsWeekday(const QString &lowerTitle) {
    return lowerTitle.contains(QLatin1String("senin")) || lowerTitle.contains(QLatin1String("kamis"));
}

bool mentionsBidh(const QString &lowerTitle) {
    return lowerTitle.contains(QLatin1String("ayyamul bidh"));
}

} // namespace

std::optional<UpcomingFastingItem> sunnahFastOn(QDate date, int daysFromToday) {
    const auto hijri = HijriHelper::getHijriFromGregorian(date);
    const auto events = HijriHelper::getEventsForDate(date);
    if (!hijri || !events)
        return std::nullopt;
    // The first flagged event wins: a day with two of them still gives one item.
    for (const IslamicEvent &e : *events) {
        if (e.isSunnahFasting)
            return UpcomingFastingItem{date, *hijri, e.title, e.description, daysFromToday};
    }
    return std::nullopt;
}

std::vector<UpcomingFastingItem> calculateUpcomingFastings(QDate today, int days) {
    std::vector<UpcomingFastingItem> items;
    // Today counts as day 0, so 45 days reach from today to today + 44. Zero or a negative number
    // gives an empty list.
    for (int i = 0; i < days; ++i) {
        if (auto item = sunnahFastOn(today.addDays(i), i))
            items.push_back(std::move(*item));
    }
    return items;
}

FastingFilter fastingFilterFromKey(const QString &key) {
    if (key == QLatin1String("senin_kamis"))
        return FastingFilter::SeninKamis;
    if (key == QLatin1String("ayyamul_bidh"))
        return FastingFilter::AyyamulBidh;
    if (key == QLatin1String("musiman"))
        return FastingFilter::Musiman;
    return FastingFilter::All;
}

bool passesFilter(const UpcomingFastingItem &item, FastingFilter filter) {
    const QString title = item.title.toLower();
    switch (filter) {
    case FastingFilter::All:
        return true;
    case FastingFilter::SeninKamis:
        return mentionsWeekday(title);
    case FastingFilter::AyyamulBidh:
        return mentionsBidh(title);
    case FastingFilter::Musiman:
        // The remainder: titles that name neither a weekday nor the bidh days. A title naming both
        // passes both of the other filters, but not this one.
        return !mentionsWeekday(title) && !mentionsBidh(title);
    }
    return true;
}

std::vector<UpcomingFastingItem> filterFastings(const std::vector<UpcomingFastingItem> &items, FastingFilter filter) {
    std::vector<UpcomingFastingItem> shown;
    for (const UpcomingFastingItem &item : items) {
        if (passesFilter(item, filter))
            shown.push_back(item);
    }
    return shown;
}

std::optional<FastingReminder> nextFastingReminder(const QDateTime &now, bool enabled,
                                                   std::optional<QDate> lastReminded) {
    if (!enabled || !now.isValid())
        return std::nullopt;
    const QDate today = now.date();
    // Starts at tomorrow, because the eve of a fast today was yesterday.
    for (int i = 1; i <= kReminderHorizonDays; ++i) {
        const QDate day = today.addDays(i);
        if (lastReminded && day <= *lastReminded)
            continue;
        const auto fast = sunnahFastOn(day, i);
        if (!fast)
            continue;
        FastingReminder reminder;
        // A fast on the 10th gives 17:30 on the 9th. The time spec is taken from now, so the
        // result is in the caller's own kind of time; the offset only counts for a fixed offset
        // from UTC.
        reminder.at =
            QDateTime(day.addDays(-1), QTime(kReminderHour, kReminderMinute), now.timeSpec(), now.offsetFromUtc());
        reminder.fastDate = day;
        reminder.title = QStringLiteral("🌙 Besok %1").arg(fast->title);
        reminder.message = QStringLiteral("%1 • %2. Siapkan sahur dan niatkan puasa sejak malam ini.")
                               .arg(formatLongDate(day), HijriHelper::formatHijriDate(fast->hijriDate));
        return reminder;
    }
    return std::nullopt;
}

} // namespace qalbenta
