#pragma once

#include <QFuture>
#include <QPromise>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <vector>

struct sqlite3;

namespace qalbenta {

// Thin wrappers over SQLite's C API, for jobs on the worker thread. Values
// travel as parameters, never inside the text; a failure throws
// std::runtime_error with SQLite's message.
namespace sql {
// A failure with SQLite's extended result code.
class Error : public std::runtime_error {
public:
    Error(const char *message, int code) : std::runtime_error(message), code_(code) {}
    [[nodiscard]] int code() const { return code_; }

private:
    int code_;
};
// A file that can never be used as it is: the worker sets it aside.
class Damaged : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void execute(sqlite3 *db, const QString &statement, const QVariantList &parameters = {});
// Every row as column name -> value; NULL reads as an invalid QVariant.
std::vector<QVariantMap> select(sqlite3 *db, const QString &statement, const QVariantList &parameters = {});
// Hands each row over as it is read, so that the rows before a failing one
// are kept; then throws.
void forEachRow(sqlite3 *db, const QString &statement, const std::function<void(const QVariantMap &)> &take);
} // namespace sql

// One database file on a thread of its own, started by the first job. Jobs
// run one at a time in the order they were posted; the futures finish with
// the job's value or its exception.
class SqliteWorker {
public:
    // Runs on the worker right after the file is opened. If the open or this
    // throws, the handle is closed and the next job opens the file again.
    using Prepare = std::function<void(sqlite3 *)>;
    // A file that is not a database, is malformed, is a folder, or that
    // Prepare finds Damaged, is set aside beside itself (with its journal) and
    // a fresh one is opened and prepared. Then this runs on the worker with
    // the fresh handle and the name of the copy set aside.
    using Recovered = std::function<void(sqlite3 *fresh, const QString &setAsideAs)>;

    SqliteWorker(QString filePath, Prepare prepare, Recovered recovered = {});
    // Runs the jobs still queued, then closes the file.
    ~SqliteWorker();
    SqliteWorker(const SqliteWorker &) = delete;
    SqliteWorker &operator=(const SqliteWorker &) = delete;

    template <typename T> QFuture<T> run(std::function<T(sqlite3 *)> job) {
        // std::function must be copyable and QPromise is not.
        auto promise = std::make_shared<QPromise<T>>();
        QFuture<T> future = promise->future();
        promise->start();
        post([this, promise, job = std::move(job)] {
            try {
                if constexpr (std::is_void_v<T>)
                    job(database());
                else
                    promise->addResult(job(database()));
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
        return future;
    }

private:
    void post(std::function<void()> task);
    void loop();
    // Worker thread only.
    sqlite3 *database();
    sqlite3 *open();

    QString filePath_;
    Prepare prepare_;
    Recovered recovered_;
    sqlite3 *db_ = nullptr;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace qalbenta
