// qalbenta_assetgen catalogue <in.json> <quran chapters dir> <out.json>
//
// Copies a catalogue, replacing every record's "quran": "S:A-B" reference
// (with an optional "basmalah": true) by the verses' text as "arabic", each
// verse closed by its number in an ornate end mark.
#include "quran_text.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <regex>

namespace {

std::string arabicDigits(int n) {
    static const char *digits[] = {"٠", "١", "٢", "٣", "٤", "٥", "٦", "٧", "٨", "٩"};
    std::string s;
    for (char c : std::to_string(n))
        s += digits[c - '0'];
    return s;
}

std::string resolve(const std::string &ref, bool basmalah, const std::filesystem::path &dir) {
    static const std::regex form(R"((\d+):(\d+)(?:-(\d+))?)");
    std::smatch m;
    if (!std::regex_match(ref, m, form))
        throw std::runtime_error("bad quran reference: " + ref);
    const int surah = std::stoi(m[1]);
    const int from = std::stoi(m[2]);
    const int to = m[3].matched ? std::stoi(m[3]) : from;
    std::string text;
    if (basmalah)
        text = assetgen::readVerses(dir, 1, 1, 1).front().text + "\n";
    for (const auto &v : assetgen::readVerses(dir, surah, from, to)) {
        if (!text.empty() && text.back() != '\n')
            text += ' ';
        text += v.text + " ﴿" + arabicDigits(v.number) + "﴾";
    }
    return text;
}

void resolveRecords(nlohmann::ordered_json &node, const std::filesystem::path &dir) {
    if (node.is_array()) {
        for (auto &item : node)
            resolveRecords(item, dir);
    } else if (node.is_object()) {
        if (node.contains("quran")) {
            const bool basmalah = node.value("basmalah", false);
            nlohmann::ordered_json out = nlohmann::ordered_json::object();
            for (auto it = node.begin(); it != node.end(); ++it) {
                if (it.key() == "basmalah")
                    continue;
                if (it.key() == "quran")
                    out["arabic"] = resolve(it.value().get<std::string>(), basmalah, dir);
                out[it.key()] = it.value();
            }
            node = std::move(out);
        }
        for (auto &item : node)
            resolveRecords(item, dir);
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 5 || std::string(argv[1]) != "catalogue") {
        std::cerr << "usage: qalbenta_assetgen catalogue <in.json> <quran chapters dir> <out.json>\n";
        return 2;
    }
    try {
        std::ifstream in(argv[2]);
        auto doc = nlohmann::ordered_json::parse(in);
        resolveRecords(doc, argv[3]);
        std::ofstream out(argv[4]);
        out << doc.dump(1) << '\n';
        return out ? 0 : 1;
    } catch (const std::exception &e) {
        std::cerr << "qalbenta_assetgen: " << argv[2] << ": " << e.what() << '\n';
        return 1;
    }
}
