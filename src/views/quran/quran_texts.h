#pragma once

#include "models/audio_playlist_item.h"
#include "models/surah_model.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace qalbenta {

// Texts and decisions of the Quran screens, computed outside the widgets.
namespace QuranTexts {

// The category chips in order: filter id and label.
[[nodiscard]] const std::vector<std::pair<QString, QString>> &categoryChips();

[[nodiscard]] QString reciterLabel();
// "Surah Al-Ikhlas • <reciter>"
[[nodiscard]] QString surahAudioTitle(const SurahModel &surah);
// "Al-Ikhlas • Makkiyyah • 4 Ayat"
[[nodiscard]] QString surahMetaLine(const SurahModel &surah);
// The reader's header line: "\"Ikhlas\" • Makkiyyah • 4 Ayat"
[[nodiscard]] QString headerLine(const SurahModel &surah);
[[nodiscard]] QString groupLabel(const SurahModel &surah);
[[nodiscard]] QString audioChipTooltip(const SurahModel &surah, bool playing);
// "PLAY ALL JUZ 'AMMA (3/37)"
[[nodiscard]] QString bannerTitle(int playlistIndex, int playlistLength);

// One item per Juz 'Amma surah with a surah recitation, in the given order.
[[nodiscard]] QList<AudioPlaylistItem> juzAmmaPlaylist(const QList<const SurahModel *> &juzAmma);
// One item per verse with a recitation, in verse order.
[[nodiscard]] QList<AudioPlaylistItem> versePlaylist(const SurahModel &surah);
// The index of the item with that id, or 0.
[[nodiscard]] int indexOfId(const QList<AudioPlaylistItem> &items, const QString &id);
// "QS. Al-Ikhlas : Ayat 3", the title of a verse played alone.
[[nodiscard]] QString verseTitle(const SurahModel &surah, int nomorAyat);

// The surah of "quran-N" (a surah id and nothing else), else none.
[[nodiscard]] std::optional<int> surahOfSurahId(const QString &audioId);
[[nodiscard]] bool isSurahItem(const AudioPlaylistItem &item);
[[nodiscard]] bool playlistHoldsSurahItem(const QList<AudioPlaylistItem> &items);
// The surah a running playlist plays, by its current id ("quran-N" or
// "quran-N-A"); none outside a playlist or for another id.
[[nodiscard]] std::optional<int> playlistSurah(bool playlistMode, const std::optional<QString> &audioId);

// What the reader does with its last followed verse at a new player state.
struct VerseFollow {
    enum class Kind { Keep, Clear, ScrollTo } kind = Kind::Keep;
    int ayah = 0;
    bool operator==(const VerseFollow &) const = default;
};
[[nodiscard]] VerseFollow followVerse(const std::optional<QString> &audioId, int nomor,
                                      std::optional<int> lastScrolledAyah);
// The share of the list's scroll range where verse a is guessed to stand.
[[nodiscard]] double estimatedVerseFraction(int ayah, int verseCount);

// Neighbours of a surah in asset order, as indexes into the list.
struct Neighbours {
    std::optional<int> previous;
    std::optional<int> next;
};
[[nodiscard]] Neighbours neighbours(const QList<SurahModel> &surahs, int nomor);
// "114 / 40"
[[nodiscard]] QString footerCount(int nomor, int loaded);

[[nodiscard]] QString toggleLabel(const QString &name, bool on); // "Latin: ON"
[[nodiscard]] QString fontSizeLabel(double size);                 // "26 pt"

[[nodiscard]] QString copyAyahText(const SurahModel &surah, const AyahModel &ayah);
[[nodiscard]] QString copyAyahSnack(const SurahModel &surah, const AyahModel &ayah);
[[nodiscard]] QString copyFullSurahText(const SurahModel &surah);
[[nodiscard]] QString copyFullSurahSnack(const SurahModel &surah);

} // namespace QuranTexts

} // namespace qalbenta
