/*
 * Turns decoded JSON objects into surah and verse values and builds the text ids for their
 * recordings. Both fromJson methods first insist on an object, then read key by key through shared
 * helpers, which treat a missing key and an explicit null alike and throw std::runtime_error on a
 * wrong type. One bad verse therefore rejects the whole surah, as nothing here catches the
 * exception.
 */
#include "models/surah_model.h"

#include <stdexcept>
#include <string>

namespace qalbenta {
namespace {

using Json = nlohmann::ordered_json;

// Types are strict: 78.0 or "3" in an integer key rejects the record.
int integerOr(const Json &json, const char *key, int fallback) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return fallback;
    if (!it->is_number_integer())
        throw std::runtime_error(std::string("\"") + key + "\" is not an integer: " + it->dump());
    return it->get<int>();
}

// Keeps absence apart from emptiness: a missing or null key gives nullopt, while "" gives a
// present but empty text.
std::optional<QString> optionalText(const Json &json, const char *key) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw std::runtime_error(std::string("\"") + key + "\" is not a string: " + it->dump());
    return QString::fromStdString(it->get_ref<const std::string &>());
}

QString textOr(const Json &json, const char *key, const QString &fallback) {
    return optionalText(json, key).value_or(fallback);
}

// find() on a JSON array or scalar simply finds nothing, so without this check such a value would
// pass as a record made only of defaults. The message quotes at most 40 bytes of the value.
void requireObject(const Json &json, const char *what) {
    if (!json.is_object())
        throw std::runtime_error(std::string(what) + " is not an object: " + json.dump().substr(0, 40));
}

} // namespace

AyahModel AyahModel::fromJson(const Json &json) {
    requireObject(json, "a verse");
    AyahModel ayah;
    ayah.nomorAyat = integerOr(json, "nomorAyat", 1);
    ayah.teksArab = textOr(json, "teksArab", {});
    ayah.teksLatin = textOr(json, "teksLatin", {});
    ayah.teksIndonesia = textOr(json, "teksIndonesia", {});
    ayah.audio = optionalText(json, "audio");
    return ayah;
}

SurahModel SurahModel::fromJson(const Json &json) {
    requireObject(json, "a surah");
    SurahModel surah;
    // Read before jumlahAyat, whose fallback is the number of verses held here: with 3 verses and
    // no such key it becomes 3, while a stated 7 is kept without comparison.
    if (const auto it = json.find("ayat"); it != json.end() && !it->is_null()) {
        if (!it->is_array())
            throw std::runtime_error("\"ayat\" is not an array");
        surah.ayat.reserve(static_cast<qsizetype>(it->size()));
        for (const auto &verse : *it)
            surah.ayat.append(AyahModel::fromJson(verse));
    }
    surah.nomor = integerOr(json, "nomor", 1);
    surah.nama = textOr(json, "nama", {});
    surah.namaLatin = textOr(json, "namaLatin", {});
    surah.jumlahAyat = integerOr(json, "jumlahAyat", static_cast<int>(surah.ayat.size()));
    surah.tempatTurun = textOr(json, "tempatTurun", QStringLiteral("Makkiyyah"));
    surah.arti = textOr(json, "arti", {});
    surah.deskripsi = textOr(json, "deskripsi", {});
    surah.audioFull = optionalText(json, "audioFull");
    surah.category = textOr(json, "category", QStringLiteral("juz_30"));
    surah.categoryName = textOr(json, "categoryName", QStringLiteral("Juz 'Amma"));
    surah.fadhilah = optionalText(json, "fadhilah");
    return surah;
}

QString SurahModel::audioId() const {
    return QStringLiteral("quran-") + QString::number(nomor);
}

QString SurahModel::verseAudioId(int verse) const {
    return audioId() + QLatin1Char('-') + QString::number(verse);
}

} // namespace qalbenta
