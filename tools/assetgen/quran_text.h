#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// Maps the package's marks to the code points the Amiri font draws; nothing
// else in the text changes.
std::string mapMarksForAmiri(const std::string &utf8);

struct Verse {
    int surah = 0;
    int number = 0;
    std::string text;
};

// The verses from..to of a surah, read from the package's chapter file.
std::vector<Verse> readVerses(const std::filesystem::path &chaptersDir, int surah, int from, int to);

struct VersePart {
    std::string text;
    bool reachesEnd = true;
};

// Words "a-b" or "a-" (1-based, as the package splits the verse on spaces);
// an empty range is the whole verse. Throws when the range leaves the verse.
VersePart selectWords(const std::string &verse, const std::string &range);

// A reference "S:A", "S:A-B" or, with a word range, "S:A" alone, as text:
// each verse closed by its number in an ornate end mark, which a word range
// keeps only when it runs to the verse's end.
std::string resolveReference(const std::string &ref, const std::string &words, bool basmalah,
                             const std::filesystem::path &chaptersDir);

// Replaces every record's "quran" reference (with "words" and "basmalah")
// by "arabic", and joins an "arabic" list of typed texts and references
// into one text, so a doa that quotes a verse never types it.
void resolveCatalogue(nlohmann::ordered_json &node, const std::filesystem::path &chaptersDir);

} // namespace assetgen
