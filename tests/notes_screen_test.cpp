/*
 * Checks the notes list, from its computed texts and colours up to the whole screen with search,
 * sync, delete and scrolling. The screen tests share one fixture: rows go into the database, the
 * user signs in, open() builds the screen over the state objects, and widgets are then found by
 * name and clicked. Outcomes are read from the widgets on the stack, the rows in the database and
 * the engine's count of syncs. Work may end after a click returns, so many checks wait for a
 * condition. A test that holds the engine has to release it and wait for that sync to end before
 * pressing again.
 */
#include "core/database/sqlite_worker.h"
#include "support/notes_fixture.h"
#include "ui/pull_to_refresh.h"
#include "ui/search_field.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/type.h"
#include "ui/virtual_list.h"
#include "views/notes/note_card.h"
#include "views/notes/notes_screen.h"
#include "views/notes/notes_texts.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>

namespace qalbenta {
namespace {

using test::await;
using test::findByName;
using test::kAli;
using test::waitUntil;

TEST(NotesTextsTest, ComputedTexts) {
    EXPECT_EQ(NotesTexts::syncTooltip(0), QStringLiteral("Semua catatan sinkron dengan server"));
    EXPECT_EQ(NotesTexts::syncTooltip(3), QStringLiteral("3 catatan belum disinkronkan"));
    EXPECT_EQ(NotesTexts::accountTooltip(QStringLiteral(" Ali@Example.COM ")),
              QStringLiteral("Ganti Akun (ali@example.com)"));
    EXPECT_EQ(NotesTexts::accountSubtitle(kAli), QStringLiteral("ali@example.com • Tersinkron Cloud"));
    // With no search text the message speaks of the account; once something like "zz" is typed it
    // speaks of the match instead.
    EXPECT_EQ(NotesTexts::emptyText({}, kAli), QStringLiteral("Belum ada catatan tersimpan untuk akun ali@example.com."));
    EXPECT_EQ(NotesTexts::emptyText(QStringLiteral("zz"), kAli), QStringLiteral("Tidak ada catatan yang cocok."));
    EXPECT_EQ(NotesTexts::syncStateTooltip(QStringLiteral("synced")), QStringLiteral("Tersimpan & Sinkron ke Cloud"));
    // The three waiting states share one text, so the tooltip does not tell an insert from a
    // delete.
    for (const char *state : {"pending_insert", "pending_sync", "pending_delete"})
        EXPECT_EQ(NotesTexts::syncStateTooltip(QString::fromLatin1(state)),
                  QStringLiteral("Tersimpan di Lokal (Menunggu Sinkronisasi)"));
    // Indonesian month names whatever the system speaks.
    EXPECT_EQ(NotesTexts::updatedAtText(QDateTime(QDate(2026, 8, 7), QTime(9, 5))), QStringLiteral("7 Agu 2026, 09:05"));
    EXPECT_EQ(NotesTexts::updatedAtText(QDateTime(QDate(2025, 5, 17), QTime(21, 30))),
              QStringLiteral("17 Mei 2025, 21:30"));
    EXPECT_EQ(NotesTexts::deleteQuestion(QStringLiteral("Kajian Subuh")),
              QStringLiteral("Yakin ingin menghapus catatan \"Kajian Subuh\"?"));
    const QStringList five{"Umum", "Kajian", "Target Ibadah", "Doa Pribadi", "Muhasabah"};
    EXPECT_EQ(NotesTexts::editorCategories(QStringLiteral("Kajian")), five);
    // A category from the cloud that the editor does not know is kept.
    EXPECT_EQ(NotesTexts::editorCategories(QStringLiteral("kajian")), five + QStringList{"kajian"});
    EXPECT_EQ(NotesTexts::storedTitle(QStringLiteral("   ")), QStringLiteral("Catatan Tanpa Judul"));
}

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted. The
// weights add up to 1, so black gives 0 and white gives 1.
double luminance(const QColor &c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Contrast ratio, from 1 for equal colours to 21 for black and white, (1 + 0.05) / (0 + 0.05). The
// lighter colour goes on top whichever argument it is, so the order of the two does not matter.
double contrast(const QColor &a, const QColor &b) {
    const double x = luminance(a);
    const double y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// A note keeps its light page's value; each theme paints a colour its own
// text can be read on.
TEST(NoteColorsTest, EveryColourIsLegibleInBothThemes) {
    const ui::Palette light = ui::AppThemes::lightTheme();
    const ui::Palette dark = ui::AppThemes::darkTheme();
    for (const NoteColorChoice &c : noteColorChoices()) {
        SCOPED_TRACE(c.name);
        // role is a pointer to a Palette member, so one choice names a colour in both themes. Only
        // the light theme's colour has to equal the stored argb; the dark one is free as long as
        // it can be read.
        EXPECT_EQ(light.*c.role, QColor::fromRgba(c.argb));
        for (const ui::Palette *pal : {&light, &dark}) {
            // 4.5 is the WCAG AA minimum for text of normal size. Muted text is held to the same
            // limit.
            EXPECT_GE(contrast(pal->text, pal->*c.role), 4.5);
            EXPECT_GE(contrast(pal->textMuted, pal->*c.role), 4.5);
        }
    }
    // A colour the editor does not offer, as the cloud may send it.
    ui::AppThemes::instance().setDark(true, false);
    // The result depends on the theme in force, so the colour is taken while dark is set. The
    // theme object is shared, which is why light is put back before the checks; the last one then
    // expects the value unchanged in light.
    const QColor foreign = noteBackground(0xFFFFCDD2u);
    ui::AppThemes::instance().setDark(false, false);
    EXPECT_GE(contrast(dark.text, foreign), 4.5);
    EXPECT_EQ(noteBackground(0xFFFFCDD2u), QColor::fromRgba(0xFFFFCDD2u));
}

// Gives a test a sync of its own, not started by the screen. A QCoro task runs at once up to its
// first suspension, so with the engine held the caller gets control back while the sync is still
// open.
QCoro::Task<void> syncOnce(SyncProvider *sync) { co_await sync->triggerSync(); }

// The list as the shell's tab: the base of a layer stack, over real state
// objects on a temporary folder, with a sync engine the test scripts.
class NotesScreenTest : public test::NotesFixture {
protected:
    // Changes a copy of the present configuration, so the other settings stay as they are. The
    // save is awaited, so a screen opened afterwards finds automatic sync on.
    void turnAutoSyncOn() {
        PostgresConfig on = sync->config();
        on.autoSync = true;
        await(sync->saveConfig(on));
    }
    // The content repeats the title, "Kajian Subuh" being stored with "isi Kajian Subuh", so a
    // search word taken from a title occurs in both fields.
    void storeRow(const QString &id, const QString &title, const QString &status, int minute,
                  const QString &category = QStringLiteral("Umum")) {
        NoteModel note = row(id, title, status, minute);
        note.content = QStringLiteral("isi ") + title;
        note.category = category;
        store(note);
    }
    // underTabs: the list as a tab, over the window's 64-pixel tab bar.
    void open(int width = 900, int height = 800, bool underTabs = false) {
        // The sign-in callback only counts and remembers who asked, so a test can tell that a
        // button led there without a sign-in page opening. It captures the fixture, which
        // therefore has to outlive the screen.
        screen = new NotesScreen(*notes, *sync, *auth, clock, [this](QWidget *from) {
            ++signInRequests;
            signInFrom = from;
        });
        QWidget *base = screen;
        if (underTabs) {
            // The list takes all the height the bar leaves: in a base 860 pixels high it gets 796.
            // Margins and spacing are zero so that nothing else is taken off. The layout makes the
            // wrapper the list's parent.
            base = new QWidget;
            auto *column = new QVBoxLayout(base);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(0);
            column->addWidget(screen, 1);
            auto *tabs = new QWidget;
            tabs->setFixedHeight(64);
            column->addWidget(tabs);
        }
        showBase(base, width, height);
        // Lets work queued while the screen was built run before the test looks at it.
        QCoreApplication::processEvents();
    }
    // Polls instead of looking once, since a closed page may stay in the tree for a while after
    // the click that closes it.
    bool gone(const QString &name) {
        return waitUntil([&] { return findByName(stack.get(), name) == nullptr; }, 3000);
    }
    // The colour the snack bar stands on.
    QColor snackColor() {
        // The bar is looked up by the text it shows at this moment. Without a bar the result is an
        // invalid colour, which equals no theme colour, so the comparison in the test fails
        // instead of crashing.
        QWidget *bar = findByName(stack.get(), stack->snackBarText());
        if (!bar)
            return {};
        const QImage image = bar->grab().toImage();
        // Six pixels from the left edge at half height, to hit the bar's background and not its
        // text. The height is the image's own, so the middle stays the middle on a scaled screen.
        return image.pixelColor(6, image.height() / 2);
    }
    QStringList cardTitles() {
        QStringList titles;
        // Hidden cards are passed over, so only titles on view count. The first button found in a
        // card is taken as its face, whose accessible name is the title.
        for (NoteCard *card : screen->findChildren<NoteCard *>()) {
            if (card->isVisible())
                titles.append(card->findChild<QAbstractButton *>()->accessibleName());
        }
        // The order in which child widgets are found says nothing about rows, so the titles are
        // sorted. Expected lists must be written in alphabetical order, and the order on the
        // screen is not checked here.
        titles.sort();
        return titles;
    }
    QAbstractButton *face(const QString &title) { return shown<QAbstractButton>(title, screen); }
    // Looks among the notes waiting for a sync first, then among the active ones. A note marked
    // pending_delete has left the list but is still found this way, while a synced one comes from
    // the second query. Empty when neither has the id.
    std::optional<NoteModel> stored(const QString &id) {
        for (const NoteModel &n : await(database->getPendingSyncNotes(kAli)))
            if (n.id == id)
                return n;
        for (const NoteModel &n : await(database->getAllActiveNotes(kAli)))
            if (n.id == id)
                return n;
        return std::nullopt;
    }
    // The mouse form of a swipe: press on the card, move, let go.
    void swipe(const QString &title, double share) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        QAbstractButton *f = face(title);
        ASSERT_TRUE(f);
        const int y = f->height() / 2;
        // Starts 20 pixels from the right edge to leave room for the drag to the left. With a face
        // 400 pixels wide and a share of 0.8, the press is at x = 380, the move goes 160 to the
        // left and the release 320.
        const QPoint from(f->width() - 20, y);
        QTest::mousePress(f, Qt::LeftButton, {}, from);
        QTest::mouseMove(f, from - QPoint(static_cast<int>(f->width() * share / 2), 0));
        // The face follows the pointer, so the release is written where the
        // pointer ends on the screen.
        const QPoint end = f->mapFromGlobal(f->parentWidget()->mapToGlobal(from) -
                                            QPoint(static_cast<int>(f->width() * share), -4));
        QTest::mouseRelease(f, Qt::LeftButton, {}, end);
    }

    // Null until open() or the test itself builds the screen.
    NotesScreen *screen = nullptr;
    int signInRequests = 0;
    QWidget *signInFrom = nullptr;
};

TEST_F(NotesScreenTest, SignedOutShowsOnlyTheWayToSignIn) {
    storeRow("note_1", "Kajian Subuh", "synced", 1);
    open();
    EXPECT_TRUE(shown(QStringLiteral("Catatan & Muhasabah Per Akun")));
    // The note is in the database already, so its title being absent shows that the list is
    // withheld and not merely empty.
    for (const char *absent : {"Cari catatan kajian, doa, ibadah...", "Catatan Baru", "Semua", "Kajian Subuh",
                               "Semua catatan sinkron dengan server", "Ganti Akun"})
        EXPECT_FALSE(findByName(stack.get(), QString::fromUtf8(absent))) << absent;
    shown<QAbstractButton>(QStringLiteral("Masuk / Pilih Akun"))->click();
    EXPECT_EQ(signInRequests, 1);
    EXPECT_EQ(signInFrom, screen);

    // Signing in elsewhere brings the list.
    signIn();
    EXPECT_TRUE(shown(QStringLiteral("Kajian Subuh")));
    EXPECT_TRUE(shown(QStringLiteral("Catatan Akun: Ali Rahman")));
    EXPECT_TRUE(shown(QStringLiteral("ali@example.com • Tersinkron Cloud")));
    EXPECT_TRUE(gone(QStringLiteral("Catatan & Muhasabah Per Akun")));
    shown<QAbstractButton>(QStringLiteral("Ganti Akun (ali@example.com)"))->click();
    shown<QAbstractButton>(QStringLiteral("Ganti Akun"))->click();
    // One request from the signed-out page and one from each of the two account buttons: 1 + 2 =
    // 3.
    EXPECT_EQ(signInRequests, 3);
}

// The shell's tab has no way back; a copy opened over it has one that closes it.
TEST_F(NotesScreenTest, OnlyAListOpenedAsAPageHasAWayBack) {
    signIn();
    open();
    EXPECT_TRUE(shown(QStringLiteral("Cari catatan kajian, doa, ibadah...")));
    EXPECT_FALSE(findByName(stack.get(), QStringLiteral("Kembali")));
    openNotesScreen(screen, *notes, *sync, *auth, clock, {});
    // Searched for in the top page only, since the copy lies over the tab and both hold the same
    // widgets otherwise.
    auto *back = shown<QAbstractButton>(QStringLiteral("Kembali"), stack->top());
    ASSERT_TRUE(back);
    back->click();
    // Depth 0 means that only the base is left on the stack.
    EXPECT_TRUE(waitUntil([&] { return stack->depth() == 0; }));
}

TEST_F(NotesScreenTest, SearchInForceEmptyTextsAndTheClearButton) {
    storeRow("note_1", "Kajian Subuh", "synced", 1, "Kajian");
    storeRow("note_2", "Target Tilawah", "synced", 2, "Target Ibadah");
    signIn();
    // Typed in another notes list, still in force here.
    notes->setSearchQuery(QStringLiteral("tilawah"));
    open();
    auto *field = shown<ui::SearchField>(QStringLiteral("Cari catatan kajian, doa, ibadah..."));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), QStringLiteral("tilawah"));
    EXPECT_TRUE(waitUntil([&] { return cardTitles() == QStringList{"Target Tilawah"}; }));

    shown<QAbstractButton>(QStringLiteral("Hapus Pencarian"), field)->click();
    EXPECT_EQ(field->text(), QString());
    // The button has to clear the shared state as well as the field; otherwise the list would stay
    // filtered under an empty field.
    EXPECT_EQ(notes->searchQuery(), QString());
    EXPECT_TRUE(waitUntil([&] { return cardTitles() == QStringList({"Kajian Subuh", "Target Tilawah"}); }));

    // A chip with no notes: the account's empty text, unless a search is typed.
    shown<QAbstractButton>(QStringLiteral("Doa Pribadi"))->click();
    EXPECT_EQ(notes->selectedCategory(), QStringLiteral("Doa Pribadi"));
    EXPECT_TRUE(shown(QStringLiteral("Belum ada catatan tersimpan untuk akun ali@example.com.")));
    // The chip is still selected here, so the list was empty before typing; only the wording
    // changes.
    QTest::keyClicks(field, QStringLiteral("zz"));
    EXPECT_TRUE(shown(QStringLiteral("Tidak ada catatan yang cocok.")));
    shown<QAbstractButton>(QStringLiteral("Hapus Pencarian"), field)->click();
    EXPECT_TRUE(shown(QStringLiteral("Belum ada catatan tersimpan untuk akun ali@example.com.")));

    // The search text finds a title and the chip keeps its exact category.
    shown<QAbstractButton>(QStringLiteral("Kajian"))->click();
    // Typed with spaces around it and in capitals, the word still finds "Kajian Subuh".
    QTest::keyClicks(field, QStringLiteral(" SUBUH "));
    EXPECT_TRUE(waitUntil([&] { return cardTitles() == QStringList{"Kajian Subuh"}; }));
}

TEST_F(NotesScreenTest, TheSyncButtonTellsEveryOutcome) {
    storeRow("note_1", "Kajian Subuh", "synced", 1);
    storeRow("note_2", "Belum Terkirim", "pending_sync", 2);
    signIn();
    open();
    auto *button = shown<QAbstractButton>(QStringLiteral("1 catatan belum disinkronkan"));
    ASSERT_TRUE(button);

    // A sync started elsewhere is still running.
    engine.hold = true;
    auto running = syncOnce(sync.get());
    ASSERT_TRUE(waitUntil([&] { return sync->isSyncing(); }));
    button->click();
    EXPECT_TRUE(snack(QStringLiteral("Sinkronisasi sedang berlangsung.")));
    EXPECT_EQ(snackColor(), ui::colors().danger);
    // Still the one sync started above: the press during it was answered with the message and
    // started none.
    EXPECT_EQ(engine.syncs, 1);
    engine.release();
    // Without this wait the next press could meet the old sync and get the busy message again.
    ASSERT_TRUE(waitUntil([&] { return !sync->isSyncing(); }));

    // tone is a palette member and not a colour, so it is looked up in the theme in force when the
    // bar is checked.
    const struct {
        bool success;
        const char *message;
        QColor ui::Palette::*tone;
    } outcomes[] = {
        {true, "Sinkronisasi (ali@example.com) selesai: 1 diunggah, 0 ditarik.", &ui::Palette::primary},
        {false, "Server cloud tidak dapat dihubungi.", &ui::Palette::danger},
    };
    for (const auto &o : outcomes) {
        SCOPED_TRACE(o.message);
        engine.reply = SyncResult{o.success, QString::fromUtf8(o.message), 1, 0, clock.now()};
        button->click();
        EXPECT_TRUE(snack(QString::fromUtf8(o.message)));
        EXPECT_EQ(snackColor(), ui::colors().*o.tone);
    }
    // The held sync and one for each of the two outcomes, a failed one counting as well.
    EXPECT_EQ(engine.syncs, 3);
}

// At the narrowest window, the list being a tab, the snack bar of a busy
// press and of a finished sync stands above "Catatan Baru", which stays in reach.
TEST_F(NotesScreenTest, TheSnackBarLeavesTheNewNoteButtonInReachAtTheNarrowestWidth) {
    storeRow("note_1", "Belum Terkirim", "pending_sync", 1);
    signIn();
    open(420, 860, true);
    auto *button = shown<QAbstractButton>(QStringLiteral("1 catatan belum disinkronkan"));
    auto *newNote = shown<QAbstractButton>(QStringLiteral("Catatan Baru"));
    ASSERT_TRUE(button && newNote);
    // geometry() is relative to the bar's parent, while the button lies deeper in the tree, so the
    // button's corner is first mapped to the stack. The result is false while there is no visible
    // bar, so waiting on it cannot pass before the bar is shown.
    auto clear = [&] {
        QWidget *bar = findByName(stack.get(), stack->snackBarText());
        const QRect r(newNote->mapTo(stack.get(), QPoint(0, 0)), newNote->size());
        return bar && bar->isVisible() && !bar->geometry().intersects(r);
    };

    engine.hold = true;
    auto running = syncOnce(sync.get());
    ASSERT_TRUE(waitUntil([&] { return sync->isSyncing(); }));
    button->click();
    ASSERT_TRUE(snack(QStringLiteral("Sinkronisasi sedang berlangsung.")));
    EXPECT_TRUE(waitUntil(clear));
    engine.release();
    // The second press must find no sync running, or it would show the busy text instead of the
    // result.
    ASSERT_TRUE(waitUntil([&] { return !sync->isSyncing(); }));

    engine.reply = SyncResult{true, QStringLiteral("Sinkronisasi (ali@example.com) selesai: 1 diunggah, 0 ditarik."), 1, 0,
                              clock.now()};
    button->click();
    ASSERT_TRUE(snack(QStringLiteral("Sinkronisasi (ali@example.com) selesai: 1 diunggah, 0 ditarik.")));
    EXPECT_TRUE(waitUntil(clear));
}

// Opening the list, saving and deleting sync only with automatic sync on;
// the sync button and the pull always do.
class AutomaticSyncTest : public NotesScreenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AutomaticSyncTest, DecidesWhatSyncsOnItsOwn) {
    const bool automatic = GetParam();
    storeRow("note_1", "Kajian Subuh", "synced", 1);
    signIn();
    if (automatic)
        turnAutoSyncOn();
    // How many syncs each automatic step should add. The running totals after opening, saving and
    // deleting are 1, 2, 3 with automatic sync on and 0, 0, 0 with it off; the button and the pull
    // then bring them to 4 and 5, or to 1 and 2.
    const int each = automatic ? 1 : 0;
    open();
    EXPECT_TRUE(waitUntil([&] { return engine.syncs == each && !sync->isSyncing(); }));

    shown<QAbstractButton>(QStringLiteral("Catatan Baru"))->click();
    auto *title = shown<QLineEdit>(QStringLiteral("Judul Catatan..."));
    ASSERT_TRUE(title);
    QTest::keyClicks(title, QStringLiteral("Muhasabah Malam"));
    shown<QAbstractButton>(QStringLiteral("Simpan"), stack->top())->click();
    ASSERT_TRUE(snack(QStringLiteral("Catatan berhasil disimpan di penyimpanan lokal.")));
    EXPECT_TRUE(waitUntil([&] { return engine.syncs == 2 * each && !sync->isSyncing(); }));

    // Looked up inside the face of the named card, because the new note's card has a delete button
    // with the same name.
    shown<QAbstractButton>(QStringLiteral("Hapus Catatan"), face(QStringLiteral("Kajian Subuh")))->click();
    shown<QAbstractButton>(QStringLiteral("Hapus"), stack->top())->click();
    ASSERT_TRUE(snack(QStringLiteral("Catatan berhasil dihapus.")));
    EXPECT_TRUE(waitUntil([&] { return engine.syncs == 3 * each && !sync->isSyncing(); }));
    // With automatic sync off the wait above is satisfied at once, so pending events get a turn
    // before the count is taken again. That would show a sync started late.
    QCoreApplication::processEvents();
    EXPECT_EQ(engine.syncs, 3 * each);

    shown<QAbstractButton>(QStringLiteral("1 catatan belum disinkronkan"))->click();
    EXPECT_TRUE(waitUntil([&] { return engine.syncs == 3 * each + 1 && !sync->isSyncing(); }));
    auto *pull = screen->findChild<ui::VirtualList *>()->findChild<PullToRefresh *>();
    ASSERT_TRUE(pull);
    // Called directly, without a drag; the gesture itself is covered by
    // APullFromACardSyncsWithoutOpeningIt.
    pull->refresh();
    EXPECT_TRUE(waitUntil([&] { return engine.syncs == 3 * each + 2 && !pull->isRefreshing(); }));
}

// Runs the test twice, with false and then with true.
INSTANTIATE_TEST_SUITE_P(OffAndOn, AutomaticSyncTest, ::testing::Bool());

// A drag down that starts on a card pulls the list, as one from a gap does;
// the card is not opened by it, and a short one does nothing.
TEST_F(NotesScreenTest, APullFromACardSyncsWithoutOpeningIt) {
    storeRow("note_1", "Kajian Subuh", "synced", 1);
    storeRow("note_2", "Target Ramadhan", "synced", 2);
    signIn();
    screen = new NotesScreen(*notes, *sync, *auth, clock, [](QWidget *) {});
    showBase(screen, 420, 860);
    auto *pull = screen->findChild<ui::VirtualList *>()->findChild<PullToRefresh *>();
    ASSERT_TRUE(pull);
    // Goes down in four steps with a slight drift to the right. For 140 the moves are (2, 35), (4,
    // 70), (6, 105) and (8, 140) from the press, so the drag is plainly vertical and not a swipe.
    auto drag = [&](int down) {
        QAbstractButton *f = face(QStringLiteral("Kajian Subuh"));
        ASSERT_TRUE(f);
        const QPoint from(f->width() / 3, f->height() / 2);
        QTest::mousePress(f, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(f, from + QPoint(2 * step, down * step / 4));
        QTest::mouseRelease(f, Qt::LeftButton, {}, from + QPoint(8, down));
    };
    const int before = engine.syncs;
    drag(40);
    // Gives a sync wrongly started by the short drag the chance to show before the count is
    // compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(engine.syncs, before);
    drag(140);
    EXPECT_TRUE(waitUntil([&] { return engine.syncs == before + 1 && !pull->isRefreshing(); }));
    EXPECT_EQ(stack->depth(), 0);
    EXPECT_FALSE(findByName(stack.get(), QStringLiteral("Edit Catatan")));
    // A press and release in place still opens the note.
    QTest::mouseClick(face(QStringLiteral("Kajian Subuh")), Qt::LeftButton);
    EXPECT_TRUE(shown(QStringLiteral("Edit Catatan")));
}

TEST_F(NotesScreenTest, DeleteByButtonAndBySwipeEachAskFirst) {
    storeRow("note_1", "Sudah Sinkron", "synced", 1);
    storeRow("note_2", "Belum Sinkron", "pending_insert", 2);
    signIn();
    open();

    // The button: "Batal" keeps the note, "Hapus" marks it for the sync.
    auto *remove = shown<QAbstractButton>(QStringLiteral("Hapus Catatan"), face(QStringLiteral("Sudah Sinkron")));
    ASSERT_TRUE(remove);
    remove->click();
    EXPECT_TRUE(shown(QStringLiteral("Hapus Catatan?"), stack->top()));
    EXPECT_TRUE(shown(QStringLiteral("Yakin ingin menghapus catatan \"Sudah Sinkron\"?"), stack->top()));
    shown<QAbstractButton>(QStringLiteral("Batal"), stack->top())->click();
    EXPECT_TRUE(gone(QStringLiteral("Hapus Catatan?")));
    // Read from the database, not from the card, to show that asking alone changed nothing.
    EXPECT_EQ(stored("note_1")->syncStatus, QStringLiteral("synced"));
    remove->click();
    shown<QAbstractButton>(QStringLiteral("Hapus"), stack->top())->click();
    EXPECT_TRUE(snack(QStringLiteral("Catatan berhasil dihapus.")));
    // The cloud has this note, so the row stays, marked, until a sync can pass the deletion on;
    // the list already hides it.
    EXPECT_EQ(stored("note_1")->syncStatus, QStringLiteral("pending_delete"));
    EXPECT_TRUE(waitUntil([&] { return cardTitles() == QStringList{"Belum Sinkron"}; }));

    // A short drag puts the card back without asking.
    swipe(QStringLiteral("Belum Sinkron"), 0.1);
    // The face is a direct child of its card, and the card is what knows the swipe offset.
    auto *card = qobject_cast<NoteCard *>(face(QStringLiteral("Belum Sinkron"))->parentWidget());
    ASSERT_TRUE(card);
    EXPECT_TRUE(waitUntil([&] { return card->swipeOffset() == 0; }));
    EXPECT_FALSE(findByName(stack.get(), QStringLiteral("Hapus Catatan?")));

    // A swipe asks; closing the question any other way refuses, and the card comes back.
    swipe(QStringLiteral("Belum Sinkron"), 0.8);
    ASSERT_TRUE(shown(QStringLiteral("Hapus Catatan?"), stack->top()));
    // Negative means moved to the left: the card stays aside while the question is open.
    EXPECT_LT(card->swipeOffset(), 0);
    QTest::keyClick(stack->top(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return card->swipeOffset() == 0; }));
    EXPECT_TRUE(stored("note_2"));

    // Confirmed: a note the cloud never had leaves no trace for the sync.
    swipe(QStringLiteral("Belum Sinkron"), 0.8);
    shown<QAbstractButton>(QStringLiteral("Hapus"), stack->top())->click();
    EXPECT_TRUE(snack(QStringLiteral("Catatan dihapus.")));
    EXPECT_FALSE(stored("note_2"));
    EXPECT_TRUE(shown(QStringLiteral("Belum ada catatan tersimpan untuk akun ali@example.com.")));
    // Automatic sync was not turned on, so neither deletion started a sync.
    EXPECT_EQ(engine.syncs, 0);
}

TEST_F(NotesScreenTest, TenThousandNotesBuildOnlyTheRowsInView) {
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(database->filePath()).constData(), &raw), SQLITE_OK);
    // One transaction around all the inserts; otherwise SQLite would commit each of the ten
    // thousand on its own, which is far slower.
    sql::execute(raw, QStringLiteral("BEGIN"));
    for (int i = 0; i < 10000; ++i) {
        // Minutes are padded to two digits and repeat every 60 rows: i = 125 gives 125 % 60 = 5,
        // written "08:05". Each time is therefore shared by 166 or 167 notes.
        sql::execute(raw,
                     QStringLiteral("INSERT INTO notes (id, title, content, user_email, created_at, updated_at, "
                                    "sync_status) VALUES (?, ?, ?, ?, ?, ?, 'synced')"),
                     {QStringLiteral("note_%1").arg(i), QStringLiteral("Catatan %1").arg(i), QStringLiteral("isi"), kAli,
                      QStringLiteral("2026-02-01T08:00:00.000"),
                      QStringLiteral("2026-02-01T08:%1:00.000").arg(i % 60, 2, 10, QLatin1Char('0'))});
    }
    sql::execute(raw, QStringLiteral("COMMIT"));
    // The rows are committed and this connection is closed before the sign-in, so the list loads
    // all of them.
    sqlite3_close(raw);
    signIn();
    open();
    auto *list = screen->findChild<ui::VirtualList *>();
    ASSERT_TRUE(waitUntil([&] { return list->count() == 10000 && list->rowWidget(0); }));
    // The limit of 40 is far above what fits in 800 pixels and far below the row count. It is
    // checked again after the jump to the last row, so rows left behind must not pile up.
    EXPECT_LT(screen->findChildren<NoteCard *>().size(), 40);
    list->scrollToIndex(9999);
    EXPECT_TRUE(waitUntil([&] { return list->rowWidget(9999) != nullptr; }));
    EXPECT_LT(screen->findChildren<NoteCard *>().size(), 40);
}

} // namespace
} // namespace qalbenta
