#pragma once

#include "models/hijri_date.h"
#include "models/islamic_event.h"
#include "providers/calendar_provider.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace qalbenta {

// The five marks of the calendar, shared by cells, tiles and the legend.
enum class CalendarMarker { Holiday, Leave, Haram, Sunnah, Wajib };

// Texts of the calendar, computed outside the widgets.
struct CalendarTexts {
    // "April 2025".
    [[nodiscard]] static QString monthTitle(QDate focusedMonth);
    // "Bulan Hijriyah: Syawwal 1446 H": the Hijri month the Gregorian one begins in.
    [[nodiscard]] static QString hijriMonthLine(const std::optional<HijriDate> &firstDay);
    // "Sen" .. "Ahd".
    [[nodiscard]] static const QStringList &weekdayHeadings();
    [[nodiscard]] static QString selectedHijriLine(const std::optional<HijriDate> &hijri);
    // "Buka Jadwal Sahur, Imsak, Buka Puasa & Catatan Bulan Syawwal".
    [[nodiscard]] static QString monthProgrammeButton(const HijriDate &hijri);
    [[nodiscard]] static QString syncResult(bool ok);
    // What a screen reader says of a cell, and what a test finds it by.
    [[nodiscard]] static QString cellName(const CalendarDayItem &cell);
    [[nodiscard]] static QString cellDescription(const CalendarDayItem &cell);
    // The tile mark of an event of the selected day: the first that applies.
    [[nodiscard]] static CalendarMarker markerFor(const IslamicEvent &event);

    static inline const QString kScreenTitle = QStringLiteral("Kalender Masehi & Hijriyah");
    static inline const QString kSyncTooltip = QStringLiteral("Sinkron Hari Libur SKB 3 Menteri");
    static inline const QString kFolderTooltip = QStringLiteral("Khazanah 12 Bulan (Atur Tampilan Bulan Islam)");
    static inline const QString kSyncConnecting = QStringLiteral("Menghubungkan ke API Hari Libur Nasional...");
    static inline const QString kLegendHeading = QStringLiteral("KETERANGAN PENANGGALAN, PUASA & HARI LIBUR:");
    static inline const QString kFastingButton =
        QStringLiteral("Jadwal Puasa Sunnah & Pengingat H-1 (Senin-Kamis, Ayyamul Bidh)");
    static inline const QString kMonthOptionsButton = QStringLiteral("Khazanah 12 Bulan (Atur Tampilan Switch ON/OFF)");
    static inline const QString kNoEvents = QStringLiteral(
        "Tidak ada puasa sunnah maupun hari libur nasional khusus hari ini. Amalan sunnah umum seperti sholat "
        "dhuha, rawatib, dan zikir tetap dianjurkan.");
};

} // namespace qalbenta
