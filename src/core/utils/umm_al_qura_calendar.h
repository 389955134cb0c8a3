#pragma once

#include "models/hijri_date.h"

#include <QDate>

#include <optional>

namespace qalbenta {

// The Umm al-Qura calendar from its published month table, 1 Muharram 1356 to
// the last day of 1500 AH. Outside that span there is no answer, never a guess.
namespace UmmAlQuraCalendar {

inline constexpr int firstYear = 1356;
inline constexpr int lastYear = 1500;

// Invalid or out-of-range dates give nothing.
[[nodiscard]] std::optional<HijriDate> fromGregorian(QDate date);
// Nothing for a day the month does not have, or a year outside the table.
[[nodiscard]] std::optional<QDate> toGregorian(const HijriDate &date);
// 29 or 30 days; the table has one month of 28 (Sya'ban 1364).
[[nodiscard]] std::optional<int> monthLength(int year, int month);

// The first and last Gregorian day the table covers.
[[nodiscard]] QDate firstDay();
[[nodiscard]] QDate lastDay();

} // namespace UmmAlQuraCalendar
} // namespace qalbenta
