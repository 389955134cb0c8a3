/*
 * Parses the hadith catalogue on first use into one list kept for the life of the program, and
 * draws random records from it by reference.
 */
#include "data/sahih_hadith_data.h"

#include "data/json_asset.h"

#include <random>

namespace qalbenta {
namespace {

QString text(const Json &record, const char *key) {
    return QString::fromStdString(record.at(key).get<std::string>());
}

// One generator for the process, seeded afresh at each launch.
std::mt19937 &generator() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

} // namespace

const std::vector<SahihHadith> &SahihHadithData::all() {
    // If building the list throws, the static stays unset and the next call tries again.
    static const std::vector<SahihHadith> list = [] {
        std::vector<SahihHadith> records;
        const Json doc = readJsonAsset(QStringLiteral(":/catalogue/sahih_hadith.json"));
        for (const Json &h : doc.at("hadith"))
            records.push_back({h.at("id").get<int>(), text(h, "title"), text(h, "theme"), text(h, "arabic"),
                               text(h, "latin"), text(h, "translation"), text(h, "narrator"), text(h, "source"),
                               text(h, "lesson")});
        return records;
    }();
    return list;
}

const SahihHadith &SahihHadithData::getRandom(std::optional<int> excludeId) {
    std::vector<const SahihHadith *> candidates;
    for (const SahihHadith &h : all()) {
        // An empty optional differs from every id, so nothing is left out then.
        if (h.id != excludeId)
            candidates.push_back(&h);
    }
    // Both bounds are inclusive, hence the minus one: sixteen records less one excluded give 15
    // candidates and indices 0 to 14.
    std::uniform_int_distribution<std::size_t> pick(0, candidates.size() - 1);
    return *candidates[pick(generator())];
}

} // namespace qalbenta
