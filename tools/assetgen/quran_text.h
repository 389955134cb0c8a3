#pragma once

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

} // namespace assetgen
