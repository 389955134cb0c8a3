#pragma once

#include "models/islamic_month.h"

#include <QString>

#include <vector>

namespace qalbenta {

// Texts and choices of the seasonal page and the option sheet, computed
// outside the widgets.
struct SeasonalTexts {
    // "✨ Bulan Hijriah Berjalan (Aktif Otomatis)" and its two siblings.
    [[nodiscard]] static QString statusPill(bool isCurrent, bool isForced);
    // "Bulan Berjalan", "Force ON" or "Khazanah".
    [[nodiscard]] static QString monthBadge(bool isCurrent, bool isForced);
    [[nodiscard]] static QString monthChipLabel(const IslamicMonthFeature &feature); // "9. Ramadhan"
    [[nodiscard]] static QString filterLabel(int month);                             // "Malam Ganjil" in Ramadhan
    [[nodiscard]] static QString locationLine(const QString &location);

    // A marked day: an odd night or a note with a star.
    [[nodiscard]] static bool isMarked(const DailyImsakiyahRow &row);
    // Today, an odd night, or any note but the plain Ramadhan one.
    [[nodiscard]] static bool isImportantDay(const DailyImsakiyahRow &row);
    [[nodiscard]] static std::vector<DailyImsakiyahRow> listedRows(const std::vector<DailyImsakiyahRow> &rows,
                                                                   bool importantDaysOnly);
    // Today's row, else the first. The list is never empty.
    [[nodiscard]] static const DailyImsakiyahRow &highlightedRow(const std::vector<DailyImsakiyahRow> &rows);
    [[nodiscard]] static QString dayNumber(int day);               // "Hari ke-5"
    [[nodiscard]] static QString shortDate(const QDateTime &date); // "5 Mar"
    [[nodiscard]] static QString longDate(const QDateTime &date);  // "Rabu, 18 Februari 2026"
    [[nodiscard]] static bool isHaramNote(const QString &note);

    [[nodiscard]] static QString peopleCount(int people);   // "4 Jiwa"
    [[nodiscard]] static QString riceKilograms(int people); // "10.0 Kg"
    [[nodiscard]] static QString riceLitres(int people);    // "14.0 Liter"
    [[nodiscard]] static QString riceValue(int people);     // "Rp 150.000"

    [[nodiscard]] static QString checklistPill(int done, int total); // "2 / 5 Selesai"
    [[nodiscard]] static double fraction(int done, int total);
    [[nodiscard]] static int percent(int done, int total);             // halves away from zero
    [[nodiscard]] static QString rundownProgress(int done, int total); // "1 / 12 Selesai (8%)"
    [[nodiscard]] static QString rundownHeading(const RamadhanCountdownInfo &info);
    [[nodiscard]] static QString rundownLine(const RamadhanCountdownInfo &info);

    [[nodiscard]] static QString creditLine();
    [[nodiscard]] static QString formatImsakiyahShareText(const IslamicMonthFeature &feature, const QString &location,
                                                    const std::vector<DailyImsakiyahRow> &rows);
    [[nodiscard]] static QString formatRamadhanRundownShareText(const RamadhanCountdownInfo &info,
                                                  const std::vector<RamadhanRundownPhase> &phases);
    [[nodiscard]] static QString duaCopyText(const IslamicMonthDua &dua);

    [[nodiscard]] static QString homeCardMonthTitle(const QString &monthName); // "1. Kartu Bulan Berjalan (…)"
};

} // namespace qalbenta
