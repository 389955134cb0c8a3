#pragma once

namespace qalbenta {

// The Umm al-Qura date of one local calendar day.
struct HijriDate {
    int day = 1;   // 1..30
    int month = 1; // 1..12, 1 = Muharram
    int year = 0;

    friend bool operator==(const HijriDate &, const HijriDate &) = default;
};

} // namespace qalbenta
