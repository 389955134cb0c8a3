#pragma once

#include <nlohmann/json.hpp>

#include <QList>
#include <QPair>
#include <QString>

#include <stdexcept>

namespace qalbenta {

// A statistics answer that cannot be used: a count that is not a number.
class StatsFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PopularFeature {
    QString key;
    QString name;
    qint64 count = 0;

    bool operator==(const PopularFeature &) const = default;
    // Throws StatsFormatError when "count" is neither a number nor null.
    [[nodiscard]] static PopularFeature fromJson(const nlohmann::ordered_json &json);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

// One day of the service's history; read to check the answer, not kept.
struct DailyHistoryItem {
    QString date;
    QString day;
    qint64 visits = 0;
    qint64 visitors = 0;

    bool operator==(const DailyHistoryItem &) const = default;
    [[nodiscard]] static DailyHistoryItem fromJson(const nlohmann::ordered_json &json);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

// The community figures the home shows. Until the service answers, the
// placeholders keep the card from standing empty.
struct StatsModel {
    using Platforms = QList<QPair<QString, qint64>>;

    qint64 totalVisits = 1450;
    qint64 totalVisitors = 820;
    qint64 todayVisits = 45;
    qint64 onlineUsers = 3;
    // In the answer's order.
    Platforms platforms = defaultPlatforms();
    QList<PopularFeature> popularFeatures;

    bool operator==(const StatsModel &) const = default;
    [[nodiscard]] static StatsModel defaultStats();
    [[nodiscard]] static Platforms defaultPlatforms();
    // From the answer's data object; throws StatsFormatError when any count
    // in it is not a number or null.
    [[nodiscard]] static StatsModel fromJson(const nlohmann::ordered_json &data);
};

} // namespace qalbenta
