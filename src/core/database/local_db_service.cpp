/*
 * Keeps notes and daily zikir counts in one SQLite file and does the local half of a note sync.
 * The public operations take what they need from the clock, hand a job to the worker with its data
 * captured by value, and await the result. A note's sync_status carries the state between calls:
 * saving makes it pending, a snapshot hands pending rows out, and settling the uploads marks them
 * synced or removes them. Opening goes through prepareDatabase, which creates, upgrades and checks
 * the file. When a damaged file has been set aside, salvage copies its readable rows into the
 * fresh one before the notice is posted.
 */
#include "core/database/local_db_service.h"

#include "core/database/sqlite_worker.h"

#include <qcoro/qcorofuture.h>

#include <sqlite3.h>

#include <QDebug>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <optional>
#include <stdexcept>

namespace qalbenta {
namespace {

// Used by both the constructor and filePath(), which must name the same file.
const auto kFileName = QStringLiteral("zikir_harman_diloq.db");

// No IF NOT EXISTS here: prepareDatabase creates the tables only after finding neither name in the
// file, so a clash is an error and not something to pass over.
const auto kCreateNotes = QStringLiteral(
    "CREATE TABLE notes (id TEXT PRIMARY KEY, title TEXT NOT NULL, content TEXT, category TEXT DEFAULT 'Umum', "
    "color_value INTEGER DEFAULT 4294967295, is_pinned INTEGER DEFAULT 0, user_email TEXT DEFAULT '', "
    "created_at TEXT NOT NULL, updated_at TEXT NOT NULL, sync_status TEXT DEFAULT 'pending_insert')");
// Shared by createSchema and upgradeSchema, so it has to tolerate an index that is already there.
const auto kCreateEmailIndex = QStringLiteral("CREATE INDEX IF NOT EXISTS idx_notes_user_email ON notes(user_email)");
const auto kCreateZikirLog = QStringLiteral(
    "CREATE TABLE zikir_log (id TEXT PRIMARY KEY, zikir_id TEXT NOT NULL, count_completed INTEGER DEFAULT 0, "
    "time_type TEXT NOT NULL, log_date TEXT NOT NULL, completed_at TEXT NOT NULL, "
    "sync_status TEXT DEFAULT 'pending_insert')");

// Raising this sends older files through upgradeSchema, which runs all its steps whatever the
// older version was. A new step must therefore do no harm to a file that already has its effect,
// and createSchema must give the same layout at once.
constexpr int kSchemaVersion = 2;

void createSchema(sqlite3 *db) {
    sql::execute(db, kCreateNotes);
    sql::execute(db, kCreateEmailIndex);
    sql::execute(db, kCreateZikirLog);
}

// Each step may fail on a file that already has it; the rest still run.
void upgradeSchema(sqlite3 *db) {
    // The order matters: the index and the UPDATE both name user_email, so the column has to be
    // added first. A swallowed failure that leaves a needed column out is still caught, because
    // requireUsable checks the columns afterwards.
    for (const QString &step : {QStringLiteral("ALTER TABLE notes ADD COLUMN user_email TEXT DEFAULT ''"),
                                kCreateEmailIndex,
                                QStringLiteral("UPDATE notes SET user_email = '' WHERE user_email IS NULL")}) {
        try {
            sql::execute(db, step);
        } catch (const std::runtime_error &) {
        }
    }
}

// The columns every statement of ours names; a newer layout may add more.
const std::pair<QString, QStringList> kOurTables[] = {
    {QStringLiteral("notes"),
     {"id", "title", "content", "category", "color_value", "is_pinned", "user_email", "created_at", "updated_at",
      "sync_status"}},
    {QStringLiteral("zikir_log"),
     {"id", "zikir_id", "count_completed", "time_type", "log_date", "completed_at", "sync_status"}},
};

// Matches an entry of any type, not just tables: a view or an index with the name also counts as
// the name being taken.
bool hasTable(sqlite3 *db, const QString &name) {
    return !sql::select(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ?"), {name}).empty();
}

QStringList columnsOf(sqlite3 *db, const QString &table) {
    QStringList names;
    if (!sql::select(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), {table})
             .empty())
        for (const QVariantMap &c : sql::select(db, QStringLiteral("PRAGMA table_info(%1)").arg(table)))
            names.append(c.value(QStringLiteral("name")).toString());
    return names;
}

// A missing table gives no columns and so fails here too, as the needed lists are not empty. Extra
// columns and a different column order are accepted.
bool hasOurColumns(sqlite3 *db, const QString &table, const QStringList &needed) {
    const QStringList present = columnsOf(db, table);
    return std::all_of(needed.begin(), needed.end(), [&](const QString &c) { return present.contains(c); });
}

// Damage that would fail every later statement is found here, once, so the
// file can be set aside at the start instead of failing every tap.
void requireUsable(sqlite3 *db) {
    // The argument 1 stops the check at the first problem, so the answer is one row: "ok" or a
    // description of that problem.
    const auto check = sql::select(db, QStringLiteral("PRAGMA quick_check(1)"));
    if (check.empty() || check.front().first().toString() != QLatin1String("ok"))
        throw sql::Damaged("the file is malformed");
    for (const auto &[table, columns] : kOurTables)
        if (!hasOurColumns(db, table, columns))
            throw sql::Damaged(QStringLiteral("the table %1 is missing or not ours").arg(table).toStdString());
}

// Brings an opened file to the current schema or throws. A file at version 0 gets the tables, one
// at version 1 gets the upgrade steps, and one at version 2 skips the transaction and goes
// straight to the check. The synchronous setting belongs to the connection and not to the file, so
// it is set at each open, and before BEGIN because SQLite refuses to change it inside a
// transaction.
void prepareDatabase(sqlite3 *db) {
    // Every committed write survives a killed process and a power cut.
    sql::execute(db, QStringLiteral("PRAGMA synchronous = FULL"));
    const int version = sql::select(db, QStringLiteral("PRAGMA user_version")).front().first().toInt();
    if (version != kSchemaVersion) {
        // Tables of our names in a file that never had our schema are someone else's.
        if (version == 0 && (hasTable(db, QStringLiteral("notes")) || hasTable(db, QStringLiteral("zikir_log"))))
            throw sql::Damaged("the file holds other tables of our names");
        // The version is stored in the same transaction as the layout change. A process killed
        // halfway leaves the old version with the old layout, and the next open starts the step
        // again.
        sql::execute(db, QStringLiteral("BEGIN EXCLUSIVE"));
        try {
            if (version == 0)
                createSchema(db);
            else if (version < kSchemaVersion)
                upgradeSchema(db);
            sql::execute(db, QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
            sql::execute(db, QStringLiteral("COMMIT"));
        } catch (...) {
            // SQLite may have rolled back by itself after a serious error, and then ROLLBACK
            // fails. That failure is dropped so that the first error is the one the caller sees.
            try {
                sql::execute(db, QStringLiteral("ROLLBACK"));
            } catch (const std::runtime_error &) {
            }
            throw;
        }
    }
    // Runs for files already at the current version as well, so damage that came after the upgrade
    // is also found.
    requireUsable(db);
}

// Copies into the fresh file every row of ours that the damaged copy still
// gives, up to the first that fails in each table. Gives how many it kept.
int salvage(sqlite3 *fresh, const QString &damaged) {
    // The fresh file must already have our tables, since the inserts name them. If the damaged
    // copy can't be opened at all, the result is 0 and the fresh file stays as it was.
    sqlite3 *old = nullptr;
    int kept = 0;
    if (sqlite3_open_v2(damaged.toUtf8().constData(), &old, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // Reads a file shorter than its header says up to its end, instead
        // of refusing it whole; nothing is written through this handle.
        try {
            sql::execute(old, QStringLiteral("PRAGMA writable_schema = ON"));
        } catch (const std::runtime_error &) {
        }
        for (const auto &[table, columns] : kOurTables) {
            try {
                // The SELECT names all our columns, so a table lacking one could not be read.
                // Reading the schema of a damaged file may itself throw; the outer catch then logs
                // it and the loop goes on to the next table.
                if (!hasOurColumns(old, table, columns))
                    continue;
                const QString list = columns.join(QStringLiteral(", "));
                // One placeholder per column: a table with 7 columns gets "?, ?, ?, ?, ?, ?, ?".
                // OR IGNORE passes over a row that breaks a key or NOT NULL rule, so one such row
                // does not end the copying of the rest.
                const QString insert = QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
                                           .arg(table, list, QStringList(columns.size(), QStringLiteral("?"))
                                                                 .join(QStringLiteral(", ")));
                // One transaction per table: trouble with notes can't undo the rows of zikir_log,
                // and with synchronous = FULL a commit for each row would be slow.
                sql::execute(fresh, QStringLiteral("BEGIN"));
                try {
                    // Rows are handled one at a time as they are read, so those before the damaged
                    // spot are already inserted when the read throws. The inner catch ends only
                    // the reading, and the COMMIT below keeps what came before.
                    sql::forEachRow(old, QStringLiteral("SELECT %1 FROM %2").arg(list, table),
                                    [&](const QVariantMap &row) {
                                        // A QVariantMap is sorted by key, so the values are picked
                                        // in the order of columns to line up with the
                                        // placeholders.
                                        QVariantList values;
                                        for (const QString &c : columns)
                                            values.append(row.value(c));
                                        sql::execute(fresh, insert, values);
                                        ++kept;
                                    });
                } catch (const std::runtime_error &) {
                }
                sql::execute(fresh, QStringLiteral("COMMIT"));
            } catch (const std::runtime_error &e) {
                qWarning().noquote() << "Rows of" << table << "could not be kept:" << e.what();
                // There may be no open transaction here, if the failure came before BEGIN; the
                // ROLLBACK then fails and that is ignored.
                try {
                    sql::execute(fresh, QStringLiteral("ROLLBACK"));
                } catch (const std::runtime_error &) {
                }
            }
        }
    }
    // Also needed after a failed open, which usually still leaves a handle to release; closing a
    // null handle does nothing.
    sqlite3_close_v2(old);
    return kept;
}

// The queries compare this with LOWER(user_email), so it has to be lower case. Text of spaces
// alone becomes empty, which the callers treat as no account.
QString normalisedEmail(const QString &email) { return email.trimmed().toLower(); }

// The date part of the ISO text, so that both tables agree on what "today" is.
QString localDate(const QDateTime &time) { return toLocalIsoText(time).section(QLatin1Char('T'), 0, 0); }

// One row that can't be turned into a note fails the whole query; no shortened list is given. The
// conversion error is passed on as a runtime_error, the type the rest of this code uses for
// database failures.
std::vector<NoteModel> selectNotes(sqlite3 *db, const QString &statement, const QVariantList &parameters,
                                   const QDateTime &now) {
    std::vector<NoteModel> notes;
    for (const QVariantMap &row : sql::select(db, statement, parameters)) {
        try {
            notes.push_back(NoteModel::fromMap(row, now));
        } catch (const std::invalid_argument &e) {
            throw std::runtime_error(e.what());
        }
    }
    return notes;
}

// Insert or replace, by the column names and order of the row form.
void writeNote(sqlite3 *db, const NoteModel &note) {
    // All three lists are filled from the same pass over toMap(), so names and values can't get
    // out of step. REPLACE removes the old row first, so a column that toMap() does not name goes
    // back to its default instead of keeping its value.
    QStringList columns;
    QStringList placeholders;
    QVariantList values;
    for (const auto &[column, value] : note.toMap()) {
        columns.append(column);
        placeholders.append(QStringLiteral("?"));
        values.append(value);
    }
    sql::execute(db,
                 QStringLiteral("INSERT OR REPLACE INTO notes (%1) VALUES (%2)")
                     .arg(columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))),
                 values);
}

// Whether the stored row has every column's value already.
bool holds(const QVariantMap &stored, const ColumnValues &row) {
    // A column missing from the stored row counts as a difference; stored columns that the row
    // form lacks are not compared.
    return std::all_of(row.begin(), row.end(), [&](const auto &column) {
        const auto it = stored.constFind(column.first);
        return it != stored.constEnd() && *it == column.second;
    });
}

bool hasNote(sqlite3 *db, const QString &id) {
    return !sql::select(db, QStringLiteral("SELECT 1 FROM notes WHERE id = ?"), {id}).empty();
}

// Runs the steps as one transaction, so a sync's bookkeeping is all or nothing.
template <typename Steps> auto inTransaction(sqlite3 *db, Steps steps) {
    // IMMEDIATE takes the write lock at the start, so the steps don't read first and then fail to
    // become a writer. The steps must return a value, which is handed out only after COMMIT has
    // succeeded; any exception undoes all their writes and is thrown on.
    sql::execute(db, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        auto result = steps();
        sql::execute(db, QStringLiteral("COMMIT"));
        return result;
    } catch (...) {
        try {
            sql::execute(db, QStringLiteral("ROLLBACK"));
        } catch (const std::runtime_error &) {
        }
        throw;
    }
}

// Reads all columns, because settle and storePulledNotes compare the row's contents and not only
// its state.
std::optional<QVariantMap> storedRow(sqlite3 *db, const QString &id) {
    const auto rows = sql::select(db, QStringLiteral("SELECT * FROM notes WHERE id = ?"), {id});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

const auto kSynced = QStringLiteral("synced");
const auto kPendingDelete = QStringLiteral("pending_delete");

// Decides what one upload means for the row as it is now, which may have been edited, deleted or
// saved again while the upload ran. Settled means nothing more to send, Changed leaves the note
// for a later sync, and Gone means the row had been removed here. It makes several writes that
// belong together, so it has to run inside a transaction.
UploadOutcome settle(sqlite3 *db, const UploadedNote &uploaded) {
    const NoteModel &sent = uploaded.sent.note;
    // The cloud may have stored the note under another id; an empty storedId means it kept the one
    // sent.
    const QString target = uploaded.storedId.isEmpty() ? sent.id : uploaded.storedId;
    const std::optional<QVariantMap> current = storedRow(db, sent.id);
    if (sent.syncStatus == kPendingDelete) {
        // A hidden row changes only by being saved again, which moves its state.
        if (!current)
            return UploadOutcome::Settled;
        if (current->value(QStringLiteral("sync_status")).toString() != kPendingDelete)
            return UploadOutcome::Changed;
        sql::execute(db, QStringLiteral("DELETE FROM notes WHERE id = ?"), {sent.id});
        return UploadOutcome::Settled;
    }
    if (!current) {
        // Deleted here while the cloud took it: remember to delete it there.
        if (hasNote(db, target))
            return UploadOutcome::Changed;
        NoteModel standIn = sent;
        standIn.id = target;
        standIn.syncStatus = kPendingDelete;
        writeNote(db, standIn);
        return UploadOutcome::Gone;
    }
    // The rename comes before the content check, so a note edited during the upload also takes the
    // cloud's id and its next upload goes to the same cloud note. If another row already has that
    // id, nothing is written.
    if (target != sent.id) {
        if (hasNote(db, target))
            return UploadOutcome::Changed;
        sql::execute(db, QStringLiteral("UPDATE notes SET id = ? WHERE id = ?"), {target, sent.id});
    }
    // current was read before the rename, so its id still matches the one in the snapshot. For
    // example, note_5 stored in the cloud as x9 is renamed to x9, yet both sides of this
    // comparison say note_5, and only a real edit makes them differ.
    if (*current != uploaded.sent.stored)
        return UploadOutcome::Changed;
    sql::execute(db, QStringLiteral("UPDATE notes SET sync_status = ? WHERE id = ?"), {kSynced, target});
    return UploadOutcome::Settled;
}

} // namespace

// worker_ is built from dir_, since databasesDir has been moved from by then, so dir_ must be
// declared before worker_ in the class. The rows are salvaged whether or not a notice was given.
LocalDbService::LocalDbService(QString databasesDir, const Clock &clock, RecoveryNotice notice)
    : dir_(std::move(databasesDir)), clock_(clock),
      worker_(std::make_unique<SqliteWorker>(
          dir_ + QLatin1Char('/') + kFileName, prepareDatabase,
          [this, notice = std::move(notice)](sqlite3 *fresh, const QString &aside) {
              const Recovery recovery{aside, salvage(fresh, aside)};
              if (notice)
                  // On the loop; dropped if this service is gone by then.
                  QMetaObject::invokeMethod(
                      &loop_, [notice, recovery] { notice(recovery); }, Qt::QueuedConnection);
          })) {}

// Defined here, where SqliteWorker is a complete type, as the unique_ptr needs in order to delete
// it.
LocalDbService::~LocalDbService() = default;

QString LocalDbService::filePath() const { return dir_ + QLatin1Char('/') + kFileName; }

// Each operation is one job on the worker, so its statements run back to back
// and nothing after the co_await touches this object.

QCoro::Task<void> LocalDbService::saveZikirDailyCount(QString zikirId, int count, QString timeType) {
    // The day is taken when the count is saved, not when the job gets its turn, so a wait in the
    // queue can't move a count past midnight into the next day.
    const QString date = localDate(clock_.now());
    const QString completedAt = toLocalIsoText(clock_.now());
    // The id is built from the zikir, day and time type, so there is one row for each such
    // combination. The count is the new total and not an increment: saving 4 and then 5 leaves a
    // single row with 5.
    auto done = worker_->run<void>([=](sqlite3 *db) {
        sql::execute(db,
                     QStringLiteral("INSERT OR REPLACE INTO zikir_log (id, zikir_id, count_completed, time_type, "
                                    "log_date, completed_at, sync_status) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {QStringLiteral("%1_%2_%3").arg(zikirId, date, timeType), zikirId, count, timeType, date,
                      completedAt, QStringLiteral("pending_sync")});
    });
    co_await done;
}

// A zikir with nothing saved today has no entry in the map, so the caller has to treat a missing
// key as zero.
QCoro::Task<QMap<QString, int>> LocalDbService::getTodayZikirProgress(QString timeType) {
    const QString date = localDate(clock_.now());
    auto progress = worker_->run<QMap<QString, int>>([=](sqlite3 *db) {
        QMap<QString, int> counts;
        for (const QVariantMap &row : sql::select(db, QStringLiteral("SELECT * FROM zikir_log WHERE log_date = ? AND time_type = ?"),
                                                  {date, timeType}))
            // A count beyond an int must not wrap into another count.
            counts.insert(row.value(QStringLiteral("zikir_id")).toString(),
                          static_cast<int>(std::clamp<qlonglong>(row.value(QStringLiteral("count_completed")).toLongLong(),
                                                                 INT_MIN, INT_MAX)));
        return counts;
    });
    co_return co_await progress;
}

// Stores the note as given, its sync_status included; saveEditedNote is the one that works the
// state out.
QCoro::Task<void> LocalDbService::insertOrUpdateNote(NoteModel note) {
    auto done = worker_->run<void>([=](sqlite3 *db) { writeNote(db, note); });
    co_await done;
}

// Marks the row without comparing its contents, so an edit made since the upload would also count
// as synced. settleUploadedNotes makes that comparison.
QCoro::Task<void> LocalDbService::markNoteSynced(QString id) {
    auto done = worker_->run<void>([=](sqlite3 *db) {
        sql::execute(db, QStringLiteral("UPDATE notes SET sync_status = ? WHERE id = ?"), {QStringLiteral("synced"), id});
    });
    co_await done;
}

// Removes the row whatever its state, leaving nothing to tell a later sync of the deletion.
QCoro::Task<void> LocalDbService::purgeDeletedNote(QString id) {
    auto done = worker_->run<void>(
        [=](sqlite3 *db) { sql::execute(db, QStringLiteral("DELETE FROM notes WHERE id = ?"), {id}); });
    co_await done;
}

// Rows in pending_delete are included, since their deletion still has to reach the cloud. An empty
// account gives an empty list without a query; otherwise it would match the notes stored with the
// default empty user_email.
QCoro::Task<std::vector<NoteModel>> LocalDbService::getPendingSyncNotes(QString email) {
    const QString account = normalisedEmail(email);
    if (account.isEmpty())
        co_return {};
    const QDateTime now = clock_.now();
    auto notes = worker_->run<std::vector<NoteModel>>([=](sqlite3 *db) {
        return selectNotes(db, QStringLiteral("SELECT * FROM notes WHERE sync_status != ? AND LOWER(user_email) = ?"),
                           {QStringLiteral("synced"), account}, now);
    });
    co_return co_await notes;
}

// Leaves out rows awaiting deletion, which stay in the table until the cloud has been told. Pinned
// notes come first, then the latest updated; updated_at is compared as text, so its format must
// sort in time order.
QCoro::Task<std::vector<NoteModel>> LocalDbService::getAllActiveNotes(QString email) {
    const QString account = normalisedEmail(email);
    if (account.isEmpty())
        co_return {};
    const QDateTime now = clock_.now();
    auto notes = worker_->run<std::vector<NoteModel>>([=](sqlite3 *db) {
        return selectNotes(db,
                           QStringLiteral("SELECT * FROM notes WHERE sync_status != ? AND LOWER(user_email) = ? "
                                          "ORDER BY is_pinned DESC, updated_at DESC"),
                           {QStringLiteral("pending_delete"), account}, now);
    });
    co_return co_await notes;
}

// The state is read and acted on in one job, so no other job can change it in between. An unknown
// id does nothing.
QCoro::Task<void> LocalDbService::markNoteForDeletion(QString id) {
    const QString updatedAt = toLocalIsoText(clock_.now());
    auto done = worker_->run<void>([=](sqlite3 *db) {
        const auto rows = sql::select(db, QStringLiteral("SELECT * FROM notes WHERE id = ?"), {id});
        if (rows.empty())
            return;
        // A note that never reached the cloud has nothing to delete there.
        if (rows.front().value(QStringLiteral("sync_status")).toString() == QLatin1String("pending_insert"))
            sql::execute(db, QStringLiteral("DELETE FROM notes WHERE id = ?"), {id});
        else
            sql::execute(db, QStringLiteral("UPDATE notes SET sync_status = ?, updated_at = ? WHERE id = ?"),
                         {QStringLiteral("pending_delete"), updatedAt, id});
    });
    co_await done;
}

// Searches for a free id from createdMs upwards: with 1000 given and note_1000 and note_1001
// taken, the note becomes note_1002. The search and the write share one job; a clash would
// otherwise make INSERT OR REPLACE overwrite the other note. The id in use is returned because it
// may differ from the one expected.
QCoro::Task<QString> LocalDbService::insertNewNote(NoteModel note, qint64 createdMs) {
    auto stored = worker_->run<QString>([=](sqlite3 *db) mutable {
        qint64 ms = createdMs;
        while (hasNote(db, QStringLiteral("note_%1").arg(ms)))
            ++ms;
        note.id = QStringLiteral("note_%1").arg(ms);
        writeNote(db, note);
        return note.id;
    });
    co_return co_await stored;
}

// The state in the given note is ignored and worked out from the stored row. A note still in
// pending_insert stays so, which lets markNoteForDeletion drop it without asking the cloud. Any
// other becomes pending_sync, even one in pending_delete, which brings it back into the active
// list.
QCoro::Task<QString> LocalDbService::saveEditedNote(NoteModel note) {
    auto stored = worker_->run<QString>([=](sqlite3 *db) mutable {
        const auto rows = sql::select(db, QStringLiteral("SELECT sync_status FROM notes WHERE id = ?"), {note.id});
        const bool neverUploaded =
            rows.empty() || rows.front().value(QStringLiteral("sync_status")).toString() == QLatin1String("pending_insert");
        note.syncStatus = neverUploaded ? QStringLiteral("pending_insert") : QStringLiteral("pending_sync");
        writeNote(db, note);
        return note.syncStatus;
    });
    co_return co_await stored;
}

// Selects the same rows as getPendingSyncNotes but keeps the raw row beside the note. settle
// compares that row with the table after the upload, so it must be passed back unaltered.
QCoro::Task<std::vector<PendingNote>> LocalDbService::getPendingSyncSnapshot(QString email) {
    const QString account = normalisedEmail(email);
    if (account.isEmpty())
        co_return {};
    const QDateTime now = clock_.now();
    auto notes = worker_->run<std::vector<PendingNote>>([=](sqlite3 *db) {
        std::vector<PendingNote> pending;
        for (const QVariantMap &row :
             sql::select(db, QStringLiteral("SELECT * FROM notes WHERE sync_status != ? AND LOWER(user_email) = ?"),
                         {kSynced, account})) {
            try {
                pending.push_back({NoteModel::fromMap(row, now), row});
            } catch (const std::invalid_argument &e) {
                throw std::runtime_error(e.what());
            }
        }
        return pending;
    });
    co_return co_await notes;
}

// The outcomes are in the order of the uploads, one for each. An error in one undoes the
// bookkeeping of the whole batch, so those notes remain pending.
QCoro::Task<std::vector<UploadOutcome>> LocalDbService::settleUploadedNotes(std::vector<UploadedNote> uploaded) {
    auto outcomes = worker_->run<std::vector<UploadOutcome>>([=](sqlite3 *db) {
        return inTransaction(db, [&] {
            std::vector<UploadOutcome> out;
            out.reserve(uploaded.size());
            for (const UploadedNote &u : uploaded)
                out.push_back(settle(db, u));
            return out;
        });
    });
    co_return co_await outcomes;
}

// Gives the note a free id, searched for as in insertNewNote but starting from the current time.
// Only the id changes, so a pending note stays pending. Without such a note the result is nullopt.
QCoro::Task<std::optional<QString>> LocalDbService::renameNoteToFreshId(QString id) {
    const qint64 fromMs = clock_.now().toMSecsSinceEpoch();
    auto renamed = worker_->run<std::optional<QString>>([=](sqlite3 *db) {
        return inTransaction(db, [&]() -> std::optional<QString> {
            if (!hasNote(db, id))
                return std::nullopt;
            qint64 ms = fromMs;
            while (hasNote(db, QStringLiteral("note_%1").arg(ms)))
                ++ms;
            const QString fresh = QStringLiteral("note_%1").arg(ms);
            sql::execute(db, QStringLiteral("UPDATE notes SET id = ? WHERE id = ?"), {fresh, id});
            return fresh;
        });
    });
    co_return co_await renamed;
}

// Writes a pulled note only where no local work can be lost: the id is new here, or the stored row
// is synced and belongs to the same account. A row with a pending edit or deletion is left alone.
QCoro::Task<int> LocalDbService::storePulledNotes(std::vector<NoteModel> notes) {
    auto stored = worker_->run<int>([=](sqlite3 *db) {
        return inTransaction(db, [&] {
            int count = 0;
            for (const NoteModel &note : notes) {
                const std::optional<QVariantMap> current = storedRow(db, note.id);
                if (current && (current->value(QStringLiteral("sync_status")).toString() != kSynced ||
                                normalisedEmail(current->value(QStringLiteral("user_email")).toString()) !=
                                    normalisedEmail(note.userEmail)))
                    continue;
                // A note just uploaded comes back as it is stored: nothing to write.
                if (!current || !holds(*current, note.toMap()))
                    writeNote(db, note);
                // Counts notes that are now stored as pulled, written or not. With one new, one
                // identical and one pending here, the result is 2.
                ++count;
            }
            return count;
        });
    });
    co_return co_await stored;
}

} // namespace qalbenta
