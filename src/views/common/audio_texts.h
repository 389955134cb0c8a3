#pragma once

#include <QString>

namespace qalbenta::AudioTexts {

// The player bar's second line: the playlist's place while one plays, else
// the screen's own line.
[[nodiscard]] QString playerSubtitle(const QString &idleSubtitle, bool playlistMode, int playlistIndex,
                                     int playlistLength);

} // namespace qalbenta::AudioTexts
