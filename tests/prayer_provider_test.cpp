/*
 * Runs PrayerProvider with its surroundings replaced: FakeLocation for the device's position
 * service, a loopback server for the IP lookup, a settable clock and a temporary preferences file.
 * Fixture builds these, and its make waits until the provider has stopped loading; tests that must
 * act before that point construct the provider themselves. The cases cover where the city comes
 * from, what is stored, and how a new day or another device zone affects the schedule, with
 * nearestPrayerAhead working out the next prayer separately.
 */
#include "core/utils/kemenag_prayer_calculator.h"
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
    // Empty means no fix: both position calls then answer with an error text.
    std::optional<GeoPosition> position;
    // Milliseconds from request to answer. Zero still answers from the event loop, not inside the
    // call.
    int delayMs = 0;
    // Counts position requests of either kind, while checks counts calls to isServiceEnabled.
    int requests = 0;
    int checks = 0;

    bool isServiceEnabled() override {
        ++checks;
        return enabled;
    }
    Permission checkPermission() override { return permission; }
    Permission requestPermission() override { return permission; }
    void lastKnownPosition(PositionCallback done) override { answer(std::move(done)); }
    void currentPosition(int, PositionCallback done) override { answer(std::move(done)); }

private:
    // The position is copied when the request comes in, so a later change doesn't alter an answer
    // under way. The lambda doesn't capture this, so a delayed answer doesn't touch the fake
    // itself.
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

// Declaration order matters: preferences needs dir's path and http a pointer to network. Tests
// declare the provider after the fixture, so it is destroyed first, while the clock and client it
// uses still exist.
struct Fixture {
    Fixture() : clock(QDateTime(QDate(2026, 3, 1), QTime(10, 0), kJakarta)), http(&network) {
        // Must be set before a provider is made, so that the IP lookup goes to the loopback
        // server.
        env.set("QALBENTA_IP_LOCATION_HOST", ip.origin().toUtf8());
    }
    // A wait that times out is recorded as a failure, but the provider is still handed back and
    // the test goes on.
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
    // Both keys go in before make, because the provider picks its city while starting. The
    // preference holds just the name; the province in the label is looked up.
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
    // isUsingGps is true if either the device or the IP lookup gave a position. It is what tells a
    // detected Jakarta from the fallback, as both show the same label. A detected Jakarta Selatan
    // shows as plain Jakarta, whereas the same city chosen by hand keeps its full name in the next
    // test.
    const Case cases[] = {
        {"device position in Jakarta Selatan", true, GeoPosition{-6.27, 106.81}, reply(404, ""), "Jakarta, DKI Jakarta", true},
        {"no device, IP says Bandung", false, std::nullopt,
         reply(200, R"({"status":"success","lat":-6.91,"lon":107.61})"), "Bandung, Jawa Barat", true},
        {"IP says fail", false, std::nullopt, reply(200, R"({"status":"fail"})"), "Jakarta, DKI Jakarta", false},
        {"IP answers garbage", false, std::nullopt, reply(200, "\xff\xfe{not json"), "Jakarta, DKI Jakarta", false},
        {"IP answers without lon", false, std::nullopt, reply(200, R"({"status":"success","lat":1})"),
         "Jakarta, DKI Jakarta", false},
        {"IP stalls", false, std::nullopt, [] {
             // Nothing arrives at all, so the wait in make succeeds only if the provider gives up
             // by itself.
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

    // Going back to GPS swaps both flags but leaves the saved name, so a saved name alone doesn't
    // mean that a manual choice is in force.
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
    // Built directly, because make would wait for the detection to end, and the choice has to fall
    // within its 300 ms delay.
    PrayerProvider prayer(&location, f.http, f.preferences, f.clock, kJakarta);
    const CityLocation &bogor = IslamicCities::cityByName(QStringLiteral("Bogor"));
    test::await(prayer.selectCity(bogor));
    ASSERT_TRUE(test::waitUntil([&] { return !prayer.isLoading(); }));
    EXPECT_EQ(prayer.locationName(), QStringLiteral("Bogor, Jawa Barat"));
    EXPECT_FALSE(prayer.isUsingGps());
}

// The root holds the first detection until its first frame is shown.
TEST(PrayerProvider, AHeldDetectionStartsOnlyWhenStarted) {
    Fixture f;
    FakeLocation location;
    location.position = GeoPosition{-7.25, 112.75};
    PrayerProvider prayer(&location, f.http, f.preferences, f.clock, kJakarta, nullptr,
                          PrayerProvider::Locate::WhenStarted);
    // False is the wanted result: the wait runs out without a service check and without loading
    // having ended.
    EXPECT_FALSE(test::waitUntil([&] { return location.checks > 0 || !prayer.isLoading(); }, 200));
    EXPECT_TRUE(prayer.isLoading());
    EXPECT_EQ(f.ip.requests().size(), 0);

    prayer.startLocating();
    ASSERT_TRUE(test::waitUntil([&] { return !prayer.isLoading(); }));
    EXPECT_EQ(prayer.locationName(), QStringLiteral("Surabaya, Jawa Timur"));
    EXPECT_TRUE(prayer.isUsingGps());
    // A second start must not detect again; the unchanged count of service checks shows it.
    const int checks = location.checks;
    prayer.startLocating();
    EXPECT_EQ(location.checks, checks);
}

TEST(PrayerProvider, TheFirstTickOfANewDayComputesThatDay) {
    Fixture f;
    f.preferences.setBoolean(PrayerProvider::kManualCityKey, true);
    f.preferences.setString(PrayerProvider::kSavedCityKey, QStringLiteral("Bogor"));
    // No position service is needed, since the stored manual city settles the place.
    auto prayer = f.make(nullptr);
    const QDateTime before = prayer->schedule()->subuh();
    // One second past midnight in the provider's zone the date has changed, and a single tick must
    // bring the new day's times.
    f.clock.set(QDateTime(QDate(2026, 3, 2), QTime(0, 0, 1), kJakarta));
    prayer->tick();
    EXPECT_EQ(prayer->schedule()->subuh().date(), QDate(2026, 3, 2));
    EXPECT_NE(prayer->schedule()->subuh(), before);
    EXPECT_EQ(prayer->now(), f.clock.now());
    EXPECT_EQ(prayer->locationName(), QStringLiteral("Bogor, Jawa Barat"));
}

// Every prayer instant at a city on the dates around t, whatever zone the
// device is in: the nearest one ahead is the next prayer.
std::pair<QString, QDateTime> nearestPrayerAhead(const CityLocation &city, const QDateTime &t) {
    std::pair<QString, QDateTime> best;
    const QDate utcDate = t.toUTC().date();
    // Two days either side leave room for device and city dates that differ and for early prayers
    // on the previous UTC date: 04:06 in Jakarta is 21:06 UTC the day before.
    for (int d = -2; d <= 2; ++d) {
        // Noon UTC in the UTC zone pins the calculator's date to utcDate + d, whatever the
        // device's zone.
        const KemenagPrayerTimes k = KemenagPrayerCalculator::calculate(
            city.latitude, city.longitude, QDateTime(utcDate.addDays(d), QTime(12, 0), QTimeZone::utc()),
            QTimeZone::utc());
        const std::pair<const char *, QDateTime> times[] = {{"Subuh", k.subuh},   {"Syuruq", k.syuruq},
                                                            {"Dzuhur", k.dzuhur}, {"Ashar", k.ashar},
                                                            {"Maghrib", k.maghrib}, {"Isya", k.isya}};
        for (const auto &[name, at] : times) {
            // Strictly ahead, as in PrayerSchedule, so a prayer due exactly at t is past. The
            // invalid initial time lets the first candidate in; after that an earlier one is
            // needed to replace it.
            if (t < at && (!best.second.isValid() || at < best.second))
                best = {QString::fromLatin1(name), at};
        }
    }
    return best;
}

// The device keeps its own zone; the next prayer is still the city's nearest
// one ahead, counted down, never backwards and never beyond a day.
TEST(PrayerProvider, TheNextPrayerIsTheNearestAheadWhateverTheDevicesZone) {
    struct Case {
        const char *tz;
        const char *city;
        QDate date;
        QTime time;
    };
    // Chosen so that device and city often disagree on the date. 21:58 UTC on 4 January is 04:58
    // on the 5th in Jakarta; 03:00 on 28 February in Kiritimati is 16:00 on the 27th in Makkah.
    // The Los Angeles case lies half an hour before the clocks go forward.
    const Case cases[] = {
        {"UTC", "Jakarta Pusat", QDate(2027, 1, 4), QTime(21, 58)},
        {"UTC", "Jakarta Pusat", QDate(2027, 1, 4), QTime(23, 59, 45)},
        {"UTC", "Jakarta Pusat", QDate(2027, 1, 4), QTime(0, 30)},
        {"UTC", "Jakarta Pusat", QDate(2027, 1, 4), QTime(13, 0)},
        {"Asia/Jakarta", "Makkah Al-Mukarramah", QDate(2027, 6, 15), QTime(0, 20)},
        {"Asia/Jakarta", "Makkah Al-Mukarramah", QDate(2027, 6, 15), QTime(9, 0)},
        {"Asia/Jakarta", "Makkah Al-Mukarramah", QDate(2027, 1, 4), QTime(23, 55)},
        {"America/Los_Angeles", "Jayapura", QDate(2027, 3, 14), QTime(1, 30)},
        {"Pacific/Kiritimati", "Makkah Al-Mukarramah", QDate(2027, 2, 28), QTime(3, 0)},
        {"Asia/Jakarta", "Bogor", QDate(2027, 1, 4), QTime(20, 0)},
    };
    for (const Case &c : cases) {
        const std::string label = std::string(c.tz) + " " + c.city + " " + c.time.toString().toStdString();
        // Declared before the fixture, so TZ is put back after the provider is gone. It must be
        // set before the clock value is built, because a QDateTime without a zone is local time.
        test::ScopedEnv tz;
        tz.set("TZ", c.tz);
        Fixture f;
        f.preferences.setBoolean(PrayerProvider::kManualCityKey, true);
        f.preferences.setString(PrayerProvider::kSavedCityKey, QString::fromLatin1(c.city));
        f.clock.set(QDateTime(c.date, c.time));
        // No zone is passed, unlike in the tests above, so the device's zone applies.
        PrayerProvider prayer(nullptr, f.http, f.preferences, f.clock);
        ASSERT_TRUE(test::waitUntil([&] { return !prayer.isLoading(); })) << label;
        prayer.tick();
        const QDateTime now = prayer.now();
        // A different wall-clock time would mean that the provider isn't in the zone the case is
        // written for, and the comparisons below would test something else.
        ASSERT_EQ(now.time(), c.time) << label;
        const auto [name, at] = nearestPrayerAhead(prayer.selectedCity(), now);
        const PrayerSchedule &schedule = *prayer.schedule();
        EXPECT_EQ(schedule.getNextPrayerName(now), name) << label;
        EXPECT_EQ(schedule.getNextPrayerTime(now), at) << label;
        const auto left = schedule.getTimeUntilNextPrayer(now);
        // Zero or less would mean that a prayer already past was chosen; more than 24 hours, that
        // a day was skipped.
        EXPECT_GT(left.count(), 0) << label;
        EXPECT_LE(left, std::chrono::hours(24)) << label;
    }
}

} // namespace
} // namespace qalbenta
