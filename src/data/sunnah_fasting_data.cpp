/*
 * Builds the prayer for breaking the fast and the list of merits from one cached JSON document,
 * each on its first request, and keeps them for the life of the program.
 */
#include "data/sunnah_fasting_data.h"

#include "data/json_asset.h"

namespace qalbenta {
namespace {

const Json &catalogue() {
    return jsonAsset(QStringLiteral(":/catalogue/sunnah_fasting.json"));
}

// Every text is required: a missing key throws out of the accessor, whose static then stays unset,
// so the next call tries again.
QString text(const Json &record, const char *key) {
    return QString::fromStdString(record.at(key).get<std::string>());
}

} // namespace

const BreakingFastPrayer &breakingFastPrayer() {
    static const BreakingFastPrayer prayer = [] {
        const Json &r = catalogue().at("breakingFastPrayer");
        return BreakingFastPrayer{text(r, "arabic"), text(r, "latin"), text(r, "translation"), text(r, "source")};
    }();
    return prayer;
}

const std::vector<FastingMerit> &fastingMerits() {
    static const std::vector<FastingMerit> merits = [] {
        std::vector<FastingMerit> list;
        for (const Json &r : catalogue().at("merits"))
            list.push_back({text(r, "title"), text(r, "text")});
        return list;
    }();
    return merits;
}

} // namespace qalbenta
