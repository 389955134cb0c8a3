/*
 * Builds the dhikr lists and the audio map from two cached JSON documents. The lists are made anew
 * at each call and belong to the caller. The map is made once and shared, so its URLs are those
 * resolved at the first call.
 */
#include "data/zikir_data.h"

#include "data/audio_reference.h"
#include "data/json_asset.h"

namespace qalbenta {
namespace {

// The period is a top-level key of the document; one that is not there throws.
ZikirList readList(const char *period) {
    ZikirList list;
    const Json &doc = jsonAsset(QStringLiteral(":/catalogue/zikir.json"));
    for (const Json &r : doc.at(period)) {
        std::optional<QString> asset;
        if (r.contains("assetPath"))
            asset = QString::fromStdString(r.at("assetPath").get<std::string>());
        auto text = [&r](const char *key) { return QString::fromStdString(r.value(key, std::string())); };
        // targetCount is required and throws when missing, whereas a missing text falls back to an
        // empty string.
        list.push_back(std::make_unique<ZikirModel>(text("id"), text("title"), text("arabic"), text("latin"),
                                                    text("translation"), text("virtue"), text("source"),
                                                    r.at("targetCount").get<int>(), asset,
                                                    audioUrlForReference(text("audio"))));
    }
    return list;
}

} // namespace

ZikirList ZikirData::getMorningZikirList() { return readList("morning"); }
ZikirList ZikirData::getEveningZikirList() { return readList("evening"); }

const QMap<QString, QString> &maleAudioCatalog() {
    static const QMap<QString, QString> catalog = [] {
        QMap<QString, QString> map;
        // insert replaces, so of two entries with the same id the later one wins.
        for (const Json &e : jsonAsset(QStringLiteral(":/catalogue/audio_catalog.json")).at("entries"))
            map.insert(QString::fromStdString(e.at("id").get<std::string>()),
                       audioUrlForReference(QString::fromStdString(e.at("audio").get<std::string>())));
        return map;
    }();
    return catalog;
}

} // namespace qalbenta
