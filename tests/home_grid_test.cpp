/*
 * Tests two parts of the home page: the grid of feature tiles and the section with the most recent
 * notes. The grid tests check the order, routes, geometry and painted text of the tiles against
 * one table, and find a tile by its title as accessible name. The notes tests run the section over
 * real account, notes and sync objects: a change of account reaches the notes provider through a
 * connection made in SetUp, and the section must follow by itself. Callbacks given to the section
 * record what it asks of the page around it.
 */
#include "support/notes_fixture.h"
#include "support/painted_text.h"
#include "ui/text.h"
#include "ui/page_bar.h"
#include "views/home/feature_grid.h"
#include "views/home/recent_notes_section.h"
#include "views/notes/note_edit_screen.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <functional>
#include <vector>

namespace qalbenta {
namespace {

using test::await;
using test::findByName;
using test::kAli;
using test::waitUntil;

// The title has two uses: it is the text expected on the tile and the accessible name by which the
// tile is found.
struct TileText {
    const char *title;
    const char *subtitle;
};
// The position matters: entry i belongs to the i-th tile and to the i-th route in the click test
// below. A tile that is moved or added has to change in both lists.
const TileText kTiles[15] = {
    {"Zikir Sunnah", "Pagi & Petang"},
    {"Jadwal Sholat", "Waktu & Imsak"},
    {"Arah Kiblat", "Kompas Ka'bah"},
    {"Tata Sholat Nabi", "Fardhu & Sunnah Shahih"},
    {"Juz 'Amma", "Surah Pendek & Pilihan"},
    {"Doa Pendek", "Doa Harian & Jenazah"},
    {"Doa Suasana Hati", "Cemas, Sakit, Rezeki"},
    {"Mutaba'ah Sunnah", "Tracker Ibadah Harian"},
    {"Kalender Hijri", "Masehi & Sunnah"},
    {"Puasa Sunnah", "Jadwal & Pengingat H-1"},
    {"Lentera 12 Bulan", "Khazanah & Imsakiyah"},
    {"Alarm & Sahur", "Pengingat Ibadah"},
    {"Catatan Ibadah", "Kajian & Muhasabah"},
    {"Tentang & Donasi", "Kreator q4tz & kfo • Donasi"},
    {"Sinkron Cloud", "Status & Riwayat"},
};

TEST(FeatureTilesTest, FifteenTilesInOrder) {
    // The routes are left empty; making the tiles must not call or need them.
    const std::vector<FeatureTile> tiles = homeFeatureTiles({});
    // Has to stop the test on a mismatch, since the loop uses the tile's index on the 15 entries
    // of kTiles.
    ASSERT_EQ(tiles.size(), 15u);
    for (size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i].title, QString::fromUtf8(kTiles[i].title)) << i + 1;
        EXPECT_EQ(tiles[i].subtitle, QString::fromUtf8(kTiles[i].subtitle)) << i + 1;
    }
}

// Every tile reaches its own route, and only it, with the grid as the page
// to open over.
TEST(FeatureGridTest, EachTileOpensItsOwnScreen) {
    ui::loadFonts();
    std::vector<int> opened;
    std::vector<QWidget *> froms;
    FeatureRoutes routes;
    // Pointers to the members of routes, in the order of kTiles, so that one index ties a title to
    // its route. They are written through in the next loop, before routes is moved into the tiles,
    // and not used after that.
    std::function<void(QWidget *)> *routeOf[15] = {
        &routes.zikir,    &routes.prayerTimes, &routes.qibla,        &routes.sholatGuide, &routes.quran,
        &routes.doa,      &routes.moodDoa,     &routes.mutabaah,     &routes.calendar,    &routes.puasaSunnah,
        &routes.islamicMonth, &routes.alarm,   &routes.notes,        &routes.about,       &routes.cloudSync};
    // The index is captured by value, as it changes with each turn; the two vectors are captured
    // by reference and must outlive the grid's clicks.
    for (int i = 0; i < 15; ++i)
        *routeOf[i] = [&, i](QWidget *from) {
            opened.push_back(i + 1);
            froms.push_back(from);
        };
    auto *grid = new FeatureGrid(homeFeatureTiles(std::move(routes)));
    ui::LayerStack stack(grid);
    stack.resize(620, 900);
    stack.show();
    ASSERT_TRUE(waitUntil([&] { return grid->isVisible(); }));
    for (int i = 0; i < 15; ++i) {
        auto *tile = findByName<QAbstractButton>(grid, QString::fromUtf8(kTiles[i].title));
        ASSERT_TRUE(tile) << kTiles[i].title;
        tile->click();
        // After i + 1 clicks there must be i + 1 calls in all, so a tile that calls no route or
        // two of them stops the test here.
        ASSERT_EQ(opened.size(), static_cast<size_t>(i + 1));
        EXPECT_EQ(opened.back(), i + 1) << kTiles[i].title;
        // The route receives the grid, not the button that was clicked.
        EXPECT_EQ(froms.back(), grid);
    }
    // The grid switches no tab and opens nothing by itself.
    EXPECT_EQ(stack.depth(), 0);
}

// Three columns of tiles taller than wide, ten apart; the grid is as tall as
// its five rows.
TEST(FeatureGridTest, ThreeColumnsOfTallTiles) {
    ui::loadFonts();
    FeatureGrid grid(homeFeatureTiles({}));
    grid.show();
    for (int width : {420, 620}) {
        // The grid's height depends on its width, so it is asked for at each width before
        // resizing.
        grid.resize(width, grid.heightForWidth(width));
        ASSERT_TRUE(waitUntil([&] { return grid.width() == width; }));
        std::vector<QRect> boxes;
        // The boxes are collected in the order of kTiles and not of the children, so boxes[0] to
        // boxes[2] are the first row, boxes[3] opens the second and boxes[14] closes the fifth. A
        // title found twice or not at all shows up in the count below.
        for (const TileText &t : kTiles) {
            for (auto *b : grid.findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
                if (b->accessibleName() == QString::fromUtf8(t.title))
                    boxes.push_back(b->geometry());
        }
        ASSERT_EQ(boxes.size(), 15u);
        EXPECT_EQ(boxes[0].top(), boxes[2].top());
        // QRect::bottom() is top + height - 1, so 1 is added to reach the real edge, and then 10
        // for the gap. The same holds for right() in the next check.
        EXPECT_EQ(boxes[3].top(), boxes[0].bottom() + 1 + 10);
        EXPECT_EQ(boxes[1].left(), boxes[0].right() + 1 + 10);
        EXPECT_EQ(boxes[3].left(), boxes[0].left());
        // Width over height. A tile 200 wide, for one, passes at a height of 235: 200 / 235 =
        // 0.851. The tolerance leaves room for rounding to whole pixels.
        EXPECT_NEAR(boxes[0].width() / static_cast<double>(boxes[0].height()), 0.85, 0.02);
        // The last row ends exactly at the height the grid asks for, with no strip left over and
        // nothing cut off.
        EXPECT_EQ(boxes[14].bottom() + 1, grid.heightForWidth(width)) << width;
    }
}

// At the narrowest window each tile's title and subtitle stand on one line
// inside the tile, cut with an ellipsis where they are longer.
TEST(FeatureGridTest, AtTheNarrowestWidthTitlesAndSubtitlesKeepToOneLine) {
    ui::loadFonts();
    FeatureGrid grid(homeFeatureTiles({}));
    grid.show();
    // The grid's width on the dashboard of a window 420 px wide.
    constexpr int kWidth = 374;
    grid.resize(kWidth, grid.heightForWidth(kWidth));
    ASSERT_TRUE(waitUntil([&] { return grid.width() == kWidth; }));
    int cut = 0;
    for (const TileText &t : kTiles) {
        SCOPED_TRACE(t.title);
        QAbstractButton *tile = findByName<QAbstractButton>(&grid, QString::fromUtf8(t.title));
        ASSERT_TRUE(tile);
        for (const char *s : {t.title, t.subtitle}) {
            ui::Text *text = nullptr;
            // The search goes by the text the widget was given. That stays whole even when what is
            // painted has been shortened, so cut labels are found too.
            for (auto *candidate : tile->findChildren<ui::Text *>())
                if (candidate->text() == QString::fromUtf8(s))
                    text = candidate;
            ASSERT_TRUE(text) << s;
            const QList<test::PaintedLine> lines = test::paintedLines(text);
            ASSERT_EQ(lines.size(), 1) << s;
            // One painted line can consist of several items, so they are joined before the
            // comparison.
            QString shown;
            for (const test::PaintedItem &item : lines[0].items)
                shown += item.text;
            // The label may sit deeper inside the tile, so its corner is mapped to the tile's
            // coordinates. The check then uses the right edge of the painted ink, not of the
            // label's box.
            const QRect box(text->mapTo(tile, QPoint(0, 0)), text->size());
            EXPECT_LE(box.x() + lines[0].ink().right(), tile->width()) << s;
            // A painted text that differs from the full one is accepted only as a shortened one,
            // ending in the ellipsis U+2026.
            if (shown != QString::fromUtf8(s)) {
                EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << s << " shows " << shown.toStdString();
                ++cut;
            }
        }
    }
    // The longer ones do not fit a third of the narrowest window.
    EXPECT_GT(cut, 0);
}

// A tab's screen opened as a page gets a way back; with no stack it is not leaked.
TEST(FeatureGridTest, TabScreenAsPageHasAWayBack) {
    ui::loadFonts();
    // A tab screen with the back slot in its title bar, on its tab and as a page.
    auto tabScreen = [] {
        // The screen is the same in both uses. The back slot stays empty while the screen is the
        // base of the stack and offers "Kembali" once it is opened as a page, as the checks below
        // show.
        auto *screen = new QWidget;
        screen->setAccessibleName(QStringLiteral("Layar Zikir"));
        (new QVBoxLayout(screen))->addWidget(ui::backWhenPage(88));
        return screen;
    };
    QWidget *base = tabScreen();
    ui::LayerStack stack(base);
    stack.resize(600, 700);
    stack.show();
    ASSERT_TRUE(waitUntil([&] { return base->isVisible(); }));
    // On its own tab there is nothing to go back to, so the button must be missing.
    EXPECT_EQ(findByName<QAbstractButton>(base, QStringLiteral("Kembali")), nullptr);
    QWidget *screen = tabScreen();
    pushTabScreenAsPage(base, screen, QStringLiteral("Zikir Pagi & Petang"));
    ASSERT_EQ(stack.depth(), 1);
    EXPECT_TRUE(waitUntil([&] { return findByName(stack.top(), QStringLiteral("Layar Zikir")); }));
    // Named for the reader; the screen's own heading is its only title.
    EXPECT_EQ(stack.top()->accessibleName(), QStringLiteral("Zikir Pagi & Petang"));
    auto *back = findByName<QAbstractButton>(stack.top(), QStringLiteral("Kembali"));
    ASSERT_TRUE(back);
    // Going back takes the page off the stack. The test waits for the depth to fall, as that need
    // not happen within the click.
    back->click();
    EXPECT_TRUE(waitUntil([&] { return stack.depth() == 0; }));

    // QPointer turns null when its object is destroyed. The loose widget has no layer stack above
    // it, so the call cannot open the screen and has to delete it instead. The check follows
    // without any wait, so the deletion must be done when the call returns.
    QPointer<QWidget> orphan = new QWidget;
    QWidget loose;
    pushTabScreenAsPage(&loose, orphan, QStringLiteral("Kiblat"));
    EXPECT_TRUE(orphan.isNull());
}

TEST(RecentNotesTextsTest, AccountLineAndEmptyText) {
    // Signed out, the address passed in must not appear, even though one is given.
    EXPECT_EQ(RecentNotesTexts::accountLine(false, kAli), QStringLiteral("Belum masuk akun (Mode Tamu)"));
    EXPECT_EQ(RecentNotesTexts::accountLine(true, QStringLiteral(" Ali@Example.COM ")),
              QStringLiteral("Akun: ali@example.com"));
    EXPECT_EQ(RecentNotesTexts::emptyText(QStringLiteral("Ali@Example.com")),
              QStringLiteral("Belum ada catatan tersimpan untuk akun ali@example.com."));
}

// The section on the home: the base of a layer stack, over real state
// objects on a temporary folder, wired the way the root wires them.
class RecentNotesTest : public test::NotesFixture {
protected:
    void SetUp() override {
        NotesFixture::SetUp();
        // A fatal assertion inside the base SetUp only returns from that function, so the failure
        // has to be asked for here. Going on would use objects that may not have been made.
        if (HasFatalFailure())
            return;
        // Passing the notes provider as context ends the connection when it is destroyed, so the
        // lambda does not reach a dead object. This link is what makes a sign-in or sign-out known
        // to the provider.
        QObject::connect(auth.get(), &ChangeNotifier::changed, notes.get(),
                         [this] { notes->updateAuthUser(auth->email(), auth->isLoggedIn()); });
    }
    // Signs in as another screen would; the wiring brings the notes.
    void signInElsewhere(const QString &email = kAli) {
        // Works on the account alone and leaves the section untouched, which therefore has to
        // notice the change by itself. Both conditions are needed: the provider can count as
        // logged in while it is still loading.
        auth->switchAccount(email, QStringLiteral("Ali Rahman"));
        ASSERT_TRUE(waitUntil([&] { return notes->isLoggedIn() && !notes->isLoading(); }));
    }
    // A higher minute makes a newer note, and newer notes come first among those of equal pinning.
    // The content has a line break in it so that the folding into one line can be checked.
    void storeRow(const QString &id, const QString &title, const QString &status, int minute, bool pinned = false) {
        NoteModel note = row(id, title, status, minute);
        note.content = QStringLiteral("baris pertama\nbaris kedua ") + title;
        note.isPinned = pinned;
        store(note);
    }
    void open() {
        // The callbacks only record, so a test can tell how often the section asked for a sign-in,
        // from which widget, and which tabs it wanted. Rows are stored before this call where the
        // first display should have them.
        section = new RecentNotesSection(
            *auth, *notes, *sync, clock,
            [this](QWidget *from) {
                ++signInRequests;
                signInFrom = from;
            },
            [this](int tab) { tabs.push_back(tab); });
        showBase(section, 620, 700);
    }
    // The titles of the entries shown, top to bottom.
    QStringList entryTitles() {
        // Stays empty both when there is no list and when the list has no visible entry. Hidden
        // buttons are left out, since an entry taken off the screen may still exist as a child.
        QStringList titles;
        QWidget *list = findByName(section, QStringLiteral("Daftar Catatan Terbaru"));
        if (!list)
            return titles;
        for (auto *entry : list->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
            if (entry->isVisible())
                titles.append(entry->accessibleName());
        return titles;
    }
    NoteEditScreen *editor() {
        // The stack can be empty or have some other screen on top, for which the cast gives null,
        // so the wait goes on until an editor is there or 3 seconds have passed. The result is
        // null on a time-out, so callers assert it before use.
        NoteEditScreen *screen = nullptr;
        waitUntil([&] { return stack->top() && (screen = qobject_cast<NoteEditScreen *>(stack->top())); }, 3000);
        return screen;
    }

    RecentNotesSection *section = nullptr;
    int signInRequests = 0;
    QWidget *signInFrom = nullptr;
    std::vector<int> tabs;
};

TEST_F(RecentNotesTest, SignedOutInvitesToSignInWhateverIsStored) {
    storeRow("note_1", "Kajian Subuh", "synced", 1);
    open();
    EXPECT_TRUE(shown(QStringLiteral("Belum masuk akun (Mode Tamu)")));
    EXPECT_TRUE(shown(QStringLiteral("Masuk ke akun Anda untuk melihat & menulis catatan pribadi.")));
    // The note is in the store, yet a guest must see neither it nor the button for writing one.
    EXPECT_FALSE(findByName(section, QStringLiteral("Kajian Subuh")));
    EXPECT_FALSE(findByName(section, QStringLiteral("Tulis Catatan Baru")));
    shown<QAbstractButton>(QStringLiteral("Masuk / Pilih Akun"))->click();
    EXPECT_EQ(signInRequests, 1);
    EXPECT_EQ(signInFrom, section);
    shown<QAbstractButton>(QStringLiteral("Lihat Semua"))->click();
    // Comparing the whole vector also shows that the tab was asked for exactly once.
    EXPECT_EQ(tabs, std::vector<int>{4});

    // Signing in elsewhere brings the account's notes; signing out takes them away.
    signInElsewhere(QStringLiteral(" Ali@Example.COM "));
    // The account was given with spaces and capitals, but it is shown in its plain form and finds
    // the note stored beforehand.
    EXPECT_TRUE(shown(QStringLiteral("Akun: ali@example.com")));
    EXPECT_TRUE(shown(QStringLiteral("Kajian Subuh")));
    EXPECT_FALSE(findByName(section, QStringLiteral("Masuk / Pilih Akun")));
    auth->logout();
    EXPECT_TRUE(shown(QStringLiteral("Masuk / Pilih Akun")));
    // The entry may go a moment after the sign-in button is back, so its absence is waited for.
    EXPECT_TRUE(waitUntil([&] { return !findByName(section, QStringLiteral("Kajian Subuh")); }));
}

// The first three of the provider's list, in its order (pinned first), each
// with the mark of its sync state.
TEST_F(RecentNotesTest, ShowsTheFirstThreeNotesWithTheirSyncMarks) {
    // Pinning and time pull apart here: n1 is the oldest but pinned, so it leads. After it come
    // the newest, n5 at minute 5 and n4 at minute 4, while n3 and n2 fall outside the first three.
    storeRow("n1", "Tadabbur Pagi", "synced", 1, true);
    storeRow("n2", "Kajian Ahad", "pending_sync", 2);
    storeRow("n3", "Target Tilawah", "pending_insert", 3);
    storeRow("n4", "Muhasabah", "synced", 4);
    storeRow("n5", "Doa Pribadi", "synced", 5);
    signInElsewhere();
    open();
    ASSERT_TRUE(waitUntil([&] { return entryTitles().size() == 3; }));
    EXPECT_EQ(entryTitles(), QStringList({"Tadabbur Pagi", "Doa Pribadi", "Muhasabah"}));

    // A note edited elsewhere moves up at the next announcement.
    NoteModel touched = notes->allNotes().back();
    // The last note in the provider's order is n2, the oldest one without a pin. The step below
    // proves something only if this note was not on show before, so the choice is checked first.
    ASSERT_EQ(touched.title, QStringLiteral("Kajian Ahad"));
    // The clock must move before the update, which takes its time from it. The edited note then
    // becomes the newest: it comes second, behind the pinned one, and Muhasabah drops out.
    clock.at = QDateTime(QDate(2026, 3, 1), QTime(6, 0));
    await(notes->updateNote(touched));
    EXPECT_TRUE(waitUntil([&] { return entryTitles() == QStringList({"Tadabbur Pagi", "Kajian Ahad", "Doa Pribadi"}); }));

    const QString synced = QStringLiteral("Tersimpan & Sinkron ke Cloud");
    const QString waiting = QStringLiteral("Tersimpan di Lokal (Menunggu Sinkronisasi)");
    // Looks inside the entry itself, so the mark of a neighbour does not count. It gives an empty
    // string when the entry or both marks are missing, which matches neither expected value.
    auto markOf = [&](const QString &title) {
        QWidget *entry = findByName<QAbstractButton>(section, title);
        if (!entry)
            return QString();
        for (const QString &name : {synced, waiting})
            if (findByName(entry, name))
                return name;
        return QString();
    };
    EXPECT_EQ(markOf(QStringLiteral("Tadabbur Pagi")), synced);
    // This note was stored as pending and has been edited since, so it must still show the waiting
    // mark.
    EXPECT_EQ(markOf(QStringLiteral("Kajian Ahad")), waiting);
    // The note's text on one line, its breaks folded.
    EXPECT_TRUE(findByName(section, QStringLiteral("baris pertama baris kedua Tadabbur Pagi")));
}

TEST_F(RecentNotesTest, AnEntryOpensTheEditorWithItsNote) {
    storeRow("n1", "Kajian Subuh", "synced", 1);
    signInElsewhere();
    open();
    shown<QAbstractButton>(QStringLiteral("Kajian Subuh"))->click();
    NoteEditScreen *screen = editor();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->accessibleName(), QStringLiteral("Edit Catatan"));
    // The first line edit found in the editor is the title field; its text shows that the clicked
    // note was handed over and not a blank one.
    auto *title = screen->findChild<QLineEdit *>();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), QStringLiteral("Kajian Subuh"));
}

TEST_F(RecentNotesTest, NoNotesOffersToWriteTheFirst) {
    signInElsewhere();
    open();
    EXPECT_TRUE(shown(QStringLiteral("Belum ada catatan tersimpan untuk akun ali@example.com.")));
    EXPECT_TRUE(entryTitles().isEmpty());
    // The same editor serves for a new note. Its name tells the two uses apart, and the title
    // field has to start empty.
    shown<QAbstractButton>(QStringLiteral("Tulis Catatan Baru"))->click();
    NoteEditScreen *screen = editor();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->accessibleName(), QStringLiteral("Catatan Baru"));
    EXPECT_EQ(screen->findChild<QLineEdit *>()->text(), QString());
}

} // namespace
} // namespace qalbenta
