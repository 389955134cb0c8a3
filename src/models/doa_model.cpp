/*
 * Gives each doa category its shown label, finds a category by its catalogue word, and builds the
 * doa record from its parts.
 */
#include "models/doa_model.h"

namespace qalbenta {

QString label(DoaCategory category) {
    switch (category) {
    case DoaCategory::daily:
        return QStringLiteral("Harian");
    case DoaCategory::masjid:
        return QStringLiteral("Masjid & Wudhu");
    case DoaCategory::travel:
        return QStringLiteral("Perjalanan");
    case DoaCategory::protection:
        return QStringLiteral("Perlindungan");
    case DoaCategory::heart:
        return QStringLiteral("Penyejuk Hati");
    case DoaCategory::quranic:
        return QStringLiteral("Doa Qur'ani");
    case DoaCategory::knowledge:
        return QStringLiteral("Ilmu & Kebaikan");
    case DoaCategory::funeral:
        return QStringLiteral("Mendoakan Mayit & Takziyah");
    }
    return {};
}

// Word and category are paired by position: "travel" stands at index 2, and kDoaCategories[2] is
// DoaCategory::travel. Both arrays must keep the same order and length. The comparison is exact,
// so "Travel" gives nullopt.
std::optional<DoaCategory> doaCategoryFromKey(const QString &key) {
    static const std::array<const char *, 8> keys{"daily", "masjid",  "travel",    "protection",
                                                  "heart", "quranic", "knowledge", "funeral"};
    for (size_t i = 0; i < keys.size(); ++i) {
        if (key == QLatin1String(keys[i]))
            return kDoaCategories[i];
    }
    return std::nullopt;
}

// The texts are taken by value and moved into place, so a caller that passes temporaries pays for
// no deep copy. The favourite mark is no parameter and starts as false.
DoaModel::DoaModel(QString id, QString title, DoaCategory category, QString arabic, QString latin, QString translation,
                   QString virtue, QString source, std::optional<QString> assetPath, QString audioUrl,
                   bool defaultDownloaded)
    : id_(std::move(id)), title_(std::move(title)), category_(category), arabic_(std::move(arabic)),
      latin_(std::move(latin)), translation_(std::move(translation)), virtue_(std::move(virtue)),
      source_(std::move(source)), assetPath_(std::move(assetPath)), audioUrl_(std::move(audioUrl)),
      defaultDownloaded_(defaultDownloaded) {}

} // namespace qalbenta
