// A direct sync of 1,000 notes with PostgreSQL on loopback: the upload from
// one device, and the pull onto a second. Each reports, besides its time,
// the longest the event loop was held. Needs the test cluster's
// QALBENTA_TEST_PG_* variables.
#include "core/database/local_db_service.h"
#include "core/services/postgres_sync_service.h"
#include "platform/http_client.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

using namespace qalbenta;

const QString kEmail = QStringLiteral("bench@example.com");

struct Cluster {
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString database;
};

// Gives nothing unless host, port and user are set. An unset port and one that is not a number
// both read as 0. The password and database name may be empty. The initialisers follow the order
// of the fields in Cluster.
std::optional<Cluster> cluster() {
    Cluster c{qEnvironmentVariable("QALBENTA_TEST_PG_HOST"), qEnvironmentVariableIntValue("QALBENTA_TEST_PG_PORT"),
              qEnvironmentVariable("QALBENTA_TEST_PG_USER"), qEnvironmentVariable("QALBENTA_TEST_PG_PASSWORD"),
              qEnvironmentVariable("QALBENTA_TEST_PG_DATABASE")};
    if (c.host.isEmpty() || c.port == 0 || c.user.isEmpty())
        return std::nullopt;
    return c;
}

// Runs the loop until the task ends; gives the longest single pass.
template <typename T> double drive(QCoro::Task<T> task, std::optional<T> &out) {
    bool done = false;
    // The lambda object is gone at the end of this statement while the coroutine may still be
    // suspended, so it captures nothing: the task is moved into a parameter, which lives in the
    // coroutine's frame, and the results go out through references.
    auto runner = [](QCoro::Task<T> t, std::optional<T> &result, bool &finished) -> QCoro::Task<void> {
        result = co_await std::move(t);
        // Set after the result, so a finished run has its value in place.
        finished = true;
    }(std::move(task), out, done);
    double longest = 0;
    QElapsedTimer pass;
    // When the minute runs out the result stays empty, which the benchmarks test before they read
    // it.
    QDeadlineTimer deadline(60000);
    while (!done && !deadline.hasExpired()) {
        pass.start();
        // The 5 ms limit is checked between events and cannot cut a handler short: one that takes
        // 40 ms makes a pass of at least 40 ms, and that is what the longest pass brings out.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        longest = std::max(longest, pass.nsecsElapsed() / 1e6);
    }
    return longest;
}

class SystemTime final : public Clock {
public:
    [[nodiscard]] QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// Made anew in each iteration, so each sync meets a schema and device files that hold nothing from
// the one before.
struct Fixture {
    explicit Fixture(const Cluster &c) {
        // Set before defaults() is called and before an engine is made. These are variables of the
        // whole process and stay set after the fixture is gone.
        qputenv("QALBENTA_DATABASE_HOST", c.host.toUtf8());
        qputenv("QALBENTA_DATABASE_PASSWORD", c.password.toUtf8());
        for (const char *role : {"QALBENTA_DEV_SERVER", "QALBENTA_PRIMARY_WEB_HOST", "QALBENTA_SECOND_WEB_HOST",
                                 "QALBENTA_RELAY_HOST"})
            qputenv(role, "");
        config = PostgresConfig::defaults();
        config.host = c.host;
        config.port = c.port;
        config.database = c.database;
        // A random name keeps runs that share a cluster apart, and lets the destructor drop the
        // whole schema without touching another's tables.
        config.schema = QStringLiteral("bench_%1").arg(QRandomGenerator::global()->generate());
        options.host = c.host;
        options.port = c.port;
        options.database = c.database;
        options.user = c.user;
        options.password = c.password;
    }
    // Runs the event loop once more to drop the schema. The benchmarks' databases and engines are
    // declared after the fixture, so they are already destroyed by then.
    ~Fixture() {
        std::optional<bool> dropped;
        drive(dropSchema(options, config.schema), dropped);
    }
    // The arguments are taken by value, so the coroutine's frame keeps its own copies across the
    // waits. It returns a bool because drive() stores the result in an optional, which cannot hold
    // void.
    static QCoro::Task<bool> dropSchema(PgConnectOptions options, QString schema) {
        auto connection = co_await PgConnection::open(options);
        // IF EXISTS covers a sync that ended before the schema was made, and CASCADE takes the
        // tables with it. An identifier cannot be sent as a bound parameter, so it is quoted into
        // the text.
        const QString drop = QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(PgConnection::quoteIdentifier(schema));
        co_await connection->execute(drop);
        co_return true;
    }
    // 1,000 notes of a few hundred characters each, pending upload.
    void fill(LocalDbService &db) {
        const QDateTime start = clock.now();
        for (int i = 0; i < 1000; ++i) {
            NoteModel note;
            // One start time for the whole batch plus the index makes the ids distinct, however
            // quickly the loop runs.
            note.id = QStringLiteral("note_%1").arg(start.toMSecsSinceEpoch() + i);
            note.title = QStringLiteral("Catatan kajian %1").arg(i);
            // 52 characters six times over, so 312 in each note.
            note.content = QStringLiteral("Isi catatan yang cukup panjang untuk sebuah kajian. ").repeated(6);
            note.userEmail = kEmail;
            note.createdAt = note.updatedAt = start.addMSecs(i);
            std::optional<bool> written;
            // Each write is finished before the next begins. The callers start their timers after
            // fill(), so none of this is measured.
            drive(write(db, note), written);
        }
    }
    static QCoro::Task<bool> write(LocalDbService &db, NoteModel note) {
        co_await db.insertOrUpdateNote(std::move(note));
        co_return true;
    }

    SystemTime clock;
    QTemporaryDir dir;
    PostgresConfig config;
    PgConnectOptions options;
    QNetworkAccessManager network;
    HttpClient http{&network};
};

void BM_SyncPush1000(benchmark::State &state) {
    const auto c = cluster();
    if (!c) {
        state.SkipWithError("no test PostgreSQL (QALBENTA_TEST_PG_* unset)");
        return;
    }
    double longest = 0;
    double totalMs = 0;
    for (auto _ : state) {
        Fixture f(*c);
        LocalDbService device(f.dir.filePath(QStringLiteral("one")), f.clock);
        f.fill(device);
        PostgresSyncService engine(device, f.http, f.clock);
        QElapsedTimer timer;
        timer.start();
        std::optional<SyncResult> result;
        // The timer was started after the filling and the engine's construction, so it covers the
        // sync alone.
        longest = std::max(longest, drive(engine.performSync(f.config, kEmail), result));
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        totalMs += timer.nsecsElapsed() / 1e6;
        // An empty result means the time ran out; a count other than 1,000 means a partial upload,
        // whose time would not compare with the others.
        if (!result || result->pushedCount != 1000)
            state.SkipWithError("the upload did not complete");
    }
    state.counters["longest_block_ms"] = longest;
    state.counters["ms_per_sync"] = totalMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SyncPush1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SyncPull1000(benchmark::State &state) {
    const auto c = cluster();
    if (!c) {
        state.SkipWithError("no test PostgreSQL (QALBENTA_TEST_PG_* unset)");
        return;
    }
    double longest = 0;
    double totalMs = 0;
    for (auto _ : state) {
        Fixture f(*c);
        LocalDbService first(f.dir.filePath(QStringLiteral("one")), f.clock);
        f.fill(first);
        PostgresSyncService uploader(first, f.http, f.clock);
        std::optional<SyncResult> pushed;
        // The notes reach the server through an ordinary upload from the first device, before the
        // timer starts.
        drive(uploader.performSync(f.config, kEmail), pushed);
        // A file of its own makes this an empty second device on the same account and schema, so
        // all 1,000 notes have to be pulled.
        LocalDbService second(f.dir.filePath(QStringLiteral("two")), f.clock);
        PostgresSyncService engine(second, f.http, f.clock);
        QElapsedTimer timer;
        timer.start();
        std::optional<SyncResult> result;
        longest = std::max(longest, drive(engine.performSync(f.config, kEmail), result));
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        totalMs += timer.nsecsElapsed() / 1e6;
        if (!result || result->pulledCount != 1000)
            state.SkipWithError("the pull did not complete");
    }
    state.counters["longest_block_ms"] = longest;
    state.counters["ms_per_sync"] = totalMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SyncPull1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
