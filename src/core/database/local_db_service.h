#pragma once

#include "models/note_model.h"
#include "platform/clock.h"

#include <qcoro/qcorotask.h>

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qalbenta {

class SqliteWorker;

// A pending note as read for an upload, with its row exactly as stored, so
// that settling the upload can tell whether the note changed meanwhile.
struct PendingNote {
    NoteModel note;
    QVariantMap stored;
};

// An uploaded note, under the id the cloud stored it as.
struct UploadedNote {
    PendingNote sent;
    QString storedId;
};

enum class UploadOutcome {
    // Marked synced, or its deletion settled.
    Settled,
    // Edited or deleted during the upload: stays pending.
    Changed,
    // Its row vanished during the upload of a note the cloud now holds: a
    // hidden "pending_delete" row stands in for it until the deletion goes up.
    Gone,
};

// A damaged database file that was set aside for a fresh one.
struct Recovery {
    QString setAsideAs;
    // The rows of ours the damaged copy still gave, now in the fresh file.
    int rowsKept = 0;
};

// The single owner of the local SQLite database "zikir_harman_diloq.db",
// schema version 2. Every statement runs on one worker thread, in the order
// issued. Failures reach the caller as std::runtime_error. A file that can
// never be used as it is (not a database, malformed, a folder, a table not
// ours) is set aside at the open and a fresh one started with what it still
// gives; a busy, read-only or full disk is only a failure.
class LocalDbService {
public:
    using RecoveryNotice = std::function<void(const Recovery &)>;

    // databasesDir: the folder that holds the file (created when missing).
    // notice runs on the event loop after a damaged file was set aside.
    LocalDbService(QString databasesDir, const Clock &clock, RecoveryNotice notice = {});
    ~LocalDbService();
    LocalDbService(const LocalDbService &) = delete;
    LocalDbService &operator=(const LocalDbService &) = delete;

    [[nodiscard]] QString filePath() const;

    QCoro::Task<void> saveZikirDailyCount(QString zikirId, int count, QString timeType);
    QCoro::Task<QMap<QString, int>> getTodayZikirProgress(QString timeType);

    QCoro::Task<void> insertOrUpdateNote(NoteModel note);
    QCoro::Task<void> markNoteSynced(QString id);
    QCoro::Task<void> purgeDeletedNote(QString id);
    QCoro::Task<std::vector<NoteModel>> getPendingSyncNotes(QString email);
    QCoro::Task<std::vector<NoteModel>> getAllActiveNotes(QString email);
    QCoro::Task<void> markNoteForDeletion(QString id);
    // Stores a new note as "note_" + the first free millisecond from
    // createdMs on, so that two notes made within one millisecond both stay.
    // Gives the id it took.
    QCoro::Task<QString> insertNewNote(NoteModel note, qint64 createdMs);
    // Stores an edited note with its sync state read from the stored row, not
    // from the caller's copy: a note the cloud has never had (no row, or
    // "pending_insert") stays "pending_insert", any other becomes
    // "pending_sync". Gives the state it stored.
    QCoro::Task<QString> saveEditedNote(NoteModel note);

    // The account's pending rows, as getPendingSyncNotes, with the rows as stored.
    QCoro::Task<std::vector<PendingNote>> getPendingSyncSnapshot(QString email);
    // Settles uploaded notes in one step, against what was read for the
    // upload: an unchanged row becomes "synced" (a deletion is removed); a
    // changed one stays pending; a row stored under another id in the cloud
    // is renamed to it first, when that id is free here. One outcome per note.
    QCoro::Task<std::vector<UploadOutcome>> settleUploadedNotes(std::vector<UploadedNote> uploaded);
    // Gives the row a fresh "note_" id from the clock on, one no local row
    // has; nothing when the row is gone.
    QCoro::Task<std::optional<QString>> renameNoteToFreshId(QString id);
    // Stores notes pulled from the cloud, in one step. A pulled note replaces
    // only an absent row, or a "synced" row of the same account, so that no
    // local change is overwritten. Gives how many it stored.
    QCoro::Task<int> storePulledNotes(std::vector<NoteModel> notes);

private:
    QString dir_;
    const Clock &clock_;
    // Carries the recovery notice to the event loop; outlives the worker.
    QObject loop_;
    std::unique_ptr<SqliteWorker> worker_;
};

} // namespace qalbenta
