#include "quran_text.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace assetgen {
namespace {

void appendUtf8(std::string &out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::u32string decode(const std::string &s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < len && i + static_cast<size_t>(k) < s.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
        out += c;
        i += static_cast<size_t>(len);
    }
    return out;
}

} // namespace

std::string mapMarksForAmiri(const std::string &utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char32_t c : decode(utf8)) {
        switch (c) {
        case 0x0657: c = 0x08F0; break;
        case 0x065E: c = 0x08F1; break;
        case 0x0656: c = 0x08F2; break;
        case 0x0652: c = 0x06DF; break;
        default: break;
        }
        appendUtf8(out, c);
    }
    return out;
}

std::vector<Verse> readVerses(const std::filesystem::path &chaptersDir, int surah, int from, int to) {
    const auto path = chaptersDir / (std::to_string(surah) + ".json");
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    const auto chapter = nlohmann::json::parse(in);
    std::vector<Verse> verses;
    for (const auto &v : chapter.at("verses")) {
        const int n = v.at("id").get<int>();
        if (n >= from && n <= to)
            verses.push_back({surah, n, mapMarksForAmiri(v.at("text").get<std::string>())});
    }
    if (verses.size() != static_cast<size_t>(to - from + 1))
        throw std::runtime_error("surah " + std::to_string(surah) + " has no verses " + std::to_string(from) + "-" +
                                 std::to_string(to));
    return verses;
}

} // namespace assetgen
