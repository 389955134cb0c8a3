/*
 * Converts dates between the Gregorian and Hijri calendars by looking them up in a table of month
 * starts, with no astronomical rule. The table is read and checked on first use and then shared by
 * all the functions below. Days are held as Julian day numbers, so a month's length and a day's
 * place in it are plain subtractions. Months are numbered from 0 across the whole span, twelve to
 * a year.
 */
#include "core/utils/umm_al_qura_calendar.h"

#include "data/json_asset.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace qalbenta::UmmAlQuraCalendar {
namespace {

// Julian day of the first day of every month in the table, and one more entry
// for the day after the last month ends.
const std::vector<qint64> &monthStarts() {
    // If a check below throws, the static stays uninitialised and the next call reads the table
    // again.
    static const std::vector<qint64> starts = [] {
        const Json &doc = jsonAsset(QStringLiteral(":/catalogue/umm_al_qura.json"));
        if (doc.at("firstYear").get<int>() != firstYear)
            throw std::runtime_error("umm_al_qura: unexpected first year");
        std::vector<qint64> days;
        for (const Json &text : doc.at("firstDays")) {
            const QDate d = QDate::fromString(QString::fromStdString(text.get<std::string>()), Qt::ISODate);
            // Starts must strictly increase, because the binary search in fromGregorian relies on
            // sorted entries.
            if (!d.isValid() || (!days.empty() && d.toJulianDay() <= days.back()))
                throw std::runtime_error("umm_al_qura: bad or unordered date " + text.get<std::string>());
            days.push_back(d.toJulianDay());
        }
        // 145 years of 12 months and the closing entry make 1741.
        if (days.size() != std::size_t(lastYear - firstYear + 1) * 12 + 1)
            throw std::runtime_error("umm_al_qura: wrong number of months");
        return days;
    }();
    return starts;
}

std::optional<std::size_t> monthIndex(int year, int month) {
    if (year < firstYear || year > lastYear || month < 1 || month > 12)
        return std::nullopt;
    // Month 1 of 1356 gives 0 and month 12 of 1500 gives 1739, so index + 1 still falls on the
    // closing entry.
    return std::size_t(year - firstYear) * 12 + std::size_t(month - 1);
}

} // namespace

std::optional<HijriDate> fromGregorian(QDate date) {
    if (!date.isValid())
        return std::nullopt;
    const auto &starts = monthStarts();
    const qint64 jd = date.toJulianDay();
    // The closing entry is already outside the span, hence >=. Past this check the search below
    // can return neither the beginning nor the end.
    if (jd < starts.front() || jd >= starts.back())
        return std::nullopt;
    // The month whose start is the last one not after the day.
    const auto next = std::upper_bound(starts.begin(), starts.end(), jd);
    // Index 13 is month 13 % 12 + 1 = 2 of year 1356 + 13 / 12 = 1357.
    const auto index = int(next - starts.begin()) - 1;
    return HijriDate{int(jd - starts[std::size_t(index)]) + 1, index % 12 + 1, firstYear + index / 12};
}

std::optional<int> monthLength(int year, int month) {
    const auto index = monthIndex(year, month);
    if (!index)
        return std::nullopt;
    const auto &starts = monthStarts();
    return int(starts[*index + 1] - starts[*index]);
}

std::optional<QDate> toGregorian(const HijriDate &date) {
    const auto length = monthLength(date.year, date.month);
    if (!length || date.day < 1 || date.day > *length)
        return std::nullopt;
    // The index has a value here, since monthLength has just answered for the same year and month.
    return QDate::fromJulianDay(monthStarts()[*monthIndex(date.year, date.month)] + date.day - 1);
}

QDate firstDay() {
    return QDate::fromJulianDay(monthStarts().front());
}
QDate lastDay() {
    return QDate::fromJulianDay(monthStarts().back() - 1);
}

} // namespace qalbenta::UmmAlQuraCalendar
