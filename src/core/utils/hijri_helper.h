#pragma once

#include "models/hijri_date.h"
#include "models/islamic_event.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qalbenta {

// Hijri dates of local calendar days and the fasting rules of a day. The Hijri
// day changes at local midnight: no offset and no sunset rule. Every operation
// that converts gives nothing for a day outside 1356 to 1500 AH.
class HijriHelper {
public:
    HijriHelper() = delete;

    [[nodiscard]] static std::optional<HijriDate> getHijriFromGregorian(QDate date);
    [[nodiscard]] static std::optional<QDate> getGregorianFromHijri(const HijriDate &date);

    // "Muharram" .. "Dzulhijjah", indexed by month - 1.
    [[nodiscard]] static const QStringList &monthNames();
    // Empty for a month outside 1..12.
    [[nodiscard]] static QString monthName(int month);
    // "<day> <month name> <year> H".
    [[nodiscard]] static QString formatHijriDate(const HijriDate &date);

    // The day's events in rule order, at most two.
    [[nodiscard]] static std::optional<std::vector<IslamicEvent>> getEventsForDate(QDate date);
};

} // namespace qalbenta
