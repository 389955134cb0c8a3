// The direct sync against the private PostgreSQL cluster, each test in a
// schema of its own, with a second local database as the second device.
#include "core/database/sqlite_worker.h"
#include "core/services/postgres_sync_service.h"
#include "platform/preferences.h"
#include "providers/sync_provider.h"
#include "support/no_credentials.h"
#include "support/test_certificates.h"
#include "support/cutting_proxy.h"
#include "support/loopback_http_server.h"
#include "support/pg_test_server.h"
#include "support/sync_fixture.h"
#include "support/test_clock.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <memory>

namespace qalbenta {
namespace {

using test::await;
using test::PgSession;
using test::SyncDevice;
using test::waitUntil;

const QString kMe = QStringLiteral("me@example.com");
const QString kOther = QStringLiteral("other@example.com");

// Gives each test a schema name of its own on the server and a clock that moves only when told.
// Local databases belong to the tests, which make one SyncDevice per device they play.
class PostgresSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a server this leaves SetUp() early, before the session exists; TearDown() still
        // runs then and has to cope with that.
        QALBENTA_PG_SERVER_OR_SKIP(pg);
        server = pg;
        schema = test::freshSchemaName();
        roles.databaseHost = pg.host.toUtf8();
        roles.password = pg.password.toUtf8();
        roles.caFile = pg.caFile().toUtf8();
        // Applied before any config is made, since PostgresConfig::defaults() reads the
        // environment.
        roles.apply(env);
        session = std::make_unique<PgSession>(pg);
    }
    void TearDown() override {
        if (!session)
            return;
        // Tests that write to a schema beyond their own add its name to dropAfter.
        for (const QString &s : dropAfter + QStringList{schema})
            session->dropSchema(s);
    }

    // Username and password stay those of the deployment; the address, the database and the schema
    // are the test server's. Calling it again after the roles or the schema change picks up the
    // new values.
    [[nodiscard]] PostgresConfig config() const {
        PostgresConfig c = PostgresConfig::defaults();
        c.host = server->host;
        c.port = server->port;
        c.database = server->database;
        c.schema = schema;
        return c;
    }
    // Makes a new engine for each sync, so nothing can carry over in the engine itself: what a
    // second sync knows comes from the device's database and the server.
    SyncResult sync(SyncDevice &device, const QString &email, const PostgresConfig &settings) {
        PostgresSyncService engine(device.db, http, clock);
        return await(engine.performSync(settings, email));
    }
    SyncResult sync(SyncDevice &device, const QString &email) { return sync(device, email, config()); }
    [[nodiscard]] QString table() const { return QStringLiteral("\"%1\".muslim_notes").arg(schema); }
    // Advances the clock, so every save has a time of its own.
    QDateTime tick() {
        clock.set(clock.now().addMSecs(1500));
        return clock.now();
    }
    // Rows come back as text, with the deletion flag last as "t" or "f". The condition goes into
    // the statement as it is, so values belong in the parameters. Sorting by id gives the rows a
    // fixed order to index.
    std::vector<QStringList> serverRows(const QString &where, const QStringList &parameters = {}) {
        return session->query(QStringLiteral("SELECT id, title, content, user_email, deleted_at IS NOT NULL FROM %1 "
                                             "WHERE %2 ORDER BY id")
                                  .arg(table(), where),
                              parameters);
    }
    // Every write to the notes table waits until releaseWrites(). A trigger
    // does it with an advisory lock, so the schema statements go through.
    void holdWrites() {
        // Advisory lock keys are shared by all sessions of a database, so the process id keeps two
        // test runs at the same time from blocking each other. The trigger needs the notes table,
        // so a sync must have made it before this is called.
        lockKey = QString::number(QCoreApplication::applicationPid());
        session->exec(QStringLiteral("CREATE FUNCTION \"%1\".hold() RETURNS trigger AS $$ BEGIN PERFORM "
                                     "pg_advisory_xact_lock(%2); RETURN NEW; END $$ LANGUAGE plpgsql")
                          .arg(schema, lockKey));
        session->exec(QStringLiteral("CREATE TRIGGER hold BEFORE INSERT OR UPDATE ON %1 FOR EACH ROW EXECUTE FUNCTION "
                                     "\"%2\".hold()")
                          .arg(table(), schema));
        // Held by the test's session until it is unlocked. The trigger asks for the same key
        // inside the engine's transaction and therefore waits, with the upload already at the
        // server.
        session->exec(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(lockKey));
    }
    // The lock goes first. Dropping the trigger needs the table to itself and so waits for the
    // engine's transaction; in the other order that transaction would be waiting for the lock
    // while the test waited for the transaction.
    void releaseWrites() {
        session->exec(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(lockKey));
        session->exec(QStringLiteral("DROP TRIGGER hold ON %1").arg(table()));
    }
    // Until the engine's upload of our schema waits on the held lock.
    bool engineWaitsOnLock() {
        // The schema name in the query text tells this test's upload from other sessions of the
        // application, and strpos() takes it literally, where LIKE would treat its underscores as
        // wildcards.
        return waitUntil([this] {
            return session->one(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE application_name = "
                                               "'qalbenta' AND wait_event_type = 'Lock' AND strpos(query, $1) > 0"),
                                {schema}) == QStringLiteral("1");
        });
    }

    std::optional<test::PgTestServer> server;
    QString schema;
    QString lockKey;
    QStringList dropAfter;
    test::SyncRoles roles;
    test::ScopedEnv env;
    std::unique_ptr<PgSession> session;
    // A fixed start makes the times in the log predictable: two ticks of 1.5 seconds lead from
    // 05:00:00 to 05:00:03.
    test::TestClock clock{QDateTime(QDate(2026, 3, 1), QTime(5, 0))};
    QNetworkAccessManager network;
    // Works on the manager above, which is declared first so that it is destroyed last.
    HttpClient http{&network};
};

TEST_F(PostgresSyncTest, PushSendsEachPendingStateOnce) {
    SyncDevice device(clock);
    // Synced, then edited and deleted: goes up as a deletion only.
    NoteModel kept = device.add(kMe, QStringLiteral("kept"), QStringLiteral("first"), tick());
    // Puts the note on the server as "first", so that the later edit has a server copy it could
    // wrongly change.
    ASSERT_TRUE(sync(device, kMe).success);
    kept.content = QStringLiteral("edited, never sent");
    kept.updatedAt = tick();
    await(device.db.saveEditedNote(kept));
    await(device.db.markNoteForDeletion(kept.id));
    // Made and edited before any sync: inserted once, edited.
    NoteModel fresh = device.add(kMe, QStringLiteral("fresh"), QStringLiteral("v1"), tick());
    fresh.content = QStringLiteral("v2");
    fresh.updatedAt = tick();
    // An edit does not turn a note the server has never seen into an update; it remains an insert,
    // now with "v2".
    ASSERT_EQ(await(device.db.saveEditedNote(fresh)), QStringLiteral("pending_insert"));
    // A deletion the server never had.
    NoteModel unknown = fresh;
    unknown.id = QStringLiteral("note_1");
    unknown.syncStatus = QStringLiteral("pending_delete");
    await(device.db.insertOrUpdateNote(unknown));

    const SyncResult result = sync(device, kMe);
    ASSERT_TRUE(result.success) << result.message.toStdString();
    EXPECT_EQ(result.message, QStringLiteral("Sinkronisasi akun me@example.com berhasil! 3 terkirim, 1 ditarik."));
    // Three go up: the deletion of the first note, the insert of the second and the deletion the
    // server has no row for. One comes down, the second note, which is the only live row.
    EXPECT_EQ(result.pushedCount, 3);
    EXPECT_EQ(result.pulledCount, 1);

    const auto rows = serverRows(QStringLiteral("TRUE"));
    // Deleting marks the row and leaves it in the table, so the first note is still there, with
    // its old content and the flag set. The unknown deletion has made no row.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (QStringList{kept.id, QStringLiteral("kept"), QStringLiteral("first"), kMe, QStringLiteral("t")}));
    EXPECT_EQ(rows[1], (QStringList{fresh.id, QStringLiteral("fresh"), QStringLiteral("v2"), kMe, QStringLiteral("f")}));
    // The deletion without a server row is settled too, and would not be sent again on the next
    // sync.
    EXPECT_TRUE(await(device.db.getPendingSyncNotes(kMe)).empty());
    const auto visible = await(device.db.getAllActiveNotes(kMe));
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].id, fresh.id);
    EXPECT_EQ(visible[0].syncStatus, QStringLiteral("synced"));
}

TEST_F(PostgresSyncTest, PullTakesTheAccountsLiveNotesWithDefaultsForNulls) {
    SyncDevice device(clock);
    ASSERT_TRUE(sync(device, kMe).success);  // makes the tables
    // The address is in mixed case on purpose: the row must still be found for the account, and
    // the local copy gets the lower-case form.
    session->exec(QStringLiteral("INSERT INTO %1 (id, title, content, category, color_value, is_pinned, user_email) "
                                 "VALUES ('note_10', '', NULL, NULL, NULL, NULL, 'ME@Example.com')")
                      .arg(table()));
    // The sync creates title as NOT NULL, so the constraint has to go before a null can be stored
    // there.
    session->exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN title DROP NOT NULL").arg(table()));
    session->exec(QStringLiteral("UPDATE %1 SET title = NULL WHERE id = 'note_10'").arg(table()));
    // One deleted row, one of another account and one to be pulled. Its colour, 4278190335, is
    // above 2147483647, the largest signed 32-bit value, so it would not survive being read as a
    // plain int.
    session->exec(QStringLiteral("INSERT INTO %1 (id, title, user_email, is_pinned, color_value, deleted_at) VALUES "
                                 "('note_11', 'gone', 'me@example.com', TRUE, 1, now()), "
                                 "('note_12', 'theirs', 'other@example.com', TRUE, 1, NULL), "
                                 "('note_13', 'pinned', 'me@example.com', TRUE, 4278190335, NULL)")
                      .arg(table()));
    // Deleted on another device while this one still has it.
    NoteModel local;
    local.id = QStringLiteral("note_11");
    local.title = QStringLiteral("still here");
    local.userEmail = kMe;
    local.createdAt = local.updatedAt = tick();
    local.syncStatus = QStringLiteral("synced");
    await(device.db.insertOrUpdateNote(local));

    // Spaces and capitals around the account's address must make no difference to which rows are
    // found.
    const SyncResult result = sync(device, QStringLiteral("  Me@Example.COM "));
    ASSERT_TRUE(result.success) << result.message.toStdString();
    // note_10 and note_13. The deleted row and the other account's row are not counted.
    EXPECT_EQ(result.pulledCount, 2);
    const auto nulls = device.find(kMe, QStringLiteral("note_10"));
    ASSERT_TRUE(nulls);
    EXPECT_EQ(nulls->title, QString());
    EXPECT_EQ(nulls->content, QString());
    EXPECT_EQ(nulls->category, QStringLiteral("Umum"));
    EXPECT_EQ(nulls->colorValue, 0xFFFFFFFFu);
    EXPECT_FALSE(nulls->isPinned);
    EXPECT_EQ(nulls->userEmail, kMe);
    const auto pinned = device.find(kMe, QStringLiteral("note_13"));
    ASSERT_TRUE(pinned);
    EXPECT_TRUE(pinned->isPinned);
    EXPECT_EQ(pinned->colorValue, 4278190335u);
    // A row deleted on the server is passed over by the pull, so the copy on this device keeps its
    // title.
    EXPECT_EQ(device.find(kMe, QStringLiteral("note_11"))->title, QStringLiteral("still here"));
    EXPECT_FALSE(device.find(kOther, QStringLiteral("note_12")));
}

TEST_F(PostgresSyncTest, HostileTextComesBackUnchangedOnASecondDevice) {
    // One note to send, and what should arrive. The expected texts are set just for the cases that
    // the cloud changes: PostgreSQL text cannot hold a NUL character, so "a", NUL, "b" arrives as
    // "ab", and a long title is cut.
    struct Case {
        const char *name;
        QString title;
        QString content;
        // Unset: the same as sent.
        std::optional<QString> expectedTitle;
        std::optional<QString> expectedContent;
    };
    // 300 Arabic letters and an emoji, of which 255 letters should arrive. Each letter takes two
    // bytes in UTF-8, so the expected title is 510 bytes long: the limit counts characters, not
    // bytes.
    const QString emojiTitle = QString(300, QChar(0x0627)) + QStringLiteral("🕌");
    const std::vector<Case> cases{
        {"quotes", QStringLiteral("O'Brien \"quoted\" \\ back"), QStringLiteral("it's 'fine'; \"ok\""), {}, {}},
        // The upload sends a batch as text arrays: their own syntax must not show through.
        {"array syntax", QStringLiteral("{\"a\",b} \\\" NULL"), QStringLiteral("NULL"), {}, {}},
        {"empty", QString(), QStringLiteral(" , "), {}, {}},
        {"sql", QStringLiteral("'); DROP TABLE muslim_notes; --"), QStringLiteral("@id @user_email $1 ' OR 1=1"), {}, {}},
        {"markup", QStringLiteral("<b>bold</b><img src=x onerror=alert(1)>"), QStringLiteral("<script>x</script>&amp;"), {}, {}},
        {"emoji and right to left", QStringLiteral("🤲🏽 دعاء"), QStringLiteral("بِسْمِ اللَّهِ الرَّحْمَٰنِ ‏ 👨‍👩‍👧"), {}, {}},
        {"one megabyte", QStringLiteral("big"), QString(1024 * 1024, QLatin1Char('x')), {}, {}},
        {"nul", QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("c") + QChar(0) + QStringLiteral("d"),
         QStringLiteral("ab"), QStringLiteral("cd")},
        {"long title", emojiTitle, QStringLiteral("body"), QString(255, QChar(0x0627)), {}},
    };
    SyncDevice first(clock);
    SyncDevice second(clock);
    std::vector<NoteModel> sent;
    // The notes are sent in a single sync, so texts that upset the batch would also spoil their
    // neighbours.
    for (const Case &c : cases)
        sent.push_back(first.add(kMe, c.title, c.content, tick()));
    const SyncResult pushed = sync(first, kMe);
    ASSERT_TRUE(pushed.success) << pushed.message.toStdString();
    EXPECT_EQ(pushed.pushedCount, static_cast<int>(cases.size()));
    // The second device starts empty, so what it holds afterwards has been through the server.
    ASSERT_TRUE(sync(second, kMe).success);

    // The files are opened directly to compare the times as stored text; read through the models,
    // two different spellings of one moment would look equal.
    sqlite3 *one = nullptr;
    sqlite3 *two = nullptr;
    sqlite3_open(QFile::encodeName(first.db.filePath()).constData(), &one);
    sqlite3_open(QFile::encodeName(second.db.filePath()).constData(), &two);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const auto arrived = second.find(kMe, sent[i].id);
        ASSERT_TRUE(arrived);
        EXPECT_EQ(arrived->title, cases[i].expectedTitle.value_or(cases[i].title));
        EXPECT_EQ(arrived->content, cases[i].expectedContent.value_or(cases[i].content));
        // The same local text form, so both lists sort alike.
        const QString query = QStringLiteral("SELECT created_at, updated_at FROM notes WHERE id = ?");
        EXPECT_EQ(sql::select(two, query, {sent[i].id}), sql::select(one, query, {sent[i].id}));
    }
    sqlite3_close(one);
    sqlite3_close(two);
}

TEST_F(PostgresSyncTest, NoteEditedDuringPushStaysPendingWithItsEdit) {
    SyncDevice device(clock);
    NoteModel note = device.add(kMe, QStringLiteral("t"), QStringLiteral("v1"), tick());
    ASSERT_TRUE(sync(device, kMe).success);
    note.content = QStringLiteral("v2");
    note.updatedAt = tick();
    await(device.db.saveEditedNote(note));

    holdWrites();
    PostgresSyncService engine(device.db, http, clock);
    auto *outcome = new test::Outcome<SyncResult>;
    // Starts the sync without awaiting it, so the test can go on and edit the note while the
    // upload is held.
    auto running = test::drive(engine.performSync(config(), kMe), outcome);
    // Once the engine waits on the lock, the statement carrying "v2" is already at the server, so
    // the edit below surely comes too late for it.
    ASSERT_TRUE(engineWaitsOnLock());
    note.content = QStringLiteral("v3");
    note.updatedAt = tick();
    await(device.db.saveEditedNote(note));
    releaseWrites();
    ASSERT_TRUE(waitUntil([outcome] { return outcome->done; }));
    ASSERT_TRUE(outcome->value && outcome->value->success);
    // Freed after done is set, because the running sync reports its result there.
    delete outcome;

    auto local = device.find(kMe, note.id);
    EXPECT_EQ(local->content, QStringLiteral("v3"));
    // The upload that finishes confirms "v2". Marking the note as synced at that point would leave
    // "v3" on this device for good, so the newer edit has to keep it pending.
    EXPECT_EQ(local->syncStatus, QStringLiteral("pending_sync"));
    ASSERT_TRUE(sync(device, kMe).success);
    // Column 2 is the content: the next sync delivers the edit that the first one missed.
    EXPECT_EQ(serverRows(QStringLiteral("id = $1"), {note.id})[0][2], QStringLiteral("v3"));
    EXPECT_EQ(device.find(kMe, note.id)->syncStatus, QStringLiteral("synced"));
}

TEST_F(PostgresSyncTest, NoteSavedWhileASyncRunsIsSentByOneFollowUpSync) {
    SyncDevice device(clock);
    // Makes the tables, which the trigger of holdWrites() needs.
    ASSERT_TRUE(sync(device, kMe).success);
    const NoteModel first = device.add(kMe, QStringLiteral("first"), QStringLiteral("before the sync"), tick());

    QTemporaryDir home;
    Preferences prefs(home.filePath(QStringLiteral("prefs.json")));
    // Read with automatic sync off, so that no start-up sync joins in.
    prefs.setString("postgres_config", QStringLiteral(R"({"autoSync":false})"));
    test::NoCredentials credentials;
    PostgresSyncService engine(device.db, http, clock);
    int reloads = 0;
    SyncProvider provider(prefs, credentials, engine, clock);
    // Brings in the test server's settings, in which automatic sync is on as in the defaults. No
    // account is signed in yet.
    await(provider.saveConfig(config()));

    // The account's own sync uploads the first note and waits there.
    holdWrites();
    // Signing in starts the account's sync, and the callback counts how often the notes list is
    // asked to reload.
    provider.updateAuthAndNotes(true, [&reloads] { ++reloads; }, kMe);
    ASSERT_TRUE(engineWaitsOnLock());
    const NoteModel second = device.add(kMe, QStringLiteral("second"), QStringLiteral("saved meanwhile"), tick());
    // The editor's sync after the save finds the first one still running.
    EXPECT_EQ(await(provider.triggerSync()).message, QStringLiteral("Sinkronisasi sedang berlangsung."));
    releaseWrites();

    // No further call is made from here on: the request that was turned away must lead to the
    // second sync by itself.
    ASSERT_TRUE(waitUntil([&] {
        const std::optional<NoteModel> note = device.find(kMe, second.id);
        return note && note->syncStatus == QStringLiteral("synced");
    })) << "the note saved during the sync stayed pending";
    // The clock has ticked twice since 05:00:00, by 1.5 seconds each, hence 05:00:03. The
    // follow-up sends the second note and pulls both, as both are live on the server by then.
    const QString followUpDone =
        QStringLiteral("[05:00:03] Sinkronisasi (me@example.com) selesai: 1 diunggah, 2 ditarik.");
    // The newest entry is at the front of the log. Waiting for the sync to end as well lets the
    // last reload happen before the count is checked.
    ASSERT_TRUE(waitUntil([&] { return !provider.isSyncing() && provider.syncLogs().front() == followUpDone; }))
        << provider.syncLogs().join(QLatin1Char('\n')).toStdString();
    // The list is reloaded after the follow-up too (the account's sync
    // reloads it twice: the held reload and its own callback).
    EXPECT_EQ(reloads, 3);
    EXPECT_EQ(device.find(kMe, first.id)->syncStatus, QStringLiteral("synced"));
    EXPECT_EQ(serverRows(QStringLiteral("id = $1"), {second.id}).size(), 1u);
    EXPECT_TRUE(await(device.db.getPendingSyncNotes(kMe)).empty());
}

TEST_F(PostgresSyncTest, NoteDeletedDuringPushIsDeletedInTheCloudToo) {
    SyncDevice device(clock);
    ASSERT_TRUE(sync(device, kMe).success);
    // Not yet on the server, so the held upload is the one that creates its row.
    const NoteModel note = device.add(kMe, QStringLiteral("short-lived"), QStringLiteral("x"), tick());

    holdWrites();
    PostgresSyncService engine(device.db, http, clock);
    auto *outcome = new test::Outcome<SyncResult>;
    auto running = test::drive(engine.performSync(config(), kMe), outcome);
    ASSERT_TRUE(engineWaitsOnLock());
    // The row's insert is under way at this moment. Simply dropping the note locally as never sent
    // would leave a live row behind in the cloud.
    await(device.db.markNoteForDeletion(note.id));
    releaseWrites();
    ASSERT_TRUE(waitUntil([outcome] { return outcome->done; }));
    ASSERT_TRUE(outcome->value && outcome->value->success);
    delete outcome;

    // Column 4 is the deletion flag. One sync is enough: the deletion that arrived during the
    // upload is sent before that same sync ends.
    EXPECT_EQ(serverRows(QStringLiteral("id = $1"), {note.id})[0][4], QStringLiteral("t"));
    EXPECT_TRUE(await(device.db.getPendingSyncNotes(kMe)).empty());
    EXPECT_FALSE(device.find(kMe, note.id));
    SyncDevice second(clock);
    ASSERT_TRUE(sync(second, kMe).success);
    // A device that has never seen the note must not get it back.
    EXPECT_FALSE(second.find(kMe, note.id));
}

TEST_F(PostgresSyncTest, UploadNeverTakesAnotherAccountsRow) {
    SyncDevice device(clock);
    ASSERT_TRUE(sync(device, kMe).success);
    const NoteModel mine = device.add(kMe, QStringLiteral("mine"), QStringLiteral("my words"), tick());
    // The other account's row takes the same id on the server before the note is uploaded, so the
    // upload meets a conflict on the key.
    session->exec(QStringLiteral("INSERT INTO %1 (id, title, content, user_email) VALUES ($1, 'theirs', 'their "
                                 "words', $2)")
                      .arg(table()),
                  {mine.id, kOther});

    ASSERT_TRUE(sync(device, kMe).success);
    // Not a single column of the other account's row may change, neither its words nor its owner.
    EXPECT_EQ(serverRows(QStringLiteral("id = $1"), {mine.id})[0],
              (QStringList{mine.id, QStringLiteral("theirs"), QStringLiteral("their words"), kOther, QStringLiteral("f")}));
    const auto ours = serverRows(QStringLiteral("user_email = $1"), {kMe});
    ASSERT_EQ(ours.size(), 1u);
    // The upload gives way by taking a new id for the note, with the content kept.
    EXPECT_NE(ours[0][0], mine.id);
    EXPECT_TRUE(ours[0][0].startsWith(QStringLiteral("note_")));
    EXPECT_EQ(ours[0][2], QStringLiteral("my words"));
    const auto local = await(device.db.getAllActiveNotes(kMe));
    // The local note has moved to the new id as well. A copy left under the old one would make two
    // here and would collide again on the next sync.
    ASSERT_EQ(local.size(), 1u);
    EXPECT_EQ(local[0].id, ours[0][0]);
    EXPECT_EQ(local[0].syncStatus, QStringLiteral("synced"));
}

TEST_F(PostgresSyncTest, SchemaSettingIsOnlyEverAName) {
    // The double quote would end a quoted identifier after the x and let the rest run as a
    // statement of its own. Properly escaped, the whole text is one strange schema name.
    const QString hostile = QStringLiteral("x\"; CREATE TABLE public.pwned_%1 (i int); --").arg(schema);
    dropAfter << hostile;
    schema = hostile;
    SyncDevice device(clock);
    device.add(kMe, QStringLiteral("t"), QStringLiteral("c"), tick());
    const SyncResult result = sync(device, kMe);
    ASSERT_TRUE(result.success) << result.message.toStdString();
    EXPECT_EQ(session->one(QStringLiteral("SELECT count(*) FROM pg_tables WHERE tablename LIKE 'pwned%'")),
              QStringLiteral("0"));
    // Finding the two tables under the exact text shows that the sync used this name and did not
    // fall back to another schema.
    EXPECT_EQ(session->one(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = $1"), {hostile}),
              QStringLiteral("2"));
}

TEST_F(PostgresSyncTest, EmptySchemaSettingUsesTheDefaultSchema) {
    // This name is shared, not made for the test, so it is noted for removal before the first
    // check that could end the test early.
    dropAfter << QStringLiteral("sch_qalbenta");
    SyncDevice device(clock);
    const NoteModel note = device.add(kMe, QStringLiteral("t"), QStringLiteral("c"), tick());
    PostgresConfig settings = config();
    settings.schema.clear();
    ASSERT_TRUE(sync(device, kMe, settings).success);
    // Asks for the schema by its full name, since the table() helper still points to the test's
    // own one.
    EXPECT_EQ(session->one(QStringLiteral("SELECT id FROM sch_qalbenta.muslim_notes WHERE id = $1"), {note.id}), note.id);
}

TEST_F(PostgresSyncTest, FailureAfterConnectingGoesToTheRelayWithWhatIsStillPending) {
    test::LoopbackHttpServer relay;
    test::ScriptedReply accepted;
    accepted.body = R"({"status":"success"})";
    relay.route(QStringLiteral("/api/sync.php"), accepted);
    // Points the relay address at the local server, and the environment is applied again before an
    // engine is made.
    roles.primary = relay.origin().toUtf8();
    roles.apply(env);

    SyncDevice device(clock);
    const NoteModel good = device.add(kMe, QStringLiteral("good"), QStringLiteral("c"), tick());
    // An id the cloud column cannot hold makes the second upload fail.
    NoteModel bad = good;
    bad.id = QString(70, QLatin1Char('n'));
    await(device.db.insertOrUpdateNote(bad));

    // The direct connection works and uploads the good note, then fails on the long id. The sync
    // still counts as a success because the relay accepts the rest.
    const SyncResult result = sync(device, kMe);
    EXPECT_TRUE(result.success);
    // The one note sent is the bad one, through the relay. The good one had been uploaded directly
    // and was no longer pending, so it is not counted here.
    EXPECT_EQ(result.message, QStringLiteral("Sinkronisasi akun me@example.com berhasil! 1 terkirim, 0 ditarik."));
    EXPECT_EQ(relay.count(QStringLiteral("/api/sync.php")), 1);
    // The failure of the second upload has not undone the first: the row written before it is
    // still there.
    EXPECT_EQ(serverRows(QStringLiteral("id = $1"), {good.id}).size(), 1u);
}

TEST_F(PostgresSyncTest, TlsTrustsOnlyTheConfiguredAuthority) {
    SyncDevice device(clock);
    PostgresConfig settings = config();
    settings.useSsl = true;
    // Against the server's own authority, set up by the fixture. This has to succeed first, or the
    // refusal below could have some other cause.
    const SyncResult trusted = sync(device, kMe, settings);
    ASSERT_TRUE(trusted.success) << trusted.message.toStdString();

    QTemporaryDir dir;
    QFile stranger(dir.filePath(QStringLiteral("stranger.pem")));
    ASSERT_TRUE(stranger.open(QIODevice::WriteOnly));
    stranger.write(test::kStrangerCertificate);
    // Closing flushes the certificate to disk before the engine reads the file by its name.
    stranger.close();
    roles.caFile = stranger.fileName().toUtf8();
    roles.apply(env);
    // Same server and settings, with only the authority exchanged, so the refusal comes from the
    // certificate check.
    const SyncResult refused = sync(device, kMe, settings);
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.message, QStringLiteral("Gagal terhubung ke server cloud Qalbenta."));

    PostgresSyncService engine(device.db, http, clock);
    // Called with an empty progress callback, which the engine has to accept.
    const ConnectionTestResult test = await(engine.testConnectionDetailed(settings, {}));
    EXPECT_FALSE(test.success);
    ASSERT_FALSE(test.attempts.isEmpty());
    // The first attempt must name the certificate: a closed port or a wrong password would fail as
    // well, but would prove nothing about TLS.
    EXPECT_TRUE(test.attempts[0].contains(QStringLiteral("certificate"))) << test.attempts[0].toStdString();
}

TEST_F(PostgresSyncTest, ConnectionTestTriesCandidatesInOrderAndNamesTheOneThatAnswered) {
    // The addresses to try and the result to expect. failedHosts lists, in order, the direct
    // attempts that fail; relayAttempts counts the failures that follow them once the relay is
    // tried.
    struct Case {
        const char *name;
        QByteArray databaseHost;
        QByteArray devServer;
        QString configuredHost;
        QString username;
        bool success;
        QString host;
        bool lan;
        QString message;
        QStringList failedHosts;
        int relayAttempts = 0;
    };
    const QString port = QString::number(server->port);
    const std::vector<Case> cases{
        {"the configured host after two that refuse", "127.0.0.2", "127.0.0.3:8080", QStringLiteral("127.0.0.1"),
         QStringLiteral("qalbenta"), true, QStringLiteral("127.0.0.1"), false,
         QStringLiteral("Terhubung langsung ke database PostgreSQL di 127.0.0.1"),
         {QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.3")}},
        {"the development server", "127.0.0.2", "127.0.0.1:8080", QString(), QStringLiteral("qalbenta"), true,
         QStringLiteral("127.0.0.1"), true, QStringLiteral("Terhubung ke database PostgreSQL via LAN IP (127.0.0.1)"),
         {QStringLiteral("127.0.0.2")}},
        // Port 1 is closed: the relay phase fails too.
        {"custom credentials try the configured host alone", "127.0.0.1", "127.0.0.1:1", QStringLiteral("127.0.0.2"),
         QStringLiteral("someone"), false, QString(), false,
         QStringLiteral("Gagal terhubung ke 127.0.0.1 maupun LAN IP 127.0.0.1."), {QStringLiteral("127.0.0.2")}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        roles.databaseHost = c.databaseHost;
        roles.devServer = c.devServer;
        // Each case brings its own addresses, so they are applied before its config and engine are
        // made.
        roles.apply(env);
        PostgresConfig settings = config();
        settings.host = c.configuredHost;
        settings.username = c.username;
        SyncDevice device(clock);
        PostgresSyncService engine(device.db, http, clock);
        QStringList lines;
        const ConnectionTestResult result =
            await(engine.testConnectionDetailed(settings, [&lines](QString line) { lines << line; }));
        EXPECT_EQ(result.success, c.success);
        EXPECT_EQ(result.host, c.host);
        EXPECT_EQ(result.isLanFallback, c.lan);
        EXPECT_EQ(result.message, c.message);
        // Stops the case here if the number differs, since the loop below indexes the attempts.
        // The third case expects 1 + 1 = 2.
        ASSERT_EQ(result.attempts.size(), c.failedHosts.size() + c.relayAttempts);
        for (qsizetype i = 0; i < c.failedHosts.size(); ++i) {
            EXPECT_TRUE(result.attempts[i].startsWith(c.failedHosts[i] + QStringLiteral(" direct error: ")));
            EXPECT_EQ(lines.value(2 * i), QStringLiteral("Mencoba koneksi ke PostgreSQL (%1:%2)...").arg(c.failedHosts[i], port));
            EXPECT_TRUE(lines.value(2 * i + 1).startsWith(QStringLiteral("Gagal ke ") + c.failedHosts[i]));
        }
    }
}

} // namespace
} // namespace qalbenta
