#pragma once

#include "models/islamic_month.h"
#include "models/stats_model.h"
#include "models/zikir_model.h"

#include <QString>

namespace qalbenta {

// Texts of the home's seasonal, dhikr and statistics sections, computed
// outside the widgets.
struct SectionTexts {
    // Seasonal section.
    [[nodiscard]] static QString folderChip(int forcedCount); // "Khazanah (2 Aktif)"
    [[nodiscard]] static QString monthCardBadge(bool isCurrent, const QString &monthName);
    [[nodiscard]] static QString sahur(const DailyImsakiyahRow &row); // "🌙 Sahur: 04:01"
    [[nodiscard]] static QString imsak(const DailyImsakiyahRow &row);
    [[nodiscard]] static QString subuh(const DailyImsakiyahRow &row);
    [[nodiscard]] static QString buka(const DailyImsakiyahRow &row);
    [[nodiscard]] static QString countdownBadge(const RamadhanCountdownInfo &info); // "⏳ " + title
    [[nodiscard]] static QString preparation(int done, int total);                 // "Persiapan: 3/12 (25%)"
    [[nodiscard]] static double preparationFraction(int done, int total);
    [[nodiscard]] static QString countdownLine(const RamadhanCountdownInfo &info);
    // In place of the cards on a day the Hijri tables do not reach; the
    // calendar says the same.
    [[nodiscard]] static QString outsideCalendar();

    // Dhikr progress card.
    [[nodiscard]] static QString dhikrHeading(ZikirTime time);          // "Zikir Pagi Sunnah"
    [[nodiscard]] static QString dhikrProgress(int completed, int total); // "Kemajuan Hari Ini: 7 dari 20 bacaan"
    [[nodiscard]] static QString dhikrPercent(int completed, int total);  // "35%", truncated

    // Statistics card and sheet.
    [[nodiscard]] static QString grouped(qint64 count); // 1450 -> "1.450"
    [[nodiscard]] static QString onlineChip(qint64 online); // "3 Online"
    [[nodiscard]] static QString onlineNow(qint64 online);  // "3 Jamaah"
    [[nodiscard]] static QString featureCount(qint64 count); // "1.450x"

    // The sheet's platform split, with the service's usual figures in place
    // of a platform it does not report.
    struct PlatformSplit {
        qint64 web = 0;
        qint64 android = 0;
        qint64 windows = 0;
        qint64 total = 1; // never 0, so that shares can be taken
    };
    [[nodiscard]] static PlatformSplit platformSplit(const StatsModel &stats);
    // The nearest whole percent, an exact half going up.
    [[nodiscard]] static int platformPercent(qint64 count, qint64 total);
    [[nodiscard]] static QString platformFigure(qint64 count, int percent); // "980 (68%)"
};

} // namespace qalbenta
