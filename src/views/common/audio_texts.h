#pragma once

#include <QString>

#include <chrono>

namespace qalbenta::AudioTexts {

// The player bar's second line: the playlist's place while one plays, else
// the screen's own line.
[[nodiscard]] QString playerSubtitle(const QString &idleSubtitle, bool playlistMode, int playlistIndex,
                                     int playlistLength);

// Two-digit minutes and seconds; whole hours are dropped, fractions cut.
[[nodiscard]] QString clockTime(std::chrono::milliseconds duration);
// "position / length" in clock time.
[[nodiscard]] QString playbackTime(std::chrono::milliseconds position, std::chrono::milliseconds duration);

} // namespace qalbenta::AudioTexts
