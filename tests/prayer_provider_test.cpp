#include "data/city_table.h"
#include "platform/http_client.h"
#include "platform/preferences.h"
#include "providers/prayer_provider.h"
#include "support/loopback_http_server.h"
#include "support/scoped_env.h"
#include "support/test_clock.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTimer>

namespace qalbenta {
namespace {

// A position source that answers as the test says, after a delay.
class FakeLocation final : public LocationService {
public:
    bool enabled = true;
    Permission permission = Permission::WhileInUse;
    std::optional<GeoPosition> position;
    int delayMs = 0;
    int requests = 0;

    bool isServiceEnabled() override { return enabled; }
    Permission checkPermission() override { return permission; }
    Permission requestPermission() override { return permission; }
    void lastKnownPosition(PositionCallback done) override { answer(std::move(done)); }
    void currentPosition(int, PositionCallback done) override { answer(std::move(done)); }

private:
    void answer(PositionCallback done) {
        ++requests;
        const auto p = position;
        QTimer::singleShot(delayMs, [done, p] { done(p, p ? QString() : QStringLiteral("no fix")); });
    }
};

const QTimeZone kJakarta(QByteArrayLiteral("Asia/Jakarta"));

test::ScriptedReply reply(int status, const char *body) {
    test::ScriptedReply r;
    r.status = status;
    r.body = body;
    return r;
}

struct Fixture {
    Fixture() : clock(QDateTime(QDate(2026, 3, 1), QTime(10, 0), kJakarta)), http(&network) {
        env.set("QALBENTA_IP_LOCATION_HOST", ip.origin().toUtf8());
    }
    std::unique_ptr<PrayerProvider> make(LocationService *location) {
        auto p = std::make_unique<PrayerProvider>(location, http, preferences, clock, kJakarta);
        EXPECT_TRUE(test::waitUntil([&] { return !p->isLoading(); }));
        return p;
    }
    QTemporaryDir dir;
    Preferences preferences{dir.filePath(QStringLiteral("preferences.json"))};
    test::TestClock clock;
    QNetworkAccessManager network;
    HttpClient http;
    test::LoopbackHttpServer ip;
    test::ScopedEnv env;
};

TEST(PrayerProvider, AStoredManualCityIsUsedWithoutAskingAnyone) {
    Fixture f;
    f.preferences.setBoolean(PrayerProvider::kManualCityKey, true);
    f.preferences.setString(PrayerProvider::kSavedCityKey, QStringLiteral("Bogor"));
    FakeLocation location;
    auto prayer = f.make(&location);
    EXPECT_EQ(prayer->locationName(), QStringLiteral("Bogor, Jawa Barat"));
    EXPECT_FALSE(prayer->isUsingGps());
    ASSERT_TRUE(prayer->schedule());
    EXPECT_EQ(location.requests, 0);
    EXPECT_EQ(f.ip.requests().size(), 0);
}

TEST(PrayerProvider, DetectionFallsFromDeviceToAddressToJakarta) {
    struct Case {
        const char *name;
        bool enabled;
        std::optional<GeoPosition> device;
        test::ScriptedReply ip;
        QString expected;
        bool gps;
    };
    const Case cases[] = {
        {"device position in Jakarta Selatan", true, GeoPosition{-6.27, 106.81}, reply(404, ""), "Jakarta, DKI Jakarta", true},
        {"no device, IP says Bandung", false, std::nullopt,
         reply(200, R"({"status":"success","lat":-6.91,"lon":107.61})"), "Bandung, Jawa Barat", true},
        {"IP says fail", false, std::nullopt, reply(200, R"({"status":"fail"})"), "Jakarta, DKI Jakarta", false},
        {"IP answers garbage", false, std::nullopt, reply(200, "\xff\xfe{not json"), "Jakarta, DKI Jakarta", false},
        {"IP answers without lon", false, std::nullopt, reply(200, R"({"status":"success","lat":1})"),
         "Jakarta, DKI Jakarta", false},
        {"IP stalls", false, std::nullopt, [] {
             test::ScriptedReply r;
             r.neverAnswer = true;
             return r;
         }(),
         "Jakarta, DKI Jakarta", false},
        {"IP answers 500", false, std::nullopt, reply(500, "{}"), "Jakarta, DKI Jakarta", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.ip.route(QStringLiteral("/json"), c.ip);
        FakeLocation location;
        location.enabled = c.enabled;
        location.position = c.device;
        auto prayer = f.make(&location);
        EXPECT_EQ(prayer->locationName(), c.expected);
        EXPECT_EQ(prayer->isUsingGps(), c.gps);
        EXPECT_TRUE(prayer->schedule());
        // Start-up never stores an automatic choice.
        EXPECT_FALSE(f.preferences.value(PrayerProvider::kUseGpsKey));
    }
}

TEST(PrayerProvider, AChoiceByHandIsStoredAndARefreshClearsOnlyItsFlag) {
    Fixture f;
    FakeLocation location;
    location.position = GeoPosition{-7.25, 112.75};
    auto prayer = f.make(&location);
    const CityLocation selatan{QStringLiteral("Jakarta Selatan"), QStringLiteral("DKI Jakarta"), -6.2726, 106.81,
                               QStringLiteral("WIB")};
    test::await(prayer->selectCity(selatan));
    EXPECT_EQ(prayer->locationName(), QStringLiteral("Jakarta Selatan, DKI Jakarta"));
    EXPECT_EQ(f.preferences.boolean(PrayerProvider::kManualCityKey), true);
    EXPECT_EQ(f.preferences.boolean(PrayerProvider::kUseGpsKey), false);

    EXPECT_TRUE(test::await(prayer->enableGpsLocation()));
    EXPECT_TRUE(prayer->isUsingGps());
    EXPECT_EQ(f.preferences.boolean(PrayerProvider::kManualCityKey), false);
    EXPECT_EQ(f.preferences.boolean(PrayerProvider::kUseGpsKey), true);
    EXPECT_EQ(f.preferences.string(PrayerProvider::kSavedCityKey), QStringLiteral("Jakarta Selatan"));
}

// A slow detection must not undo what the user picked meanwhile.
TEST(PrayerProvider, ALateDetectionLeavesTheCityTheUserChose) {
    Fixture f;
    FakeLocation location;
    location.position = GeoPosition{-7.25, 112.75};
    location.delayMs = 300;
    PrayerProvider prayer(&location, f.http, f.preferences, f.clock, kJakarta);
    const CityLocation &bogor = IslamicCities::cityByName(QStringLiteral("Bogor"));
    test::await(prayer.selectCity(bogor));
    ASSERT_TRUE(test::waitUntil([&] { return !prayer.isLoading(); }));
    EXPECT_EQ(prayer.locationName(), QStringLiteral("Bogor, Jawa Barat"));
    EXPECT_FALSE(prayer.isUsingGps());
}

TEST(PrayerProvider, TheFirstTickOfANewDayComputesThatDay) {
    Fixture f;
    f.preferences.setBoolean(PrayerProvider::kManualCityKey, true);
    f.preferences.setString(PrayerProvider::kSavedCityKey, QStringLiteral("Bogor"));
    auto prayer = f.make(nullptr);
    const QDateTime before = prayer->schedule()->subuh();
    f.clock.set(QDateTime(QDate(2026, 3, 2), QTime(0, 0, 1), kJakarta));
    prayer->tick();
    EXPECT_EQ(prayer->schedule()->subuh().date(), QDate(2026, 3, 2));
    EXPECT_NE(prayer->schedule()->subuh(), before);
    EXPECT_EQ(prayer->now(), f.clock.now());
    EXPECT_EQ(prayer->locationName(), QStringLiteral("Bogor, Jawa Barat"));
}

} // namespace
} // namespace qalbenta
