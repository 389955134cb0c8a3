#pragma once

#include "models/islamic_event.h"
#include "models/prayer_schedule.h"

#include <QDate>
#include <QString>

#include <chrono>
#include <optional>
#include <vector>

namespace qalbenta {

// Texts of the dashboard's frame, header, account sheet, countdown card and
// fasting banner, computed outside the widgets.
struct HomeTexts {
    // "Assalamu'alaikum, " and the first word of the signed-in name, else
    // "Sahabat Jamaah".
    [[nodiscard]] static QString greeting(bool loggedIn, const QString &userName);
    [[nodiscard]] static QString accountTooltip(const QString &displayName);
    // "Senin, 21 Desember 2026", Indonesian names whatever the system speaks.
    [[nodiscard]] static QString gregorianDate(QDate date);
    // "9 Rajab 1448 H"; empty outside the calendar's range.
    [[nodiscard]] static QString hijriDate(QDate date);

    // What the account sheet's sync row may truthfully say.
    enum class SyncState { Syncing, Synced, Pending, Guest };
    [[nodiscard]] static SyncState syncState(bool loggedIn, bool syncing, int pending);
    [[nodiscard]] static QString syncText(SyncState state, int pending);

    // "-HH:MM:SS"; the hours grow past 24 rather than wrap.
    [[nodiscard]] static QString countdown(std::chrono::milliseconds remaining);
    // "Kiblat: 295.1°".
    [[nodiscard]] static QString qibla(double bearing);
    [[nodiscard]] static QString nextPrayer(const QString &name);
    // The countdown card's texts at one instant.
    struct Countdown {
        QString heading;   // "Menuju Dzuhur"
        QString time;      // "11:58"
        QString remaining; // "-01:05:09"
        bool operator==(const Countdown &) const = default;
    };
    [[nodiscard]] static Countdown countdown(const PrayerSchedule &schedule, const QDateTime &now);
    // The snack bar after a location refresh.
    [[nodiscard]] static QString locationReport(bool detected, const QString &locationName);

    // The banner's look: nothing today, a recommended fast, a day not to
    // fast, or another occasion.
    enum class BannerKind { Plain, Sunnah, Haram, Info };
    struct Banner {
        BannerKind kind = BannerKind::Plain;
        QString title;
        QString description;
        bool operator==(const Banner &) const = default;
    };
    // Only the first event counts.
    [[nodiscard]] static Banner fastingBanner(const std::optional<std::vector<IslamicEvent>> &events);
    [[nodiscard]] static Banner fastingBanner(QDate date);
};

} // namespace qalbenta
