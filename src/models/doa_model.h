#pragma once

#include <QString>

#include <array>
#include <optional>

namespace qalbenta {

class DoaProvider;

// Declared in the order of the category chips.
enum class DoaCategory { daily, masjid, travel, protection, heart, quranic, knowledge, funeral };

inline constexpr std::array<DoaCategory, 8> kDoaCategories{
    DoaCategory::daily, DoaCategory::masjid,  DoaCategory::travel,    DoaCategory::protection,
    DoaCategory::heart, DoaCategory::quranic, DoaCategory::knowledge, DoaCategory::funeral};

// The shown name, which the search also matches: "Harian", "Doa Qur'ani"...
[[nodiscard]] QString label(DoaCategory category);
// The catalogue's word for a category ("daily"); none for an unknown word.
[[nodiscard]] std::optional<DoaCategory> doaCategoryFromKey(const QString &key);

// One doa of the built-in catalogue. Every field but the favourite mark is
// fixed once built; the mark belongs to the provider.
class DoaModel {
public:
    DoaModel(QString id, QString title, DoaCategory category, QString arabic, QString latin, QString translation,
             QString virtue, QString source, std::optional<QString> assetPath, QString audioUrl,
             bool defaultDownloaded);

    [[nodiscard]] const QString &id() const { return id_; }
    [[nodiscard]] const QString &title() const { return title_; }
    [[nodiscard]] DoaCategory category() const { return category_; }
    [[nodiscard]] const QString &arabic() const { return arabic_; }
    [[nodiscard]] const QString &latin() const { return latin_; }
    [[nodiscard]] const QString &translation() const { return translation_; }
    [[nodiscard]] const QString &virtue() const { return virtue_; }
    [[nodiscard]] const QString &source() const { return source_; }
    [[nodiscard]] const std::optional<QString> &assetPath() const { return assetPath_; }
    [[nodiscard]] const QString &audioUrl() const { return audioUrl_; }
    [[nodiscard]] bool isFavorite() const { return isFavorite_; }
    // The recording is on this machine without any download.
    [[nodiscard]] bool defaultDownloaded() const { return defaultDownloaded_; }

private:
    friend class DoaProvider;

    QString id_;
    QString title_;
    DoaCategory category_;
    QString arabic_;
    QString latin_;
    QString translation_;
    QString virtue_;
    QString source_;
    std::optional<QString> assetPath_;
    QString audioUrl_;
    bool isFavorite_ = false;
    bool defaultDownloaded_;
};

} // namespace qalbenta
