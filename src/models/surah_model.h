#pragma once

#include <nlohmann/json.hpp>

#include <QList>
#include <QString>

#include <optional>

namespace qalbenta {

// One verse of the Quran asset. A plain value, fixed once read.
struct AyahModel {
    int nomorAyat = 1;
    QString teksArab;
    QString teksLatin;
    QString teksIndonesia;
    // The verse's recitation; none when the asset has no address for it.
    std::optional<QString> audio;

    // Builds one verse from a decoded object; throws on a value of the wrong
    // type (an integer key holding 78.0 or "3" included).
    static AyahModel fromJson(const nlohmann::ordered_json &json);
};

// One surah of the Quran asset with its verses. A plain value, fixed once read.
struct SurahModel {
    int nomor = 1;
    QString nama;
    QString namaLatin;
    int jumlahAyat = 0;
    QString tempatTurun = QStringLiteral("Makkiyyah");
    QString arti;
    QString deskripsi;
    std::optional<QString> audioFull;
    QString category = QStringLiteral("juz_30");
    QString categoryName = QStringLiteral("Juz 'Amma");
    std::optional<QString> fadhilah;
    QList<AyahModel> ayat;

    // The thirtieth part of the Quran: surahs 78 to 114.
    [[nodiscard]] bool isJuzAmma() const { return nomor >= 78 && nomor <= 114; }
    // "quran-112"
    [[nodiscard]] QString audioId() const;
    // "quran-112-3"
    [[nodiscard]] QString verseAudioId(int nomorAyat) const;

    // Throws on a value of the wrong type anywhere in the surah.
    static SurahModel fromJson(const nlohmann::ordered_json &json);
};

// The display name of the reciter of the asset's recordings.
inline constexpr const char16_t *kQuranReciterLabel = u"Syaikh Misyari Rasyid Al-Afasy";

} // namespace qalbenta
