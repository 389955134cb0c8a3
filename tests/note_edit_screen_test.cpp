/*
 * Drives the note editor through its visible widgets and then checks what reached the local
 * database. A test seeds rows if it needs them, opens the editor from a card or the floating
 * button, and types and presses by visible label. The outcome is read in three places: the snack
 * bar, the page stack (depth 0 means that just the list is left) and the rows read back from the
 * database. Because saving and page changes finish later, the tests wait for a state before they
 * take the next step. The seeding, the page stack and the account are shared through the fixture,
 * so a step that leaves a page open affects the next one.
 */
#include "core/database/sqlite_worker.h"
#include "support/late_credentials.h"
#include "support/notes_fixture.h"
#include "support/painted_text.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "views/notes/note_card.h"
#include "views/notes/note_edit_screen.h"
#include "views/notes/notes_screen.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <functional>

namespace qalbenta {
namespace {

using test::await;
using test::findByName;
using test::kAli;
using test::waitUntil;

// These texts serve as lookup keys as well as expected results: the fields are found by their
// hints, so a changed wording in the screen makes the lookup fail before any behaviour is checked.
const QString kSaved = QStringLiteral("Catatan berhasil disimpan di penyimpanan lokal.");
const QString kTitleHint = QStringLiteral("Judul Catatan...");
const QString kBodyHint = QStringLiteral("Tulis isi catatan di sini (faedah kajian, hafalan, doa, resolusi ibadah)...");

// The notes list as the shell's tab with the editor opened over it, on real
// state objects in a temporary folder; automatic sync is off.
class NoteEditScreenTest : public test::NotesFixture {
protected:
    // A fatal assertion in the base SetUp returns from that function alone, so the failure has to
    // be asked for here; without the check the sign-in would run on a half-built fixture.
    void SetUp() override {
        NotesFixture::SetUp();
        if (!HasFatalFailure())
            signIn();
    }
    // Writes the row past the editor and then reloads the provider, because a card appears for
    // what the provider has loaded. The body "isi lama" is the value later tests compare with to
    // prove that an edit left it alone.
    NoteModel storeRow(const QString &id, const QString &title, const QString &status) {
        NoteModel note = row(id, title, status);
        note.content = QStringLiteral("isi lama");
        store(note);
        await(notes->loadNotes());
        return note;
    }
    void openList() {
        screen = new NotesScreen(*notes, *sync, *auth, clock, {});
        showBase(screen, 900, 800);
    }
    // Opens the editor from its card, or a new one from the floating button.
    QWidget *openEditor(const QString &title = {}) {
        // The first call builds the list and a later one reuses it, so a test can open several
        // editors in turn. A test that needs the list earlier calls openList itself, and this step
        // is then skipped.
        if (!stack)
            openList();
        // Read before the click, so that the wait below asks for exactly one page more, for
        // example from 0 to 1. Read afterwards, it might already count the new page and the wait
        // would never end well.
        const int depth = stack->depth();
        // The search is confined to the list, because the editor of a new note shows the same
        // words "Catatan Baru" as the button that opens it.
        if (title.isEmpty())
            shown<QAbstractButton>(QStringLiteral("Catatan Baru"), screen)->click();
        else
            shown<QAbstractButton>(title, screen)->click();
        waitUntil([&] { return stack->depth() == depth + 1 && stack->top()->isVisible(); });
        return stack->top();
    }
    // Looked up afresh by hint at each call, so no pointer to a field is kept after its editor has
    // closed.
    QLineEdit *titleField(QWidget *editor) { return shown<QLineEdit>(kTitleHint, editor); }
    QTextEdit *bodyField(QWidget *editor) { return shown<QTextEdit>(kBodyHint, editor); }
    // The assertion leaves just this helper when the button is missing; the test is marked as
    // failed but its body runs on.
    void press(QWidget *editor, const QString &name) {
        auto *b = shown<QAbstractButton>(name, editor);
        ASSERT_TRUE(b) << name.toStdString();
        b->click();
    }
    // Keys go to the focused widget only in the active window.
    void openActiveList() {
        openList();
        // Activation is a request to the window system and may take effect later. Until it has,
        // QApplication::focusWidget() can be null and the Escape tests would have no widget to
        // send the key to.
        stack->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(stack.get()));
    }
    // Gives false when the wait runs out, so a question or an editor still on the stack shows up
    // as a failed expectation.
    bool closed() {
        return waitUntil([&] { return stack->depth() == 0; });
    }
    // Asks the database and not the provider, so a list that merely looks right in memory cannot
    // pass for a stored note. Notes marked for deletion are left out; the delete test finds those
    // among the pending ones.
    std::vector<NoteModel> rows() {
        std::vector<NoteModel> all = await(database->getAllActiveNotes(kAli));
        return all;
    }

    NotesScreen *screen = nullptr;
    // Credentials that hold back their answer until the gate is opened, which lets a test act
    // between start-up and the moment the settings are known.
    test::LateCredentials late;
};

TEST_F(NoteEditScreenTest, ANewNoteWithOnlyABodyIsStoredUntitled) {
    QWidget *editor = openEditor();
    EXPECT_TRUE(shown(QStringLiteral("Catatan Baru"), editor));
    // A new note has nothing to delete.
    EXPECT_FALSE(findByName(editor, QStringLiteral("Hapus Catatan")));
    EXPECT_FALSE(findByName(editor, QStringLiteral("Hapus Catatan Ini")));
    // The blanks around the words must be gone in the stored row, while the title, never touched,
    // is replaced by the untitled text.
    QTest::keyClicks(bodyField(editor), QStringLiteral("  faedah kajian  "));
    press(editor, QStringLiteral("Simpan"));
    EXPECT_TRUE(snack(kSaved));
    EXPECT_TRUE(closed());
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].title, QStringLiteral("Catatan Tanpa Judul"));
    EXPECT_EQ(rows()[0].content, QStringLiteral("faedah kajian"));
    EXPECT_EQ(rows()[0].syncStatus, QStringLiteral("pending_insert"));
    // With automatic sync off the save ends in the local database: the row waits as
    // "pending_insert" and the engine is not started.
    EXPECT_EQ(engine.syncs, 0);
}

TEST_F(NoteEditScreenTest, ASaveBeforeTheSettingsAreReadFollowsTheStoredSwitch) {
    // The keyring answers late. Until then only the deployment's defaults are
    // known, automatic sync on; the stored switch is off.
    sync = std::make_unique<SyncProvider>(*prefs, late, engine, clock);
    NotesProvider *n = notes.get();
    // SetUp signed in before this provider existed, so it is told the account and the reload
    // callback itself.
    sync->updateAuthAndNotes(true, [n] { n->loadNotes(); }, kAli);
    QWidget *editor = openEditor();
    QTest::keyClicks(titleField(editor), QStringLiteral("Target pekan ini"));
    press(editor, QStringLiteral("Simpan"));
    EXPECT_TRUE(closed());
    ASSERT_EQ(rows().size(), 1u);
    // The gate is still shut here: the note is stored and the editor closed, yet the defaults
    // alone must not be enough to start a sync.
    EXPECT_EQ(engine.syncs, 0) << "a sync started on the defaults";

    late.gate.open();
    // The switch turning from the default on to the stored off is the sign that the late settings
    // have arrived.
    ASSERT_TRUE(waitUntil([&] { return !sync->config().autoSync; }));
    // A sync set off by the arriving settings could be queued in the event loop. A few turns give
    // it the chance to start, so the zero below is not read too early.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(engine.syncs, 0) << "a sync started with the stored switch off";
}

TEST_F(NoteEditScreenTest, BothEmptyStoresNothingForANewOrAnExistingNote) {
    QWidget *editor = openEditor();
    // Three blanks count as an empty title, so this new note has nothing worth storing and the
    // editor just closes.
    QTest::keyClicks(titleField(editor), QStringLiteral("   "));
    press(editor, QStringLiteral("Simpan"));
    EXPECT_TRUE(closed());
    EXPECT_TRUE(rows().empty());

    // Seeded after the first half has shown that the table is empty. The second half then proves
    // that clearing both fields neither blanks the stored note nor deletes it, and that its state
    // stays "synced", leaving nothing to upload.
    storeRow("note_1", "Kajian Subuh", "synced");
    editor = openEditor(QStringLiteral("Kajian Subuh"));
    EXPECT_TRUE(shown(QStringLiteral("Edit Catatan"), editor));
    titleField(editor)->clear();
    bodyField(editor)->clear();
    press(editor, QStringLiteral("Simpan"));
    EXPECT_TRUE(closed());
    EXPECT_NE(stack->snackBarText(), kSaved);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].title, QStringLiteral("Kajian Subuh"));
    EXPECT_EQ(rows()[0].syncStatus, QStringLiteral("synced"));
}

// A note the cloud never had stays "pending_insert", so the sync still sends
// it as new; a synced one waits as changed. Both cards show the amber cloud.
TEST_F(NoteEditScreenTest, EditingKeepsANeverSyncedNoteNew) {
    // The state the row is stored with, and the one expected after a changed title is saved.
    const struct {
        const char *from;
        const char *to;
    } cases[] = {{"pending_insert", "pending_insert"}, {"synced", "pending_sync"}};
    openList();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        // The state becomes part of the title and the id, since both rows live in the same list:
        // the passes work on "Catatan pending_insert" and "Catatan synced".
        const QString title = QStringLiteral("Catatan ") + QString::fromLatin1(c.from);
        storeRow(QStringLiteral("note_") + QString::fromLatin1(c.from), title, QString::fromLatin1(c.from));
        QWidget *editor = openEditor(title);
        QTest::keyClicks(titleField(editor), QStringLiteral(" baru"));
        press(editor, QStringLiteral("Simpan"));
        ASSERT_TRUE(snack(kSaved));
        // Finding the card by its new title also proves that the open list was refreshed after the
        // save.
        QAbstractButton *card = shown<QAbstractButton>(title + QStringLiteral(" baru"), screen);
        ASSERT_TRUE(card);
        EXPECT_TRUE(shown(QStringLiteral("Tersimpan di Lokal (Menunggu Sinkronisasi)"), card));
        const auto all = rows();
        // On the second pass the first note is still stored, so the row is picked by title and not
        // by position.
        const auto it = std::find_if(all.begin(), all.end(), [&](const NoteModel &n) { return n.title == title + " baru"; });
        ASSERT_NE(it, all.end());
        EXPECT_EQ(it->syncStatus, QString::fromLatin1(c.to));
        // Changing the title must carry over the creation time and the body from the stored note.
        EXPECT_EQ(it->createdAt, QDateTime(QDate(2026, 2, 1), QTime(8, 0)));
        EXPECT_EQ(it->content, QStringLiteral("isi lama"));
    }
}

// In the dark theme the page and the card take the colour's dark
// counterpart; the note keeps the value it has always stored.
TEST_F(NoteEditScreenTest, CategoryColourAndPinReachTheNoteAndTheDarkThemeKeepsTheStoredColour) {
    // The theme is one shared instance; it is switched before the editor exists so that the page
    // is built and painted in dark colours.
    ui::AppThemes::instance().setDark(true, false);
    QWidget *editor = openEditor();
    press(editor, QStringLiteral("Kajian"));
    press(editor, QStringLiteral("Warna Kuning"));
    press(editor, QStringLiteral("Sematkan Catatan"));
    // The button changes its label once the pin is set, which shows the press was taken before
    // anything is saved.
    EXPECT_TRUE(shown(QStringLiteral("Lepas Sematan"), editor));
    // Samples the page background near the bottom left corner, away from fields and buttons; in an
    // editor 800 high this is the pixel (2, 798).
    EXPECT_EQ(editor->grab().toImage().pixelColor(2, editor->height() - 2), ui::colors().noteYellow);
    QTest::keyClicks(titleField(editor), QStringLiteral("Faedah Kajian Ahad"));
    press(editor, QStringLiteral("Simpan"));
    ASSERT_TRUE(snack(kSaved));
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].category, QStringLiteral("Kajian"));
    // Alpha, red, green and blue in one number: FF, FF, F9, C4. This light yellow is what the row
    // holds, whichever theme was on when it was picked.
    EXPECT_EQ(rows()[0].colorValue, 0xFFFFF9C4u);
    EXPECT_TRUE(rows()[0].isPinned);

    QAbstractButton *card = shown<QAbstractButton>(QStringLiteral("Faedah Kajian Ahad"), screen);
    ASSERT_TRUE(card);
    EXPECT_TRUE(shown(QStringLiteral("Disematkan"), card));
    EXPECT_EQ(card->grab().toImage().pixelColor(8, card->height() / 2), ui::colors().noteYellow);
    // Guards the two pixel checks: if the dark colour equalled the stored one, they would pass
    // without proving that a counterpart was used.
    EXPECT_NE(ui::colors().noteYellow, QColor::fromRgba(0xFFFFF9C4u));
}

TEST_F(NoteEditScreenTest, TheTitleHoldsAtMostWhatTheCloudColumnHolds) {
    QWidget *editor = openEditor();
    // Puts 300 letters in at one go, as a paste would. The field keeps 255 and drops the other 45,
    // and the row must hold the same 255, so the user sees before saving what will be kept.
    titleField(editor)->insert(QString(300, QLatin1Char('a')));
    EXPECT_EQ(titleField(editor)->text().size(), 255);
    press(editor, QStringLiteral("Simpan"));
    ASSERT_TRUE(snack(kSaved));
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].title, QString(255, QLatin1Char('a')));
}

// A write the database refuses is not reported as saved, and nothing typed is lost.
// Whether a painted line holds Arabic.
bool holdsArabic(const test::PaintedLine &line) {
    // One Arabic letter is enough. Asking it of every character would fail on real text, because
    // spaces and vowel marks do not carry the Arabic script property themselves.
    return std::any_of(line.items.cbegin(), line.items.cend(), [](const test::PaintedItem &item) {
        return std::any_of(item.text.cbegin(), item.text.cend(),
                           [](QChar c) { return c.script() == QChar::Script_Arabic; });
    });
}

TEST_F(NoteEditScreenTest, AnArabicLineStandsAtTheRightInTheEditorAndOnTheCard) {
    const QString arabic = QStringLiteral("سُبْحَانَ اللَّهِ وَبِحَمْدِهِ");
    QWidget *editor = openEditor();
    QTest::keyClicks(titleField(editor), QStringLiteral("Hafalan"));
    QTextEdit *body = bodyField(editor);
    QTest::keyClicks(body, QStringLiteral("Dzikir pagi"));
    // Starts a second paragraph, so that the Latin and the Arabic line can each take their own
    // side.
    QTest::keyClick(body, Qt::Key_Return);
    // As an Arabic keyboard layout types: keys that carry their letter.
    for (const QChar c : arabic)
        QTest::sendKeyEvent(QTest::Click, body, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QCoreApplication::processEvents();
    // Pairs each painted line with whether it holds Arabic and the rectangle its ink covers, so
    // the check rests on what is drawn and not on an alignment setting.
    const auto sides = [](QWidget *w) {
        std::vector<std::pair<bool, QRectF>> out;
        for (const test::PaintedLine &line : test::paintedLines(w))
            out.emplace_back(holdsArabic(line), line.ink());
        return out;
    };
    // Both texts are short enough to fit in half the width. In a widget 800 wide the Arabic ink
    // must begin beyond 400 and the other ink must end before 400.
    const auto expectSides = [&](QWidget *w) {
        int arabicLines = 0;
        for (const auto &[isArabic, ink] : sides(w)) {
            if (isArabic) {
                ++arabicLines;
                EXPECT_GT(ink.left(), w->width() / 2.0);
            } else {
                EXPECT_LT(ink.right(), w->width() / 2.0);
            }
        }
        // Without this count the loop would also pass when no Arabic line was painted at all.
        EXPECT_EQ(arabicLines, 1);
    };
    {
        SCOPED_TRACE("editor");
        // A QTextEdit paints its text on the viewport, so that is the widget to grab and the width
        // to halve.
        expectSides(body->viewport());
    }
    press(editor, QStringLiteral("Simpan"));
    ASSERT_TRUE(closed());
    ASSERT_TRUE(waitUntil([&] { return !screen->findChildren<NoteCard *>().isEmpty(); }));
    SCOPED_TRACE("card");
    ui::Text *content = nullptr;
    // A card has several texts; the body is recognised by the Arabic it contains.
    for (ui::Text *text : screen->findChildren<NoteCard *>().first()->findChildren<ui::Text *>())
        if (text->text().contains(arabic))
            content = text;
    ASSERT_TRUE(content);
    expectSides(content);
}

TEST_F(NoteEditScreenTest, ARefusedSaveKeepsTheEditorOpenWithTheText) {
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(database->filePath()).constData(), &raw), SQLITE_OK);
    // Makes inserts into the table fail while reads go on working, so rows() can still show that
    // nothing was stored. A second connection to the same file is enough, because triggers belong
    // to the database and not to a connection.
    sql::execute(raw, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON notes BEGIN SELECT RAISE(ABORT, 'disk full'); END"));

    QWidget *editor = openEditor();
    QTest::keyClicks(titleField(editor), QStringLiteral("Jangan Hilang"));
    QTest::keyClicks(bodyField(editor), QStringLiteral("isi penting"));
    press(editor, QStringLiteral("Simpan"));
    EXPECT_TRUE(waitUntil([&] { return stack->snackBarText().startsWith(QStringLiteral("Catatan gagal disimpan")); }));
    // It must be the same editor, not a new one filled with the text again.
    EXPECT_EQ(stack->top(), editor);
    EXPECT_EQ(titleField(editor)->text(), QStringLiteral("Jangan Hilang"));
    EXPECT_EQ(bodyField(editor)->toPlainText(), QStringLiteral("isi penting"));
    EXPECT_TRUE(rows().empty());

    // Once the database takes it again, the same press saves.
    sql::execute(raw, QStringLiteral("DROP TRIGGER refuse"));
    sqlite3_close(raw);
    // Nothing is typed again: the refused save has to leave both the button and the text usable.
    press(editor, QStringLiteral("Simpan"));
    EXPECT_TRUE(snack(kSaved));
    EXPECT_TRUE(closed());
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].title, QStringLiteral("Jangan Hilang"));
}

TEST_F(NoteEditScreenTest, DeletingFromTheEditorAsksAndMarksTheNote) {
    storeRow("note_1", "Kajian Subuh", "synced");
    // The editor offers two delete controls and both must ask first. The order matters: the first
    // pass cancels and leaves the note for the second, which really deletes it.
    for (const char *control : {"Hapus Catatan", "Hapus Catatan Ini"}) {
        SCOPED_TRACE(control);
        QWidget *editor = openEditor(QStringLiteral("Kajian Subuh"));
        press(editor, QString::fromUtf8(control));
        ASSERT_TRUE(shown(QStringLiteral("Yakin ingin menghapus catatan \"Kajian Subuh\"?"), stack->top()));
        if (QString::fromUtf8(control) == QLatin1String("Hapus Catatan")) {
            press(stack->top(), QStringLiteral("Batal"));
            EXPECT_TRUE(waitUntil([&] { return stack->top() == editor; }));
            // Cancelling returns to the editor, which is still open. It is taken off by hand so
            // that the next pass starts from the list again.
            stack->pop();
            continue;
        }
        press(stack->top(), QStringLiteral("Hapus"));
        EXPECT_TRUE(snack(QStringLiteral("Catatan berhasil dihapus.")));
        EXPECT_TRUE(closed());
    }
    EXPECT_TRUE(rows().empty());
    // The row was "synced", so it leaves the active notes but stays stored as "pending_delete"
    // until the sync has told the cloud.
    const auto pending = await(database->getPendingSyncNotes(kAli));
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].syncStatus, QStringLiteral("pending_delete"));
}

// Escape is pressed by mistake while writing: with anything unsaved it asks
// first, and a second stray Escape only closes that question.
TEST_F(NoteEditScreenTest, EscapeAsksBeforeThrowingAwayChangesAndClosesAtOnceWithoutAny) {
    storeRow("note_1", "Kajian Subuh", "synced");
    const QString question = QStringLiteral("Buang Perubahan?");
    // Sends the key to whichever widget has the focus, as a real key press would go, so the same
    // helper reaches the editor or the question lying over it.
    const auto escape = [] {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        QTest::keyClick(focused, Qt::Key_Escape);
    };
    struct Case {
        const char *name;
        std::function<void(QWidget *)> edit;
        bool asks;
    };
    // The blanks do not count as a change: "Kajian Subuh" with two spaces behind it is the same
    // title once trimmed. A word or a pin does count.
    const Case cases[] = {
        {"nothing", [](QWidget *) {}, false},
        {"blanks at the end", [this](QWidget *e) { QTest::keyClicks(titleField(e), QStringLiteral("  ")); }, false},
        {"a word in the body", [this](QWidget *e) { QTest::keyClicks(bodyField(e), QStringLiteral("dan hafalan ")); },
         true},
        {"the pin", [this](QWidget *e) { press(e, QStringLiteral("Sematkan Catatan")); }, true},
    };
    openActiveList();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The same card opens on each pass, which works because the earlier passes stored nothing.
        QWidget *editor = openEditor(QStringLiteral("Kajian Subuh"));
        c.edit(editor);
        QWidget *focused = QApplication::focusWidget();
        // If the focus were outside the editor, the Escape below would say nothing about how the
        // editor handles it.
        ASSERT_TRUE(focused && editor->isAncestorOf(focused));
        escape();
        if (!c.asks) {
            EXPECT_TRUE(closed());
            continue;
        }
        // The question has to be on top before the next key, or the second Escape could still go
        // to the editor.
        ASSERT_TRUE(waitUntil([&] { return stack->top() != editor && shown(question, stack->top()); }));
        // A second Escape answers the question, not the editor.
        escape();
        ASSERT_TRUE(waitUntil([&] { return stack->top() == editor; }));
        // Asking again proves that the change survived the closed question and still counts as
        // unsaved.
        escape();
        ASSERT_TRUE(waitUntil([&] { return shown(question, stack->top()); }));
        press(stack->top(), QStringLiteral("Buang"));
        EXPECT_TRUE(closed());
    }
    // After all four passes the note has its old body and no pin, so neither the quiet way out nor
    // "Buang" wrote anything.
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].content, QStringLiteral("isi lama"));
    EXPECT_FALSE(rows()[0].isPinned);
}

TEST_F(NoteEditScreenTest, WritingOnAfterEscapeKeepsTheTextForTheSave) {
    openActiveList();
    QWidget *editor = openEditor();
    QTest::keyClicks(titleField(editor), QStringLiteral("Jangan Hilang"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return shown(QStringLiteral("Buang Perubahan?"), stack->top()); }));
    // Closes just the question; the wait below then demands the very same editor, whose text must
    // be ready to save.
    press(stack->top(), QStringLiteral("Lanjut Menulis"));
    ASSERT_TRUE(waitUntil([&] { return stack->top() == editor; }));
    EXPECT_EQ(titleField(editor)->text(), QStringLiteral("Jangan Hilang"));
    press(editor, QStringLiteral("Simpan"));
    EXPECT_TRUE(snack(kSaved));
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].title, QStringLiteral("Jangan Hilang"));
}

TEST_F(NoteEditScreenTest, TheBackButtonStillLeavesWithoutAsking) {
    QWidget *editor = openEditor();
    QTest::keyClicks(titleField(editor), QStringLiteral("Draf"));
    press(editor, QStringLiteral("Kembali"));
    // A question would be a page on the stack and keep the depth above 0, so reaching 0 shows that
    // nothing was asked; the empty table shows that the draft was not stored.
    EXPECT_TRUE(closed());
    EXPECT_TRUE(rows().empty());
}

} // namespace
} // namespace qalbenta
