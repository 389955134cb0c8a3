// The relay path and the connection test's relay phase, against scripted
// answers on loopback. No database host connects (port 1 is closed).
#include "core/services/postgres_sync_service.h"
#include "support/test_certificates.h"
#include "support/loopback_http_server.h"
#include "support/sync_fixture.h"
#include "support/test_clock.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QSslCertificate>
#include <QSslKey>

namespace qalbenta {
namespace {

using test::await;
using test::LoopbackHttpServer;
using test::ScriptedReply;
using test::SyncDevice;
using test::waitUntil;

const QString kMe = QStringLiteral("me@example.com");
const QString kSync = QStringLiteral("/api/sync.php");
// The development server and the relay host are asked under this path, the primary and second
// servers under kSync, so routes and counts must use the path that belongs to the server.
const QString kDevSync = QStringLiteral("/qalbenta/api/sync.php");

// The body goes out as given, so a test can pass malformed JSON or raw bytes; the status is 200
// unless a test wants an HTTP failure.
ScriptedReply answer(QByteArray body, int status = 200) {
    ScriptedReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

// Each test gets four servers, a device and a clock of its own. Tests script the servers, call
// sync() and then look at the request counts and the device's notes.
class SyncRelayTest : public ::testing::Test {
protected:
    void SetUp() override { point(); }
    // Every role at its own loopback server; the database at a closed port.
    void point(const QString &primaryOrigin = {}) {
        test::SyncRoles roles;
        // An empty argument means the fixture's own primary server; a test passes another origin
        // to put a different server in that role.
        roles.primary = (primaryOrigin.isEmpty() ? primary.origin() : primaryOrigin).toUtf8();
        roles.second = second.origin().toUtf8();
        // This role takes a bare host and port, where the others take a full origin.
        roles.devServer = QStringLiteral("127.0.0.1:%1").arg(dev.port()).toUtf8();
        roles.relay = relayHost.origin().toUtf8();
        roles.databaseHost = "127.0.0.2";
        roles.apply(env);
    }
    PostgresConfig config() {
        PostgresConfig c = PostgresConfig::defaults();
        c.host = QStringLiteral("127.0.0.1");
        c.port = 1;
        return c;
    }
    // A new engine for each call means that only the device's database carries anything from one
    // sync to the next. The limit has to outlast an endpoint that never answers, since the engine
    // must give up on it before asking the next.
    SyncResult sync() {
        PostgresSyncService engine(device.db, http, clock);
        return await(engine.performSync(config(), kMe), 60000);
    }
    // The step is longer than a second, so two ticks differ even when times are cut to whole
    // seconds. Between ticks the clock stands still, which lets tests compare a stored time with
    // clock.now() exactly.
    QDateTime tick() {
        clock.set(clock.now().addMSecs(1500));
        return clock.now();
    }
    // In role order: primary, second, development server, relay host. The numbers are totals since
    // the test began, so a later sync is checked against an earlier snapshot or a larger total.
    std::vector<int> counts() {
        return {primary.count(kSync), second.count(kSync), dev.count(kDevSync), relayHost.count(kDevSync)};
    }

    LoopbackHttpServer primary;
    LoopbackHttpServer second;
    LoopbackHttpServer dev;
    LoopbackHttpServer relayHost;
    test::ScopedEnv env;
    test::TestClock clock{QDateTime(QDate(2026, 3, 1), QTime(5, 0))};
    // Built from the clock, which must stay declared above it because members are constructed in
    // declaration order.
    SyncDevice device{clock};
    QNetworkAccessManager network;
    // Holds a pointer to the network manager, so that member must come first and is destroyed
    // after this one.
    HttpClient http{&network};
};

// The cases fail at different levels: HTTP status, JSON syntax, encoding, shape, the status value,
// and the transfer itself. A 500 with a success body still fails, and so does a 200 whose status
// is not the string "success".
TEST_F(SyncRelayTest, AnEndpointThatFailsInAnyWayHandsOnToTheNext) {
    struct Case {
        const char *name;
        ScriptedReply reply;
    };
    ScriptedReply cut = answer(R"({"status":"success","notes":[)");
    // Declares far more bytes than the body holds, so the answer ends before its stated length.
    cut.declaredLength = 4000;
    ScriptedReply stalled;
    stalled.neverAnswer = true;
    const std::vector<Case> cases{
        {"server error", answer(R"({"status":"success"})", 500)},
        {"status error", answer(R"({"status":"error","message":"no"})")},
        {"not an object", answer(R"(["status","success"])")},
        {"malformed json", answer(R"({"status":"success",)")},
        {"bad utf-8", answer("{\"status\":\"success\",\"notes\":[{\"id\":\"\xff\xfe\"}]}")},
        {"status of the wrong type", answer(R"({"status":true})")},
        {"cut short", cut},
        {"stalled", stalled},
    };
    const NoteModel note = device.add(kMe, QStringLiteral("t"), QStringLiteral("c"), tick());
    // Set once for all cases: the second server accepts each time, and only the primary's answer
    // changes.
    second.route(kSync, answer(R"({"status":"success"})"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        primary.route(kSync, c.reply);
        const std::vector<int> before = counts();
        const SyncResult result = sync();
        EXPECT_TRUE(result.success);
        EXPECT_EQ(counts()[1], before[1] + 1);
        // The chain stops at the first accepted answer, so the development server sees no request.
        EXPECT_EQ(counts()[2], before[2]);
        EXPECT_EQ(device.find(kMe, note.id)->syncStatus, QStringLiteral("synced"));
        // Pending again for the next case.
        await(device.db.saveEditedNote(*device.find(kMe, note.id)));
    }
}

TEST_F(SyncRelayTest, EndpointsGoInRoleOrderAndAllFailingKeepsTheNotesPending) {
    primary.route(kSync, answer("", 500));
    second.route(kSync, answer(R"({"status":"error"})"));
    dev.route(kDevSync, answer("not json"));
    relayHost.route(kDevSync, answer(R"({"status":"success"})"));
    const NoteModel note = device.add(kMe, QStringLiteral("t"), QStringLiteral("c"), tick());
    EXPECT_TRUE(sync().success);
    // Only the relay host accepts, and acceptance ends the chain, so one request at each server
    // means the relay host was asked last.
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 1}));
    for (const test::RecordedRequest &r : primary.requests()) {
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.headers.value("content-type"), "application/json; charset=utf-8");
    }

    // Now the last endpoint fails too. The note was synced by the first round, so it is edited
    // again to have something to send.
    relayHost.route(kDevSync, answer("", 404));
    await(device.db.saveEditedNote(*device.find(kMe, note.id)));
    const SyncResult failed = sync();
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(failed.message, QStringLiteral("Gagal terhubung ke server cloud Qalbenta."));
    EXPECT_EQ(failed.pushedCount, 0);
    EXPECT_EQ(counts(), (std::vector<int>{2, 2, 2, 2}));
    // An edit of a note that was synced before is marked pending_sync; one that never went up
    // stays pending_insert, as in the test of changes during the exchange.
    EXPECT_EQ(device.find(kMe, note.id)->syncStatus, QStringLiteral("pending_sync"));
}

TEST_F(SyncRelayTest, AcceptedAnswerIsReadElementByElement) {
    device.add(kMe, QStringLiteral("new"), QStringLiteral("c"), tick());
    NoteModel deleted = device.add(kMe, QStringLiteral("old"), QStringLiteral("c"), tick());
    deleted.syncStatus = QStringLiteral("pending_delete");
    // Stores the status directly, so the sync has one new note and one deletion to send.
    await(device.db.insertOrUpdateNote(deleted));
    // Ten elements, four of them skipped: the number, the object without an id, the null id and
    // the note of another account. The other six are stored, whatever odd values their remaining
    // fields hold.
    primary.route(kSync, answer(R"({"status":"success","notes":[
        5, {}, {"id":null}, {"id":"n_other","user_email":"other@example.com"},
        {"id":"n_empty","user_email":""},
        {"id":"n_bare"},
        {"id":"n_t","is_pinned":"t","color_value":"4294967295","title":"Judul","content":"Isi","category":"Kajian"},
        {"id":"n_true","is_pinned":"true","color_value":4.0},
        {"id":"n_one","is_pinned":1,"color_value":255,"title":5,"content":["x"],
         "created_at":"2026-02-01T10:00:00Z","updated_at":"garbage"},
        {"id":42,"user_email":" ME@Example.com "}
    ]})"));
    const SyncResult result = sync();
    ASSERT_TRUE(result.success);
    // Two sent are the new note and the deletion; six pulled are n_empty, n_bare, n_t, n_true,
    // n_one and 42.
    EXPECT_EQ(result.message, QStringLiteral("Sinkronisasi akun me@example.com berhasil! 2 terkirim, 6 ditarik."));
    EXPECT_TRUE(await(device.db.getPendingSyncNotes(kMe)).empty());

    const auto bare = device.find(kMe, QStringLiteral("n_bare"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->title, QString());
    EXPECT_EQ(bare->category, QStringLiteral("Umum"));
    EXPECT_EQ(bare->colorValue, 0xFFFFFFFFu);
    EXPECT_FALSE(bare->isPinned);
    // Without a usable time in the answer the note gets the current clock time, both when the
    // field is missing, as here, and when it can't be parsed, as in n_one.
    EXPECT_EQ(bare->updatedAt, clock.now());
    const auto t = device.find(kMe, QStringLiteral("n_t"));
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->isPinned);
    EXPECT_EQ(t->colorValue, 0xFFFFFFFFu);
    EXPECT_EQ(t->category, QStringLiteral("Kajian"));
    const auto text = device.find(kMe, QStringLiteral("n_true"));
    ASSERT_TRUE(text);
    // The string "t" counts as pinned, but the string "true" does not.
    EXPECT_FALSE(text->isPinned);
    // The value 4.0 is not taken as a colour of 4; the note falls back to the default, as if the
    // field were missing.
    EXPECT_EQ(text->colorValue, 0xFFFFFFFFu);
    const auto one = device.find(kMe, QStringLiteral("n_one"));
    ASSERT_TRUE(one);
    EXPECT_TRUE(one->isPinned);
    EXPECT_EQ(one->colorValue, 255u);
    // A number is turned into its text, while an array, as in the content below, gives an empty
    // string.
    EXPECT_EQ(one->title, QStringLiteral("5"));
    EXPECT_EQ(one->content, QString());
    EXPECT_EQ(one->createdAt, QDateTime(QDate(2026, 2, 1), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(one->updatedAt, clock.now());
    EXPECT_TRUE(device.find(kMe, QStringLiteral("n_empty")));
    // The numeric id becomes the string "42", and the address matches the account despite its
    // capitals and surrounding spaces.
    EXPECT_TRUE(device.find(kMe, QStringLiteral("42")));
    EXPECT_FALSE(device.find(QStringLiteral("other@example.com"), QStringLiteral("n_other")));
    EXPECT_FALSE(device.find(kMe, deleted.id));
}

TEST_F(SyncRelayTest, NothingPendingStillAsksForTheAccountsNotes) {
    primary.route(kSync, answer(R"({"status":"success","notes":[{"id":"n1","title":"from the cloud"}]})"));
    const SyncResult result = sync();
    EXPECT_EQ(result.message, QStringLiteral("Sinkronisasi akun me@example.com berhasil! 0 terkirim, 1 ditarik."));
    // The request goes out even with nothing to send, because the same answer brings the account's
    // notes.
    EXPECT_EQ(primary.count(kSync), 1);
    EXPECT_EQ(device.find(kMe, QStringLiteral("n1"))->title, QStringLiteral("from the cloud"));
}

// The renamed object maps the id the device sent to the id the server stored. Any other shape is
// ignored without failing the sync, and the note keeps its id.
TEST_F(SyncRelayTest, RenamedMovesTheLocalNoteToTheStoredId) {
    struct Case {
        const char *name;
        QByteArray renamed;
        bool moves;
    };
    const std::vector<Case> cases{
        {"an object of ids", R"({"%1":"note_999"})", true},
        {"an array", R"(["note_999"])", false},
        {"a number for the new id", R"({"%1":999})", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const NoteModel note = device.add(kMe, QStringLiteral("t"), QStringLiteral("mine"), tick());
        // Works on a copy, since the case is const, and puts this round's generated id in place of
        // the marker.
        const QByteArray renamed = QByteArray(c.renamed).replace("%1", note.id.toLatin1());
        // A notes value that is not a list counts as no notes, so nothing is pulled and the answer
        // is still accepted.
        primary.route(kSync, answer(R"({"status":"success","notes":"not a list","renamed":)" + renamed + "}"));
        const SyncResult result = sync();
        ASSERT_TRUE(result.success);
        EXPECT_EQ(result.pulledCount, 0);
        const auto moved = device.find(kMe, QStringLiteral("note_999"));
        const auto kept = device.find(kMe, note.id);
        EXPECT_EQ(bool(moved), c.moves);
        EXPECT_EQ(bool(kept), !c.moves);
        const NoteModel stored = c.moves ? *moved : *kept;
        EXPECT_EQ(stored.content, QStringLiteral("mine"));
        EXPECT_EQ(stored.syncStatus, QStringLiteral("synced"));
        // The later cases expect note_999 to be absent, so the moved note must go before the next
        // round.
        if (moved)
            await(device.db.purgeDeletedNote(moved->id));
    }
}

TEST_F(SyncRelayTest, NotesChangedDuringTheExchangeAreNotLost) {
    NoteModel edited = device.add(kMe, QStringLiteral("t"), QStringLiteral("v1"), tick());
    const NoteModel deleted = device.add(kMe, QStringLiteral("t"), QStringLiteral("doomed"), tick());
    // The answer carries both notes as they were sent.
    ScriptedReply slow = answer(QStringLiteral(R"({"status":"success","notes":[{"id":"%1","content":"v1"},
        {"id":"%2","content":"doomed"}]})")
                                    .arg(edited.id, deleted.id)
                                    .toUtf8());
    // Holds the answer back long enough for the edit and the deletion below to land while the
    // exchange is open.
    slow.delayMs = 400;
    primary.route(kSync, slow);
    // Not sync(), which would return only after the exchange had ended. The engine must live until
    // the outcome is done.
    PostgresSyncService engine(device.db, http, clock);
    auto *outcome = new test::Outcome<SyncResult>;
    auto running = test::drive(engine.performSync(config(), kMe), outcome);
    // Once the request has arrived, the notes have been sent in their old state, so whatever
    // changes from here on is unknown to the server.
    ASSERT_TRUE(waitUntil([this] { return primary.count(kSync) == 1; }));
    edited.content = QStringLiteral("v2");
    edited.updatedAt = tick();
    await(device.db.saveEditedNote(edited));
    await(device.db.markNoteForDeletion(deleted.id));
    ASSERT_TRUE(waitUntil([outcome] { return outcome->done; }));
    ASSERT_TRUE(outcome->value && outcome->value->success);
    delete outcome;

    const auto local = device.find(kMe, edited.id);
    EXPECT_EQ(local->content, QStringLiteral("v2"));
    // The accepted answer covers v1 only. Marking the note synced would leave v2 on this device
    // and never send it.
    EXPECT_EQ(local->syncStatus, QStringLiteral("pending_insert"));
    EXPECT_FALSE(device.find(kMe, deleted.id));
    // Kept hidden until the deletion goes up.
    const auto pending = await(device.db.getPendingSyncNotes(kMe));
    // The edited note comes first and the deletion second, which the index below relies on.
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[1].id, deleted.id);
    EXPECT_EQ(pending[1].syncStatus, QStringLiteral("pending_delete"));
}

TEST_F(SyncRelayTest, AnUntrustedCertificateIsRefused) {
    LoopbackHttpServer impostor(QSslCertificate(QByteArray(test::kStrangerCertificate)),
                                QSslKey(QByteArray(test::kStrangerKey), QSsl::Ec));
    // A valid answer with a note in it: had the connection been accepted, n_impostor would be
    // stored and the second server never asked.
    impostor.route(kSync, answer(R"({"status":"success","notes":[{"id":"n_impostor"}]})"));
    // Must run before sync(), whose engine is to see the new primary origin. The fixture's own
    // primary server is left out of this test.
    point(impostor.origin());
    second.route(kSync, answer(R"({"status":"success"})"));
    EXPECT_TRUE(sync().success);
    EXPECT_EQ(second.count(kSync), 1);
    EXPECT_FALSE(device.find(kMe, QStringLiteral("n_impostor")));
}

TEST_F(SyncRelayTest, ConnectionTestTriesTheRelayEndpointsInOrder) {
    struct Case {
        const char *name;
        int acceptingEndpoint;  // 0..3, or -1 for none
        QString host;
        bool lan;
        QString message;
    };
    const std::vector<Case> cases{
        {"the development server", 2, QStringLiteral("127.0.0.1"), true,
         QStringLiteral("Terhubung via API Relay ke LAN IP (127.0.0.1)")},
        {"the relay host", 3, QStringLiteral("127.0.0.2"), false, QStringLiteral("Terhubung via API Relay ke 127.0.0.1")},
        {"none", -1, QString(), false, QStringLiteral("Gagal terhubung ke 127.0.0.2 maupun LAN IP 127.0.0.1.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The index of a case's accepting endpoint refers to this order, and paths must follow it.
        LoopbackHttpServer *servers[] = {&primary, &second, &dev, &relayHost};
        const QString paths[] = {kSync, kSync, kDevSync, kDevSync};
        // All four routes are set anew in each round, so the server that accepted in the last case
        // refuses in this one.
        for (int i = 0; i < 4; ++i)
            servers[i]->route(paths[i], i == c.acceptingEndpoint ? answer(R"({"status":"success"})")
                                                                 : answer(R"({"status":"error"})"));
        PostgresConfig settings = config();
        settings.username = QStringLiteral("someone");  // the configured host alone
        PostgresSyncService engine(device.db, http, clock);
        QStringList lines;
        const ConnectionTestResult result =
            await(engine.testConnectionDetailed(settings, [&lines](QString line) { lines << line; }));
        EXPECT_EQ(result.success, c.acceptingEndpoint >= 0);
        EXPECT_EQ(result.host, c.host);
        EXPECT_EQ(result.isLanFallback, c.lan);
        EXPECT_EQ(result.message, c.message);
        // Only the closed database port is an error; refusals are not.
        ASSERT_EQ(result.attempts.size(), 1);
        EXPECT_TRUE(result.attempts[0].startsWith(QStringLiteral("127.0.0.1 direct error: ")));
        // Reading with value() gives an empty string when there are too few lines, so a short list
        // fails the check instead of reading out of range.
        EXPECT_EQ(lines.value(0), QStringLiteral("Mencoba koneksi ke PostgreSQL (127.0.0.1:1)..."));
        EXPECT_EQ(lines.value(2), QStringLiteral("Mencoba API Relay ke 127.0.0.1..."));
        EXPECT_EQ(lines.value(4), QStringLiteral("Mencoba API Relay ke LAN 127.0.0.1..."));
        // The connection test only asks with GET, where a sync sends its notes with POST.
        EXPECT_EQ(primary.requests().back().method, "GET");
    }
}

} // namespace
} // namespace qalbenta
