// The notes list with 10,000 notes of one account: its opening, from the
// press to the painted first cards, and a keystroke in its search, from the
// key to the repainted list. Each reports the most cards it had built.
#include "core/database/local_db_service.h"
#include "core/database/sqlite_worker.h"
#include "platform/preferences.h"
#include "providers/auth_provider.h"
#include "providers/notes_provider.h"
#include "providers/sync_provider.h"
#include "platform/clock.h"
#include "ui/layers.h"
#include "ui/search_field.h"
#include "ui/virtual_list.h"
#include "views/notes/note_card.h"
#include "views/notes/notes_screen.h"
#include "../tests/support/no_credentials.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using namespace qalbenta;
using test::NoCredentials;

// The fixture's loading wait and both benchmarks compare counts with this number, so changing it
// here changes the seeded rows and the waits together.
constexpr int kNotes = 10000;
const QString kAccount = QStringLiteral("hamba@example.com");

// Time stands still at a moment later than the seeded February stamps, so whatever is worked out
// from the current time comes out alike in each run.
class FixedClock final : public Clock {
public:
    [[nodiscard]] QDateTime now() const override { return QDateTime(QDate(2026, 3, 1), QTime(5, 0)); }
};

// Completes at once with no pending notes and default results, which lets SyncProvider be built
// without a server.
class IdleEngine final : public NoteSyncEngine {
public:
    QCoro::Task<bool> hasPendingNotes(QString) override { co_return false; }
    QCoro::Task<SyncResult> performSync(PostgresConfig, QString) override { co_return SyncResult{}; }
    QCoro::Task<ConnectionTestResult> testConnectionDetailed(PostgresConfig, std::function<void(QString)>) override {
        co_return ConnectionTestResult{};
    }
};

// The notes read are dropped: the call is made so that the notes table is there before fill()
// writes to the file directly. The flag must outlive the task, as it is set through the pointer
// after the read.
QCoro::Task<void> createTable(LocalDbService *database, bool *done) {
    co_await database->getAllActiveNotes(kAccount);
    *done = true;
}

// The condition is tested before the first pass, so one that already holds costs no event
// processing. Running out of time returns in the same way as success; a caller that must tell them
// apart has to test the condition again.
void runUntil(const std::function<bool()> &done, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Members are destroyed in reverse order, so the providers go before the database, preferences and
// clock they were built from, and the temporary folder goes last.
struct Fixture {
    QTemporaryDir dir;
    FixedClock clock;
    Preferences preferences{dir.filePath(QStringLiteral("p.json"))};
    LocalDbService database{dir.filePath(QStringLiteral("db")), clock};
    NoCredentials credentials;
    IdleEngine engine;
    std::unique_ptr<NotesProvider> notes;
    std::unique_ptr<AuthProvider> auth;
    std::unique_ptr<SyncProvider> sync;
    QWidget *base = new QWidget;
    ui::LayerStack stack{base};

    Fixture() {
        // Automatic sync off: the list's own silent sync stays out of the figures.
        preferences.setString("postgres_config", QStringLiteral(R"({"host":"db.bench","autoSync":false})"));
        // The rows go in before the NotesProvider exists, so its first load finds the full table.
        fill();
        notes = std::make_unique<NotesProvider>(database, clock);
        auth = std::make_unique<AuthProvider>(preferences);
        sync = std::make_unique<SyncProvider>(preferences, credentials, engine, clock);
        auth->switchAccount(kAccount, QStringLiteral("Hamba Allah"));
        auto signingIn = notes->updateAuthUser(kAccount, true);
        // The sign-in is carried on by this loop. Both tests are needed: the count shows that the
        // notes have arrived, the flag that loading is over.
        runUntil([&] { return notes->allNotes().size() == kNotes && !notes->isLoading(); });
        stack.resize(1280, 720);
        stack.show();
        QCoreApplication::processEvents();
    }
    ~Fixture() {
        // pop() gives false once no layer is left. The screens go here, while the providers they
        // were opened with are still alive.
        while (stack.pop()) {
        }
        // processEvents() alone does not run deferred deletions at this loop level, so they are
        // sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void fill() {
        bool created = false;
        auto task = createTable(&database, &created);
        runUntil([&] { return created; });
        // A second connection to the same file writes the rows without going through the service,
        // which keeps the seeding short.
        sqlite3 *raw = nullptr;
        sqlite3_open(QFile::encodeName(database.filePath()).constData(), &raw);
        // One transaction for all the rows; otherwise SQLite would commit, and wait for the disk,
        // once per insert.
        sql::execute(raw, QStringLiteral("BEGIN"));
        for (int i = 0; i < kNotes; ++i) {
            // The id and title differ in every row, while updated_at repeats after 3,600 rows: row
            // 3725 gives minute 62 % 60 = 2 and second 5, so 08:02:05. Rows divisible by 3 are
            // "Umum", and those divisible by 4, 2,500 in all, are pending.
            sql::execute(raw,
                         QStringLiteral("INSERT INTO notes (id, title, content, category, user_email, created_at, "
                                        "updated_at, sync_status) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {QStringLiteral("note_%1").arg(1700000000000LL + i), QStringLiteral("Catatan kajian %1").arg(i),
                          QStringLiteral("Faedah yang dicatat dari majelis ilmu, hafalan dan resolusi ibadah pekan ini."),
                          i % 3 ? QStringLiteral("Kajian") : QStringLiteral("Umum"), kAccount,
                          QStringLiteral("2026-02-01T08:00:00.000"),
                          QStringLiteral("2026-02-01T08:%1:%2.000")
                              .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                              .arg(i % 60, 2, 10, QLatin1Char('0')),
                          i % 4 ? QStringLiteral("synced") : QStringLiteral("pending_sync")});
        }
        sql::execute(raw, QStringLiteral("COMMIT"));
        sqlite3_close(raw);
    }
    void open() { openNotesScreen(base, *notes, *sync, *auth, clock, {}); }
};

void BM_NotesListOpen(benchmark::State &state) {
    Fixture f;
    int built = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        f.open();
        auto *list = f.stack.top()->findChild<ui::VirtualList *>();
        // The count shows that the list has its data, and rowWidget(0) that the first card has
        // really been built.
        runUntil([&] { return list->isVisible() && list->count() == kNotes && list->rowWidget(0); });
        // repaint() paints before it returns, unlike update(), so the painting falls inside the
        // measured time.
        f.stack.repaint();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        // Counted after the time is taken, so the search through the widget tree is not measured.
        // The figure shows how far the list keeps to building the cards near the view.
        built = std::max(built, static_cast<int>(f.stack.top()->findChildren<NoteCard *>().size()));
        f.stack.pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["cards_built"] = built;
}
BENCHMARK(BM_NotesListOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Typing "9" and taking it back, in turn: each key filters all 10,000 notes
// and rebuilds the cards in view.
void BM_NotesSearchKeystroke(benchmark::State &state) {
    Fixture f;
    // Opened once, outside the loop, so that the figures hold keystrokes alone.
    f.open();
    auto *list = f.stack.top()->findChild<ui::VirtualList *>();
    auto *field = f.stack.top()->findChild<ui::SearchField *>();
    runUntil([&] { return list->count() == kNotes && list->rowWidget(0); });
    // The provider itself is asked how many notes match. Of the titles 3,439 hold a 9 (10,000 less
    // the 6,561 numbers without one), but the count need not rest on which fields are searched.
    // The query is then cleared, so the first key starts from the full list.
    f.notes->setSearchQuery(QStringLiteral("9"));
    const int withNine = static_cast<int>(f.notes->filteredNotes().size());
    f.notes->setSearchQuery({});
    runUntil([&] { return list->count() == kNotes; });
    field->setFocus();
    bool typed = false;
    int built = 0;
    double totalMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (typed)
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClick(field, Qt::Key_9);
        typed = !typed;
        // After the flip, typed tells what the field now holds. The first key types 9 and waits
        // for withNine rows; the second deletes it and waits for 10,000. The two counts must
        // differ, or the wait could end on the old list.
        const int expected = typed ? withNine : kNotes;
        runUntil([&] { return list->count() == expected && list->rowWidget(0); });
        f.stack.repaint();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        totalMs += timer.nsecsElapsed() / 1e6;
        built = std::max(built, static_cast<int>(f.stack.top()->findChildren<NoteCard *>().size()));
    }
    state.counters["cards_built"] = built;
    state.counters["ms_per_key"] = totalMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NotesSearchKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace
