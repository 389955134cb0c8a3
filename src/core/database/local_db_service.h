#pragma once

#include "models/note_model.h"
#include "platform/clock.h"

#include <qcoro/qcorotask.h>

#include <QMap>
#include <QString>

#include <memory>
#include <vector>

namespace qalbenta {

class SqliteWorker;

// The single owner of the local SQLite database "zikir_harman_diloq.db",
// schema version 2. Every statement runs on one worker thread, in the order
// issued. Failures reach the caller as std::runtime_error.
class LocalDbService {
public:
    // databasesDir: the folder that holds the file (created when missing).
    LocalDbService(QString databasesDir, const Clock &clock);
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

private:
    QString dir_;
    const Clock &clock_;
    std::unique_ptr<SqliteWorker> worker_;
};

} // namespace qalbenta
