#pragma once

#include "data/situational_doa_data.h"

#include <QString>

#include <vector>

namespace qalbenta {

// Texts of the doa-by-mood screen, computed outside the widgets.
struct SituationalDoaTexts {
    // A search whose trimmed text is not empty runs over every prayer, with
    // the text as typed (blanks included) as the needle; otherwise the
    // mood's prayers. Table order either way.
    [[nodiscard]] static std::vector<SituationalDoaItem>
    filteredDoas(const std::vector<SituationalDoaItem> &all, const QString &moodId, const QString &query);
    [[nodiscard]] static bool matches(const SituationalDoaItem &item, const QString &needle);
    // What the copy button puts on the clipboard; the practice tip stays out.
    [[nodiscard]] static QString copyText(const SituationalDoaItem &item);
};

} // namespace qalbenta
