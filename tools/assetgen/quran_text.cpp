/*
 * Turns references to Quran verses into finished Arabic text and puts that text into a JSON
 * catalogue. resolveCatalogue walks the tree and hands each reference to resolveReference, which
 * reads the verses from the chapter files, cuts out the asked words and adds the end marks. A list
 * of parts goes through joinParts, which mixes typed text with references. Errors in a reference,
 * a word range or a chapter file are thrown, so a failed run can leave the tree partly resolved.
 */
#include "quran_text.h"

#include "utf8.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace assetgen {
namespace {

// n must not be negative, as each character of its decimal form indexes the table: 255 gives ٢٥٥.
std::string arabicDigits(int n) {
    static const char *digits[] = {"٠", "١", "٢", "٣", "٤", "٥", "٦", "٧", "٨", "٩"};
    std::string s;
    for (char c : std::to_string(n))
        s += digits[c - '0'];
    return s;
}

std::string joinParts(const nlohmann::ordered_json &parts, const std::filesystem::path &dir) {
    std::string text;
    for (const auto &part : parts) {
        if (!text.empty())
            text += ' ';
        // Typed text is added as it stands; mark mapping happens in readVerses, so it touches
        // package text alone.
        if (part.is_string())
            text += part.get<std::string>();
        else if (part.is_object() && part.contains("quran"))
            text += resolveReference(part.at("quran").get<std::string>(), part.value("words", ""),
                                     part.value("basmalah", false), dir);
        else
            throw std::runtime_error("an arabic part is neither text nor a quran reference: " + part.dump());
    }
    return text;
}

} // namespace

std::string mapMarksForAmiri(const std::string &utf8) {
    std::string out;
    // The size is a starting guess: a mark such as U+0657 takes two bytes, its replacement U+08F0
    // three, so the result may grow past it.
    out.reserve(utf8.size());
    for (char32_t c : decodeUtf8(utf8)) {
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
    // Catches a range that runs past the surah: 285-287 in a surah of 286 verses finds two where
    // three are needed, and throws.
    if (verses.size() != static_cast<size_t>(to - from + 1))
        throw std::runtime_error("surah " + std::to_string(surah) + " has no verses " + std::to_string(from) + "-" +
                                 std::to_string(to));
    return verses;
}

VersePart selectWords(const std::string &verse, const std::string &range) {
    // Returned before any splitting, so a whole verse keeps its own spacing.
    if (range.empty())
        return {verse, true};
    static const std::regex form(R"((\d+)-(\d*))");
    std::smatch m;
    if (!std::regex_match(range, m, form))
        throw std::runtime_error("bad word range: " + range);
    std::vector<std::string> words;
    std::istringstream in(verse);
    // Empty pieces are dropped, so a doubled space does not shift the word numbers.
    for (std::string w; std::getline(in, w, ' ');)
        if (!w.empty())
            words.push_back(w);
    const auto count = static_cast<int>(words.size());
    const int first = std::stoi(m[1]);
    const int last = m[2].length() > 0 ? std::stoi(m[2]) : count;
    if (first < 1 || last < first || last > count)
        throw std::runtime_error("word range " + range + " lies outside a verse of " + std::to_string(count) +
                                 " words");
    // In a verse of five words, "2-4" starts with words[1], then adds words[2] and words[3], and
    // does not reach the end; "2-" runs to the fifth word and does.
    VersePart part{words[static_cast<size_t>(first - 1)], last == count};
    for (int i = first; i < last; ++i)
        part.text += ' ' + words[static_cast<size_t>(i)];
    return part;
}

std::string resolveReference(const std::string &ref, const std::string &words, bool basmalah,
                             const std::filesystem::path &chaptersDir) {
    static const std::regex form(R"((\d+):(\d+)(?:-(\d+))?)");
    std::smatch m;
    if (!std::regex_match(ref, m, form))
        throw std::runtime_error("bad quran reference: " + ref);
    const int surah = std::stoi(m[1]);
    const int from = std::stoi(m[2]);
    const int to = m[3].matched ? std::stoi(m[3]) : from;
    // Word numbers count within one verse, so over several verses the same range would cut each of
    // them.
    if (!words.empty() && to != from)
        throw std::runtime_error("a word range needs a single verse: " + ref);
    std::string text;
    if (basmalah)
        text = readVerses(chaptersDir, 1, 1, 1).front().text + "\n";
    for (const auto &v : readVerses(chaptersDir, surah, from, to)) {
        // After the basmalah's line break no space is added, or the verse's line would start with
        // one.
        if (!text.empty() && text.back() != '\n')
            text += ' ';
        const auto part = selectWords(v.text, words);
        text += part.text;
        if (part.reachesEnd)
            text += " ﴿" + arabicDigits(v.number) + "﴾";
    }
    return text;
}

void resolveCatalogue(nlohmann::ordered_json &node, const std::filesystem::path &chaptersDir) {
    if (node.is_array()) {
        for (auto &item : node)
            resolveCatalogue(item, chaptersDir);
        return;
    }
    if (!node.is_object())
        return;
    // Joined before the recursion below: visiting the parts first would strip their "words" and
    // "basmalah", and joinParts needs both.
    if (node.contains("arabic") && node["arabic"].is_array()) {
        node["arabic"] = joinParts(node["arabic"], chaptersDir);
    } else if (node.contains("quran")) {
        const bool basmalah = node.value("basmalah", false);
        const std::string words = node.value("words", "");
        // Rebuilt key by key so that "arabic" lands just before "quran" and the other keys keep
        // their order. "quran" stays but its "words" and "basmalah" go, so the tree must be
        // resolved once: a second pass would take the whole verse.
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (it.key() == "basmalah" || it.key() == "words")
                continue;
            if (it.key() == "quran")
                out["arabic"] = resolveReference(it.value().get<std::string>(), words, basmalah, chaptersDir);
            out[it.key()] = it.value();
        }
        node = std::move(out);
    }
    for (auto &item : node)
        resolveCatalogue(item, chaptersDir);
}

} // namespace assetgen
