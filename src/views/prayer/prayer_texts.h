#pragma once

#include "models/city_location.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>
#include <vector>

namespace qalbenta {

// Texts and the city filter of the prayer screen, computed outside the
// widgets.
struct PrayerTexts {
    // "02:07:45": whole hours, then minutes and seconds of the hour.
    [[nodiscard]] static QString countdown(std::chrono::milliseconds remaining);
    [[nodiscard]] static QString clock(const QDateTime &time); // "04:38"
    // "17 Agu 2025", Indonesian short month names.
    [[nodiscard]] static QString shortDate(const QDateTime &time);
    [[nodiscard]] static QString nextPrayerTitle(const QString &name);
    [[nodiscard]] static QString dhuhaLine(const QDateTime &dhuha);
    // "Suara Adzan Maghrib dimatikan (OFF)"
    [[nodiscard]] static QString adhanToggled(const QString &prayerName, bool nowOn);
    [[nodiscard]] static QString detectionReport(bool detected, const QString &locationName);
    // "Jawa Barat • Zona WIB"
    [[nodiscard]] static QString citySubtitle(const CityLocation &city);
    // The adhan alarm a prayer row switches; Syuruq has none.
    [[nodiscard]] static std::optional<QString> adhanAlarmId(const QString &prayerName);

    // Rows of the city table whose name or province contains the query, both
    // in lower case; the query is taken as typed. Table order.
    [[nodiscard]] static std::vector<int> filterCities(const QString &query);
};

} // namespace qalbenta
