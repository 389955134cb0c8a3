#pragma once

#include "core/utils/change_notifier.h"
#include "models/stats_model.h"

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qalbenta {

class Clock;
class HttpClient;
class Preferences;

// The community figures: placeholders at first, then the cached answer of
// the last run, then each answer of the service. This installation's visit
// is pinged at most once every 30 minutes, also across restarts. Nothing
// here reaches the user but the figures.
class StatsProvider : public ChangeNotifier {
    Q_OBJECT
public:
    static constexpr const char *kCacheKey = "qalbenta_stats_cache_v1";
    static constexpr const char *kLastPingKey = "qalbenta_last_stats_ping_ms";
    static constexpr qint64 kPingInterval = 30LL * 60 * 1000;

    // Shows the cached figures at once and sends the visit ping when due.
    StatsProvider(Preferences &preferences, HttpClient &http, const Clock &clock, QObject *parent = nullptr);

    [[nodiscard]] const StatsModel &stats() const { return stats_; }

    QCoro::Task<void> recordVisit();
    // Fetches fresh figures now, whatever the ping's throttle.
    QCoro::Task<void> refreshStats();

    // The statistics endpoints in the order they are tried; unset roles are left out.
    [[nodiscard]] static QStringList endpoints();

private:
    QCoro::Task<void> initStats();
    void loadCachedStats();
    void saveCachedStats(const nlohmann::ordered_json &data);
    [[nodiscard]] static QString detectPlatform();
    // Tries each endpoint until one gives an accepted answer.
    QCoro::Task<void> fetch(QByteArray method, QByteArray body, const char *who);

    Preferences &preferences_;
    HttpClient &http_;
    const Clock &clock_;
    StatsModel stats_;
};

} // namespace qalbenta
