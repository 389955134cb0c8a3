#pragma once

#include "models/alarm_item.h"

#include <QString>
#include <QTime>

#include <chrono>
#include <optional>

namespace qalbenta {

// Texts of the alarm screen and the shell's banner, computed outside the
// widgets.
struct AlarmTexts {
    // The banner: "🕌 Waktunya Sholat Subuh (04:41)" and
    // "Memutar: Suara Adzan Merdu • <description>".
    [[nodiscard]] static QString bannerTitle(const AlarmItem &alarm, const QString &time);
    [[nodiscard]] static QString bannerSubtitle(const AlarmItem &alarm);
    // The screen's own panel: "🕌 Sholat Subuh (04:41)", "Memutar: Gema Bedug".
    [[nodiscard]] static QString activeTitle(const AlarmItem &alarm, const QString &time);
    [[nodiscard]] static QString playingLine(const AlarmItem &alarm);

    [[nodiscard]] static QString nextTitle(const QString &title); // "Berikutnya: Sholat Dhuha"
    // "05:45 (2j 7m lagi)"
    [[nodiscard]] static QString nextTime(const QDateTime &target, std::chrono::milliseconds remaining);

    [[nodiscard]] static QString statusChip(bool enabled); // "ON (Aktif)"
    [[nodiscard]] static QString toggleSnack(const QString &title, bool wasEnabled);
    // When a change could not be written and was undone.
    [[nodiscard]] static QString notSavedSnack();
    // When a snooze holds only while the program runs.
    [[nodiscard]] static QString snoozeNotSavedSnack();

    enum class TimeChipKind { Sahur, Clock, Prayer };
    struct TimeChip {
        TimeChipKind kind;
        QString text;
        bool operator==(const TimeChip &) const = default;
    };
    // The card's time chip from the alarm and its "Pukul HH:mm", if any.
    [[nodiscard]] static std::optional<TimeChip> timeChip(const AlarmItem &alarm, const QString &formattedTarget);

    [[nodiscard]] static QString sahurOption(int minutes);  // "30 Menit Sebelum Waktu Subuh"
    [[nodiscard]] static QString prayerOption(int minutes); // "Tepat Saat Masuk ... (0 Menit)"
    [[nodiscard]] static QString prayerSheetTitle(const QString &title);
    [[nodiscard]] static QString pickerHelp(const QString &title); // "ATUR JAM PENGINGAT SHOLAT DHUHA"
    // Where the clock picker opens: the stored "HH:mm", else 06:00.
    [[nodiscard]] static QTime pickerStart(const QString &defaultTime);
    [[nodiscard]] static QString clockText(QTime time); // "07:05"
};

} // namespace qalbenta
