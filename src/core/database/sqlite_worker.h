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
#include <thread>
#include <type_traits>
#include <vector>

struct sqlite3;

namespace qalbenta {

// Thin wrappers over SQLite's C API, for jobs on the worker thread. Values
// travel as parameters, never inside the text; a failure throws
// std::runtime_error with SQLite's message.
namespace sql {
void execute(sqlite3 *db, const QString &statement, const QVariantList &parameters = {});
// Every row as column name -> value; NULL reads as an invalid QVariant.
std::vector<QVariantMap> select(sqlite3 *db, const QString &statement, const QVariantList &parameters = {});
} // namespace sql

// One database file on a thread of its own, started by the first job. Jobs
// run one at a time in the order they were posted; the futures finish with
// the job's value or its exception.
class SqliteWorker {
public:
    // Runs on the worker right after the file is opened. If the open or this
    // throws, the handle is closed and the next job opens the file again.
    using Prepare = std::function<void(sqlite3 *)>;

    SqliteWorker(QString filePath, Prepare prepare);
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

    QString filePath_;
    Prepare prepare_;
    sqlite3 *db_ = nullptr;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace qalbenta
