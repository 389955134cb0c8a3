#pragma once

#include "core/database/local_db_service.h"
#include "support/scoped_env.h"
#include "support/wait.h"

#include <QTemporaryDir>

#include <optional>

namespace qalbenta::test {

// One device: its own local database file.
struct SyncDevice {
    explicit SyncDevice(const Clock &clock) : db(dir.path(), clock) {}
    QTemporaryDir dir;
    LocalDbService db;

    // Saves a new note the way the editor does, and gives it as stored.
    NoteModel add(const QString &email, const QString &title, const QString &content, const QDateTime &at) {
        NoteModel note;
        note.title = title;
        note.content = content;
        note.userEmail = email;
        note.createdAt = at;
        note.updatedAt = at;
        note.id = await(db.insertNewNote(note, at.toMSecsSinceEpoch()));
        return note;
    }
    std::optional<NoteModel> find(const QString &email, const QString &id) {
        for (const NoteModel &n : await(db.getAllActiveNotes(email))) {
            if (n.id == id)
                return n;
        }
        return std::nullopt;
    }
};

// The web service's and database's roles, so that nothing reaches past
// loopback; an empty value leaves the role unset.
struct SyncRoles {
    QByteArray databaseHost;
    QByteArray devServer;
    QByteArray primary;
    QByteArray second;
    QByteArray relay;
    QByteArray password;
    QByteArray caFile;

    void apply(ScopedEnv &env) const {
        env.set("QALBENTA_DATABASE_HOST", databaseHost);
        env.set("QALBENTA_DEV_SERVER", devServer);
        env.set("QALBENTA_PRIMARY_WEB_HOST", primary);
        env.set("QALBENTA_SECOND_WEB_HOST", second);
        env.set("QALBENTA_RELAY_HOST", relay);
        env.set("QALBENTA_DATABASE_PASSWORD", password);
        env.set("QALBENTA_CA_FILE", caFile);
    }
};

} // namespace qalbenta::test
