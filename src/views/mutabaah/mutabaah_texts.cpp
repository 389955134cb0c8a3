/*
 * Turns the checklist's dates, counts and catalogue entries into the texts and colours that the
 * page shows. Groups and bar colours come from a bundled JSON catalogue, while most wording is
 * fixed here.
 */
#include "views/mutabaah/mutabaah_texts.h"

#include "core/utils/hijri_helper.h"
#include "data/json_asset.h"
#include "models/mutabaah_record.h"
#include "providers/indonesian_date.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace qalbenta::MutabaahTexts {
namespace {

const Json &catalogue() {
    return jsonAsset(QStringLiteral(":/catalogue/mutabaah.json"));
}

// Reads a hex string with the alpha first: "ff102030" is opaque. Without the two alpha digits the
// alpha would be 0, and text that is not hex throws.
QRgb rgba(const Json &value) {
    return static_cast<QRgb>(std::stoul(value.get<std::string>(), nullptr, 16));
}

} // namespace

const std::vector<MutabaahGroup> &groups() {
    // Built on the first call and kept for the rest of the run, so callers may hold references
    // into it. A missing key throws.
    static const std::vector<MutabaahGroup> list = [] {
        std::vector<MutabaahGroup> v;
        for (const Json &r : catalogue().at("groups")) {
            auto text = [&r](const char *key) { return QString::fromStdString(r.at(key).get<std::string>()); };
            v.push_back({text("key"), text("title"), text("subtitle"), rgba(r.at("color")), text("icon")});
        }
        return v;
    }();
    return list;
}

QString selectedDateLine(QDate date) {
    return formatLongDate(date);
}

QString hijriLine(QDate date) {
    const auto hijri = HijriHelper::getHijriFromGregorian(date);
    return hijri ? HijriHelper::formatHijriDate(*hijri) : QString();
}

QString totalSuffix() {
    return QStringLiteral(" / %1 amalan").arg(kMutabaahItemCount);
}

QString percentText(double progress) {
    // A hair over, so 0.35 * 100 does not fall to 34.
    return QStringLiteral("%1%").arg(static_cast<int>(std::floor(progress * 100 + 1e-9)));
}

QString streakText(int days) {
    return QStringLiteral("🔥 %1 Hari Istiqamah").arg(days);
}

QString groupButtonLabel(bool allDone) {
    return allDone ? QStringLiteral("Batal") : QStringLiteral("Semua");
}

// Only the exact yyyy-MM-dd form is accepted, so an empty or malformed key gives the fallback.
QDate recordDay(const QString &dateKey, QDate fallback) {
    const QDate d = QDate::fromString(dateKey, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d : fallback;
}

QString weekdayShort(QDate day) {
    return indonesianLocale().toString(day, QStringLiteral("ddd"));
}

double barFraction(double completionPercentage) {
    return std::clamp(completionPercentage, 0.05, 1.0);
}

// The thresholds are tested from the highest down, so the first match wins: 12 gives "full", 7
// "good", 1 "some" and 0 "none".
QRgb barColor(int doneItems) {
    const Json &colors = catalogue().at("barColors");
    if (doneItems >= 12)
        return rgba(colors.at("full"));
    if (doneItems >= 5)
        return rgba(colors.at("good"));
    if (doneItems >= 1)
        return rgba(colors.at("some"));
    return rgba(colors.at("none"));
}

} // namespace qalbenta::MutabaahTexts
