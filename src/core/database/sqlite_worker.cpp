#include "core/database/sqlite_worker.h"

#include "platform/set_aside.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sqlite3.h>

#include <stdexcept>

namespace qalbenta {
namespace {

// Long enough to ride out another running copy's write.
constexpr int kBusyTimeoutMs = 5000;

[[noreturn]] void fail(sqlite3 *db, int code) {
    if (db)
        throw sql::Error(sqlite3_errmsg(db), sqlite3_extended_errcode(db));
    throw sql::Error(sqlite3_errstr(code), code);
}

// What a retry can never mend; a busy, read-only or full disk can be.
bool isDamage(const std::exception &e) {
    if (dynamic_cast<const sql::Damaged *>(&e))
        return true;
    const auto *error = dynamic_cast<const sql::Error *>(&e);
    return error && ((error->code() & 0xff) == SQLITE_NOTADB || (error->code() & 0xff) == SQLITE_CORRUPT);
}

// The worker's own handle keeps its statements compiled from one job to the
// next: a sync runs the same few thousands of times. Other handles on the
// thread (a damaged copy being read) compile each time.
constexpr int kKeptStatements = 64;
struct KeptStatements {
    sqlite3 *db = nullptr;
    QHash<QString, sqlite3_stmt *> idle;
};
thread_local KeptStatements kept;

void keepStatementsOf(sqlite3 *db) { kept.db = db; }

void dropKeptStatements() {
    for (sqlite3_stmt *stmt : std::as_const(kept.idle))
        sqlite3_finalize(stmt);
    kept.idle.clear();
    kept.db = nullptr;
}

class Statement {
public:
    Statement(sqlite3 *db, const QString &text, const QVariantList &parameters) : db_(db) {
        // Taken out while in use, so a nested use of the same text gets its own.
        if (db == kept.db) {
            stmt_ = kept.idle.take(text);
            text_ = text;
        }
        if (!stmt_) {
            const QByteArray utf8 = text.toUtf8();
            if (const int code = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt_, nullptr);
                code != SQLITE_OK) {
                sqlite3_finalize(stmt_);
                stmt_ = nullptr;
                fail(db, code);
            }
        }
        if (sqlite3_bind_parameter_count(stmt_) != parameters.size()) {
            finish();
            throw std::runtime_error("parameter count does not match: " + text.toStdString());
        }
        try {
            for (int i = 0; i < parameters.size(); ++i)
                bind(i + 1, parameters[i]);
        } catch (...) {
            finish();
            throw;
        }
    }
    ~Statement() { finish(); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // False when the statement is done.
    bool step() {
        const int code = sqlite3_step(stmt_);
        if (code == SQLITE_ROW)
            return true;
        if (code == SQLITE_DONE)
            return false;
        fail(db_, code);
    }

    QVariantMap row() const {
        QVariantMap row;
        for (int i = 0, n = sqlite3_column_count(stmt_); i < n; ++i)
            row.insert(QString::fromUtf8(sqlite3_column_name(stmt_, i)), column(i));
        return row;
    }

private:
    void bind(int index, const QVariant &value) {
        int code = SQLITE_OK;
        switch (value.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            code = sqlite3_bind_null(stmt_, index);
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            code = sqlite3_bind_int64(stmt_, index, value.toLongLong());
            break;
        case QMetaType::Double:
            code = sqlite3_bind_double(stmt_, index, value.toDouble());
            break;
        case QMetaType::QByteArray:
            // The bytes stay alive in held_ until the statement is reset.
            held_.push_back(value.toByteArray());
            code = sqlite3_bind_blob(stmt_, index, held_.back().constData(), int(held_.back().size()), SQLITE_STATIC);
            break;
        default:
            held_.push_back(value.toString().toUtf8());
            code = sqlite3_bind_text(stmt_, index, held_.back().constData(), int(held_.back().size()), SQLITE_STATIC);
            break;
        }
        if (code != SQLITE_OK)
            fail(db_, code);
    }

    QVariant column(int i) const {
        switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_INTEGER:
            return qint64(sqlite3_column_int64(stmt_, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(stmt_, i);
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt_, i)), sqlite3_column_bytes(stmt_, i));
        case SQLITE_NULL:
            return {};
        default:
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt_, i)),
                                     sqlite3_column_bytes(stmt_, i));
        }
    }

    // Reset, so it holds no lock and no pointer into held_, and kept if it may be.
    void finish() {
        if (!stmt_)
            return;
        if (db_ == kept.db && !text_.isEmpty() && kept.idle.size() < kKeptStatements && !kept.idle.contains(text_)) {
            sqlite3_reset(stmt_);
            sqlite3_clear_bindings(stmt_);
            kept.idle.insert(text_, stmt_);
        } else {
            sqlite3_finalize(stmt_);
        }
        stmt_ = nullptr;
    }

    sqlite3 *db_;
    sqlite3_stmt *stmt_ = nullptr;
    QString text_;
    std::deque<QByteArray> held_;
};

} // namespace

void sql::execute(sqlite3 *db, const QString &statement, const QVariantList &parameters) {
    Statement stmt(db, statement, parameters);
    while (stmt.step()) {
    }
}

std::vector<QVariantMap> sql::select(sqlite3 *db, const QString &statement, const QVariantList &parameters) {
    Statement stmt(db, statement, parameters);
    std::vector<QVariantMap> rows;
    while (stmt.step())
        rows.push_back(stmt.row());
    return rows;
}

void sql::forEachRow(sqlite3 *db, const QString &statement, const std::function<void(const QVariantMap &)> &take) {
    Statement stmt(db, statement, {});
    while (stmt.step())
        take(stmt.row());
}

SqliteWorker::SqliteWorker(QString filePath, Prepare prepare, Recovered recovered)
    : filePath_(std::move(filePath)), prepare_(std::move(prepare)), recovered_(std::move(recovered)) {}

SqliteWorker::~SqliteWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

void SqliteWorker::post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
        if (!thread_.joinable())
            thread_ = std::thread(&SqliteWorker::loop, this);
    }
    wake_.notify_one();
}

void SqliteWorker::loop() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty())
                break;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        task();
    }
    dropKeptStatements();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

sqlite3 *SqliteWorker::database() {
    if (db_)
        return db_;
    const QString journal = filePath_ + QStringLiteral("-journal");
    // A folder named as the journal blocks every write; the database itself
    // may be whole, so only the folder goes.
    if (QFileInfo(journal).isDir()) {
        const QString aside = setAside(journal);
        qWarning().noquote() << QStringLiteral("A folder stood in place of the journal %1; set aside as %2")
                                    .arg(journal, aside.isEmpty() ? QStringLiteral("(cannot be moved)") : aside);
    }
    try {
        db_ = open();
        keepStatementsOf(db_);
        return db_;
    } catch (const std::exception &e) {
        if (!isDamage(e))
            throw;
        const QString aside = setAside(filePath_);
        if (aside.isEmpty())
            throw;
        qWarning().noquote() << QStringLiteral("Database %1 is damaged (%2); set aside as %3")
                                    .arg(filePath_, QString::fromUtf8(e.what()), aside);
        // A journal belongs to its file: it goes along under the matching name.
        if (QFileInfo(journal).isFile())
            QFile::rename(journal, aside + QStringLiteral("-journal"));
        db_ = open();
        keepStatementsOf(db_);
        if (recovered_)
            recovered_(db_, aside);
        return db_;
    }
}

sqlite3 *SqliteWorker::open() {
    if (QFileInfo(filePath_).isDir())
        throw sql::Damaged("a folder stands in place of the database");
    QDir().mkpath(QFileInfo(filePath_).absolutePath());
    sqlite3 *db = nullptr;
    // SQLite takes UTF-8 names on every system, not the local code page.
    const int code = sqlite3_open_v2(filePath_.toUtf8().constData(), &db,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    try {
        if (code != SQLITE_OK)
            fail(db, code);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        if (prepare_)
            prepare_(db);
    } catch (...) {
        // A half-open handle is never kept; the next job starts clean.
        sqlite3_close_v2(db);
        throw;
    }
    return db;
}

} // namespace qalbenta
