/*
 * Reads usage statistics from JSON and supplies built-in figures where there are none.
 * StatsModel::fromJson walks the platforms, features and history, then the totals, and all counts
 * go through countOf, the one place that checks kind and range. Absent or null keys are tolerated,
 * while a count of the wrong kind throws StatsFormatError and abandons the whole read.
 */
#include "models/stats_model.h"

#include <cmath>
#include <limits>

namespace qalbenta {
namespace {

using Json = nlohmann::ordered_json;

// Merges absent and null into nullptr. The pointer refers into the given object and must not
// outlive it.
const Json *present(const Json &object, const char *key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

// Counts are JSON numbers or null, cut toward zero (12.9 gives 12).
qint64 countOf(const Json &value, const char *what) {
    // Matters for the platform counts, which arrive here directly; countAt has already turned a
    // null into its fallback.
    if (value.is_null())
        return 0;
    if (!value.is_number())
        throw StatsFormatError(std::string("\"") + what + "\" is not a number");
    // Must come before the integer test, which is also true for unsigned values:
    // 9223372036854775808 would otherwise turn negative instead of being refused.
    if (value.is_number_unsigned()) {
        const auto n = value.get<quint64>();
        if (n > static_cast<quint64>(std::numeric_limits<qint64>::max()))
            throw StatsFormatError(std::string("\"") + what + "\" is out of range");
        return static_cast<qint64>(n);
    }
    if (value.is_number_integer())
        return value.get<qint64>();
    const double d = std::trunc(value.get<double>());
    // The bound sits just below 2^63 (about 9.22e18), because casting a double outside the
    // target's range is undefined behaviour.
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18)
        throw StatsFormatError(std::string("\"") + what + "\" is out of range");
    return static_cast<qint64>(d);
}

qint64 countAt(const Json &object, const char *key, qint64 fallback) {
    const Json *v = present(object, key);
    return v ? countOf(*v, key) : fallback;
}

// Names and dates take any value in its text form.
QString textAt(const Json &object, const char *key) {
    const Json *v = present(object, key);
    if (!v)
        return {};
    if (v->is_string())
        return QString::fromStdString(v->get<std::string>());
    return QString::fromStdString(v->dump());
}

} // namespace

PopularFeature PopularFeature::fromJson(const Json &json) {
    PopularFeature f;
    f.key = textAt(json, "key");
    f.name = textAt(json, "name");
    f.count = countAt(json, "count", 0);
    return f;
}

Json PopularFeature::toJson() const {
    return Json{{"key", key.toStdString()}, {"name", name.toStdString()}, {"count", count}};
}

DailyHistoryItem DailyHistoryItem::fromJson(const Json &json) {
    DailyHistoryItem d;
    d.date = textAt(json, "date");
    d.day = textAt(json, "day");
    d.visits = countAt(json, "visits", 0);
    d.visitors = countAt(json, "visitors", 0);
    return d;
}

Json DailyHistoryItem::toJson() const {
    return Json{{"date", date.toStdString()}, {"day", day.toStdString()}, {"visits", visits}, {"visitors", visitors}};
}

StatsModel::Platforms StatsModel::defaultPlatforms() {
    return {{QStringLiteral("web"), 980}, {QStringLiteral("android"), 380}, {QStringLiteral("windows"), 90}};
}

StatsModel StatsModel::defaultStats() {
    // Only the features are filled in here; the other fields keep what a default StatsModel holds.
    StatsModel s;
    s.popularFeatures = {
        {QStringLiteral("zikir_pagi"), QStringLiteral("Zikir Pagi"), 520},
        {QStringLiteral("zikir_petang"), QStringLiteral("Zikir Petang"), 410},
        {QStringLiteral("quran"), QStringLiteral("Juz 'Amma & Surah"), 340},
        {QStringLiteral("doa"), QStringLiteral("Doa Harian"), 230},
        {QStringLiteral("sholat"), QStringLiteral("Jadwal Sholat"), 140},
        {QStringLiteral("kompas"), QStringLiteral("Kompas Kiblat"), 85},
    };
    return s;
}

StatsModel StatsModel::fromJson(const Json &data) {
    StatsModel s;
    // Cleared first so that the entries read are not mixed with any the default object holds.
    s.platforms.clear();
    if (const Json *platforms = present(data, "platforms"); platforms && platforms->is_object()) {
        // An ordered_json keeps its insertion order, so the platforms stay in the order of the
        // document. A null count is kept as 0.
        for (const auto &[name, count] : platforms->items())
            s.platforms.append({QString::fromStdString(name), countOf(count, "platforms")});
    }
    if (const Json *features = present(data, "popular_features"); features && features->is_array()) {
        for (const Json &f : *features) {
            // Elements that are not objects are skipped, but an object with a bad count still
            // throws.
            if (f.is_object())
                s.popularFeatures.append(PopularFeature::fromJson(f));
        }
    }
    // The history and the update time are checked, not kept.
    if (const Json *history = present(data, "daily_history"); history && history->is_array()) {
        for (const Json &day : *history) {
            // Called only for its exception: a day with "visits": "many" rejects the data.
            if (day.is_object())
                (void)DailyHistoryItem::fromJson(day);
        }
    }
    // Each total falls back to the value the fresh object already holds, not to 0.
    s.totalVisits = countAt(data, "total_visits", s.totalVisits);
    s.totalVisitors = countAt(data, "total_visitors", s.totalVisitors);
    s.todayVisits = countAt(data, "today_visits", s.todayVisits);
    s.onlineUsers = countAt(data, "online_users", s.onlineUsers);
    (void)countAt(data, "today_visitors", 0);
    // Comes after the loop, so it covers a missing key, a wrong kind and an empty object alike. A
    // lone {"web": 0} is not empty and stays.
    if (s.platforms.isEmpty())
        s.platforms = defaultPlatforms();
    return s;
}

} // namespace qalbenta
