#pragma once

#include "models/zikir_model.h"

#include <QString>

namespace qalbenta {

// Texts of the dhikr screens, computed outside the widgets.
struct ZikirTexts {
    // "2/3 selesai (66%)"; the percentage is cut, not rounded.
    [[nodiscard]] static QString progressLabel(int completed, int records, double progress);
    [[nodiscard]] static QString periodLabel(ZikirTime time);     // "Zikir Pagi"
    [[nodiscard]] static QString bannerPeriod(ZikirTime time);    // "Dzikir Pagi"
    [[nodiscard]] static QString activePeriod(ZikirTime time);    // "DZIKIR PAGI"
    [[nodiscard]] static QString idleBannerTitle(ZikirTime time);
    [[nodiscard]] static QString idleBannerSubtitle(int records);
    // "PLAY ALL DZIKIR PETANG (3/18)"
    [[nodiscard]] static QString activeBannerTitle(ZikirTime time, int playlistIndex, int records);
    [[nodiscard]] static QString countLabel(int current, int target, bool complete);
    [[nodiscard]] static QString fontSizeLabel(double size); // "24 pt"
    [[nodiscard]] static QString storeFailed();
};

} // namespace qalbenta
