/*
 * Runs the notes provider against a real database in a temporary folder with a clock the test
 * sets. Rows are either stored directly, as a sync would leave them, or go through the provider,
 * and the outcome is checked both in its lists and in the database. The sign-in decides whose
 * notes are loaded, so rows meant to be seen at once are stored before it. The sync state of a row
 * runs through many of the tests, because it decides what a later sync has to send.
 */
#include "providers/notes_provider.h"

#include "core/database/sqlite_worker.h"
#include "support/test_clock.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

namespace qalbenta {
namespace {

using test::await;
using test::TestClock;

const QString kAli = QStringLiteral("ali@example.com");

// Keeps the order of the list, so comparing titles checks the sorting too.
QStringList titles(const std::vector<NoteModel> &notes) {
    QStringList out;
    for (const auto &n : notes)
        out.append(n.title);
    return out;
}

struct Fixture {
    Fixture() : clock(QDateTime(QDate(2026, 3, 1), QTime(5, 0))), database(dir.path(), clock) {}

    // Comes back once the sign-in is awaited, with the account's rows loaded. The provider works
    // on this fixture's database and clock, so the fixture has to outlive it.
    std::unique_ptr<NotesProvider> signedIn(const QString &email = kAli) {
        auto notes = std::make_unique<NotesProvider>(database, clock);
        await(notes->updateAuthUser(email, true));
        return notes;
    }
    // A row as the sync would leave it, written past the provider.
    void storeRow(const QString &id, const QString &title, const QString &status, int minute,
                  const QString &category = QStringLiteral("Umum"), bool pinned = false, const QString &email = kAli) {
        // The minute sets both time stamps and with them the place in the list, newest first; a
        // higher minute therefore stands further up among notes with the same pin.
        NoteModel note;
        note.id = id;
        note.title = title;
        note.category = category;
        note.isPinned = pinned;
        note.userEmail = email;
        note.createdAt = note.updatedAt = QDateTime(QDate(2026, 2, 1), QTime(8, minute));
        note.syncStatus = status;
        await(database.insertOrUpdateNote(note));
    }
    std::vector<NoteModel> pending(const QString &email = kAli) { return await(database.getPendingSyncNotes(email)); }

    // The order of these members matters: they are constructed from top to bottom, and the
    // database needs the folder's path and the clock.
    QTemporaryDir dir;
    TestClock clock;
    LocalDbService database;
};

TEST(NotesProvider, SignedOutShowsNothingAndAddsNothing) {
    Fixture f;
    f.storeRow("note_1", "Catatan Ali", "pending_sync", 1);
    auto notes = f.signedIn();
    ASSERT_EQ(notes->allNotes().size(), 1u);

    // Same address, but no longer signed in: the flag alone must empty the lists and the count.
    await(notes->updateAuthUser(kAli, false));
    EXPECT_TRUE(notes->allNotes().empty());
    EXPECT_TRUE(notes->filteredNotes().empty());
    EXPECT_EQ(notes->pendingSyncCount(), 0);
    await(notes->addNote({.title = "Baru"}));
    NoteModel edited;
    edited.id = "note_1";
    edited.title = "Ubah";
    await(notes->updateNote(edited));
    // Adding and editing while signed out end without an error and without a trace; the row keeps
    // its old title and no second one appears.
    EXPECT_EQ(titles(f.pending()), QStringList{"Catatan Ali"});

    // Signed in with no address is signed out too.
    await(notes->updateAuthUser("  ", true));
    EXPECT_TRUE(notes->allNotes().empty());
}

TEST(NotesProvider, ANewNoteIsTrimmedTitledStampedAndPending) {
    Fixture f;
    // The address comes with blanks and capitals; the notes added below must carry the normalised
    // form, or they would belong to another account.
    auto notes = f.signedIn(" Ali@Example.COM ");
    await(notes->addNote({.title = "  Kajian Subuh  ",
                          .content = "\n isi kajian \n",
                          .category = "Kajian",
                          .colorValue = 0xFFE8F5E9u,
                          .isPinned = true}));
    await(notes->addNote({.title = "   ", .content = ""}));
    ASSERT_EQ(notes->allNotes().size(), 2u);
    // Both notes bear the same time, so it is the pin that puts this one first.
    const NoteModel &kajian = notes->allNotes()[0];
    EXPECT_EQ(kajian.title, "Kajian Subuh");
    EXPECT_EQ(kajian.content, "isi kajian");
    EXPECT_EQ(kajian.category, "Kajian");
    EXPECT_EQ(kajian.colorValue, 0xFFE8F5E9u);
    EXPECT_TRUE(kajian.isPinned);
    EXPECT_EQ(kajian.userEmail, kAli);
    // The clock stands still until it is set, so the stamps can be compared exactly.
    EXPECT_EQ(kajian.createdAt, f.clock.now());
    EXPECT_EQ(kajian.updatedAt, f.clock.now());
    EXPECT_EQ(kajian.syncStatus, "pending_insert");
    EXPECT_EQ(notes->allNotes()[1].title, "Catatan Tanpa Judul");
    EXPECT_EQ(notes->pendingSyncCount(), 2);
}

TEST(NotesProvider, NotesMadeInTheSameMillisecondBothStay) {
    Fixture f;
    auto notes = f.signedIn();
    // A note of another account already holds this millisecond's id.
    const qint64 ms = f.clock.now().toMSecsSinceEpoch();
    // Ids are shared by all accounts in the table. Reusing this one would overwrite the other
    // account's row, although the signed-in user never sees it.
    f.storeRow(QStringLiteral("note_%1").arg(ms), "Milik Budi", "synced", 0, "Umum", false, "budi@example.com");
    await(notes->addNote({.title = "Pertama"}));
    await(notes->addNote({.title = "Kedua"}));

    QStringList ids;
    for (const auto &n : notes->allNotes())
        ids.append(n.id);
    ids.sort();
    // The clock does not move between the two notes, so the ids have to: ms is taken, the first
    // note gets ms + 1 and the second ms + 2.
    EXPECT_EQ(ids, (QStringList{QStringLiteral("note_%1").arg(ms + 1), QStringLiteral("note_%1").arg(ms + 2)}));
    // A moved id keeps the usual form, the prefix and 13 digits of milliseconds.
    const QRegularExpression form(QStringLiteral("^note_\\d{13}$"));
    for (const auto &id : ids)
        EXPECT_TRUE(form.match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(titles(await(f.database.getAllActiveNotes("budi@example.com"))), QStringList{"Milik Budi"});
}

TEST(NotesProvider, FiltersByExactCategoryAndTrimmedCaseFreeSearch) {
    Fixture f;
    f.storeRow("note_1", "Kajian Tafsir", "synced", 1, "Kajian");
    f.storeRow("note_2", "Target tahajud", "synced", 2, "Target Ibadah", true);
    f.storeRow("note_3", "Renungan", "synced", 3, "kajian");
    f.storeRow("note_4", "Doa ibu", "synced", 4, "Doa Pribadi");
    auto notes = f.signedIn();

    // The first case shows the order, pinned and then newest. Category "Kajian" leaves out
    // "Renungan", filed under "kajian", since case counts there. The search " KAJIAN " finds the
    // title "Kajian Tafsir" but not "Renungan", so the category is not searched. "Doa Pribadi"
    // with "tahajud" gives nothing, as both filters must match.
    const struct {
        QString category, search;
        QStringList expected;
    } cases[] = {
        {"Semua", "", {"Target tahajud", "Doa ibu", "Renungan", "Kajian Tafsir"}},
        {"Kajian", "", {"Kajian Tafsir"}},
        {"Semua", " KAJIAN ", {"Kajian Tafsir"}},
        {"Target Ibadah", "tahajud", {"Target tahajud"}},
        {"Doa Pribadi", "tahajud", {}},
        {"Muhasabah", "", {}},
    };
    for (const auto &c : cases) {
        notes->selectCategory(c.category);
        notes->setSearchQuery(c.search);
        EXPECT_EQ(titles(notes->filteredNotes()), c.expected)
            << c.category.toStdString() << "/" << c.search.toStdString();
    }
    // The search also reads the body, and the query is kept as typed.
    notes->selectCategory("Semua");
    notes->setSearchQuery("  IBU");
    EXPECT_EQ(notes->searchQuery(), "  IBU");
    EXPECT_EQ(titles(notes->filteredNotes()), QStringList{"Doa ibu"});
}

TEST(NotesProvider, ASearchReadsTheNotesAsTheyAreAfterAnEditOrANewNote) {
    Fixture f;
    f.storeRow("note_1", "Kajian Tafsir", "synced", 1);
    auto notes = f.signedIn();
    // The query stays set through the edit and the new note below, so the filtered list has to
    // follow the notes without being asked again.
    notes->setSearchQuery("tafsir");
    ASSERT_EQ(titles(notes->filteredNotes()), QStringList{"Kajian Tafsir"});

    NoteModel edited = notes->allNotes().front();
    edited.title = "Renungan pagi";
    await(notes->updateNote(edited));
    EXPECT_EQ(titles(notes->filteredNotes()), QStringList{});
    await(notes->addNote({"Tafsir baru", "", "Umum", 0xFFFFFFFFu, false}));
    EXPECT_EQ(titles(notes->filteredNotes()), QStringList{"Tafsir baru"});
    // The edited note is found by its new words, in other letter case, and not just dropped for
    // its old ones.
    notes->setSearchQuery("PAGI");
    EXPECT_EQ(titles(notes->filteredNotes()), QStringList{"Renungan pagi"});
}

TEST(NotesProvider, EditingAndDeletingFollowTheSyncStates) {
    Fixture f;
    f.storeRow("note_synced", "Tersinkron", "synced", 1);
    auto notes = f.signedIn();
    await(notes->addNote({.title = "Lokal"}));
    // Returns a copy, so a test can change it like an editor would without touching the provider's
    // list. It throws when the title is missing, which ends the test there.
    auto find = [&](const QString &title) {
        for (const auto &n : notes->allNotes())
            if (n.title == title)
                return n;
        throw std::runtime_error("no such note");
    };

    // Never uploaded: stays an insert, and deleting leaves nothing for the sync.
    NoteModel local = find("Lokal");
    local.content = "isi";
    // Moves time on by a minute; otherwise a note whose update stamp was not renewed would look
    // the same as one whose stamp was.
    f.clock.set(f.clock.now().addSecs(60));
    await(notes->updateNote(local));
    EXPECT_EQ(find("Lokal").syncStatus, "pending_insert");
    EXPECT_EQ(find("Lokal").updatedAt, f.clock.now());
    EXPECT_EQ(find("Lokal").createdAt, local.createdAt);
    await(notes->deleteNote(local.id));
    // The row is removed and not marked: the cloud never had the note, so there is nothing to
    // delete there. The other note is "synced" and does not count as pending.
    EXPECT_EQ(titles(f.pending()), QStringList{});

    NoteModel synced = find("Tersinkron");
    synced.title = "Tersinkron diubah";
    await(notes->updateNote(synced));
    EXPECT_EQ(find("Tersinkron diubah").syncStatus, "pending_sync");
    EXPECT_EQ(notes->pendingSyncCount(), 1);

    // Deleted: gone from the list and the count at once, kept for the sync.
    await(notes->deleteNote(synced.id));
    EXPECT_TRUE(notes->allNotes().empty());
    EXPECT_EQ(notes->pendingSyncCount(), 0);
    // The count shown to the user leaves the deletion out, but the database still hands the row to
    // the sync.
    ASSERT_EQ(f.pending().size(), 1u);
    EXPECT_EQ(f.pending()[0].syncStatus, "pending_delete");
}

TEST(NotesProvider, TheNextSyncStateComesFromTheStoredRowNotTheEditorsCopy) {
    const struct {
        QString stored; // empty: no row any more
        QString editorCopy, expected;
    } cases[] = {
        {"synced", "pending_insert", "pending_sync"}, // uploaded while the editor was open
        {"pending_sync", "pending_insert", "pending_sync"},
        {"pending_insert", "synced", "pending_insert"},
        {"", "synced", "pending_insert"}, // the cloud no longer has it
    };
    // A new database for each case, since they all use the id "note_7".
    for (const auto &c : cases) {
        Fixture f;
        if (!c.stored.isEmpty())
            f.storeRow("note_7", "Lama", c.stored, 1);
        auto notes = f.signedIn();
        NoteModel edited;
        edited.id = "note_7";
        edited.title = "Baru";
        edited.userEmail = kAli;
        // The editor's state is deliberately out of date. In the first case the row is already
        // "synced" while the copy says "pending_insert"; believing the copy would send an uploaded
        // note as new, so "pending_sync" is expected. With no row left, the note counts as new
        // again.
        edited.syncStatus = c.editorCopy;
        edited.createdAt = QDateTime(QDate(2026, 2, 1), QTime(8, 1));
        await(notes->updateNote(edited));
        ASSERT_EQ(notes->allNotes().size(), 1u);
        EXPECT_EQ(notes->allNotes()[0].syncStatus, c.expected) << c.stored.toStdString();
    }
}

TEST(NotesProvider, TheSameAccountTwiceLoadsOnceAndTheFilterSurvivesASwitch) {
    Fixture f;
    f.storeRow("note_1", "Milik Ali", "synced", 1);
    f.storeRow("note_2", "Milik Budi", "synced", 2, "Umum", false, "budi@example.com");
    auto notes = f.signedIn();
    notes->selectCategory("Kajian");
    notes->setSearchQuery("milik");

    // Set up after the sign-in and the filter calls, so it counts just the signals of the account
    // changes below.
    QSignalSpy spy(notes.get(), &ChangeNotifier::changed);
    await(notes->updateAuthUser("  ALI@example.com ", true));
    // Trimmed and lowered, this is the account already loaded, so nothing is announced.
    EXPECT_EQ(spy.count(), 0);

    await(notes->updateAuthUser("budi@example.com", true));
    EXPECT_GT(spy.count(), 0);
    // Looks at the unfiltered list, because the category "Kajian" is still selected and would hide
    // this note, which is filed under "Umum".
    EXPECT_EQ(titles(notes->allNotes()), QStringList{"Milik Budi"});
    EXPECT_EQ(notes->currentEmail(), "budi@example.com");
    EXPECT_EQ(notes->selectedCategory(), "Kajian");
    EXPECT_EQ(notes->searchQuery(), "milik");
}

TEST(NotesProvider, AFailedReadKeepsTheListAndAFailedWriteReachesTheCaller) {
    Fixture f;
    f.storeRow("note_1", "Tetap", "synced", 1);
    auto notes = f.signedIn();
    ASSERT_EQ(titles(notes->allNotes()), QStringList{"Tetap"});

    // Another connection takes the table away under the provider.
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(f.database.filePath()).constData(), &raw), SQLITE_OK);
    // With the table gone, reads and writes both fail, which lets one set-up cover the two ways an
    // error is handled.
    sql::execute(raw, QStringLiteral("DROP TABLE notes"));
    sqlite3_close(raw);

    // A failed read must not throw, must leave the notes already shown in place, and must end the
    // loading state so that the list does not seem to load forever.
    await(notes->loadNotes());
    EXPECT_EQ(titles(notes->allNotes()), QStringList{"Tetap"});
    EXPECT_FALSE(notes->isLoading());
    // A failed write is different: the caller has to learn that the note was not stored, so the
    // error comes out of the awaited call.
    EXPECT_THROW(await(notes->addNote({.title = "Hilang"})), std::runtime_error);
    EXPECT_THROW(await(notes->deleteNote("note_1")), std::runtime_error);
}

} // namespace
} // namespace qalbenta
