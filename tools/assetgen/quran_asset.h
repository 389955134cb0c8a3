#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct QuranAssetInputs {
    std::filesystem::path chaptersDir; // the package's chapters with the Indonesian translation
    std::filesystem::path notesFile;   // the reviewed virtue notes, one record per surah
    std::string audioHost;             // the Quran service's audio host, or an origin with "://"
    std::string reciter;               // the reciter's folder on that host
};

// The reader's asset: every surah of the package with its verses, in order.
nlohmann::ordered_json buildQuranAsset(const QuranAssetInputs &inputs);

// One surah's translation, verse by verse, with the footnote numbers and the
// unmatched "(" taken out and each verse's lost closing mark put back. Not a
// word changes. The whole surah is needed: a verse whose sentence runs on into
// the next one closes with a comma, and a quotation may span verses.
std::vector<std::string> cleanTranslations(const std::vector<std::string> &verses);

// The package's meaning of a surah's name, with its few typing errors mended.
std::string surahMeaning(int surah, const std::string &packageMeaning);
// The surah's Latin name as the Ministry of Religious Affairs writes it.
std::string surahName(int surah);

// "pilihan" for the surahs commonly chosen, "juz_30" for 78 to 114, "umum" else.
std::string surahCategory(int surah);

} // namespace assetgen
