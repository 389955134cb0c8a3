#pragma once

#include "providers/sunnah_fasting.h"

#include <QString>

#include <optional>
#include <vector>

namespace qalbenta {

// Texts of the sunnah fasting screen, computed outside the widgets.
struct FastingTexts {
    struct FilterChip {
        QString key;
        QString label;
    };
    [[nodiscard]] static const std::vector<FilterChip> &filterChips();

    // "HARI INI", "BESOK", "5 HARI LAGI".
    [[nodiscard]] static QString bannerTag(int daysFromToday);
    // "Hari Ini", "Besok", or nothing.
    [[nodiscard]] static QString rowTag(int daysFromToday);
    // "Senin, 6 Januari 2025 • 6 Rajab 1446 H".
    [[nodiscard]] static QString bannerDateLine(const UpcomingFastingItem &item);
    [[nodiscard]] static QString scheduleCount(int count); // "12 Jadwal"
    [[nodiscard]] static QString reminderSnack(bool enabled);
    // When the next H-1 reminder comes, or why none will.
    [[nodiscard]] static QString nextReminderLine(bool enabled, const std::optional<FastingReminder> &next);

    // The row's accent, by the kind of fast its title names.
    enum class Accent { Regular, AyyamulBidh, Special };
    [[nodiscard]] static Accent accentOf(const QString &title);

    static inline const QString kTitle = QStringLiteral("Jadwal Puasa Sunnah");
    static inline const QString kBannerHeading = QStringLiteral("Puasa Sunnah Terdekat");
    static inline const QString kReminderTitle = QStringLiteral("Pengingat H-1 (Jam 17:30)");
    static inline const QString kReminderLine = QStringLiteral("Notifikasi sore hari agar siap sahur & berniat");
    static inline const QString kPrayerHeading = QStringLiteral("Doa Berbuka Puasa Sesuai Sunnah Shahih");
    static inline const QString kListHeading = QStringLiteral("Jadwal 45 Hari Ke Depan");
    static inline const QString kEmptyFilter = QStringLiteral("Tidak ada jadwal puasa pada filter ini.");
    static inline const QString kMeritsHeading = QStringLiteral("Keutamaan Puasa Sunnah (Hadits Shahih)");
};

} // namespace qalbenta
