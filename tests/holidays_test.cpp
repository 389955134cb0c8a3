/*
 * Exercises the holiday service from stored or fetched JSON to the answer for a single date. The
 * fixture joins a fixed clock, a preferences file in a temporary folder and an HTTP server on the
 * loopback, and hands all of them to the service under test. Some tests feed a body straight to
 * the parser; the others go through syncHolidays, which chooses between the stored body and a
 * request by the age of that body. What counts afterwards is the lookup result, the number of
 * requests the server saw and what the preferences hold.
 */
#include "core/services/indonesian_holidays.h"
#include "support/loopback_http_server.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace qalbenta {
namespace {

using test::await;
using test::LoopbackHttpServer;
using test::ScriptedReply;

// Time stands still here, so a stored time can be compared for equality. Tests age a body by
// storing an earlier time, not by moving the clock.
class TestClock final : public Clock {
public:
    QDateTime at = QDateTime(QDate(2025, 3, 1), QTime(9, 0));
    [[nodiscard]] QDateTime now() const override { return at; }
};

// The LL suffix keeps the product in 64 bits. A multiple needs it: 31 days are 2,678,400,000 ms,
// more than a 32-bit int holds.
constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

// A valid body with untidy rows. One date comes twice and the later row wins; one description has
// spaces around it; a null date, a missing description and an element that is no object are
// skipped without spoiling the rest; an unknown field is ignored.
const QByteArray kBody2025 = R"({"data":[
    {"date":"2025-08-17","description":"Hari Proklamasi"},
    {"date":"2025-09-10","description":"Hari Uji Coba"},
    {"date":"2025-12-26","description":"  Cuti Bersama Hari Raya Natal  "},
    {"date":"2025-09-10","description":"Hari Uji Coba Kedua"},
    {"date":null,"description":"tanpa tanggal"},
    {"date":"2025-09-11"},
    "bukan objek",
    {"date":"2025-09-12","description":"Hari Ketiga","is_national_holiday":true}
]})";

ScriptedReply reply(QByteArray body, int status = 200) {
    ScriptedReply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

// The order of the members matters, since they are built from top to bottom: preferences needs the
// folder, http needs the network manager, and holidays takes the clock, preferences, http and the
// server's origin. Moving holidays up would hand it objects that do not exist yet.
class HolidaysTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    TestClock clock;
    Preferences preferences{home.filePath(QStringLiteral("preferences.json"))};
    QNetworkAccessManager network;
    HttpClient http{&network};
    LoopbackHttpServer server;
    IndonesianHolidays holidays{clock, preferences, http, server.origin()};

    // Leaves the two keys as a sync done ageMs ago would have. The body is not parsed here, so it
    // may be broken on purpose.
    void store(int year, const QByteArray &body, qint64 ageMs) {
        preferences.setString(IndonesianHolidays::bodyKey(year), QString::fromUtf8(body));
        preferences.setInteger(IndonesianHolidays::timeKey(year), clock.now().toMSecsSinceEpoch() - ageMs);
    }
    // Folds the leave flag into the text, so one comparison covers both: a leave day reads "cuti:
    // " and then its description. No holiday is nullopt, distinct from an empty description.
    std::optional<QString> holiday(QDate date) const {
        const auto item = holidays.getHolidayForDate(date);
        if (!item)
            return std::nullopt;
        return (item->isCutiBersama ? QStringLiteral("cuti: ") : QString()) + item->description;
    }
};

TEST_F(HolidaysTest, LookupFallsFromTheSyncedYearToTheBuiltInTableAndTheFixedDates) {
    ASSERT_TRUE(holidays.parseAndPopulate(2025, kBody2025));
    // 26 December shows two things: the spaces around the description are gone, and the day counts
    // as leave although its row has no field that says so. In 2028 the same day has no answer, as
    // it is not among the fixed dates.
    const struct {
        QDate date;
        std::optional<QString> expected;
    } cases[] = {
        // The synced table wins where it has the day.
        {QDate(2025, 8, 17), QStringLiteral("Hari Proklamasi")},
        {QDate(2025, 9, 10), QStringLiteral("Hari Uji Coba Kedua")},
        {QDate(2025, 12, 26), QStringLiteral("cuti: Cuti Bersama Hari Raya Natal")},
        // Days it lacks fall through to the built-in rows.
        {QDate(2025, 4, 2), QStringLiteral("cuti: Cuti Bersama Hari Raya Idul Fitri 1446 Hijriyah")},
        {QDate(2026, 8, 17), QStringLiteral("Hari Kemerdekaan Republik Indonesia")},
        // Beyond the built-in years the five fixed dates answer.
        {QDate(2028, 8, 17), QStringLiteral("Hari Kemerdekaan RI")},
        {QDate(2028, 1, 1), QStringLiteral("Tahun Baru Masehi")},
        {QDate(2028, 12, 26), std::nullopt},
        {QDate(2025, 9, 11), std::nullopt},
        {QDate(), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(holiday(c.date), c.expected) << c.date.toString(Qt::ISODate).toStdString();
    // The year is padded to four digits, in keeping with the yyyy-MM-dd keys of the tables.
    EXPECT_EQ(IndonesianHolidays::formatDateKey(QDate(999, 3, 7)), QStringLiteral("0999-03-07"));
}

TEST_F(HolidaysTest, ABodyOfTheWrongShapeLeavesTheYearAsItWas) {
    ASSERT_TRUE(holidays.parseAndPopulate(2025, R"({"data":[{"date":"2025-09-10","description":"Lama"}]})"));
    // A date or description of the wrong type rejects the whole body, unlike a null or missing
    // one, which costs just its row. The other cases have a wrong outer shape, are cut off or
    // empty, or are not valid UTF-8.
    const char *const rejected[] = {
        R"({"data":[{"date":20250910,"description":"angka"}]})",
        R"({"data":[{"date":"2025-09-10","description":["daftar"]}]})",
        R"({"data":{"date":"2025-09-10"}})",
        R"([{"date":"2025-09-10","description":"larik"}])",
        R"({"items":[]})",
        R"({"data":[{"date":"2025-09-10","description":"terpotong"})",
        "",
        "\xff\xfe{}",
    };
    // The earlier row must survive each refusal, so a new table may replace the old one only after
    // the whole body has been accepted.
    for (const char *body : rejected) {
        EXPECT_FALSE(holidays.parseAndPopulate(2025, body)) << body;
        EXPECT_EQ(holiday(QDate(2025, 9, 10)), QStringLiteral("Lama")) << body;
    }
    // An empty list is a table too: the year is cleared, the built-in rows stay.
    EXPECT_TRUE(holidays.parseAndPopulate(2025, R"({"data":[]})"));
    // The earlier row is gone, which shows that a sync replaces the year's table and does not
    // merge into it.
    EXPECT_EQ(holiday(QDate(2025, 9, 10)), std::nullopt);
    EXPECT_EQ(holiday(QDate(2025, 8, 17)), QStringLiteral("Hari Kemerdekaan Republik Indonesia"));
}

TEST_F(HolidaysTest, AFetchSendsTheServiceHeadersAndStoresBodyAndTime) {
    server.route(QStringLiteral("/api"), reply(kBody2025));
    EXPECT_TRUE(await(holidays.syncHolidays(2025)));
    ASSERT_EQ(server.count(QStringLiteral("/api")), 1);
    const auto request = server.requests().front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.headers.value("accept"), "application/json");
    EXPECT_EQ(request.headers.value("user-agent"), "Qalbenta-App/1.2.21");
    // The body is kept exactly as received, with the rows the parser skips. A later run parses it
    // afresh.
    EXPECT_EQ(preferences.string(IndonesianHolidays::bodyKey(2025)), QString::fromUtf8(kBody2025));
    EXPECT_EQ(preferences.integer(IndonesianHolidays::timeKey(2025)), clock.now().toMSecsSinceEpoch());
    EXPECT_EQ(holiday(QDate(2025, 9, 12)), QStringLiteral("Hari Ketiga"));
}

TEST_F(HolidaysTest, AStoredBodyIsUsedForThirtyDaysThenFetchedAgain) {
    // Every request is answered with 404, so a sync that returns true can only have used the
    // stored body.
    server.route(QStringLiteral("/api"), reply("gone", 404));
    const QByteArray stored = R"({"data":[{"date":"2025-09-10","description":"Tersimpan"}]})";

    // 29 days old: read without a request.
    store(2025, stored, 29 * kDayMs);
    EXPECT_TRUE(await(holidays.syncHolidays(2025)));
    EXPECT_EQ(server.count(QStringLiteral("/api")), 0);
    EXPECT_EQ(holiday(QDate(2025, 9, 10)), QStringLiteral("Tersimpan"));

    // Forced: a request even though the body is fresh; a 404 changes nothing stored.
    EXPECT_FALSE(await(holidays.syncHolidays(2025, true)));
    // The count runs on through the test: 0 after the fresh body, 1 after the forced sync, 2 after
    // the stale one.
    EXPECT_EQ(server.count(QStringLiteral("/api")), 1);
    EXPECT_EQ(preferences.string(IndonesianHolidays::bodyKey(2025)), QString::fromUtf8(stored));

    // 31 days old, in a new run: a request, and when it fails the stale body is not read.
    store(2026, R"({"data":[{"date":"2026-09-10","description":"Basi"}]})", 31 * kDayMs);
    EXPECT_FALSE(await(holidays.syncHolidays(2026)));
    EXPECT_EQ(server.count(QStringLiteral("/api")), 2);
    // The built-in rows have nothing on this day either, so a value here could only come from the
    // stale body.
    EXPECT_EQ(holiday(QDate(2026, 9, 10)), std::nullopt);
}

// A fresh stored body that does not parse is no table: it must not pass for
// success, and the service is asked instead.
TEST_F(HolidaysTest, AFreshStoredBodyThatDoesNotParseLeadsToAFetch) {
    store(2025, "{ bukan json", kDayMs);
    server.route(QStringLiteral("/api"), reply(kBody2025));
    EXPECT_TRUE(await(holidays.syncHolidays(2025)));
    EXPECT_EQ(server.count(QStringLiteral("/api")), 1);
    // The fetched body has taken the place of the broken one, so the next run does not stumble
    // over it again.
    EXPECT_EQ(preferences.string(IndonesianHolidays::bodyKey(2025)), QString::fromUtf8(kBody2025));
    EXPECT_EQ(holiday(QDate(2025, 9, 10)), QStringLiteral("Hari Uji Coba Kedua"));

    // Now both sources fail. Another year is used, so the table loaded above plays no part.
    store(2026, "{ bukan json", kDayMs);
    server.route(QStringLiteral("/api"), reply("", 500));
    EXPECT_FALSE(await(holidays.syncHolidays(2026)));
}

// Every bad answer ends in false within the time-outs, stores nothing, and
// leaves the other keys as they were. They run side by side, one server each.
TEST_F(HolidaysTest, BadAnswersFailWithoutHangingOrTouchingStoredKeys) {
    preferences.setString("unrelated_key", QStringLiteral("tetap"));
    // At 40 days the body is too old to be read, so every service below has to send a request. It
    // also gives the failures something they could wrongly overwrite.
    store(2030, R"({"data":[{"date":"2030-09-10","description":"Lama"}]})", 40 * kDayMs);
    const QString before = *preferences.string(IndonesianHolidays::bodyKey(2030));
    const qint64 beforeTime = *preferences.integer(IndonesianHolidays::timeKey(2030));

    std::vector<std::pair<const char *, ScriptedReply>> cases;
    cases.emplace_back("malformed", reply("<html>Service Unavailable</html>"));
    cases.emplace_back("empty", reply(""));
    // The byte C3 opens a two-byte UTF-8 sequence, but 28 cannot continue one. The JSON around it
    // is well formed.
    cases.emplace_back("not UTF-8", reply("{\"data\":[{\"date\":\"2030-01-02\",\"description\":\"\xc3\x28\"}]}"));
    // Spaces before a JSON value are allowed, so this body would parse. It is its size, just over
    // 2 MiB, that must make it fail.
    cases.emplace_back("huge", reply(QByteArray(2 * 1024 * 1024, ' ') + R"({"data":[]})"));
    ScriptedReply stalled = reply(kBody2025);
    stalled.stallAfterBytes = 20;
    cases.emplace_back("stalled mid-body", stalled);
    ScriptedReply silent;
    silent.neverAnswer = true;
    cases.emplace_back("never answers", silent);

    // The objects are held by pointer so that they stay in place while the vectors grow: the
    // running tasks already use the services and write to the outcomes.
    std::vector<std::unique_ptr<LoopbackHttpServer>> servers;
    std::vector<std::unique_ptr<IndonesianHolidays>> services;
    std::vector<std::unique_ptr<test::Outcome<bool>>> outcomes;
    std::vector<QCoro::Task<void>> running;
    for (auto &[name, scripted] : cases) {
        servers.push_back(std::make_unique<LoopbackHttpServer>());
        servers.back()->route(QStringLiteral("/api"), scripted);
        services.push_back(std::make_unique<IndonesianHolidays>(clock, preferences, http, servers.back()->origin()));
        outcomes.push_back(std::make_unique<test::Outcome<bool>>());
        // Starts the sync without waiting for it, so the slow cases spend their time-outs together
        // and not one after another.
        running.push_back(test::drive(services.back()->syncHolidays(2030), outcomes.back().get()));
    }
    ASSERT_TRUE(test::waitUntil(
        [&] { return std::all_of(outcomes.begin(), outcomes.end(), [](const auto &o) { return o->done; }); }, 15000));
    for (size_t i = 0; i < cases.size(); ++i) {
        // A failed sync ends in a plain false; an error escaping from the task would be a failure
        // of its own.
        EXPECT_FALSE(outcomes[i]->error) << cases[i].first;
        EXPECT_EQ(outcomes[i]->value, false) << cases[i].first;
        EXPECT_EQ(services[i]->getHolidayForDate(QDate(2030, 9, 10)), std::nullopt) << cases[i].first;
    }
    EXPECT_EQ(preferences.string(IndonesianHolidays::bodyKey(2030)), before);
    EXPECT_EQ(preferences.integer(IndonesianHolidays::timeKey(2030)), beforeTime);
    EXPECT_EQ(preferences.string("unrelated_key"), QStringLiteral("tetap"));
}

TEST_F(HolidaysTest, AnUnreachableServiceIsFalse) {
    // Port 1 on the loopback is expected to have no listener, so the connection itself fails and
    // no HTTP status arrives.
    IndonesianHolidays offline(clock, preferences, http, QStringLiteral("http://127.0.0.1:1"));
    EXPECT_FALSE(await(offline.syncHolidays(2025)));
    EXPECT_FALSE(preferences.string(IndonesianHolidays::bodyKey(2025)));
}

} // namespace
} // namespace qalbenta
