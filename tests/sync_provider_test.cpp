/*
 * Drives a SyncProvider through its public calls, with a fake credential store, an engine that
 * answers as scripted, a clock that stands still and real preferences in a temporary folder. The
 * fixture sets the deployment's environment first, and a test stores its settings before create()
 * builds the provider. Signing in leads to a sync from the event loop, so tests pump events or
 * wait for a condition before they count engine calls. What reached the engine, the stored JSON
 * and the log lines are then compared.
 */
#include "platform/credential_store.h"
#include "platform/preferences.h"
#include "providers/sync_provider.h"
#include "support/gate.h"
#include "support/scoped_env.h"
#include "support/test_clock.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <qcoro/qcorosignal.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <map>
#include <memory>
#include <stdexcept>

namespace qalbenta {
namespace {

using test::await;
using test::waitUntil;

// The entry name the provider has to use; the tests fill and inspect the fake store under it.
const QString kPasswordKey = QStringLiteral("postgres_password");

// A late one answers a read only when the test opens its gate, as a slow or
// locked keyring does.
class FakeCredentials final : public CredentialStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override {
        // Counted before the wait, so a test can see that a read was asked for while its answer is
        // still held back.
        ++reads;
        if (late)
            co_await gate.wait();
        const auto it = entries.find(key);
        co_return it == entries.end() ? std::nullopt : std::optional(it->second);
    }
    QCoro::Task<bool> write(QString key, QString secret) override {
        // A refused write counts as well: that is how a test without a working store knows the
        // attempt was made.
        ++writes;
        if (!available)
            co_return false;
        entries[key] = secret;
        co_return true;
    }
    std::map<QString, QString> entries;
    bool available = true;
    bool late = false;
    int reads = 0;
    int writes = 0;
    test::Gate gate;
};

// An engine whose answers the test writes. A held sync waits until the
// gate's timer is started.
class ScriptedEngine final : public NoteSyncEngine {
public:
    QCoro::Task<SyncResult> performSync(PostgresConfig config, QString email) override {
        // Recorded before the gate, so a held sync already shows in emails and a test can wait for
        // it to arrive. The reply and the fails flag are read after the gate, as they stand then.
        configs.push_back(config);
        emails.push_back(email);
        if (hold)
            co_await gate.wait();
        if (fails)
            throw std::runtime_error("engine broke");
        co_return reply;
    }
    QCoro::Task<bool> hasPendingNotes(QString) override {
        ++pendingQueries;
        co_return pendingLeft;
    }
    QCoro::Task<ConnectionTestResult> testConnectionDetailed(PostgresConfig,
                                                             std::function<void(QString)> progress) override {
        // The lines are reported before the outcome, so a test that throws has still logged its
        // progress.
        for (const QString &line : progressLines)
            progress(line);
        if (fails)
            throw std::runtime_error("no route");
        co_return testReply;
    }
    void release() {
        gate.open();
    }

    std::vector<PostgresConfig> configs;
    QStringList emails;
    SyncResult reply;
    ConnectionTestResult testReply;
    QStringList progressLines;
    bool hold = false;
    bool fails = false;
    // What a sync leaves pending, as the local database would tell.
    bool pendingLeft = false;
    // Tells a follow-up sync that asks again about pending notes from one that does not.
    int pendingQueries = 0;
    test::Gate gate;
};

class SyncProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These must stand before create(), since the defaults the provider falls back on are
        // taken from them; the password here turns up in the configuration when no other is
        // stored.
        env.set("QALBENTA_DATABASE_HOST", "db.deploy.test");
        env.set("QALBENTA_DATABASE_PORT", "5432");
        env.set("QALBENTA_DATABASE_PASSWORD", "Deploy#Pw123");
        ASSERT_TRUE(dir.isValid());
        // The fixed time behind the prefix that line() expects. The reply below completes one
        // second later, so a last sync time taken from the clock would not pass for the engine's.
        clock.at = QDateTime(QDate(2026, 12, 29), QTime(21, 4, 5));
        prefs = std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.json")));
        engine.reply = SyncResult{true, QStringLiteral("ok"), 2, 3, QDateTime(QDate(2026, 12, 29), QTime(21, 4, 6))};
    }
    void TearDown() override {
        // The provider goes first, then whatever was left to deleteLater, while the engine, the
        // store and the preferences still exist.
        sync.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void storeConfig(const std::string &json) { prefs->setString("postgres_config", QString::fromStdString(json)); }
    [[nodiscard]] Json storedConfig() const {
        const auto text = prefs->string("postgres_config");
        return text ? Json::parse(text->toStdString()) : Json();
    }
    // Assigning over a living provider would build the new one before the old one ends, so the
    // loops reset sync at the end of each round.
    void create() { sync = std::make_unique<SyncProvider>(*prefs, credentials, engine, clock); }
    void signIn(std::function<void()> after = {}) {
        sync->updateAuthAndNotes(true, std::move(after), QStringLiteral("  Hamba@Mail.COM "));
    }
    QString line(const QString &message) const { return QStringLiteral("[21:04:05] ") + message; }
    // Lets every event already due run, so that a sync that would start on
    // its own has started.
    static void settle() {
        // Several rounds, because handling one event may post the next. Timers that are not yet
        // due stay pending, so the start-up sync is not hurried.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // Members end in reverse order: the provider before everything it was built on, and the
    // environment is put back last.
    test::ScopedEnv env;
    QTemporaryDir dir;
    test::TestClock clock;
    std::unique_ptr<Preferences> prefs;
    FakeCredentials credentials;
    ScriptedEngine engine;
    std::unique_ptr<SyncProvider> sync;
};

TEST_F(SyncProviderTest, NothingStoredStoresTheDefaultsAndSyncsTwoSecondsLater) {
    QElapsedTimer elapsed;
    elapsed.start();
    create();
    EXPECT_EQ(sync->config(), PostgresConfig::defaults());
    EXPECT_EQ(storedConfig(), PostgresConfig::defaults().toMap());
    // The password is part of the configuration in memory but must not reach the JSON.
    EXPECT_FALSE(storedConfig().contains("password"));

    int firstReloads = 0;
    signIn([&] { ++firstReloads; });
    EXPECT_TRUE(engine.emails.isEmpty()) << "the account-change sync waits for the current work";
    ASSERT_TRUE(waitUntil([&] { return engine.emails.size() == 1; }));
    EXPECT_EQ(engine.emails.front(), QStringLiteral("hamba@mail.com"));
    ASSERT_TRUE(waitUntil([&] { return !sync->isSyncing(); }));
    // Once as the held reload, once as the silent sync's own callback.
    EXPECT_EQ(firstReloads, 2);

    // The start-up sync runs the callback held when it fires.
    int laterReloads = 0;
    // The same account again, so this swaps the held callback without asking for another sync; the
    // second engine call comes from the start-up timer.
    sync->updateAuthAndNotes(true, [&] { ++laterReloads; }, QStringLiteral("hamba@mail.com"));
    ASSERT_TRUE(waitUntil([&] { return engine.emails.size() == 2 && !sync->isSyncing(); }, 6000));
    // The 50 ms allow for a timer that fires a little early, as Qt's coarse timers may.
    EXPECT_GE(elapsed.elapsed(), SyncProvider::kStartDelayMs - 50);
    // The new callback runs twice, as the held reload and as the sync's own, and the old one stays
    // at its two runs.
    EXPECT_EQ(laterReloads, 2);
    EXPECT_EQ(firstReloads, 2);
}

TEST_F(SyncProviderTest, StoredSettingsOffTheDeploymentTargetAreReplacedKeepingAutoSyncAndLastSync) {
    const QDateTime last(QDate(2025, 3, 1), QTime(5, 7, 9));
    struct Case {
        const char *what;
        std::string json;
        bool replaced;
    };
    // Closes the object that each case leaves open. Both values differ from what a fresh start
    // would hold, so their survival shows that they were carried over.
    const std::string tail = R"(,"autoSync":false,"lastSyncTime":"2025-03-01T05:07:09"})";
    const std::vector<Case> cases = {
        {"localhost", R"({"host":"localhost","port":6543)" + tail, true},
        {"other database", R"({"host":"db.other.test","database":"db_lain")" + tail, true},
        {"other schema", R"({"host":"db.other.test","schema":"public")" + tail, true},
        {"deployment target", R"({"host":"db.other.test","port":"6543")" + tail, false},
    };
    for (const Case &c : cases) {
        storeConfig(c.json);
        create();
        PostgresConfig expected = PostgresConfig::defaults();
        // The last case names neither database nor schema, so the defaults fill them in, and its
        // port is read as a number although it was stored as the text "6543".
        if (!c.replaced) {
            expected.host = QStringLiteral("db.other.test");
            expected.port = 6543;
        }
        expected.autoSync = false;
        expected.lastSyncTime = last;
        // Waits instead of comparing at once, since loading may finish on the event loop.
        ASSERT_TRUE(waitUntil([&] { return sync->config() == expected; }, 3000)) << c.what;
        if (c.replaced)
            EXPECT_EQ(storedConfig(), expected.toMap()) << c.what;
        else
            EXPECT_EQ(storedConfig(), Json::parse(c.json)) << c.what << ": left as stored";
        sync.reset();
    }
}

TEST_F(SyncProviderTest, UnreadableSettingsFallBackToTheDefaultsAndStoreNothing) {
    // Broken JSON, a host of the wrong type and a flag of the wrong type: one bad field discards
    // the whole text.
    for (const char *bad : {"{kein json", R"({"host":7})", R"({"autoSync":"ya"})"}) {
        storeConfig(bad);
        create();
        EXPECT_EQ(sync->config(), PostgresConfig::defaults()) << bad;
        EXPECT_TRUE(sync->config().autoSync) << bad;
        // The unreadable text stays in place, unlike an absent entry, for which the defaults are
        // written.
        EXPECT_EQ(prefs->string("postgres_config"), QString::fromLatin1(bad)) << bad;
        sync.reset();
    }
}

TEST_F(SyncProviderTest, TheOlderJsonPasswordMovesToTheCredentialStore) {
    storeConfig(R"({"host":"db.deploy.test","password":"Older#Pw0001"})");
    create();
    // Once the entry is in the store, the password must be gone from the JSON and still be in the
    // configuration.
    ASSERT_TRUE(waitUntil([&] { return credentials.entries.count(kPasswordKey) == 1; }, 3000));
    EXPECT_EQ(credentials.entries[kPasswordKey], QStringLiteral("Older#Pw0001"));
    EXPECT_EQ(sync->config().password, QStringLiteral("Older#Pw0001"));
    EXPECT_FALSE(storedConfig().contains("password"));

    // Read back from the store on the next start; saving it again asks nothing.
    sync.reset();
    // From here the count covers the second provider alone, so zero shows that saving an unchanged
    // password does not write to the store.
    credentials.writes = 0;
    create();
    ASSERT_TRUE(waitUntil([&] { return sync->config().password == QStringLiteral("Older#Pw0001"); }, 3000));
    await(sync->saveConfig(sync->config()));
    EXPECT_EQ(credentials.writes, 0);
}

TEST_F(SyncProviderTest, WithoutACredentialStoreTheOlderPasswordIsDroppedNotKeptInTheClear) {
    credentials.available = false;
    storeConfig(R"({"host":"db.deploy.test","password":"Older#Pw0001"})");
    create();
    // The one write is the refused attempt; the password is dropped from the JSON even though the
    // store did not take it.
    ASSERT_TRUE(waitUntil([&] { return credentials.writes == 1; }, 3000));
    EXPECT_FALSE(storedConfig().contains("password"));
    EXPECT_EQ(storedConfig()["host"], "db.deploy.test");
    // Reads the file itself, so that a copy left anywhere in it is found, not just one under the
    // password field.
    QFile file(prefs->filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("Older#Pw0001"));
    // With the older password dropped, the one from the deployment's environment takes its place.
    EXPECT_EQ(sync->config().password, QStringLiteral("Deploy#Pw123"));
}

TEST_F(SyncProviderTest, ASyncWhileOneRunsGetsTheBusyResultAndLeavesTheLogAlone) {
    create();
    sync->updateAuthAndNotes(true, {}, QStringLiteral("hamba@mail.com"));
    // Lets the account-change sync run to its end first, so that the log and the counts below
    // belong to the syncs asked for here.
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(waitUntil([&] { return !sync->isSyncing() && engine.emails.size() == 1; }));
    sync->clearLogs();

    engine.hold = true;
    QStringList order;
    sync->updateAuthAndNotes(true, [&] { order << QStringLiteral("reload"); }, QStringLiteral("hamba@mail.com"));
    auto running = std::make_shared<test::Outcome<SyncResult>>();
    // A QCoro task starts at once and runs to its first real wait, so the provider is already
    // syncing, held at the engine's gate, when this returns.
    auto first = test::drive(sync->triggerSync([&] { order << QStringLiteral("callback"); }), running.get());
    ASSERT_TRUE(sync->isSyncing());
    EXPECT_EQ(sync->syncLogs(), QStringList{line(QStringLiteral("Memulai sinkronisasi catatan akun hamba@mail.com..."))});

    // The button's call gets a result with a message while the silent one gets nothing, and
    // neither adds a log line.
    const SyncResult busy = await(sync->triggerSync());
    EXPECT_FALSE(busy.success);
    EXPECT_EQ(busy.message, QStringLiteral("Sinkronisasi sedang berlangsung."));
    EXPECT_EQ(busy.pushedCount + busy.pulledCount, 0);
    EXPECT_EQ(await(sync->triggerSyncSilently()), std::nullopt);
    EXPECT_EQ(sync->syncLogs().size(), 1);
    // The account-change sync and the held one; the two refused calls did not reach the engine.
    EXPECT_EQ(engine.emails.size(), 2);

    engine.release();
    ASSERT_TRUE(waitUntil([&] { return running->done; }));
    EXPECT_TRUE(running->value->success);
    EXPECT_FALSE(sync->isSyncing());
    // The notes are reloaded before the caller's own callback, so the callback can count on fresh
    // ones.
    EXPECT_EQ(order, (QStringList{QStringLiteral("reload"), QStringLiteral("callback")}));
    // The log has its newest line in front.
    EXPECT_EQ(sync->syncLogs().front(), line(QStringLiteral("Sinkronisasi (hamba@mail.com) selesai: 2 diunggah, 3 ditarik.")));
    EXPECT_EQ(sync->config().lastSyncTime, engine.reply.completedAt);
    EXPECT_EQ(storedConfig()["lastSyncTime"], engine.reply.completedAt.toString(Qt::ISODateWithMs).toStdString());
}

TEST_F(SyncProviderTest, FailuresReachTheLogAndAnErrorClearsTheBusyFlag) {
    create();
    // No account has been handed over yet, so the call is turned down before the engine and the
    // log.
    const SyncResult signedOut = await(sync->triggerSync());
    EXPECT_EQ(signedOut.message, QStringLiteral("Silakan masuk ke akun untuk menyinkronkan catatan."));
    EXPECT_TRUE(engine.emails.isEmpty());
    EXPECT_TRUE(sync->syncLogs().isEmpty());

    sync->updateAuthAndNotes(true, {}, QStringLiteral("hamba@mail.com"));
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(waitUntil([&] { return !sync->isSyncing() && engine.emails.size() == 1; }));

    engine.reply = SyncResult::failure(QStringLiteral("Gagal terhubung ke server cloud Qalbenta."), clock.now());
    // Both callbacks raise the same counter, so zero shows that a failed sync runs neither the
    // held reload nor the caller's own.
    int ran = 0;
    sync->updateAuthAndNotes(true, [&] { ++ran; }, QStringLiteral("hamba@mail.com"));
    const PostgresConfig before = sync->config();
    const SyncResult failed = await(sync->triggerSync([&] { ++ran; }));
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(ran, 0);
    // Comparing the whole configuration also shows that a failure does not move the last sync
    // time.
    EXPECT_EQ(sync->config(), before);
    EXPECT_EQ(sync->syncLogs().front(), line(QStringLiteral("Sinkronisasi gagal: Gagal terhubung ke server cloud Qalbenta.")));

    engine.fails = true;
    // The button's caller gets the engine's exception, and the busy flag must be cleared on that
    // path too, or later syncs would be refused as busy.
    EXPECT_THROW(await(sync->triggerSync()), std::runtime_error);
    EXPECT_FALSE(sync->isSyncing());
    // A silent sync swallows the error.
    EXPECT_EQ(await(sync->triggerSyncSilently()), std::nullopt);
    EXPECT_FALSE(sync->isSyncing());
}

TEST_F(SyncProviderTest, SilentSyncRunsOnlyWhenEverythingAllowsIt) {
    struct Case {
        const char *what;
        bool autoSync;
        QString host;
        bool loggedIn;
        QString email;
        bool runs;
    };
    const QString host = QStringLiteral("db.deploy.test");
    const QString mail = QStringLiteral("hamba@mail.com");
    // Each row after the first takes away one condition, so a sync that still runs points to the
    // check that is missing.
    const std::vector<Case> cases = {
        {"all set", true, host, true, mail, true},
        {"automatic sync off", false, host, true, mail, false},
        {"no host", true, QString(), true, mail, false},
        {"signed out", true, host, false, mail, false},
        {"no e-mail", true, host, true, QString(), false},
    };
    for (const Case &c : cases) {
        create();
        PostgresConfig config = PostgresConfig::defaults();
        config.autoSync = c.autoSync;
        config.host = c.host;
        await(sync->saveConfig(config));
        // Handed over directly, so that no account-change sync is scheduled.
        sync->updateAuthAndNotes(c.loggedIn, {}, c.email);
        // Signing in may itself start a sync. It is let through and its record cleared, so that
        // the counts below see just the silent sync asked for next.
        QCoreApplication::sendPostedEvents();
        ASSERT_TRUE(waitUntil([&] { return !sync->isSyncing(); }));
        engine.emails.clear();
        int completed = 0;
        const std::optional<SyncResult> result = await(sync->triggerSyncSilently([&] { ++completed; }));
        EXPECT_EQ(result.has_value(), c.runs) << c.what;
        EXPECT_EQ(engine.emails.size(), c.runs ? 1 : 0) << c.what;
        // A silent sync that is not allowed must not run its callback either, or the caller would
        // take it for done.
        EXPECT_EQ(completed, c.runs ? 1 : 0) << c.what;
        sync.reset();
    }

    // Automatic sync off still lets the button sync.
    create();
    PostgresConfig off = PostgresConfig::defaults();
    off.autoSync = false;
    await(sync->saveConfig(off));
    sync->updateAuthAndNotes(true, {}, mail);
    QCoreApplication::sendPostedEvents();
    engine.emails.clear();
    // Contrast with the row above that has automatic sync off: the same setting stops the silent
    // sync but not this one.
    EXPECT_TRUE(await(sync->triggerSync()).success);
    EXPECT_EQ(engine.emails.size(), 1);
}

TEST_F(SyncProviderTest, TheSameAccountInAnyCaseOnlyReplacesTheCallback) {
    create();
    int first = 0;
    int second = 0;
    signIn([&] { ++first; });
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(waitUntil([&] { return engine.emails.size() == 1 && !sync->isSyncing(); }));

    sync->updateAuthAndNotes(true, [&] { ++second; }, QStringLiteral("HAMBA@mail.com"));
    QCoreApplication::sendPostedEvents();
    // Still one engine call: the address differs in case alone, so it counts as the same account
    // and no account-change sync follows.
    EXPECT_EQ(engine.emails.size(), 1);
    EXPECT_FALSE(sync->isSyncing());
    ASSERT_TRUE(await(sync->triggerSync()).success);
    // Two from the sign-in sync, as held reload and as own callback. The later sync ran the new
    // callback once, as the held reload, since triggerSync() was given none.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);

    // Signing out starts nothing either.
    sync->updateAuthAndNotes(false, {}, QString());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(engine.emails.size(), 2);
}

TEST_F(SyncProviderTest, SyncsAskedForBeforeTheSettingsAreReadWaitForThemAndObeyThem) {
    // The password read stays open until the gate is opened, which keeps the provider in the state
    // where its settings are not yet complete.
    credentials.late = true;
    credentials.entries[kPasswordKey] = QStringLiteral("Stored#Pw001");
    for (const bool autoSync : {true, false}) {
        SCOPED_TRACE(autoSync ? "automatic sync on" : "automatic sync off");
        storeConfig(std::string(R"({"host":"db.stored.test","port":6543,"autoSync":)") + (autoSync ? "true" : "false") +
                    "}");
        engine.configs.clear();
        engine.emails.clear();
        credentials.reads = 0;
        create();
        // The read has begun by the time the constructor returns, so everything asked for below
        // falls into the wait.
        ASSERT_EQ(credentials.reads, 1);

        // The root hands the saved account over, a screen (the notes list,
        // the account sheet, the sign-in dialog) asks for a silent sync, and
        // the button for one, all while the keyring has not answered.
        signIn();
        settle();
        auto silent = std::make_shared<test::Outcome<std::optional<SyncResult>>>();
        auto silentRun = test::drive(sync->triggerSyncSilently(), silent.get());
        auto button = std::make_shared<test::Outcome<SyncResult>>();
        auto buttonRun = test::drive(sync->triggerSync(), button.get());
        settle();
        EXPECT_TRUE(engine.emails.isEmpty()) << "a sync started on the deployment's defaults";
        EXPECT_FALSE(silent->done);
        EXPECT_FALSE(button->done);

        // The first to go holds the others busy. With automatic sync off
        // only the button's runs.
        engine.hold = true;
        credentials.gate.open();
        ASSERT_TRUE(waitUntil([&] { return engine.emails.size() == 1; }));
        // Gives the other waiting syncs their turn while the first is held, so that they find it
        // busy instead of running after it.
        settle();
        // Cleared before the release, so that a sync that came later would go through and be
        // counted, not hang at the gate.
        engine.hold = false;
        engine.release();
        ASSERT_TRUE(waitUntil([&] { return silent->done && button->done && !sync->isSyncing(); }));
        EXPECT_EQ(sync->config().host.toStdString(), "db.stored.test");
        // Three requests, one engine call, and it carries the stored host and port and the
        // keyring's password, not the deployment's.
        ASSERT_EQ(engine.configs.size(), 1u);
        EXPECT_EQ(engine.configs[0].host.toStdString(), "db.stored.test");
        EXPECT_EQ(engine.configs[0].port, 6543);
        EXPECT_EQ(engine.configs[0].password.toStdString(), "Stored#Pw001");
        EXPECT_EQ(engine.emails[0].toStdString(), "hamba@mail.com");
        // With automatic sync on, it is left open which request goes first, so the results are
        // checked just for the case where the button's is the one allowed to run.
        if (!autoSync) {
            ASSERT_TRUE(silent->value);
            EXPECT_FALSE(silent->value->has_value());
            EXPECT_TRUE(button->value->success);
        }
        sync.reset();
    }
}

TEST_F(SyncProviderTest, ASyncThatLeavesNotesPendingIsFollowedByOneSilentSync) {
    struct Case {
        const char *what;
        bool autoSync;
        bool succeeds;
        bool pendingLeft;
        int syncs;
    };
    // Notes still pending after the follow-up (the server refuses them) get
    // no third sync.
    const std::vector<Case> cases = {
        {"a note saved while it ran", true, true, true, 2},
        {"nothing left pending", true, true, false, 1},
        {"automatic sync off", false, true, true, 1},
        {"the sync failed", true, false, true, 1},
    };
    // Kept aside because the failing case overwrites the scripted reply.
    const SyncResult succeeded = engine.reply;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Read with automatic sync off, so that no start-up sync joins in.
        storeConfig(R"({"host":"db.deploy.test","autoSync":false})");
        create();
        PostgresConfig config = PostgresConfig::defaults();
        config.autoSync = c.autoSync;
        // Switches automatic sync to the case's value after the settings were read.
        await(sync->saveConfig(config));
        int reloads = 0;
        signIn([&] { ++reloads; });
        settle();
        ASSERT_TRUE(waitUntil([&] { return !sync->isSyncing(); }));
        // The sign-in above may have synced already, so the records start afresh before the sync
        // under test.
        engine.emails.clear();
        engine.pendingQueries = 0;
        engine.pendingLeft = c.pendingLeft;
        engine.reply = c.succeeds ? succeeded
                                  : SyncResult::failure(QStringLiteral("Gagal terhubung ke server cloud Qalbenta."),
                                                        clock.now());
        reloads = 0;
        sync->clearLogs();

        EXPECT_EQ(await(sync->triggerSync()).success, c.succeeds);
        ASSERT_TRUE(waitUntil([&] { return engine.emails.size() == c.syncs && !sync->isSyncing(); }));
        // A count of one is reached as soon as the first sync ends; an unwanted follow-up gets its
        // chance to start here, before the count is checked again.
        settle();
        EXPECT_EQ(engine.emails.size(), c.syncs);
        EXPECT_FALSE(sync->isSyncing());
        if (c.syncs == 2) {
            // Asked after the first sync and not after the follow-up, which is what keeps notes
            // that stay pending from causing syncs without end.
            EXPECT_EQ(engine.pendingQueries, 1);
            // Each sync reloads the notes, so the list turns green by itself.
            EXPECT_EQ(reloads, 2);
            // Two lines for each sync, its start and its result.
            EXPECT_EQ(sync->syncLogs().size(), 4);
        }
        engine.pendingLeft = false;
        sync.reset();
    }
    engine.reply = succeeded;
}

TEST_F(SyncProviderTest, TheConnectionTestLogsItsStepsAndKeepsFiftyLines) {
    create();
    for (int i = 1; i <= 60; ++i)
        engine.progressLines << QStringLiteral("langkah %1").arg(i);
    engine.testReply = ConnectionTestResult{true, QStringLiteral("db.deploy.test"), false, QString(), {}};
    EXPECT_TRUE(await(sync->testConnection()));
    EXPECT_FALSE(sync->isTesting());
    // The run writes 62 lines: the start, 60 steps and the result. The 50 newest stay, which are
    // the result and steps 60 down to 12, so the start line and steps 1 to 11 are gone.
    ASSERT_EQ(sync->syncLogs().size(), SyncProvider::kMaxLogLines);
    EXPECT_EQ(sync->syncLogs().front(), line(QStringLiteral("Hasil akhir tes koneksi: Terhubung")));
    EXPECT_EQ(sync->syncLogs().at(1), line(QStringLiteral("langkah 60")));
    EXPECT_EQ(sync->syncLogs().back(), line(QStringLiteral("langkah 12")));

    engine.progressLines.clear();
    engine.testReply = ConnectionTestResult{false, QString(), false, QStringLiteral("Semua host gagal"), {}};
    EXPECT_FALSE(await(sync->testConnection()));
    EXPECT_EQ(sync->syncLogs().front(), line(QStringLiteral("Hasil akhir tes koneksi: Semua host gagal")));
    // With no message to show, the log falls back on a plain word for failure.
    engine.testReply.message.clear();
    EXPECT_FALSE(await(sync->testConnection()));
    EXPECT_EQ(sync->syncLogs().front(), line(QStringLiteral("Hasil akhir tes koneksi: Gagal")));

    engine.fails = true;
    // Unlike a sync started by the button, a connection test turns the engine's exception into
    // false and a log line.
    EXPECT_FALSE(await(sync->testConnection()));
    EXPECT_FALSE(sync->isTesting());
    EXPECT_EQ(sync->syncLogs().front(), line(QStringLiteral("Tes koneksi error: no route")));
    // With the progress lines cleared, the start line stands directly below the error.
    EXPECT_EQ(sync->syncLogs().at(1), line(QStringLiteral("Memulai tes koneksi ke server cloud...")));

    sync->clearLogs();
    EXPECT_TRUE(sync->syncLogs().isEmpty());
}

} // namespace
} // namespace qalbenta
