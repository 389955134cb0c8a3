/*
 * Builds the doa records from the catalogue, joining each with its web audio address and a check
 * for its recording on disk. An unknown category stops the whole load with an exception.
 */
#include "data/doa_data.h"

#include "data/audio_reference.h"
#include "data/json_asset.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace qalbenta {

DoaList DoaData::getDoaList(const QString &assetFolder) {
    DoaList list;
    const Json &doc = jsonAsset(QStringLiteral(":/catalogue/doa.json"));
    for (const Json &r : doc.at("doa")) {
        // A missing field reads as empty text instead of throwing. Without an "audio" field the
        // record therefore gets an empty address.
        auto text = [&r](const char *key) { return QString::fromStdString(r.value(key, std::string())); };
        const std::optional<DoaCategory> category = doaCategoryFromKey(text("category"));
        if (!category)
            throw std::runtime_error("doa catalogue: unknown category of " + r.value("id", std::string()));
        // The path is kept even when the file is absent; only shipped tells whether it was found.
        // With an empty assetFolder nothing counts as shipped.
        std::optional<QString> asset;
        bool shipped = false;
        if (r.contains("assetPath")) {
            asset = text("assetPath");
            // The recordings folder may not have supplied this file.
            shipped = !assetFolder.isEmpty() && QFileInfo(QDir(assetFolder).filePath(*asset)).isFile();
        }
        list.push_back(std::make_shared<DoaModel>(text("id"), text("title"), *category, text("arabic"), text("latin"),
                                                  text("translation"), text("virtue"), text("source"), asset,
                                                  audioUrlForReference(text("audio")), shipped));
    }
    return list;
}

} // namespace qalbenta
