// qalbenta_assetgen catalogue <in.json> <quran chapters dir> <out.json>
// qalbenta_assetgen quran <quran chapters dir> <notes.json> <audio host> <reciter> <out.json>
//
// Copies a catalogue, replacing every record's "quran": "S:A-B" reference
// (with an optional "basmalah": true, or a "words": "a-b" range of one verse)
// by the verses' text as "arabic", each verse closed by its number in an
// ornate end mark; an "arabic" list of texts and references becomes one text.
#include "quran_asset.h"
#include "quran_text.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>

namespace {

// Builds the reader's asset; written to a side file first, so a failed run
// leaves no half asset behind.
int writeQuranAsset(char **argv) {
    try {
        const auto asset = assetgen::buildQuranAsset({argv[2], argv[3], argv[4], argv[5]});
        const std::filesystem::path target(argv[6]);
        const auto partial = std::filesystem::path(target).concat(".part");
        std::filesystem::create_directories(target.parent_path());
        {
            std::ofstream out(partial, std::ios::binary);
            out << asset.dump() << '\n';
            if (!out)
                throw std::runtime_error("cannot write " + partial.string());
        }
        std::filesystem::rename(partial, target);
        return 0;
    } catch (const std::exception &e) {
        std::cerr << "qalbenta_assetgen quran: " << e.what() << '\n';
        return 1;
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 7 && std::string(argv[1]) == "quran")
        return writeQuranAsset(argv);
    if (argc != 5 || std::string(argv[1]) != "catalogue") {
        std::cerr << "usage: qalbenta_assetgen catalogue <in.json> <quran chapters dir> <out.json>\n"
                     "       qalbenta_assetgen quran <quran chapters dir> <notes.json> <audio host> <reciter> "
                     "<out.json>\n";
        return 2;
    }
    try {
        std::ifstream in(argv[2]);
        auto doc = nlohmann::ordered_json::parse(in);
        assetgen::resolveCatalogue(doc, argv[3]);
        std::ofstream out(argv[4]);
        out << doc.dump(1) << '\n';
        return out ? 0 : 1;
    } catch (const std::exception &e) {
        std::cerr << "qalbenta_assetgen: " << argv[2] << ": " << e.what() << '\n';
        return 1;
    }
}
