#pragma once

#include "models/sholat_model.h"

#include <QString>

#include <vector>

namespace qalbenta {

// What the salat guide computes: its search, share text, font sizes and
// messages.
struct SholatTexts {
    // The search as it counts: the field's text without its outer blanks.
    [[nodiscard]] static QString searchQuery(const QString &fieldText);
    // The title, subtitle, translation or transliteration holds the query,
    // case aside; an empty query passes everything.
    [[nodiscard]] static bool matchesSearch(const SholatModel &record, const QString &query);
    // The category's records that match, in catalogue order.
    [[nodiscard]] static std::vector<SholatModel> filterList(const std::vector<SholatModel> &all,
                                                             SholatCategory category, const QString &query);

    [[nodiscard]] static QString shareText(const SholatModel &record);

    static constexpr double kArabicStartSize = 26;
    static constexpr double kArabicMinSize = 20;
    static constexpr double kArabicMaxSize = 40;
    // One step of 2 up or down; at the bound nothing changes.
    [[nodiscard]] static double largerArabicSize(double size);
    [[nodiscard]] static double smallerArabicSize(double size);

    [[nodiscard]] static QString downloadSucceeded(const QString &title);
    [[nodiscard]] static QString downloadFailed();
};

} // namespace qalbenta
