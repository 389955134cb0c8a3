#pragma once

#include "core/database/local_db_service.h"
#include "core/services/note_sync_engine.h"
#include "platform/preferences.h"
#include "providers/auth_provider.h"
#include "providers/notes_provider.h"
#include "providers/sync_provider.h"
#include "support/find.h"
#include "support/gate.h"
#include "support/no_credentials.h"
#include "support/scoped_env.h"
#include "support/test_clock.h"
#include "support/wait.h"
#include "ui/layers.h"
#include "ui/theme.h"
#include "ui/type.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

namespace qalbenta::test {

inline const QString kAli = QStringLiteral("ali@example.com");

// Answers each sync at once with `reply`, or holds it until released.
class ScriptedSyncEngine final : public NoteSyncEngine {
public:
    QCoro::Task<bool> hasPendingNotes(QString) override { co_return false; }
    QCoro::Task<SyncResult> performSync(PostgresConfig, QString) override {
        ++syncs;
        if (hold)
            co_await gate.wait();
        co_return reply;
    }
    QCoro::Task<ConnectionTestResult> testConnectionDetailed(PostgresConfig, std::function<void(QString)>) override {
        co_return ConnectionTestResult{};
    }
    void release() {
        hold = false;
        gate.open();
    }

    Gate gate;
    bool hold = false;
    SyncResult reply{true, QStringLiteral("Sinkronisasi berhasil."), 0, 0, QDateTime(QDate(2026, 3, 1), QTime(5, 0))};
    int syncs = 0;
};

// The notes, account and sync state objects on a temporary folder, over a
// sync engine the test scripts. Automatic sync is off, so that only what a
// test starts syncs. The screen under test stands at the base of `stack`.
class NotesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ui::loadFonts();
        ASSERT_TRUE(dir.isValid());
        env.set("QALBENTA_DATABASE_HOST", "db.deploy.test");
        clock.at = QDateTime(QDate(2026, 3, 1), QTime(5, 0));
        prefs = std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.json")));
        prefs->setString("postgres_config", QStringLiteral(R"({"host":"db.deploy.test","autoSync":false})"));
        database = std::make_unique<LocalDbService>(dir.filePath(QStringLiteral("db")), clock);
        notes = std::make_unique<NotesProvider>(*database, clock);
        auth = std::make_unique<AuthProvider>(*prefs);
        sync = std::make_unique<SyncProvider>(*prefs, credentials, engine, clock);
        // Opens the database, so that a test can write to its file at once.
        await(database->getAllActiveNotes(kAli));
    }
    void TearDown() override {
        if (stack) {
            while (stack->pop()) {
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            stack.reset();
        }
        ui::AppThemes::instance().setDark(false, false);
        sync.reset();
        notes.reset();
    }

    // Signs in and hands the account to notes and sync once, as the root does.
    void signIn() {
        auth->switchAccount(kAli, QStringLiteral("Ali Rahman"));
        await(notes->updateAuthUser(auth->email(), auth->isLoggedIn()));
        NotesProvider *n = notes.get();
        sync->updateAuthAndNotes(true, [n] { n->loadNotes(); }, kAli);
        // The account change's own silent sync finds automatic sync off.
        QCoreApplication::processEvents();
    }
    // A row of the account as an earlier run or the cloud left it.
    [[nodiscard]] static NoteModel row(const QString &id, const QString &title, const QString &status, int minute = 0) {
        NoteModel note;
        note.id = id;
        note.title = title;
        note.userEmail = kAli;
        note.createdAt = note.updatedAt = QDateTime(QDate(2026, 2, 1), QTime(8, minute));
        note.syncStatus = status;
        return note;
    }
    void store(const NoteModel &note) { await(database->insertOrUpdateNote(note)); }

    // Puts the screen at the base of the stack and waits until it shows.
    void showBase(QWidget *base, int width, int height) {
        stack = std::make_unique<ui::LayerStack>(base);
        stack->resize(width, height);
        stack->show();
        ASSERT_TRUE(waitUntil([&] { return base->isVisible(); }));
    }
    template <typename W = QWidget> W *shown(const QString &name, QWidget *root = nullptr) {
        W *w = nullptr;
        waitUntil([&] { return (w = findByName<W>(root ? root : stack.get(), name)) != nullptr; }, 3000);
        return w;
    }
    bool snack(const QString &text) {
        return waitUntil([&] { return stack->snackBarText() == text; });
    }

    ScopedEnv env;
    QTemporaryDir dir;
    TestClock clock;
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<LocalDbService> database;
    std::unique_ptr<NotesProvider> notes;
    std::unique_ptr<AuthProvider> auth;
    NoCredentials credentials;
    ScriptedSyncEngine engine;
    std::unique_ptr<SyncProvider> sync;
    std::unique_ptr<ui::LayerStack> stack;
};

} // namespace qalbenta::test
