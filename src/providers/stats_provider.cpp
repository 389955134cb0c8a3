/*
 * Shows usage statistics from the best source at hand: built-in defaults, then the cached answer,
 * then a server's. At the start the cache is read before the visit is reported, so a fresh answer
 * replaces the cached one and not the reverse. Reporting a visit and refreshing by hand share
 * fetch, which tries several addresses and writes an accepted answer to both the state and the
 * cache. Since the provider may be destroyed during a request, each coroutine holds a life token
 * and checks it after waiting.
 */
#include "providers/stats_provider.h"

#include "core/utils/endpoint_loop.h"
#include "core/utils/launch.h"
#include "platform/clock.h"
#include "platform/deployment.h"
#include "platform/http_client.h"
#include "platform/preferences.h"

#include <QDebug>
#include <QUrl>

#include <utility>

namespace qalbenta {
namespace {

// The data object of an accepted answer, or none.
std::optional<Json> acceptedData(const Json &answer) {
    // The shape is checked step by step, so an unexpected answer gives none instead of an
    // exception. A status that is not a string simply compares unequal to "success".
    if (!answer.is_object())
        return std::nullopt;
    const auto status = answer.find("status");
    const auto data = answer.find("data");
    if (status == answer.end() || *status != "success" || data == answer.end() || !data->is_object())
        return std::nullopt;
    // Returned by value, because fetch passes in a temporary that is gone after the call.
    return *data;
}

} // namespace

StatsProvider::StatsProvider(Preferences &preferences, HttpClient &http, const Clock &clock, QObject *parent)
    : ChangeNotifier(parent), preferences_(preferences), http_(http), clock_(clock),
      stats_(StatsModel::defaultStats()) {
    launch(initStats(), "StatsProvider start:");
}

QStringList StatsProvider::endpoints() {
    return urlsOf(Deployment::endpoints({
        {DeploymentKey::PrimaryWebHost, "/api/stats.php"},
        {DeploymentKey::SecondWebHost, "/api/stats.php"},
        {DeploymentKey::DevServer, "/qalbenta/api/stats.php"},
    }));
}

QString StatsProvider::detectPlatform() { return QStringLiteral("windows"); }

QCoro::Task<void> StatsProvider::initStats() {
    loadCachedStats();
    co_await recordVisit();
}

void StatsProvider::loadCachedStats() {
    const std::optional<QString> cached = preferences_.string(kCacheKey);
    if (!cached)
        return;
    // The cached text may not parse or may not fit the model. Either way stats_ keeps the
    // defaults, as it is assigned only after fromJson has succeeded.
    try {
        const Json data = Json::parse(cached->toStdString());
        if (!data.is_object())
            return;
        stats_ = StatsModel::fromJson(data);
        notifyListeners();
    } catch (const std::exception &e) {
        qWarning().noquote() << QStringLiteral("Error loading cached stats: ") + QString::fromUtf8(e.what());
    }
}

// Takes the inner data object, not the whole answer, because loadCachedStats hands the stored text
// straight to fromJson.
void StatsProvider::saveCachedStats(const Json &data) {
    if (!preferences_.setString(kCacheKey, QString::fromStdString(data.dump())))
        qWarning().noquote() << QStringLiteral("Error saving cached stats: the preference file was not written");
}

QCoro::Task<void> StatsProvider::recordVisit() {
    const LifeToken life = alive();
    try {
        const qint64 now = clock_.now().toMSecsSinceEpoch();
        // With no stored time, last is 0 and the difference is the whole time since 1970, so the
        // first start pings.
        const qint64 last = preferences_.integer(kLastPingKey).value_or(0);
        if (now - last < kPingInterval)
            co_return;
        // Stored before the request, so a ping that fails everywhere is not
        // repeated at once; an unwritten time only means the next start pings.
        preferences_.setInteger(kLastPingKey, now);
        const Json body{{"platform", detectPlatform().toStdString()}, {"page", "home"}};
        auto run = fetch("POST", QByteArray::fromStdString(body.dump()), "recordVisit");
        co_await std::move(run);
    } catch (const std::exception &e) {
        qWarning().noquote() << QStringLiteral("StatsProvider recordVisit error: ") + QString::fromUtf8(e.what());
    }
    // Reached after a failure as well; only a visit skipped by the interval ends without a
    // notification.
    if (life)
        notifyListeners();
}

// Neither reads nor writes the last ping time, so a refresh by hand is not held back by the
// interval and does not delay the next visit report.
QCoro::Task<void> StatsProvider::refreshStats() {
    const LifeToken life = alive();
    notifyListeners();
    try {
        auto run = fetch("GET", {}, "refreshStats");
        co_await std::move(run);
    } catch (const std::exception &e) {
        qWarning().noquote() << QStringLiteral("StatsProvider refreshStats error: ") + QString::fromUtf8(e.what());
    }
    if (life)
        notifyListeners();
}

// method and body are taken by value to live in the coroutine's frame, where the lambda refers to
// them across its waits. who is only a pointer and must outlast the call; the callers pass string
// literals.
QCoro::Task<void> StatsProvider::fetch(QByteArray method, QByteArray body, const char *who) {
    const LifeToken life = alive();
    HttpClient &http = http_;
    auto run = tryEndpoints(
        endpoints(),
        [&](const QString &url) -> QCoro::Task<std::optional<Settled>> {
            HttpRequest request;
            request.method = method;
            request.url = QUrl(url);
            if (method == "GET") {
                // A query that changes with every request, so no cache answers it.
                request.url = QUrl(url + QStringLiteral("?t=") + QString::number(clock_.now().toMSecsSinceEpoch()));
            } else {
                request.headers = {{"content-type", "application/json; charset=utf-8"}};
                request.body = body;
            }
            request.connectTimeoutMs = 4000;
            request.silenceTimeoutMs = 0;
            request.maxBodyBytes = 4 * 1024 * 1024;
            auto send = http.send(std::move(request));
            const HttpResponse response = co_await std::move(send);
            // Gone while waiting: nothing more to touch, nor to try.
            if (!life)
                co_return Settled{};
            // None means this address did not settle the matter, while Settled ends the attempts.
            // Any status but 200 counts as unsettled, even another 2xx.
            if (response.status != 200)
                co_return std::nullopt;
            // A body that is not JSON makes parse throw, which leaves the lambda as an exception
            // and not as none.
            const std::optional<Json> data =
                acceptedData(Json::parse(response.body.constBegin(), response.body.constEnd()));
            if (!data)
                co_return std::nullopt;
            // The model is built first, so data that fromJson throws on changes neither stats_ nor
            // the cache.
            stats_ = StatsModel::fromJson(*data);
            saveCachedStats(*data);
            co_return Settled{};
        },
        [who](const QString &url, const std::exception &e) {
            qWarning().noquote() << QStringLiteral("StatsProvider %1 notice on %2: %3 — mencoba alternatif...")
                                        .arg(QString::fromLatin1(who), url, QString::fromUtf8(e.what()));
        },
        life);
    co_await std::move(run);
}

} // namespace qalbenta
