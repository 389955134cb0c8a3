/*
 * Builds the moods and the prayers from one cached JSON document: the moods once, on first
 * request, and the prayers anew at each call.
 */
#include "data/situational_doa_data.h"

#include "data/audio_reference.h"
#include "data/json_asset.h"

namespace qalbenta {
namespace {

const Json &catalogue() { return jsonAsset(QStringLiteral(":/catalogue/situational_doa.json")); }

// A missing key gives an empty string; a value that is not a string throws.
QString text(const Json &record, const char *key) {
    return QString::fromStdString(record.value(key, std::string()));
}

} // namespace

const std::vector<SituationalMood> &SituationalDoaData::moods() {
    static const std::vector<SituationalMood> moods = [] {
        std::vector<SituationalMood> list;
        for (const Json &m : catalogue().at("moods"))
            list.push_back({text(m, "id"), text(m, "label"), text(m, "emoji"), text(m, "description")});
        return list;
    }();
    return moods;
}

std::vector<SituationalDoaItem> SituationalDoaData::doas() {
    std::vector<SituationalDoaItem> list;
    // The values fill the struct by position. All eleven are strings, so a swapped pair would
    // still compile: keep them in the order of the fields.
    for (const Json &d : catalogue().at("doa"))
        list.push_back({text(d, "id"), text(d, "moodId"), text(d, "title"), text(d, "situation"), text(d, "arabic"),
                        text(d, "latin"), text(d, "translation"), text(d, "virtue"), text(d, "source"),
                        text(d, "practiceTip"), audioUrlForReference(text(d, "audio"))});
    return list;
}

} // namespace qalbenta
