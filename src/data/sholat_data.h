#pragma once

#include "models/sholat_model.h"

#include <vector>

namespace qalbenta {

// The built-in salat guide: movements and recitations in the order of the
// prayer, the five daily prayers, then the voluntary ones.
struct SholatData {
    // A new list at each call, in catalogue order.
    [[nodiscard]] static std::vector<SholatModel> getSholatList();
};

} // namespace qalbenta
