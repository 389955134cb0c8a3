/*
 * Counts one day's ticks and carries the record to and from JSON, reading leniently so that a
 * missing or odd value does not lose the rest of the day.
 */
#include "models/mutabaah_record.h"

#include <algorithm>

namespace qalbenta {
namespace {

// Numbers and other kinds come through as their JSON text: 12 reads as "12".
QString textOf(const nlohmann::ordered_json &json, const char *key) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

} // namespace

int DailyMutabaahRecord::totalCompleted() const {
    // Counts the true values, not the entries, because unticked items stay in the map as false.
    return static_cast<int>(std::count(checkedItems.cbegin(), checkedItems.cend(), true));
}

double DailyMutabaahRecord::completionPercentage() const {
    // A fraction, not a percentage: 5 ticks of 20 give 0.25. Without the cast, integer division
    // would give 0.
    return totalCompleted() / static_cast<double>(kMutabaahItemCount);
}

nlohmann::ordered_json DailyMutabaahRecord::toJson() const {
    // Starts as an object so that a day without entries writes {} and not null.
    nlohmann::ordered_json items = nlohmann::ordered_json::object();
    for (auto it = checkedItems.cbegin(); it != checkedItems.cend(); ++it)
        items[it.key().toStdString()] = it.value();
    return {{"date", date.toStdString()}, {"checkedItems", items}, {"notes", notes.toStdString()}};
}

DailyMutabaahRecord DailyMutabaahRecord::fromJson(const nlohmann::ordered_json &json) {
    DailyMutabaahRecord r;
    if (!json.is_object())
        return r;
    r.date = textOf(json, "date");
    r.notes = textOf(json, "notes");
    const auto items = json.find("checkedItems");
    if (items != json.end() && items->is_object()) {
        for (auto it = items->begin(); it != items->end(); ++it)
            r.checkedItems.insert(QString::fromStdString(it.key()), it->is_boolean() && it->get<bool>());
    }
    return r;
}

QString mutabaahDayKey(QDate date) {
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

} // namespace qalbenta
