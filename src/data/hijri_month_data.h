#pragma once

#include "models/islamic_month.h"

#include <vector>

namespace qalbenta {

// The seasonal catalogue: one programme per Hijri month and the four phases
// of the Ramadhan preparation rundown. Read once, then shared by reference.
struct HijriMonthData {
    // Months 1 to 12, in that order.
    [[nodiscard]] static const std::vector<IslamicMonthFeature> &monthFeatures();
    [[nodiscard]] static const std::vector<RamadhanRundownPhase> &ramadhanRundownPhases();
};

} // namespace qalbenta
