/*
 * Turns the salat guide catalogue into a fresh vector of models at each call, while the parsed
 * JSON behind it stays cached in jsonAsset. Within a record only the category is mandatory; other
 * missing fields end up empty or unset. A throw on one record abandons the whole list.
 */
#include "data/sholat_data.h"

#include "data/audio_reference.h"
#include "data/json_asset.h"

#include <stdexcept>

namespace qalbenta {
namespace {

// The match is exact and case-sensitive: "fardhu" is found, "Fardhu" throws.
SholatCategory categoryOf(const std::string &word) {
    if (word == "gerakan")
        return SholatCategory::gerakan;
    if (word == "fardhu")
        return SholatCategory::fardhu;
    if (word == "sunnah")
        return SholatCategory::sunnah;
    // The catalogue is compiled in: a wrong word is a build fault.
    throw std::invalid_argument("unknown salat guide category: " + word);
}

} // namespace

std::vector<SholatModel> SholatData::getSholatList() {
    std::vector<SholatModel> list;
    for (const Json &r : jsonAsset(QStringLiteral(":/catalogue/sholat.json")).at("sholat")) {
        auto text = [&r](const char *key) { return QString::fromStdString(r.value(key, std::string())); };
        // Keeps absent apart from empty: no "time" key gives nullopt, while an empty "time" gives
        // a set but empty string.
        auto optional = [&r](const char *key) -> std::optional<QString> {
            if (!r.contains(key))
                return std::nullopt;
            return QString::fromStdString(r.at(key).get<std::string>());
        };
        SholatModel::Fields f;
        f.id = text("id");
        f.title = text("title");
        f.subtitle = text("subtitle");
        f.category = categoryOf(r.at("category").get<std::string>());
        f.arabic = text("arabic");
        f.latin = text("latin");
        f.translation = text("translation");
        f.howTo = text("howTo");
        f.evidence = text("evidence");
        f.audioUrl = audioUrlForReference(text("audio"));
        f.rakaat = optional("rakaat");
        f.time = optional("time");
        // Without the key the field keeps its initial value; an empty array still assigns an empty
        // list.
        if (r.contains("keyPoints")) {
            QStringList points;
            for (const Json &p : r.at("keyPoints"))
                points.push_back(QString::fromStdString(p.get<std::string>()));
            f.keyPoints = points;
        }
        list.emplace_back(std::move(f));
    }
    return list;
}

} // namespace qalbenta
