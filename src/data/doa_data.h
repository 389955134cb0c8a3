#pragma once

#include "models/doa_model.h"

#include <QString>

#include <memory>
#include <vector>

namespace qalbenta {

// Shared, so that a list's card and an open detail page hold the very
// record whose favourite mark the provider flips.
using DoaList = std::vector<std::shared_ptr<DoaModel>>;

// The built-in doa catalogue, in display order.
struct DoaData {
    // Builds new records on every call. A record's shipped recording counts
    // only when its file is really below assetFolder.
    [[nodiscard]] static DoaList getDoaList(const QString &assetFolder);
};

} // namespace qalbenta
