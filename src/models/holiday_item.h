#pragma once

#include <QString>

namespace qalbenta {

// A national holiday, or a collective leave day (cuti bersama).
struct HolidayItem {
    QString description;
    bool isCutiBersama = false;

    friend bool operator==(const HolidayItem &, const HolidayItem &) = default;
};

} // namespace qalbenta
