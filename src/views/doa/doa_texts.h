#pragma once

#include "models/doa_model.h"

#include <QString>

#include <chrono>

namespace qalbenta {

class AudioProvider;

// Texts of the doa screens, computed outside the widgets.
namespace DoaTexts {

inline constexpr int kSnackBarMs = 2000;

// Title, Arabic, translation, virtue with its source, and the sign-off; the
// transliteration stays out.
[[nodiscard]] QString copyText(const DoaModel &doa);
[[nodiscard]] QString copiedMessage();
// "Audio "Doa Bangun Tidur" berhasil diunduh."
[[nodiscard]] QString downloadedMessage(const QString &title);
[[nodiscard]] QString downloadFailedMessage();
// "01:15 / 03:20"
[[nodiscard]] QString playbackTime(std::chrono::milliseconds position, std::chrono::milliseconds duration);

} // namespace DoaTexts

// Where a record stands on the shared player.
struct DoaAudioState {
    bool available = false; // the shipped file, the cache or a finished download
    bool current = false;   // the player's current audio
    bool playing = false;
    bool downloading = false; // this record's download runs
    bool operator==(const DoaAudioState &) const = default;
};

[[nodiscard]] DoaAudioState doaAudioState(const AudioProvider &audio, const DoaModel &doa);

} // namespace qalbenta
