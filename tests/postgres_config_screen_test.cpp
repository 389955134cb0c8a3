/*
 * Drives the cloud sync screen the way a user would, by the texts it shows and the buttons it
 * offers, over a local database in a temporary directory and an engine whose answers are scripted.
 * A click goes from the screen to the sync provider and on to the engine, and the outcome comes
 * back as a snack bar, log entries and button states. Since that path runs through coroutines, the
 * helpers poll for a result instead of looking once. The environment and the stored settings have
 * to be in place before the provider is built, and the screen is opened after both.
 */
#include "core/database/local_db_service.h"
#include "platform/preferences.h"
#include "providers/notes_provider.h"
#include "providers/sync_provider.h"
#include "support/gate.h"
#include "support/find.h"
#include "support/late_credentials.h"
#include "support/no_credentials.h"
#include "support/scoped_env.h"
#include "support/test_clock.h"
#include "support/wait.h"
#include "ui/layers.h"
#include "ui/text.h"
#include "ui/type.h"
#include "views/sync/postgres_config_screen.h"
#include "views/sync/sync_texts.h"

#include <gtest/gtest.h>

#include <qcoro/qcorosignal.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace qalbenta {
namespace {

using test::findByName;
using test::waitUntil;

TEST(SyncTextsTest, ComputedLines) {
    EXPECT_EQ(SyncTexts::pendingLine(0, true), QStringLiteral("Semua catatan lokal telah sinkron dengan server"));
    EXPECT_EQ(SyncTexts::pendingLine(3, true), QStringLiteral("3 catatan lokal menunggu disinkronkan"));
    // A guest's notes are not synced at all, so none is said to be.
    EXPECT_EQ(SyncTexts::pendingLine(0, false), QStringLiteral("Masuk dulu agar catatan tersinkron"));
    EXPECT_EQ(SyncTexts::lastSyncLine(std::nullopt), QStringLiteral("Belum pernah disinkronkan"));
    // Given in UTC, while the line shows local time. The expected text goes through toLocalTime()
    // too, so the check holds in whatever time zone the tests run.
    const QDateTime utc(QDate(2025, 3, 1), QTime(5, 7, 9), Qt::UTC);
    EXPECT_EQ(SyncTexts::lastSyncLine(utc),
              QStringLiteral("Terakhir: ") + utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // A QDateTime made without a time spec is already local, so here the text can be spelled out.
    EXPECT_EQ(SyncTexts::lastSyncLine(QDateTime(QDate(2025, 3, 1), QTime(5, 7, 9))),
              QStringLiteral("Terakhir: 2025-03-01 05:07:09"));
    EXPECT_EQ(SyncTexts::entriesLine(50), QStringLiteral("50 entri"));
    EXPECT_EQ(SyncTexts::logPanelText({}),
              QStringLiteral("Belum ada log aktif. Tekan \"Sinkronkan Sekarang\" untuk memulai."));
    EXPECT_EQ(SyncTexts::logPanelText({QStringLiteral("b"), QStringLiteral("a")}), QStringLiteral("b\na"));
}

// A sync engine without a server. A sync stays in progress until the test opens the gate, which
// gives time to look at the busy screen; the reply is read after the gate, not when the sync
// starts.
class HeldEngine final : public NoteSyncEngine {
public:
    QCoro::Task<bool> hasPendingNotes(QString) override { co_return false; }
    QCoro::Task<SyncResult> performSync(PostgresConfig, QString) override {
        // Counted before the wait, so a sync that is still held is already included.
        ++syncs;
        co_await gate.wait();
        co_return reply;
    }
    // Reports the scripted number of progress lines and finishes without waiting. The result
    // carries no texts, so whatever message the screen shows after it was not supplied by the
    // engine.
    QCoro::Task<ConnectionTestResult> testConnectionDetailed(PostgresConfig,
                                                             std::function<void(QString)> progress) override {
        for (int i = 1; i <= steps; ++i)
            progress(QStringLiteral("langkah %1").arg(i));
        co_return ConnectionTestResult{connects, QString(), false, QString(), {}};
    }
    void release() {
        gate.open();
    }
    test::Gate gate;
    SyncResult reply;
    int syncs = 0;
    int steps = 0;
    bool connects = true;
};

class PostgresConfigScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::loadFonts();
        // The deployment's settings come from the environment, so they are set before the provider
        // that falls back on them exists.
        env.set("QALBENTA_DATABASE_HOST", "db.deploy.test");
        env.set("QALBENTA_DATABASE_PASSWORD", "Deploy#Pw123");
        ASSERT_TRUE(dir.isValid());
        clock.at = QDateTime(QDate(2026, 12, 29), QTime(21, 4, 5));
        prefs = std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.json")));
        // Automatic sync off, so that only the screen starts syncs.
        prefs->setString("postgres_config", QStringLiteral(R"({"host":"db.deploy.test","autoSync":false})"));
        database = std::make_unique<LocalDbService>(dir.filePath(QStringLiteral("db")), clock);
        notes = std::make_unique<NotesProvider>(*database, clock);
        sync = std::make_unique<SyncProvider>(*prefs, credentials, engine, clock);
        // The clock stands in December 2026, so a last sync shown as 2025-03-01 05:07:09 must have
        // come from this result and not from the clock.
        engine.reply = SyncResult{true, QStringLiteral("Sinkronisasi akun hamba@mail.com berhasil! 2 terkirim, 0 ditarik."),
                                  2, 0, QDateTime(QDate(2025, 3, 1), QTime(5, 7, 9))};
        base = new QWidget;
        stack = std::make_unique<ui::LayerStack>(base);
        stack->resize(900, 800);
        stack->show();
    }
    // The screens work on the two providers, so they go first. pop() may leave widgets to
    // deleteLater(), and those deletions are delivered by hand here, before the stack and the
    // providers are destroyed.
    void TearDown() override {
        while (stack->pop()) {
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stack.reset();
        sync.reset();
        notes.reset();
    }
    // Tells both providers of the same account, then saves two notes. The sign-in comes first so
    // that the notes belong to the account and count as waiting.
    void signIn() {
        const QString mail = QStringLiteral("hamba@mail.com");
        test::await(notes->updateAuthUser(mail, true));
        sync->updateAuthAndNotes(true, {}, mail);
        test::await(notes->addNote(NewNote{QStringLiteral("Kajian Ahad"), QStringLiteral("isi")}));
        test::await(notes->addNote(NewNote{QStringLiteral("Target"), QStringLiteral("isi")}));
    }
    void open() {
        openPostgresConfigScreen(base, *sync, *notes);
        ASSERT_TRUE(waitUntil([&] { return stack->top() && stack->top()->isVisible(); }));
    }
    // Finds a button by its current label, which changes with its state: the sync button has
    // another name while it is busy. Null after three seconds without a match.
    QAbstractButton *button(const QString &name) {
        QAbstractButton *b = nullptr;
        waitUntil([&] { return (b = findByName<QAbstractButton>(stack.get(), name)) != nullptr; }, 3000);
        return b;
    }
    bool shows(const QString &s) {
        return waitUntil([&] { return findByName<ui::Text>(stack.get(), s) != nullptr; }, 3000);
    }
    // A snack bar waits for the one before it to go.
    bool snackBar(const QString &s) {
        // Ten seconds instead of three, to outlast an earlier bar.
        return waitUntil([&] { return stack->snackBarText() == s; }, 10000);
    }

    test::ScopedEnv env;
    // Members are destroyed in reverse order, so the directory outlives the preferences and the
    // database that keep their files in it.
    QTemporaryDir dir;
    test::TestClock clock;
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<LocalDbService> database;
    test::NoCredentials credentials;
    // Takes the place of the credentials above in the one test where the keyring is slow.
    test::LateCredentials late;
    HeldEngine engine;
    std::unique_ptr<NotesProvider> notes;
    std::unique_ptr<SyncProvider> sync;
    QWidget *base = nullptr;
    std::unique_ptr<ui::LayerStack> stack;
};

TEST_F(PostgresConfigScreenTest, SyncsFromTheButtonAndShowsTheOutcome) {
    signIn();
    open();
    EXPECT_TRUE(shows(QStringLiteral("Sinkronisasi Cloud Qalbenta")));
    EXPECT_TRUE(shows(QStringLiteral("Status Sinkronisasi Catatan")));
    EXPECT_TRUE(shows(QStringLiteral("2 catatan lokal menunggu disinkronkan")));
    EXPECT_TRUE(shows(QStringLiteral("Belum pernah disinkronkan")));
    EXPECT_TRUE(shows(QStringLiteral("0 entri")));
    EXPECT_TRUE(shows(QStringLiteral("Belum ada log aktif. Tekan \"Sinkronkan Sekarang\" untuk memulai.")));
    QAbstractButton *clear = button(QStringLiteral("Bersihkan Log"));
    ASSERT_NE(clear, nullptr);
    // There is nothing to clear while the log is empty.
    EXPECT_FALSE(clear->isEnabled());

    button(QStringLiteral("Sinkronkan Sekarang"))->click();
    QAbstractButton *busy = button(QStringLiteral("Sedang Menyinkronkan..."));
    ASSERT_NE(busy, nullptr);
    EXPECT_FALSE(busy->isEnabled());
    // Qt ignores click() on a disabled button, so the second click must not start a second sync
    // and the count stays at 1.
    busy->click();
    EXPECT_EQ(engine.syncs, 1);

    engine.release();
    EXPECT_TRUE(snackBar(engine.reply.message));
    EXPECT_TRUE(shows(QStringLiteral("Terakhir: 2025-03-01 05:07:09")));
    EXPECT_TRUE(shows(QStringLiteral("2 entri")));
    QAbstractButton *again = button(QStringLiteral("Sinkronkan Sekarang"));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isEnabled());
    // Still the pointer fetched at the start: the button is enabled in place, not replaced by a
    // new one.
    EXPECT_TRUE(clear->isEnabled());

    clear->click();
    EXPECT_TRUE(snackBar(QStringLiteral("Log sinkronisasi telah dibersihkan.")));
    EXPECT_TRUE(shows(QStringLiteral("0 entri")));
    EXPECT_FALSE(clear->isEnabled());
}

TEST_F(PostgresConfigScreenTest, SignedOutNothingIsSaidToBeSyncedAndTheTestStillRuns) {
    open();
    EXPECT_TRUE(shows(QStringLiteral("Masuk dulu agar catatan tersinkron")));
    // A single look is enough, since the wait above has already seen the guest's line in its
    // place.
    EXPECT_EQ(findByName<ui::Text>(stack.get(), QStringLiteral("Semua catatan lokal telah sinkron dengan server")), nullptr);
    button(QStringLiteral("Sinkronkan Sekarang"))->click();
    EXPECT_TRUE(snackBar(QStringLiteral("Silakan masuk ke akun untuk menyinkronkan catatan.")));
    EXPECT_EQ(engine.syncs, 0);

    // More progress lines than the log keeps: 60 are reported and the count stops at 50.
    engine.steps = 60;
    button(QStringLiteral("Tes Koneksi ke Server Cloud"))->click();
    EXPECT_TRUE(snackBar(QStringLiteral("Berhasil terhubung ke server cloud Qalbenta!")));
    EXPECT_TRUE(shows(QStringLiteral("50 entri")));

    engine.steps = 0;
    engine.connects = false;
    button(QStringLiteral("Tes Koneksi ke Server Cloud"))->click();
    EXPECT_TRUE(snackBar(QStringLiteral("Gagal terhubung ke database server.")));
}

TEST_F(PostgresConfigScreenTest, TheSwitchSavesAutomaticSync) {
    open();
    auto *toggle = button(QStringLiteral("Otomatis Sinkron Saat Menyimpan Catatan"));
    ASSERT_NE(toggle, nullptr);
    // Automatic sync is on by default, so an unchecked switch shows that the stored "false" has
    // been read.
    ASSERT_TRUE(waitUntil([&] { return !toggle->isChecked(); }));
    toggle->click();
    ASSERT_TRUE(waitUntil([&] { return sync->config().autoSync; }));
    EXPECT_TRUE(toggle->isChecked());
    // Read without another wait, so the preferences must be written by the time the provider's
    // config shows the new value. The match also expects JSON without a space after the colon.
    EXPECT_TRUE(prefs->string("postgres_config")->contains(QStringLiteral("\"autoSync\":true")));
}

TEST_F(PostgresConfigScreenTest, TheSwitchWaitsForTheStoredSettings) {
    // The keyring answers late; until then the screen knows only the
    // deployment's defaults, not the stored host and switch.
    prefs->setString("postgres_config", QStringLiteral(R"({"host":"db.stored.test","port":6543,"autoSync":false})"));
    // Replaces the provider from SetUp() before the screen opens, so the screen never sees the one
    // with prompt credentials.
    sync = std::make_unique<SyncProvider>(*prefs, late, engine, clock);
    open();
    auto *toggle = button(QStringLiteral("Otomatis Sinkron Saat Menyimpan Catatan"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isEnabled());
    toggle->click();
    // Gives a save that the click might have queued the chance to run, so that the check below
    // would notice it. Such a save would have put db.deploy.test over the stored host.
    QCoreApplication::processEvents();
    const Json before = Json::parse(prefs->string("postgres_config")->toStdString());
    EXPECT_EQ(before["host"].get<std::string>(), "db.stored.test");

    late.gate.open();
    ASSERT_TRUE(waitUntil([&] { return toggle->isEnabled(); }));
    // Unchecked is the stored value; the default would be checked.
    EXPECT_FALSE(toggle->isChecked());
    toggle->click();
    ASSERT_TRUE(waitUntil([&] { return sync->config().autoSync; }));
    // The save rewrites the whole object, so host and port must come through unchanged while the
    // switch goes from false to true.
    const Json stored = Json::parse(prefs->string("postgres_config")->toStdString());
    EXPECT_EQ(stored["host"].get<std::string>(), "db.stored.test");
    EXPECT_EQ(stored["port"].get<int>(), 6543);
    EXPECT_TRUE(stored["autoSync"].get<bool>());
}

} // namespace
} // namespace qalbenta
