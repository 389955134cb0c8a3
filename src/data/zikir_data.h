#pragma once

#include "models/zikir_model.h"

#include <QMap>
#include <QString>

#include <memory>
#include <vector>

namespace qalbenta {

using ZikirList = std::vector<std::unique_ptr<ZikirModel>>;

// The built-in morning and evening dhikr. Each call builds new records.
struct ZikirData {
    [[nodiscard]] static ZikirList getMorningZikirList();
    [[nodiscard]] static ZikirList getEveningZikirList();
};

// Audio id to recitation URL for every catalogue that plays on the shared
// player.
[[nodiscard]] const QMap<QString, QString> &maleAudioCatalog();

} // namespace qalbenta
