#pragma once

#include "models/sahih_hadith.h"

#include <optional>
#include <vector>

namespace qalbenta {

// The sixteen hadith of the home's daily card, in id order.
struct SahihHadithData {
    [[nodiscard]] static const std::vector<SahihHadith> &all();
    // Uniform over the collection, less the excluded id when it is there,
    // so that a refresh never shows the same hadith twice in a row.
    [[nodiscard]] static const SahihHadith &getRandom(std::optional<int> excludeId = std::nullopt);
};

} // namespace qalbenta
