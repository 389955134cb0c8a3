/*
 * Turns times, names and switch results into Indonesian display text, and finds cities by what the
 * user types. The functions are static and hold no state of the screen; the Dhuha line formats its
 * time through clock. The date format and the city filter each build a helper at first use, a
 * locale and a lowered copy of the city table, and keep it for later calls.
 */
#include "views/prayer/prayer_texts.h"

#include "data/city_table.h"

#include <QLocale>

namespace qalbenta {

QString PrayerTexts::countdown(std::chrono::milliseconds remaining) {
    // The cast drops the fraction of a second and a time already past counts as zero, so 7,665,900
    // ms gives 7665 s and reads 02:07:45.
    const qint64 total = std::max<qint64>(0, std::chrono::duration_cast<std::chrono::seconds>(remaining).count());
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // Hours are not taken modulo 24, and the padding never cuts, so 100 hours reads 100:00:00.
    return two(total / 3600) + QLatin1Char(':') + two(total / 60 % 60) + QLatin1Char(':') + two(total % 60);
}

QString PrayerTexts::clock(const QDateTime &time) {
    return time.toString(QStringLiteral("HH:mm"));
}

QString PrayerTexts::shortDate(const QDateTime &time) {
    // A fixed locale keeps the month names Indonesian whatever the system language is.
    static const QLocale indonesian(QLocale::Indonesian, QLocale::Indonesia);
    return indonesian.toString(time.date(), QStringLiteral("d MMM yyyy"));
}

QString PrayerTexts::nextPrayerTitle(const QString &name) {
    return QStringLiteral("Sholat Berikutnya: ") + name;
}

QString PrayerTexts::dhuhaLine(const QDateTime &dhuha) {
    return QStringLiteral("Dimulai saat matahari +4,5° (") + clock(dhuha) +
           QStringLiteral(") hingga menjelang Dzuhur.");
}

QString PrayerTexts::adhanToggled(const QString &prayerName, bool nowOn) {
    return QStringLiteral("Suara Adzan ") + prayerName +
           (nowOn ? QStringLiteral(" diaktifkan (ON)") : QStringLiteral(" dimatikan (OFF)"));
}

QString PrayerTexts::detectionReport(bool detected, const QString &locationName) {
    return (detected ? QStringLiteral("Lokasi aktif berhasil diperbarui: ")
                     : QStringLiteral("Lokasi tidak terdeteksi. Disetel ke: ")) +
           locationName;
}

QString PrayerTexts::citySubtitle(const CityLocation &city) {
    return city.province + QStringLiteral(" • Zona ") + city.zone;
}

std::optional<QString> PrayerTexts::adhanAlarmId(const QString &prayerName) {
    static const std::pair<const char *, const char *> ids[] = {{"Subuh", "alarm-subuh"},
                                                                {"Dzuhur", "alarm-dzuhur"},
                                                                {"Ashar", "alarm-ashar"},
                                                                {"Maghrib", "alarm-maghrib"},
                                                                {"Isya", "alarm-isya"}};
    for (const auto &[name, id] : ids) {
        // The match is exact, case included; a name outside the table falls through to no alarm.
        if (prayerName == QLatin1String(name))
            return QString::fromLatin1(id);
    }
    return std::nullopt;
}

std::vector<int> PrayerTexts::filterCities(const QString &query) {
    struct Lowered {
        QString name;
        QString province;
    };
    // Lowered once: a keystroke only compares.
    static const std::vector<Lowered> table = [] {
        std::vector<Lowered> rows;
        for (const CityLocation &c : IslamicCities::cities())
            rows.push_back({c.name.toLower(), c.province.toLower()});
        return rows;
    }();
    const QString q = query.toLower();
    std::vector<int> hits;
    hits.reserve(table.size());
    // The lowered rows were added one per city in table order, so i is also the index into
    // IslamicCities::cities(). An empty query is contained in every name and returns every row.
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].name.contains(q) || table[i].province.contains(q))
            hits.push_back(static_cast<int>(i));
    }
    return hits;
}

} // namespace qalbenta
