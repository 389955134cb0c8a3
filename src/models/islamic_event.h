#pragma once

#include <QString>

namespace qalbenta {

// One religious event of a day. Made new for every query; at most one of the
// fasting flags is set. The holiday flags are set only by the calendar, which
// lists national holidays among a day's events.
struct IslamicEvent {
    QString title;
    QString description;
    bool isSunnahFasting = false;
    bool isWajibFasting = false;
    bool isHaramFasting = false;
    bool isNationalHoliday = false;
    bool isCutiBersama = false;

    friend bool operator==(const IslamicEvent &, const IslamicEvent &) = default;
};

} // namespace qalbenta
