/*
 * Checks how a statistics object is read into a model, and how the provider pings, caches and
 * moves from host to host. The provider tests talk to loopback servers whose addresses are passed
 * in environment variables, so these must be set before a provider is built. An accepted answer
 * goes through the HTTP client into the provider's figures and its data into the preferences,
 * where the next provider finds it. The settable clock and the stored time of the last ping decide
 * whether a new provider pings.
 */
#include "models/stats_model.h"
#include "platform/http_client.h"
#include "platform/preferences.h"
#include "providers/stats_provider.h"
#include "support/loopback_http_server.h"
#include "support/scoped_env.h"
#include "support/test_clock.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>

namespace qalbenta {
namespace {

using test::LoopbackHttpServer;
using test::ScriptedReply;

const QString kPath = QStringLiteral("/api/stats.php");
const QString kDevPath = QStringLiteral("/qalbenta/api/stats.php");
const QDateTime kStart(QDate(2026, 12, 29), QTime(8, 0));

ScriptedReply answer(const QByteArray &body, int status = 200) {
    ScriptedReply r;
    r.status = status;
    r.body = body;
    return r;
}

// The data is spliced in unchanged and must itself be valid JSON.
QByteArray success(const QByteArray &data) { return R"({"status":"success","data":)" + data + "}"; }

TEST(StatsModelTest, ReadsTheDataObject) {
    struct Case {
        const char *data;
        StatsModel expected;
    };
    // Fractions are cut towards zero: 12.9 gives 12 and -0.5 gives 0. In the feature list the
    // numeric key 5 becomes the text "5", an entry with a null count is kept with 0 and empty
    // texts, and an element that is not an object is dropped.
    StatsModel counts;
    counts.totalVisits = 12;
    counts.totalVisitors = 7;
    counts.todayVisits = 0;
    counts.popularFeatures = {{QStringLiteral("5"), QStringLiteral("Doa"), 12}, {QString(), QString(), 0}};
    StatsModel single;
    // A platforms object with entries replaces the default list as a whole. An empty one, as in
    // the second case, leaves the defaults standing.
    single.platforms = {{QStringLiteral("windows"), 7}};
    StatsModel nullPlatform;
    // Inside platforms a null count becomes 0, unlike the null top-level counts, which keep their
    // placeholders.
    nullPlatform.platforms = {{QStringLiteral("web"), 0}, {QStringLiteral("android"), 3}};
    const std::vector<Case> cases = {
        // Null counts keep the placeholders; the feature list is empty, not the six.
        {R"({"total_visits":12.9,"total_visitors":7,"today_visits":-0.5,"online_users":null,)"
         R"("popular_features":[{"key":5,"name":"Doa","count":12.9},{"count":null},"skipped"]})",
         counts},
        {R"({"platforms":{}})", StatsModel{}},
        {R"({"platforms":{"windows":7},"daily_history":[{"date":1,"visits":2}],"last_updated":"kemarin"})", single},
        {R"({"platforms":{"web":null,"android":3},"today_visitors":null})", nullPlatform},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.data);
        const StatsModel model = StatsModel::fromJson(Json::parse(c.data));
        // Fields are compared one by one; today_visitors, the daily history and last_updated are
        // in some inputs but are not compared.
        EXPECT_EQ(model.totalVisits, c.expected.totalVisits);
        EXPECT_EQ(model.totalVisitors, c.expected.totalVisitors);
        EXPECT_EQ(model.todayVisits, c.expected.todayVisits);
        EXPECT_EQ(model.onlineUsers, c.expected.onlineUsers);
        EXPECT_EQ(model.platforms, c.expected.platforms);
        EXPECT_EQ(model.popularFeatures, c.expected.popularFeatures);
    }
    // Any count that is not a number spoils the whole object.
    for (const char *bad : {R"({"total_visits":"12"})", R"({"today_visitors":"3"})", R"({"platforms":{"web":"1"}})",
                            R"({"popular_features":[{"count":true}]})", R"({"daily_history":[{"visitors":"9"}]})"}) {
        EXPECT_THROW((void)StatsModel::fromJson(Json::parse(bad)), StatsFormatError) << bad;
    }
}

class StatsProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        prefs = std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.json")));
        // The loopback servers already have their addresses here, because they are members built
        // before SetUp runs.
        env.set("QALBENTA_PRIMARY_WEB_HOST", primary.origin().toUtf8());
        env.set("QALBENTA_SECOND_WEB_HOST", second.origin().toUtf8());
        env.set("QALBENTA_DEV_SERVER", dev.origin().toUtf8());
    }
    // A provider whose start-up ping, when one is due, has ended.
    std::unique_ptr<StatsProvider> start() {
        auto provider = std::make_unique<StatsProvider>(*prefs, http, clock);
        // Attaching the spy after construction is early enough: the answer to a ping can arrive
        // only when the event loop runs, which happens in waitUntil.
        QSignalSpy told(provider.get(), &ChangeNotifier::changed);
        // A provider that pings stores the current time, so a stored time equal to the clock means
        // a ping is under way. A test that stores the clock's own time by hand must build its
        // provider directly, or this would wait for a ping that was not sent.
        if (prefs->integer(StatsProvider::kLastPingKey) == clock.now().toMSecsSinceEpoch()) {
            EXPECT_TRUE(test::waitUntil([&] { return told.count() > 0; }));
        }
        return provider;
    }
    // Pings sent: each one tries the primary host first.
    int posts() const {
        int n = 0;
        for (const auto &r : primary.requests())
            n += r.method == "POST" ? 1 : 0;
        return n;
    }

    QTemporaryDir dir;
    test::ScopedEnv env;
    test::TestClock clock{kStart};
    QNetworkAccessManager network;
    // Holds a pointer to network, which is declared first and so destroyed later.
    HttpClient http{&network};
    LoopbackHttpServer primary, second, dev;
    std::unique_ptr<Preferences> prefs;
};

TEST_F(StatsProviderTest, PlaceholdersUntilAServerAnswers) {
    // Every endpoint answers 404.
    auto provider = start();
    EXPECT_EQ(provider->stats(), StatsModel::defaultStats());
    EXPECT_EQ(provider->stats().totalVisits, 1450);
    EXPECT_EQ(provider->stats().platforms, StatsModel::defaultPlatforms());
    EXPECT_EQ(provider->stats().popularFeatures.size(), 6);
    // One ping makes three requests in all, and then the provider gives up.
    EXPECT_EQ(primary.count(kPath) + second.count(kPath) + dev.count(kDevPath), 3);
    EXPECT_FALSE(prefs->string(StatsProvider::kCacheKey).has_value());
    // The time is stored although every host refused, so a failed ping is throttled like a
    // successful one.
    EXPECT_EQ(prefs->integer(StatsProvider::kLastPingKey), kStart.toMSecsSinceEpoch());
}

TEST_F(StatsProviderTest, PingIsThrottledAcrossRestartsAndTheCacheShowsAtOnce) {
    primary.route(kPath, answer(success(R"({"total_visits":5000,"online_users":9.7,"platforms":{"windows":7}})")));
    {
        auto provider = start();
        EXPECT_EQ(provider->stats().totalVisits, 5000);
        EXPECT_EQ(provider->stats().onlineUsers, 9);
        ASSERT_EQ(primary.requests().size(), 1);
        EXPECT_EQ(primary.requests().first().method, "POST");
        EXPECT_EQ(primary.requests().first().headers.value("content-type"), "application/json; charset=utf-8");
        // The primary host's answer was accepted, so the ping went no further.
        EXPECT_EQ(second.requests().size(), 0);
    }
    // The cache keeps the server's data as it came: 9.7 is stored uncut although the model shows
    // 9.
    EXPECT_EQ(prefs->string(StatsProvider::kCacheKey),
              QStringLiteral(R"({"total_visits":5000,"online_users":9.7,"platforms":{"windows":7}})"));

    // Ten minutes later: the cached figures, no ping; a refresh still asks.
    clock.set(kStart.addSecs(10 * 60));
    primary.route(kPath, answer(success(R"({"total_visits":6000})")));
    {
        // Reading the file afresh, as a restarted program would, works only if the cache and the
        // ping time have already reached the disk.
        Preferences reread(prefs->filePath());
        auto provider = std::make_unique<StatsProvider>(reread, http, clock);
        // The server would now say 6000; the figure is still 5000 because it comes from the cache
        // before any request.
        EXPECT_EQ(provider->stats().totalVisits, 5000);
        EXPECT_EQ(provider->stats().platforms, (StatsModel::Platforms{{QStringLiteral("windows"), 7}}));
        QSignalSpy told(provider.get(), &ChangeNotifier::changed);
        test::await(provider->refreshStats());
        EXPECT_EQ(told.count(), 2);
        EXPECT_EQ(provider->stats().totalVisits, 6000);
        EXPECT_EQ(posts(), 1);
        EXPECT_EQ(primary.requests().last().method, "GET");
    }

    // Half an hour after the first ping the next start pings again.
    clock.set(kStart.addSecs(30 * 60));
    // Exactly thirty minutes is enough for the next ping; the limit itself counts as due.
    auto provider = start();
    EXPECT_EQ(posts(), 2);
}

TEST_F(StatsProviderTest, UnacceptedAnswersMoveOnAndFiguresStay) {
    // All three answers have status 200 and fail on their content: a count given as text, a status
    // other than success, and data that is an array. Each one sends the ping on to the next host.
    primary.route(kPath, answer(success(R"({"total_visits":"12"})")));
    second.route(kPath, answer(R"({"status":"error","data":{"total_visits":1}})"));
    dev.route(kDevPath, answer(R"({"status":"success","data":[1]})"));
    auto provider = start();
    EXPECT_EQ(primary.count(kPath), 1);
    EXPECT_EQ(second.count(kPath), 1);
    EXPECT_EQ(dev.count(kDevPath), 1);
    EXPECT_EQ(provider->stats(), StatsModel::defaultStats());

    // Only the last host changes; the first two still give their unusable answers, so the refresh
    // has to pass both to reach it.
    dev.route(kDevPath, answer(success(R"({"today_visits":77})")));
    QSignalSpy told(provider.get(), &ChangeNotifier::changed);
    test::await(provider->refreshStats());
    EXPECT_EQ(provider->stats().todayVisits, 77);
    // Two changes are told although three hosts were asked, so a host that is passed over gives no
    // notice of its own.
    EXPECT_EQ(told.count(), 2);
}

TEST_F(StatsProviderTest, AnUnusableCacheLeavesThePlaceholders) {
    for (const char *cached : {R"({"total_visits":"12"})", "not json", "[1,2]"}) {
        SCOPED_TRACE(cached);
        prefs->setString(StatsProvider::kCacheKey, QString::fromLatin1(cached));
        // With the last ping set to the present moment none is due, so nothing but the cache can
        // influence the figures.
        prefs->setInteger(StatsProvider::kLastPingKey, kStart.toMSecsSinceEpoch());
        StatsProvider provider(*prefs, http, clock);
        EXPECT_EQ(provider.stats(), StatsModel::defaultStats());
    }
    EXPECT_EQ(posts(), 0);
}

TEST_F(StatsProviderTest, APingTimeInTheFutureHoldsPingsBack) {
    prefs->setInteger(StatsProvider::kLastPingKey, kStart.addSecs(3600).toMSecsSinceEpoch());
    // In both halves the clock stands past the stored time, and the wait is counted from that
    // time: 29 minutes after it no ping goes out, at 30 minutes one does.
    clock.set(kStart.addSecs(3600 + 29 * 60));
    { StatsProvider held(*prefs, http, clock); }
    EXPECT_EQ(posts(), 0);
    clock.set(kStart.addSecs(3600 + 30 * 60));
    auto provider = start();
    EXPECT_EQ(posts(), 1);
}

} // namespace
} // namespace qalbenta
