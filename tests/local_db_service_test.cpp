/*
 * Checks the local database service through a real SQLite file in a temporary folder: its schema
 * and upgrades, zikir counts, notes, and what it does with damaged files, unwritable disks, locks
 * and a killed writer. Most tests call the service and wait for its answer, then look at the file
 * through a second, raw connection. That connection also lays down old, foreign or damaged files,
 * and does so before the service's first query, because that query is what opens the file. The
 * clock is moved by hand, so dates and stamps are exact.
 */
#include "core/database/local_db_service.h"
#include "core/database/sqlite_worker.h"
#include "support/small_volume.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <stdexcept>

#if !defined(_WIN32)
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace qalbenta;
using qalbenta::test::await;

namespace {

// The service reads this clock at each call, so assigning to the field moves its day and its
// stamps at once. The start, 1 March 2026 at 05:00, is where the dates in the expected rows come
// from.
class TestClock final : public Clock {
public:
    QDateTime time{QDate(2026, 3, 1), QTime(5, 0)};
    [[nodiscard]] QDateTime now() const override { return time; }
};

// A second connection of our own, to set up files and look inside them.
class RawDb {
public:
    // SQLite creates a missing file but not its folders, so the path is made first. A test can
    // then lay down a file before the service has touched the folder.
    explicit RawDb(const QString &path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    // The connection has one owner: a copy would close the same handle a second time.
    RawDb(const RawDb &) = delete;
    RawDb &operator=(const RawDb &) = delete;

    void exec(const QString &statement, const QVariantList &parameters = {}) { sql::execute(db_, statement, parameters); }
    std::vector<QVariantMap> rows(const QString &statement, const QVariantList &parameters = {}) {
        return sql::select(db_, statement, parameters);
    }
    // Meant for queries with one column. A QVariantMap is ordered by key, so with several columns
    // first() would give the one whose name sorts first, not the one selected first. No row gives
    // an invalid QVariant.
    QVariant one(const QString &statement, const QVariantList &parameters = {}) {
        const auto found = rows(statement, parameters);
        return found.empty() ? QVariant() : found.front().first();
    }
    // "name type notnull default pk" per column, in order.
    QStringList columns(const QString &table) {
        QStringList out;
        for (const QVariantMap &c : rows(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
            out.append(QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(c["name"].toString(), c["type"].toString(), c["notnull"].toString(),
                                c["dflt_value"].isNull() ? QStringLiteral("-") : c["dflt_value"].toString(),
                                c["pk"].toString()));
        return out;
    }

private:
    sqlite3 *db_ = nullptr;
};

// Both stamps get the same time, and fields not set here, such as the content, keep the model's
// own defaults.
NoteModel note(const QString &id, const QString &email, bool pinned, const QDateTime &updated, const QString &status) {
    NoteModel n;
    n.id = id;
    n.title = QStringLiteral("Catatan ") + id;
    n.userEmail = email;
    n.isPinned = pinned;
    n.createdAt = updated;
    n.updatedAt = updated;
    n.syncStatus = status;
    return n;
}

// Keeps the order of the notes, so comparing the result also checks the sorting of a query.
QStringList ids(const std::vector<NoteModel> &notes) {
    QStringList out;
    for (const NoteModel &n : notes)
        out.append(n.id);
    return out;
}

class LocalDbServiceTest : public ::testing::Test {
protected:
    // The order of these members matters: dir is built from home, and db from dir and clock.
    // Destruction runs the other way, so the service is gone before the temporary folder is
    // removed.
    QTemporaryDir home;
    TestClock clock;
    QString dir = home.path() + QStringLiteral("/data/databases");
    std::unique_ptr<LocalDbService> db = std::make_unique<LocalDbService>(dir, clock);

    static QByteArray fileBytes(const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(LocalDbServiceTest, NewFileGetsBothTablesTheIndexAndVersion2) {
    // Building the service touches no disk. The first query makes the folder and the file, even
    // when it only reads.
    EXPECT_FALSE(QFile::exists(dir));
    EXPECT_TRUE(await(db->getTodayZikirProgress(QStringLiteral("morning"))).isEmpty());

    RawDb raw(db->filePath());
    EXPECT_EQ(raw.one("PRAGMA user_version").toInt(), 2);
    // Each entry reads name, type, NOT NULL flag, default, primary key flag. "title TEXT 1 - 0" is
    // thus a required text without a default that is not the key.
    EXPECT_EQ(raw.columns("notes"), QStringList({"id TEXT 0 - 1", "title TEXT 1 - 0", "content TEXT 0 - 0",
                                                 "category TEXT 0 'Umum' 0", "color_value INTEGER 0 4294967295 0",
                                                 "is_pinned INTEGER 0 0 0", "user_email TEXT 0 '' 0",
                                                 "created_at TEXT 1 - 0", "updated_at TEXT 1 - 0",
                                                 "sync_status TEXT 0 'pending_insert' 0"}));
    EXPECT_EQ(raw.columns("zikir_log"),
              QStringList({"id TEXT 0 - 1", "zikir_id TEXT 1 - 0", "count_completed INTEGER 0 0 0",
                           "time_type TEXT 1 - 0", "log_date TEXT 1 - 0", "completed_at TEXT 1 - 0",
                           "sync_status TEXT 0 'pending_insert' 0"}));
    EXPECT_EQ(raw.one("SELECT sql FROM sqlite_master WHERE name = 'idx_notes_user_email'").toString(),
              QStringLiteral("CREATE INDEX idx_notes_user_email ON notes(user_email)"));
}

TEST_F(LocalDbServiceTest, Version1FileIsUpgradedWhetherOrNotItHasTheEmailColumn) {
    for (const bool hasEmail : {false, true}) {
        // The old service is dropped before its file is removed, so the second round starts
        // without a connection to the first round's file. The new one has not opened anything yet,
        // which lets the raw connection write the version 1 file in its place.
        db.reset();
        QFile::remove(dir + QStringLiteral("/zikir_harman_diloq.db"));
        db = std::make_unique<LocalDbService>(dir, clock);
        {
            RawDb raw(db->filePath());
            raw.exec(QStringLiteral("CREATE TABLE notes (id TEXT PRIMARY KEY, title TEXT NOT NULL, content TEXT, "
                                    "category TEXT, color_value INTEGER, is_pinned INTEGER, %1 created_at TEXT NOT "
                                    "NULL, updated_at TEXT NOT NULL, sync_status TEXT)")
                         .arg(hasEmail ? QStringLiteral("user_email TEXT,") : QString()));
            raw.exec(QStringLiteral("CREATE TABLE zikir_log (id TEXT PRIMARY KEY, zikir_id TEXT NOT NULL, "
                                    "count_completed INTEGER, time_type TEXT NOT NULL, log_date TEXT NOT NULL, "
                                    "completed_at TEXT NOT NULL, sync_status TEXT)"));
            raw.exec(QStringLiteral("INSERT INTO notes (id, title, created_at, updated_at, sync_status) "
                                    "VALUES ('old', 'lama', '2025-01-01T00:00:00.000', '2025-01-01T00:00:00.000', "
                                    "'synced')"));
            raw.exec(QStringLiteral("PRAGMA user_version = 1"));
        }

        // The first use opens the file and upgrades it. A save is used here, so the upgraded
        // zikir_log is shown to take a row as well.
        await(db->saveZikirDailyCount(QStringLiteral("z1"), 1, QStringLiteral("morning")));

        RawDb raw(db->filePath());
        EXPECT_EQ(raw.one("PRAGMA user_version").toInt(), 2) << hasEmail;
        // The old row was inserted without an e-mail. An empty text is expected in both rounds,
        // whether the upgrade had to add the column or found it there.
        EXPECT_EQ(raw.one("SELECT user_email FROM notes WHERE id = 'old'"), QVariant(QString())) << hasEmail;
        EXPECT_EQ(raw.one("SELECT COUNT(*) FROM sqlite_master WHERE name = 'idx_notes_user_email'").toInt(), 1);
    }
}

TEST_F(LocalDbServiceTest, NewerVersionIsLeftAloneButForItsVersionNumber) {
    await(db->saveZikirDailyCount(QStringLiteral("z"), 4, QStringLiteral("evening")));
    // A service that has not opened the file yet is needed, since the version is to be met on
    // opening.
    db = std::make_unique<LocalDbService>(dir, clock);
    {
        RawDb raw(db->filePath());
        raw.exec(QStringLiteral("CREATE TABLE later (x TEXT)"));
        raw.exec(QStringLiteral("ALTER TABLE zikir_log ADD COLUMN later_column TEXT"));
        raw.exec(QStringLiteral("PRAGMA user_version = 3"));
    }
    // The count is still read although the table now has a column this service does not know.
    EXPECT_EQ(await(db->getTodayZikirProgress(QStringLiteral("evening"))), (QMap<QString, int>{{"z", 4}}));

    RawDb raw(db->filePath());
    // The number goes from 3 back to 2, while the table named later stays. The file list below
    // shows that no copy was set aside either.
    EXPECT_EQ(raw.one("PRAGMA user_version").toInt(), 2);
    EXPECT_EQ(raw.one("SELECT COUNT(*) FROM sqlite_master WHERE name = 'later'").toInt(), 1);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList({"zikir_harman_diloq.db"}));
}

TEST_F(LocalDbServiceTest, AFolderNamedWithSpacesAndLettersBeyondAsciiHoldsTheFile) {
    // As a user's profile folder may be named, on every system.
    const QString folder = home.path() + QStringLiteral("/Pengguna \u00dcmit/Data Ibadah \u2013 \u0639\u0628\u062f");
    {
        // The block ends this service before the next one opens the same folder, so the count read
        // below comes from the disk.
        LocalDbService named(folder, clock);
        await(named.saveZikirDailyCount(QStringLiteral("z"), 3, QStringLiteral("morning")));
    }
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/zikir_harman_diloq.db")));
    LocalDbService again(folder, clock);
    EXPECT_EQ(await(again.getTodayZikirProgress(QStringLiteral("morning"))), (QMap<QString, int>{{"z", 3}}));
}

TEST_F(LocalDbServiceTest, ZikirCountsAreOneRowPerDhikrDayAndTimeOfDay) {
    const QString morning = QStringLiteral("morning");
    const QString evening = QStringLiteral("evening");
    // A save replaces the count and does not add to it: 3 and then 7 for the same morning leaves
    // 7, not 10. The evening has a row of its own and keeps its 2.
    await(db->saveZikirDailyCount(QStringLiteral("tasbih"), 3, morning));
    await(db->saveZikirDailyCount(QStringLiteral("tasbih"), 7, morning));
    await(db->saveZikirDailyCount(QStringLiteral("tasbih"), 2, evening));
    await(db->saveZikirDailyCount(QStringLiteral("tahmid"), 1, morning));

    EXPECT_EQ(await(db->getTodayZikirProgress(morning)), (QMap<QString, int>{{"tasbih", 7}, {"tahmid", 1}}));
    EXPECT_EQ(await(db->getTodayZikirProgress(evening)), (QMap<QString, int>{{"tasbih", 2}}));
    {
        RawDb raw(db->filePath());
        // The row's key joins dhikr, local date and time of day, which is why a second save on the
        // same morning finds the same row.
        const auto rows = raw.rows("SELECT * FROM zikir_log WHERE id = 'tasbih_2026-03-01_morning'");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]["count_completed"].toInt(), 7);
        EXPECT_EQ(rows[0]["log_date"].toString(), QStringLiteral("2026-03-01"));
        EXPECT_EQ(rows[0]["completed_at"].toString(), QStringLiteral("2026-03-01T05:00:00.000"));
        EXPECT_EQ(rows[0]["sync_status"].toString(), QStringLiteral("pending_sync"));
    }

    // Just after local midnight a new day starts.
    clock.time = QDateTime(QDate(2026, 3, 2), QTime(0, 0, 1));
    // The same service object sees the new day, since the date is taken from the clock at each
    // call and not kept from the start.
    EXPECT_TRUE(await(db->getTodayZikirProgress(morning)).isEmpty());
    await(db->saveZikirDailyCount(QStringLiteral("tasbih"), 1, morning));
    EXPECT_EQ(await(db->getTodayZikirProgress(morning)), (QMap<QString, int>{{"tasbih", 1}}));
    RawDb raw(db->filePath());
    // Three rows from the first day (tasbih morning, tasbih evening, tahmid morning) and one from
    // the second: the old day is no longer counted but stays stored.
    EXPECT_EQ(raw.one("SELECT COUNT(*) FROM zikir_log").toInt(), 4);
}

TEST_F(LocalDbServiceTest, ActiveNotesAreTheAccountsPinnedFirstThenNewestWithoutDeleted) {
    const QDateTime t = clock.time;
    const QString me = QStringLiteral("ahmad@contoh.test");
    for (const NoteModel &n : {note("old", me, false, t.addDays(-2), "synced"),
                               note("new", me, false, t, "pending_sync"),
                               note("pinned-old", me, true, t.addDays(-5), "synced"),
                               note("pinned-new", me, true, t.addDays(-1), "pending_insert"),
                               note("gone", me, true, t.addDays(1), "pending_delete"),
                               note("theirs", "lain@contoh.test", true, t, "synced")})
        await(db->insertOrUpdateNote(n));
    {
        // A row stored by an older version with capitals in the e-mail.
        RawDb raw(db->filePath());
        // Written directly, so that the capitals reach the file whatever insertOrUpdateNote does
        // with an address. The pinned flag is left to the column's default of 0.
        raw.exec(QStringLiteral("INSERT INTO notes (id, title, user_email, created_at, updated_at, sync_status) "
                                "VALUES ('caps', 'x', 'Ahmad@Contoh.TEST', ?, ?, 'synced')"),
                 {toLocalIsoText(t.addDays(-3)), toLocalIsoText(t.addDays(-3))});
    }

    // The address is matched without regard to case or to the spaces and line break around it, on
    // the caller's side as well as in the stored row.
    const auto active = await(db->getAllActiveNotes(QStringLiteral("  Ahmad@CONTOH.test \n")));
    // Pinned notes lead even when older: pinned-old is five days old and still comes before new.
    // The rest follow by age at 0, 2 and 3 days. The note gone would be first by both rules but is
    // waiting to be deleted.
    EXPECT_EQ(ids(active), QStringList({"pinned-new", "pinned-old", "new", "old", "caps"}));
    EXPECT_EQ(active[0].title, QStringLiteral("Catatan pinned-new"));
    EXPECT_EQ(active[0].updatedAt, t.addDays(-1));

    // A deleted note still counts as pending until it is purged, so gone is listed here though the
    // active list hides it. The result is sorted because this test sets no order for pending
    // notes.
    auto pending = ids(await(db->getPendingSyncNotes(me)));
    pending.sort();
    EXPECT_EQ(pending, QStringList({"gone", "new", "pinned-new"}));

    await(db->markNoteSynced(QStringLiteral("new")));
    await(db->purgeDeletedNote(QStringLiteral("gone")));
    pending = ids(await(db->getPendingSyncNotes(me)));
    EXPECT_EQ(pending, QStringList({"pinned-new"}));
}

TEST_F(LocalDbServiceTest, MarkNoteForDeletion) {
    const QDateTime before = clock.time.addDays(-1);
    const QString me = QStringLiteral("a@contoh.test");
    await(db->insertOrUpdateNote(note("local", me, false, before, "pending_insert")));
    await(db->insertOrUpdateNote(note("synced", me, false, before, "synced")));
    await(db->insertOrUpdateNote(note("edited", me, false, before, "pending_sync")));
    // Moves the clock on by 90 seconds, so a stamp renewed by the deletion differs from the one
    // each note was stored with.
    clock.time = clock.time.addSecs(90);

    for (const char *id : {"unknown", "local", "synced", "edited"})
        await(db->markNoteForDeletion(QString::fromLatin1(id)));

    RawDb raw(db->filePath());
    QStringList state;
    for (const QVariantMap &row : raw.rows("SELECT id, sync_status, updated_at FROM notes ORDER BY id"))
        state.append(row["id"].toString() + ' ' + row["sync_status"].toString() + ' ' + row["updated_at"].toString());
    const QString fresh = toLocalIsoText(clock.time);
    // A note still at pending_insert is removed outright, so local has no row left. The other two
    // stay as pending_delete with a new stamp, and the unknown id neither throws nor adds a row.
    EXPECT_EQ(state, QStringList({"edited pending_delete " + fresh, "synced pending_delete " + fresh}));
    EXPECT_TRUE(await(db->getAllActiveNotes(me)).empty());
}

// Each damage, made as it is found on a disk: the file is set aside beside
// itself untouched, a fresh one takes the counts, the user is told once, and
// the next start finds a good file.
TEST_F(LocalDbServiceTest, ADamagedFileIsSetAsideAndAFreshOneStarted) {
    const QString morning = QStringLiteral("morning");
    struct Case {
        const char *what;
        // Called with no service open and no file at the path. A case that needs good content
        // first has to write it itself.
        std::function<void(const QString &file)> damage;
        // What the damaged copy still gives.
        QMap<QString, int> kept;
    };
    // An ASSERT leaves only the function it stands in, here the lambda, so a failure in it is
    // recorded but does not stop the case.
    const auto writeFile = [](const QString &file, const QByteArray &bytes) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    };
    const Case cases[] = {
        {"garbage",
         [&](const QString &file) {
             // A fixed pattern, the same on each run: the first bytes are 11, 48 and 85, which is
             // not how an SQLite file begins.
             QByteArray garbage;
             for (int i = 0; i < 8192; ++i)
                 garbage.append(char((i * 37 + 11) % 251));
             writeFile(file, garbage);
         },
         {}},
        {"cut in half",
         [&](const QString &file) {
             {
                 LocalDbService before(dir, clock);
                 await(before.saveZikirDailyCount(QStringLiteral("tasbih"), 33, QStringLiteral("morning")));
                 // Notes written after the count fill the pages after the count's.
                 for (int i = 0; i < 300; ++i) {
                     NoteModel n = note(QString::number(i), QStringLiteral("a@contoh.test"), false, clock.time,
                                        QStringLiteral("synced"));
                     n.content = QString(400, QLatin1Char('x'));
                     await(before.insertOrUpdateNote(n));
                 }
             }
             // The notes alone hold 300 times 400 characters, so the file is over 120,000 bytes
             // and the cut falls among their pages. The count, written first, lies in the half
             // that stays, which is why 33 is expected back.
             QFile cut(file);
             ASSERT_TRUE(cut.resize(cut.size() / 2));
         },
         {{"tasbih", 33}}},
        {"a folder in its place", [](const QString &file) { ASSERT_TRUE(QDir().mkpath(file + "/inside")); }, {}},
        {"a table not ours under our name",
         [](const QString &file) {
             // The version and both table names are right, so neither an upgrade nor a check for
             // the tables would notice: only the columns of zikir_log tell that this file cannot
             // take counts.
             RawDb raw(file);
             raw.exec(QStringLiteral("CREATE TABLE notes (id TEXT PRIMARY KEY, title TEXT NOT NULL)"));
             raw.exec(QStringLiteral("CREATE TABLE zikir_log (id TEXT PRIMARY KEY, hitungan INTEGER)"));
             raw.exec(QStringLiteral("PRAGMA user_version = 2"));
         },
         {}},
        {"another program's file",
         [](const QString &file) {
             // The version stays 0, as in a new file, but a table named notes is already there
             // with other columns.
             RawDb raw(file);
             raw.exec(QStringLiteral("CREATE TABLE notes (judul TEXT)"));
         },
         {}},
    };
    for (const Case &c : cases) {
        // Each case starts from an empty folder without an open connection. The folder is made
        // again because the damage may write the file with QFile, which creates no folders.
        db.reset();
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        const QString file = dir + QStringLiteral("/zikir_harman_diloq.db");
        c.damage(file);
        const QFileInfo damaged(file);
        // Read before the service sees the file, to compare with the copy set aside. It stays
        // empty for the case with a folder, and the comparison is then skipped.
        const QByteArray bytes = damaged.isFile() ? fileBytes(file) : QByteArray();

        // The callback holds a reference to this list, so the list must be declared before the
        // service and outlive it.
        std::vector<Recovery> notices;
        auto service = std::make_unique<LocalDbService>(dir, clock, [&](const Recovery &r) { notices.push_back(r); });
        EXPECT_EQ(await(service->getTodayZikirProgress(morning)), c.kept) << c.what;
        await(service->saveZikirDailyCount(QStringLiteral("tahmid"), 1, morning));
        // For the file cut in half this is tasbih 33 and tahmid 1: what was rescued and what is
        // new live in one file.
        QMap<QString, int> after = c.kept;
        after.insert(QStringLiteral("tahmid"), 1);
        EXPECT_EQ(await(service->getTodayZikirProgress(morning)), after) << c.what;
        // The notice may come later than the answer to the query, so it is waited for.
        ASSERT_TRUE(test::waitUntil([&] { return !notices.empty(); })) << c.what;

        const QStringList aside = QDir(dir).entryList({"zikir_harman_diloq.db.corrupt-*"}, QDir::Files | QDir::Dirs);
        ASSERT_EQ(aside.size(), 1) << c.what;
        EXPECT_EQ(notices.front().setAsideAs, dir + '/' + aside[0]) << c.what;
        // Only zero or more than zero is compared, as the cut file may also give back some of its
        // notes and their number is not fixed.
        EXPECT_EQ(notices.front().rowsKept > 0, !c.kept.isEmpty()) << c.what;
        if (!bytes.isEmpty()) {
            EXPECT_EQ(fileBytes(notices.front().setAsideAs), bytes) << c.what;
        }

        // The next start opens the fresh file as it is.
        service = std::make_unique<LocalDbService>(dir, clock, [&](const Recovery &r) { notices.push_back(r); });
        EXPECT_EQ(await(service->getTodayZikirProgress(morning)), after) << c.what;
        // Lets a late second notice arrive before the count below, which would otherwise miss it.
        QCoreApplication::processEvents();
        EXPECT_EQ(notices.size(), 1u) << c.what;
        EXPECT_EQ(QDir(dir).entryList({"zikir_harman_diloq.db.corrupt-*"}, QDir::Files | QDir::Dirs).size(), 1)
            << c.what;
    }
}

// A folder named as the journal blocks every write, but the file itself is
// whole: its counts stay.
TEST_F(LocalDbServiceTest, AJournalFolderIsMovedAsideAndTheCountsStay) {
    await(db->saveZikirDailyCount(QStringLiteral("z"), 9, QStringLiteral("morning")));
    db.reset();
    // The inner folder keeps the journal folder from being empty, so a plain folder removal could
    // not clear it out of the way.
    ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/zikir_harman_diloq.db-journal/inside")));

    std::vector<Recovery> notices;
    LocalDbService service(dir, clock, [&](const Recovery &r) { notices.push_back(r); });
    await(service.saveZikirDailyCount(QStringLiteral("z"), 10, QStringLiteral("morning")));
    EXPECT_EQ(await(service.getTodayZikirProgress(QStringLiteral("morning"))), (QMap<QString, int>{{"z", 10}}));
    QCoreApplication::processEvents();
    // Moving the journal folder aside is no recovery of the database, so the user is told nothing.
    EXPECT_TRUE(notices.empty());
    // The pattern matches the database itself and the folder moved aside, two entries. A database
    // that had been set aside too would make it three.
    EXPECT_EQ(QDir(dir).entryList({"zikir_harman_diloq.db*"}, QDir::Files | QDir::Dirs).size(), 2);
    EXPECT_EQ(QDir(dir).entryList({"zikir_harman_diloq.db-journal.corrupt-*"}, QDir::Dirs).size(), 1);
}

// A disk that cannot be written fails the writes, and the file that still
// opens keeps its counts: nothing is set aside.
TEST(LocalDbServiceOnASmallVolume, AReadOnlyOrFullDiskOnlyFailsTheWrite) {
    TestClock clock;
    for (const bool full : {true, false}) {
        test::SmallVolume volume(256);
        if (!volume.usable())
            GTEST_SKIP() << "a small file system needs root on Linux";
        {
            // The count goes in while the volume can still be written, and the block closes the
            // file before the disk is filled or made read-only.
            LocalDbService before(volume.path(), clock);
            await(before.saveZikirDailyCount(QStringLiteral("z"), 5, QStringLiteral("morning")));
        }
        if (full)
            volume.fill();
        else
            ASSERT_TRUE(volume.makeReadOnly());

        std::vector<Recovery> notices;
        LocalDbService service(volume.path(), clock, [&](const Recovery &r) { notices.push_back(r); });
        EXPECT_EQ(await(service.getTodayZikirProgress(QStringLiteral("morning"))), (QMap<QString, int>{{"z", 5}}))
            << full;
        // Many rows, so that the full disk runs out of pages.
        const auto writeMany = [&] {
            // The first save that fails throws out of the loop. The names run from z0 to z1999 and
            // never equal z, so rows that still fit on the full disk cannot change the 5 checked
            // below.
            for (int i = 0; i < 2000; ++i)
                await(service.saveZikirDailyCount(QStringLiteral("z%1").arg(i), i, QStringLiteral("morning")));
        };
        EXPECT_THROW(writeMany(), std::runtime_error) << full;
        EXPECT_EQ(await(service.getTodayZikirProgress(QStringLiteral("morning"))).value(QStringLiteral("z")), 5)
            << full;
        QCoreApplication::processEvents();
        EXPECT_TRUE(notices.empty()) << full;
        EXPECT_EQ(QDir(volume.path()).entryList({"zikir_harman_diloq.db.corrupt-*"}, QDir::Files | QDir::Dirs),
                  QStringList())
            << full;
    }
}

TEST_F(LocalDbServiceTest, WaitsOutAnotherCopysWrite) {
    await(db->saveZikirDailyCount(QStringLiteral("z"), 1, QStringLiteral("morning")));
    auto other = std::make_shared<RawDb>(db->filePath());
    // An exclusive transaction keeps out writers, so the save below cannot finish until the
    // commit.
    other->exec(QStringLiteral("BEGIN EXCLUSIVE"));
    // The timer fires on this thread, so the commit comes only because await keeps the event loop
    // running while the save waits. The lambda shares ownership of the connection, which therefore
    // lives until the commit has run.
    QTimer::singleShot(300, [other] { other->exec(QStringLiteral("COMMIT")); });

    await(db->saveZikirDailyCount(QStringLiteral("z"), 2, QStringLiteral("morning")));
    EXPECT_EQ(await(db->getTodayZikirProgress(QStringLiteral("morning"))), (QMap<QString, int>{{"z", 2}}));
}

#if !defined(_WIN32)
// A fork of this process is the writer that dies; Windows has no fork, and
// what is tested is the database's own journal, the same there.
TEST_F(LocalDbServiceTest, CompletedWritesSurviveAKilledProcess) {
    constexpr int kWrites = 20;
    // The fixture's service has not been used yet, so no SQLite connection is carried over the
    // fork. The child makes a service of its own, because only the forking thread goes on in a
    // child.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // No destructor, no close: the process just ends after its last write.
        try {
            LocalDbService writer(dir, clock);
            for (int i = 1; i <= kWrites; ++i)
                await(writer.saveZikirDailyCount(QStringLiteral("z%1").arg(i), i, QStringLiteral("morning")));
            // SIGKILL cannot be caught, so nothing is flushed or closed here. What the parent
            // finds is what each awaited save had already handed over.
            kill(getpid(), SIGKILL);
        } catch (...) {
        }
        // Reached when the service or a save threw. It ends the child at once, which would
        // otherwise go on as a second copy of the test program.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells the intended end from the exit with 1 above, so a child that failed early is not taken
    // for lost writes.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer failed before its last write";

    // The parent's service opens the file for the first time here, and so meets it as the killed
    // process left it. All 20 counts must be there, the last one being z20 with 20.
    const auto progress = await(db->getTodayZikirProgress(QStringLiteral("morning")));
    EXPECT_EQ(progress.size(), kWrites);
    EXPECT_EQ(progress.value(QStringLiteral("z%1").arg(kWrites)), kWrites);
}
#endif
