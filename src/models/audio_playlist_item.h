#pragma once

#include <QString>

#include <optional>

namespace qalbenta {

// One entry of a playlist.
struct AudioPlaylistItem {
    QString id;
    QString title;
    std::optional<QString> url;
    std::optional<QString> assetPath;
};

} // namespace qalbenta
