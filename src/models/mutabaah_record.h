#pragma once

#include <nlohmann/json.hpp>

#include <QDate>
#include <QMap>
#include <QString>

namespace qalbenta {

// One fixed act of worship on the daily checklist.
struct MutabaahItem {
    QString id;
    QString title;
    QString group;
    QString description;
    int rakaat = 1;
};

// One day's ticks. An id is present only once it was set that day; an
// unticked item stays as an explicit false.
struct DailyMutabaahRecord {
    QString date; // "yyyy-MM-dd"
    QMap<QString, bool> checkedItems;
    QString notes;

    [[nodiscard]] int totalCompleted() const;
    [[nodiscard]] double completionPercentage() const;

    [[nodiscard]] nlohmann::ordered_json toJson() const;
    // Lenient: only a JSON true counts as done, a missing map is empty.
    [[nodiscard]] static DailyMutabaahRecord fromJson(const nlohmann::ordered_json &json);
};

inline constexpr int kMutabaahItemCount = 20;

// The key of a calendar day, always with Western digits.
[[nodiscard]] QString mutabaahDayKey(QDate date);

} // namespace qalbenta
