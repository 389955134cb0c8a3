#pragma once

#include "core/utils/change_notifier.h"
#include "models/surah_model.h"

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>

#include <optional>

namespace qalbenta {

class Preferences;

// The Quran reader's state: the surahs of the shipped asset, the surah
// list's filter and search, and the reading settings, which persist.
class QuranProvider final : public ChangeNotifier {
    Q_OBJECT
public:
    static constexpr const char *kAssetKey = "assets/data/quran_data.json";
    static constexpr const char *kShowLatinKey = "quran_show_latin";
    static constexpr const char *kShowTranslationKey = "quran_show_translation";
    static constexpr const char *kArabicFontSizeKey = "quran_arabic_font_size";
    static constexpr const char *kLatinFontSizeKey = "quran_latin_font_size";
    static constexpr const char *kTranslationFontSizeKey = "quran_translation_font_size";

    // assetFolder holds the asset under its key. Starts reading the settings
    // and the asset at once.
    QuranProvider(Preferences &preferences, QString assetFolder, QObject *parent = nullptr);

    [[nodiscard]] const QList<SurahModel> &surahs() const { return surahs_; }
    [[nodiscard]] bool isLoading() const { return isLoading_; }
    [[nodiscard]] const QString &selectedCategory() const { return selectedCategory_; }
    [[nodiscard]] const QString &searchQuery() const { return searchQuery_; }
    [[nodiscard]] bool showLatin() const { return showLatin_; }
    [[nodiscard]] bool showTranslation() const { return showTranslation_; }
    [[nodiscard]] double arabicFontSize() const { return arabicFontSize_; }
    [[nodiscard]] double latinFontSize() const { return latinFontSize_; }
    [[nodiscard]] double translationFontSize() const { return translationFontSize_; }

    // The surahs passing the category and the search, in asset order.
    [[nodiscard]] QList<const SurahModel *> filteredSurahs() const;
    // Surahs 78 to 114 by number, whatever the filter.
    [[nodiscard]] QList<const SurahModel *> juzAmmaSurahs() const;
    // The first surah with that number, or null.
    [[nodiscard]] const SurahModel *surahByNumber(int nomor) const;

    void setCategory(const QString &id);
    void setSearchQuery(const QString &text);
    void clearSearch();
    QCoro::Task<void> toggleLatin();
    QCoro::Task<void> toggleTranslation();
    QCoro::Task<void> updateFontSizes(std::optional<double> arabic = std::nullopt,
                                      std::optional<double> latin = std::nullopt,
                                      std::optional<double> translation = std::nullopt);

private:
    QCoro::Task<void> initSettings();
    QCoro::Task<void> loadQuranData();

    Preferences &preferences_;
    QString assetFolder_;
    QList<SurahModel> surahs_;
    bool isLoading_ = true;
    QString selectedCategory_ = QStringLiteral("all");
    QString searchQuery_;
    bool showLatin_ = true;
    bool showTranslation_ = true;
    double arabicFontSize_ = 26;
    double latinFontSize_ = 13;
    double translationFontSize_ = 13;
};

} // namespace qalbenta
