/*
 * Drives the page for an Islamic month and the sheet that chooses which months and cards show on
 * the home screen, through the real widgets. The fixture puts a layer stack over a provider with a
 * settable clock and a temporary preference file; tests open a layer, find controls by accessible
 * name, click them, and then check both the widgets and the provider. Changes also go the other
 * way, with the provider altered directly and the open layer expected to follow. A test that needs
 * another date moves the clock before it opens the page. Widgets may appear or vanish a little
 * later, so most lookups wait.
 */
#include "core/utils/hijri_helper.h"
#include "platform/preferences.h"
#include "platform/url_opener.h"
#include "providers/islamic_month_provider.h"
#include "support/test_clock.h"
#include "support/no_opener.h"
#include "support/find.h"
#include "support/layer_stack.h"
#include "support/sheet_drag.h"
#include "support/wait.h"
#include "ui/controls.h"
#include "ui/layers.h"
#include "ui/text.h"
#include "ui/type.h"
#include "views/common/share_helper.h"
#include "views/seasonal/islamic_month_option_sheet.h"
#include "views/seasonal/islamic_month_screen.h"
#include "views/seasonal/seasonal_texts.h"
#include "views/seasonal/seasonal_widgets.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace qalbenta {
namespace {

using test::findByName;
using test::waitUntil;

using test::TestClock;
using test::hijri;

using test::NoOpener;

// The page inside a layer stack of its own, over a real provider on a
// temporary preference file; the clock stands on 25 Ramadhan 1447.
class SeasonalScreenTest : public ::testing::Test {
protected:
    // The clock is set before the provider is built on it, so the provider starts on the test's
    // date and not on the real one.
    void SetUp() override {
        ui::loadFonts();
        ASSERT_TRUE(dir.isValid());
        clock.at = hijri(25, 9, 1447);
        prefs = std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.json")));
        provider = std::make_unique<IslamicMonthProvider>(clock, *prefs);
        base = new QWidget;
        stack = test::shownStack(base, {1280, 720});
    }
    // Closes the stack while the provider, the share helper and the preferences its layers work
    // with still exist.
    void TearDown() override { test::closeStack(stack); }
    // Waits until the new layer is visible, since the tests look up its controls straight
    // afterwards. An empty month leaves the choice to the screen.
    void open(std::optional<int> month, int tab) {
        openIslamicMonthScreen(base, *provider, share, month, tab);
        ASSERT_TRUE(waitUntil([&] { return stack->top() && stack->top()->isVisible(); }));
    }
    // Returns the first widget of that name, or null after three seconds. The tests use it both as
    // a check and as a way to get the widget.
    QWidget *shown(const QString &name) {
        QWidget *w = nullptr;
        waitUntil([&] { return (w = findByName(stack.get(), name)) != nullptr; }, 3000);
        return w;
    }
    // Like shown(), but skips widgets that are not buttons, so a text with the same name as a
    // control is not returned. Null after three seconds.
    QAbstractButton *button(const QString &name) {
        QAbstractButton *b = nullptr;
        waitUntil([&] { return (b = findByName<QAbstractButton>(stack.get(), name)) != nullptr; }, 3000);
        return b;
    }
    // Waits for the name to disappear, because a rebuilt page may drop its old widgets a moment
    // after the click.
    bool gone(const QString &name) {
        return waitUntil([&] { return findByName(stack.get(), name) == nullptr; }, 3000);
    }
    // The text the share sheet on top previews, then the sheet is closed.
    QString sharedText() {
        // The preview is recognised by its first character, as the shared texts open with a moon
        // or an hourglass. If none turns up before the wait ends, the result is empty and the
        // caller's expectation fails.
        QString found;
        waitUntil([&] {
            for (auto *t : stack->top()->findChildren<ui::Text *>()) {
                if (t->text().startsWith(QStringLiteral("🌙")) || t->text().startsWith(QStringLiteral("⏳")))
                    found = t->text();
            }
            return !found.isEmpty();
        });
        // Closing the sheet puts the page back on top for the next button the test presses.
        stack->pop();
        return found;
    }
    // Counts the lines that begin with a bullet, which in a shared schedule is one for each listed
    // day.
    static int bulletLines(const QString &text) {
        return static_cast<int>(text.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^• "))).size());
    }

    // Members are destroyed in reverse order, so the stack goes first and the directory last. The
    // share helper is built from the opener and has to stay below it.
    QTemporaryDir dir;
    TestClock clock;
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<IslamicMonthProvider> provider;
    NoOpener opener;
    ShareHelper share{opener};
    QWidget *base = nullptr;
    std::unique_ptr<ui::LayerStack> stack;
};

TEST_F(SeasonalScreenTest, OpensOnTodaysMonthAndKeepsTheTabInRange) {
    // Tab -1 must land on the first tab and tab 5 on the last one. With no month given, the
    // clock's date of 25 Ramadhan must choose month 9.
    const struct {
        std::optional<int> month;
        int tab;
        const char *title;
        const char *onTab;
    } cases[] = {
        {std::nullopt, -1, "Spesial Ramadhan & Jadwal Imsakiyah", "Hari / Tgl"},
        {7, 1, "Spesial Bulan Haram Rajab", "Catatan Penting & Panduan Ibadah Shahih"},
        {12, 5, "Spesial Dzulhijjah, Arafah & Qurban", "Progres Rundown Persiapan Ramadhan"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        open(c.month, c.tab);
        EXPECT_TRUE(shown(QString::fromUtf8(c.title)));
        EXPECT_TRUE(shown(QString::fromUtf8(c.onTab)));
        stack->pop();
        // Carries out the deletions the closed page left pending, so the next case cannot find a
        // name that belongs to the previous page.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The mouse form of a swipe: a drag sideways from anywhere on the page.
TEST_F(SeasonalScreenTest, ASidewaysDragTurnsTheTab) {
    open(9, 0);
    // Presses and releases on whichever child lies under the starting point, as a real mouse
    // would, so the swipe has to work over the page's contents and not just over empty space.
    auto drag = [&](QPoint from, QPoint to) {
        seasonal::ScrollPage *page = nullptr;
        // Picks the page that is visible, since the screen may hold one for each tab.
        for (auto *p : stack->top()->findChildren<seasonal::ScrollPage *>()) {
            if (p->isVisible())
                page = p;
        }
        ASSERT_TRUE(page);
        QWidget *under = page->viewport()->childAt(from);
        ASSERT_TRUE(under);
        // The viewport's origin in the child's coordinates. With a child at (100, 250) this is
        // (-100, -250), so a press at (1200, 300) reaches the child as (1100, 50).
        const QPoint offset = under->mapFrom(page->viewport(), QPoint(0, 0));
        QTest::mousePress(under, Qt::LeftButton, {}, from + offset);
        QTest::mouseRelease(under, Qt::LeftButton, {}, to + offset);
    };
    // 180 px to the left and 20 down: mostly sideways, so the next tab opens.
    drag({1200, 300}, {1020, 320});
    EXPECT_TRUE(shown(QStringLiteral("Catatan Penting & Panduan Ibadah Shahih")));
    drag({1250, 150}, {1100, 470}); // mostly downwards: no swipe
    EXPECT_TRUE(shown(QStringLiteral("Catatan Penting & Panduan Ibadah Shahih")));
    // 200 px to the right goes back to the schedule.
    drag({1000, 300}, {1200, 300});
    EXPECT_TRUE(shown(QStringLiteral("Hari / Tgl")));
}

// One person counts for 2.5 kg, 3.5 litres or Rp 37.500. The card starts with four people, which
// gives 10 kg, 14 litres and Rp 150.000.
TEST_F(SeasonalScreenTest, TheZakatCardCountsPeopleAndNeverGoesBelowOne) {
    open(9, 0);
    for (const char *s : {"4 Jiwa", "10.0 Kg", "14.0 Liter", "Rp 150.000"})
        EXPECT_TRUE(shown(QString::fromUtf8(s))) << s;
    QAbstractButton *minus = button(QStringLiteral("Kurangi Jiwa"));
    ASSERT_TRUE(minus);
    // Three people: 3 × 2.5 is 7.5 kg and 3 × 37.500 is Rp 112.500.
    minus->click();
    EXPECT_TRUE(shown(QStringLiteral("7.5 Kg")));
    EXPECT_TRUE(shown(QStringLiteral("Rp 112.500")));
    // Three more clicks would take three people down to zero; the last one must have no effect.
    minus->click();
    minus->click();
    minus->click();
    for (const char *s : {"1 Jiwa", "2.5 Kg", "3.5 Liter", "Rp 37.500"})
        EXPECT_TRUE(shown(QString::fromUtf8(s))) << s;

    // The calculator belongs to Ramadhan and leaves with it, but the count outlives the change of
    // month: coming back shows one person, not the starting four.
    button(QStringLiteral("8. Sya'ban"))->click();
    EXPECT_TRUE(gone(QStringLiteral("Kalkulator Zakat Fitrah Keluarga (1 Sha' / Jiwa)")));
    button(QStringLiteral("9. Ramadhan"))->click();
    EXPECT_TRUE(shown(QStringLiteral("1 Jiwa")));
}

TEST_F(SeasonalScreenTest, TheFilterListsMarkedDaysAndOnlyTheTableShareFollowsIt) {
    open(9, 0);
    QAbstractButton *filter = button(QStringLiteral("Malam Ganjil"));
    ASSERT_TRUE(filter);
    EXPECT_TRUE(shown(QStringLiteral("5 Ramadhan")));
    filter->click();
    // Day 5 is odd and still disappears, while day 30 is even and stays. The filter goes by the
    // days the schedule marks, not by odd and even numbers.
    EXPECT_TRUE(gone(QStringLiteral("5 Ramadhan")));
    for (const char *day : {"1 Ramadhan", "17 Ramadhan", "21 Ramadhan", "30 Ramadhan"})
        EXPECT_TRUE(shown(QString::fromUtf8(day))) << day;

    button(QStringLiteral("Bagikan Jadwal Imsakiyah & Amalan"))->click();
    const QString all = sharedText();
    // The filter is still on, yet this share lists the whole month.
    EXPECT_EQ(bulletLines(all), 30);
    // The Gregorian day and month are written without leading zeros. The values come from the test
    // clock, so no date has to be fixed here.
    EXPECT_TRUE(all.contains(QStringLiteral("(%1/%2): ").arg(clock.at.date().day()).arg(clock.at.date().month())));
    EXPECT_EQ(all.count(QStringLiteral("[HARI INI]")), 1);
    button(QStringLiteral("Bagikan Jadwal Ramadhan"))->click();
    // The table's own share lists the twelve days left by the filter.
    EXPECT_EQ(bulletLines(sharedText()), 12);

    // The filter survives a change of month and is named for the month.
    button(QStringLiteral("8. Sya'ban"))->click();
    QAbstractButton *fasting = button(QStringLiteral("Hari Puasa"));
    ASSERT_TRUE(fasting);
    // The button has another label for this month but is already on, so the state was carried
    // over.
    EXPECT_TRUE(fasting->isChecked());
    EXPECT_FALSE(findByName(stack.get(), QStringLiteral("Malam Ganjil")));
}

// Ramadhan 1448 has 29 days: the table's last line is 1 Syawwal, with no
// sahur, no imsak and a note that the day may not be fasted.
TEST_F(SeasonalScreenTest, AfterA29DayRamadhanTheLastLineIsTheFeastDay) {
    // Rajab 1448 comes before that year's Ramadhan, so the table opened for month 9 is the one for
    // 1448.
    clock.at = hijri(10, 7, 1448);
    open(9, 0);
    QWidget *last = shown(QStringLiteral("1 Syawwal"));
    ASSERT_TRUE(last);
    // No wait is needed: the row that stands in its place has already been found.
    EXPECT_FALSE(findByName(stack.get(), QStringLiteral("30 Ramadhan")));
    QStringList texts;
    // Gathers the texts of this row alone, so dashes elsewhere in the table cannot affect the
    // count below.
    for (auto *t : last->findChildren<ui::Text *>())
        texts << t->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("1 Syawwal"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Hari ke-30")));
    // One dash for sahur and one for imsak.
    EXPECT_EQ(texts.count(QStringLiteral("-")), 2);
    EXPECT_TRUE(texts.contains(QStringLiteral("📌 🎉 Hari Raya Idul Fitri 1 Syawwal (Haram Puasa)")));
}

TEST_F(SeasonalScreenTest, AnotherMonthOffersTheForceSwitchAndShowsItsFirstDay) {
    open(3, 0);
    const QString forceName = QStringLiteral("Tampilkan menu bulan ini di Beranda (Force ON):");
    EXPECT_TRUE(shown(QStringLiteral("✨ Khazanah 12 Bulan (Pratinjau)")));
    // Taken from the same provider as the page, so the expected time follows the calculation and
    // need not be written out here.
    const DailyImsakiyahRow first = provider->generateScheduleForMonth(3).front();
    EXPECT_TRUE(shown(first.sahur));
    auto *force = button(forceName);
    ASSERT_TRUE(force);
    EXPECT_FALSE(force->isChecked());
    // This pointer is used again after the switch is pressed, so the chip has to be updated in
    // place; a rebuilt chip would leave it dangling.
    auto *chip = button(QStringLiteral("3. Rabi'ul Awwal"));
    EXPECT_TRUE(chip->accessibleDescription().isEmpty());

    force->click();
    EXPECT_TRUE(provider->isMonthForceEnabled(3));
    EXPECT_TRUE(shown(QStringLiteral("👁️ Ditampilkan Paksa (Switch Force ON)")));
    EXPECT_EQ(chip->accessibleDescription(), QStringLiteral("Ditampilkan di Beranda"));

    // The current month has no switch, and its chip keeps the dot when forced.
    provider->toggleForceMonth(9, true);
    // Month 9 is forced and current at once. Being current must win, both in the page's heading
    // and in the chip's description.
    button(QStringLiteral("9. Ramadhan"))->click();
    EXPECT_TRUE(shown(QStringLiteral("✨ Bulan Hijriah Berjalan (Aktif Otomatis)")));
    EXPECT_TRUE(gone(forceName));
    EXPECT_EQ(button(QStringLiteral("9. Ramadhan"))->accessibleDescription(), QStringLiteral("Bulan berjalan"));
}

// Follows one tick in both directions: from the page to the provider, then from the provider to
// the open page. The same button is read throughout, so the line has to be kept and not rebuilt.
TEST_F(SeasonalScreenTest, ChecklistLinesTickThroughTheProvider) {
    open(9, 1);
    EXPECT_TRUE(shown(QStringLiteral("0 / 6 Selesai")));
    QAbstractButton *line = button(QStringLiteral("Makan sahur sebelum imsak"));
    ASSERT_TRUE(line);
    line->click();
    EXPECT_TRUE(provider->isChecklistCompleted(9, 1));
    EXPECT_TRUE(shown(QStringLiteral("1 / 6 Selesai")));
    EXPECT_TRUE(line->isChecked());
    // A tick made elsewhere reaches the open page.
    provider->toggleChecklist(9, 1);
    EXPECT_TRUE(shown(QStringLiteral("0 / 6 Selesai")));
    EXPECT_FALSE(line->isChecked());
}

TEST_F(SeasonalScreenTest, CopyingADuaPutsItsWholeTextOnTheClipboard) {
    open(9, 1);
    // A known text on the clipboard beforehand shows that the copy really replaced it.
    QGuiApplication::clipboard()->setText(QStringLiteral("sebelumnya"));
    QAbstractButton *copy = button(QStringLiteral("Salin Doa"));
    ASSERT_TRUE(copy);
    copy->click();
    // The button lookup returns the first match, so the copied text is compared with the month's
    // first dua.
    const IslamicMonthDua &dua = IslamicMonthProvider::getFeatureByMonth(9).duas.front();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), SeasonalTexts::duaCopyText(dua));
    EXPECT_EQ(stack->snackBarText(), QStringLiteral("Teks doa berhasil disalin."));
    // Copying must not tick a checklist item by the way.
    EXPECT_FALSE(provider->isChecklistCompleted(9, 0));
}

TEST_F(SeasonalScreenTest, TheRundownCountsTicksAndLeadsToTheTable) {
    // The page is opened for month 3, but the rundown concerns Ramadhan whichever month is chosen.
    // On 25 Ramadhan it shows the day reached and the days left.
    open(3, 2);
    EXPECT_TRUE(shown(QStringLiteral("Alhamdulillah, Ramadhan 1447 H Hari ke-25")));
    EXPECT_TRUE(shown(QStringLiteral("Sisa Hari")));
    EXPECT_TRUE(shown(QStringLiteral("0 / 12 Selesai (0%)")));
    EXPECT_TRUE(shown(QStringLiteral("0%")));
    button(QStringLiteral("Melunasi Hutang Puasa Ramadhan (Qadha) / Fidyah"))->click();
    // One of twelve is 8.33 per cent, shown as 8.
    EXPECT_TRUE(shown(QStringLiteral("1 / 12 Selesai (8%)")));
    EXPECT_TRUE(shown(QStringLiteral("8%")));

    button(QStringLiteral("Bagikan Rundown Ramadhan"))->click();
    EXPECT_TRUE(sharedText().startsWith(QStringLiteral("⏳ *RUNDOWN & COUNTDOWN MENUJU 1 RAMADHAN 1447 H*\n")));

    // Leaves both the third tab and month 3: the schedule tab of Ramadhan has to appear.
    button(QStringLiteral("Buka Tabel Imsakiyah"))->click();
    EXPECT_TRUE(shown(QStringLiteral("Spesial Ramadhan & Jadwal Imsakiyah")));
    EXPECT_TRUE(shown(QStringLiteral("Hari / Tgl")));
    stack->pop();

    // The page was closed first, so the next one is built with the clock in Sya'ban. Before
    // Ramadhan the rundown counts down to it and shows the estimated date.
    clock.at = hijri(10, 8, 1447);
    open(std::nullopt, 2);
    EXPECT_TRUE(shown(QStringLiteral("Rundown Menuju 1 Ramadhan 1447 H")));
    EXPECT_TRUE(shown(QStringLiteral("Estimasi 1 Ramadhan 1447 H: Rabu, 18 Februari 2026")));
    EXPECT_TRUE(shown(QStringLiteral("Hari Lagi")));
}

// Runs on the fixture above, but with the option sheet open over the base widget and no month page
// beneath it.
class OptionSheetTest : public SeasonalScreenTest {
protected:
    void SetUp() override {
        // Has to come first, as it creates the base, the provider and the stack that the sheet is
        // opened with.
        SeasonalScreenTest::SetUp();
        showIslamicMonthOptionFolderSheet(base, *provider, share);
        ASSERT_TRUE(shown(QStringLiteral("Khazanah 12 Bulan (Atur Tampilan)")));
    }
    // Looks the switch up again on each call, so the tests do not hold a pointer across a change
    // that may rebuild the row.
    QAbstractButton *monthSwitch(int month) {
        return button(
            QStringLiteral("Tampilkan %1 di Beranda").arg(IslamicMonthProvider::getFeatureByMonth(month).name));
    }
    // Reads the name of the chip inside the month's row. A missing row or chip gives an empty
    // string, which matches none of the expected badges.
    QString badge(int month) {
        QWidget *row = shown(QStringLiteral("Bulan ") +
                             SeasonalTexts::monthChipLabel(IslamicMonthProvider::getFeatureByMonth(month)));
        auto *chip = row ? row->findChild<ui::Chip *>() : nullptr;
        return chip ? chip->accessibleName() : QString();
    }
};

TEST_F(OptionSheetTest, ForceAllThenResetToAutomatic) {
    EXPECT_TRUE(shown(QStringLiteral("1. Kartu Bulan Berjalan (Ramadhan)")));
    button(QStringLiteral("Force Tampil Semua"))->click();
    EXPECT_EQ(stack->snackBarText(), QStringLiteral("Seluruh 12 fitur bulan Islam diaktifkan (Force ON)."));
    for (int m = 1; m <= 12; ++m) {
        EXPECT_TRUE(waitUntil([&] { return monthSwitch(m)->isChecked(); })) << m;
        // Month 9 is forced as well, but its badge goes on saying that it is the current month.
        EXPECT_EQ(badge(m), m == 9 ? QStringLiteral("Bulan Berjalan") : QStringLiteral("Force ON")) << m;
    }

    button(QStringLiteral("Reset ke Otomatis"))->click();
    EXPECT_EQ(stack->snackBarText(), QStringLiteral("Dikembalikan ke mode otomatis sesuai bulan Hijriah berjalan."));
    for (int m = 1; m <= 12; ++m) {
        // In automatic mode the current month alone is on, so exactly one of the twelve switches
        // may be checked.
        EXPECT_EQ(monthSwitch(m)->isChecked(), m == 9) << m;
        EXPECT_EQ(badge(m), m == 9 ? QStringLiteral("Bulan Berjalan") : QStringLiteral("Khazanah")) << m;
    }
    EXPECT_TRUE(button(QStringLiteral("1. Kartu Bulan Berjalan (Ramadhan)"))->isChecked());
}

TEST_F(OptionSheetTest, TheCurrentMonthsSwitchAndTheHomeCardChips) {
    // Month 9 now shows for two reasons, being current and being forced. Month 5 is forced to see
    // that later steps leave it alone.
    provider->toggleForceMonth(9, true);
    provider->toggleForceMonth(5, true);
    ASSERT_TRUE(waitUntil([&] { return monthSwitch(5)->isChecked(); }));
    // Switching the current month off has to clear both reasons. If the force setting stayed, the
    // month would remain visible although its switch had just been turned off.
    monthSwitch(9)->click();
    EXPECT_FALSE(provider->autoShowCurrentMonth());
    EXPECT_FALSE(provider->isMonthForceEnabled(9));
    EXPECT_FALSE(provider->isMonthVisible(9));
    EXPECT_FALSE(monthSwitch(9)->isChecked());
    EXPECT_EQ(badge(9), QStringLiteral("Bulan Berjalan"));
    // Switching it on again restores the automatic display and does not bring the force setting
    // back.
    monthSwitch(9)->click();
    EXPECT_TRUE(provider->autoShowCurrentMonth());
    EXPECT_FALSE(provider->isMonthForceEnabled(9));

    // Hides the three home cards. The current month's switch goes off with its card, while month 5
    // keeps its own force setting.
    button(QStringLiteral("Sembunyikan Semua"))->click();
    for (const char *card : {"1. Kartu Bulan Berjalan (Ramadhan)", "2. Kartu Rundown & Countdown Ramadhan",
                             "3. Kartu Mutiara Hadits Shahih Pilihan"})
        EXPECT_FALSE(button(QString::fromUtf8(card))->isChecked()) << card;
    EXPECT_FALSE(monthSwitch(9)->isChecked());
    EXPECT_TRUE(monthSwitch(5)->isChecked());
    EXPECT_TRUE(stack->snackBarText().isEmpty());
    button(QStringLiteral("Tampilkan Semua"))->click();
    EXPECT_TRUE(provider->autoShowCurrentMonth() && provider->showRamadhanRundownCard() &&
                provider->showDailyHadithCard());
}

// The handle drags the sheet up as well as down, between 55 and 95 per cent
// of a full HD window and of a 720 px one; well below that it closes.
TEST_F(OptionSheetTest, TheHandleDragsTheSheetWithinItsRange) {
    stack->resize(1920, 1080);
    // Lets the new window size reach the sheet before it is dragged and measured.
    QCoreApplication::processEvents();
    QWidget *sheet = test::openSheet(stack.get());
    ASSERT_TRUE(sheet);
    struct Case {
        int dy;
        double share;
    };
    // The steps build on each other. The sheet starts at 918 px, 85 per cent of 1080; 120 px up
    // would make 1038, so it stops at 1026. A further 300 up changes nothing. Then 400 down gives
    // 626, and 200 more would give 426, so it stops at 594.
    for (const Case &c : {Case{0, 0.85}, Case{-120, 0.95}, Case{-300, 0.95}, Case{400, 0.58}, Case{200, 0.55}}) {
        SCOPED_TRACE(c.dy);
        test::dragSheetHandle(stack.get(), c.dy);
        QCoreApplication::processEvents();
        EXPECT_NEAR(sheet->height(), 1080 * c.share, 2);
        // QRect::bottom() is the last row inside the rectangle, hence the minus one. The sheet has
        // to stay on the window's lower edge at whatever height.
        EXPECT_EQ(sheet->geometry().bottom(), stack->height() - 1);
    }
    // On a window 720 px tall the top of the range is reached as well.
    stack->resize(1280, 720);
    QCoreApplication::processEvents();
    // The range is now 396 to 684 px. Dragging 400 up reaches 684, 180 down gives 504, and 150
    // more would give 354, so the sheet stops at 396.
    for (const Case &c : {Case{-400, 0.95}, Case{180, 0.70}, Case{150, 0.55}}) {
        SCOPED_TRACE(c.dy);
        test::dragSheetHandle(stack.get(), c.dy);
        QCoreApplication::processEvents();
        EXPECT_NEAR(sheet->height(), 720 * c.share, 2);
        EXPECT_EQ(sheet->geometry().bottom(), stack->height() - 1);
    }
    // Stopping at the lower end must leave the sheet open.
    EXPECT_TRUE(shown(QStringLiteral("Tampilkan Muharram di Beranda")));
    // From 396 px, a drag of 500 goes far past the lower limit, and this time the sheet closes
    // instead of stopping.
    test::dragSheetHandle(stack.get(), 500);
    EXPECT_TRUE(gone(QStringLiteral("Khazanah 12 Bulan (Atur Tampilan)")));
}

// Each month's switch, when on, stands in that month's colour.
TEST_F(OptionSheetTest, AMonthsSwitchTakesTheMonthsColour) {
    for (bool dark : {false, true}) {
        ui::AppThemes::instance().setDark(dark, false);
        button(QStringLiteral("Force Tampil Semua"))->click();
        for (int m : {1, 9, 12}) {
            SCOPED_TRACE(m);
            QAbstractButton *s = monthSwitch(m);
            ASSERT_TRUE(waitUntil([&] { return s->isChecked(); }));
            const QImage image = s->grab().toImage();
            // Samples the track near its left end at half height. The switch is on at this point,
            // as the wait above made sure.
            const QColor track = image.pixelColor(8, image.height() / 2);
            // The month's colour goes through accentFill() under the theme just set, so the
            // expected shade is worked out afresh for light and for dark.
            const QColor month = ui::accentFill(QColor::fromRgba(IslamicMonthProvider::getFeatureByMonth(m).color));
            EXPECT_EQ(track.rgb(), month.rgb()) << track.name().toStdString() << " " << month.name().toStdString();
        }
    }
    // The theme object is shared by the whole process, so the light theme is put back for the
    // tests that follow.
    ui::AppThemes::instance().setDark(false, false);
}

TEST_F(OptionSheetTest, OpeningAMonthClosesTheSheetAndShowsItsSchedule) {
    QWidget *row = shown(QStringLiteral("Bulan 7. Rajab"));
    ASSERT_TRUE(row);
    QAbstractButton *openButton = nullptr;
    // Searches inside the row for Rajab, because the sheet has further buttons with this name and
    // a search from the stack could return another month's.
    for (auto *b : row->findChildren<QAbstractButton *>()) {
        if (b->accessibleName() == QStringLiteral("Buka"))
            openButton = b;
    }
    ASSERT_TRUE(openButton);
    openButton->click();
    EXPECT_TRUE(gone(QStringLiteral("Khazanah 12 Bulan (Atur Tampilan)")));
    // The sheet must have left the stack before the page was added, which leaves the page as the
    // one open layer.
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_TRUE(shown(QStringLiteral("Spesial Bulan Haram Rajab")));
    EXPECT_TRUE(shown(QStringLiteral("Hari / Tgl")));
}

// Checks what is visible under the given widget: buttons need some name, and texts must be named
// exactly as they read. The second argument tells in a failure message which view was being
// checked.
void expectEverythingNamed(QWidget *root, const char *where) {
    int controls = 0;
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
        if (!b->isVisible())
            continue;
        ++controls;
        EXPECT_FALSE(b->accessibleName().isEmpty()) << b->metaObject()->className() << " in " << where;
    }
    // Without a lower bound, a view that showed no controls at all would pass.
    EXPECT_GT(controls, 10) << where;
    for (ui::Text *t : root->findChildren<ui::Text *>()) {
        if (t->isVisible()) {
            EXPECT_EQ(t->accessibleName(), t->text()) << where;
        }
    }
}

// A screen reader, and a test, finds every control and text by its name.
TEST_F(OptionSheetTest, EveryControlAndTextHasAName) {
    expectEverythingNamed(stack->top(), "the sheet");
    button(QStringLiteral("Buka"))->click();
    // The cast gives null if the top layer is still the sheet, so this also checks that the button
    // opened the page.
    auto *screen = qobject_cast<IslamicMonthScreen *>(stack->top());
    ASSERT_TRUE(screen);
    for (int tab : {0, 1, 2}) {
        // Hidden controls are skipped by the check, so each tab has to be brought forward and laid
        // out before it is examined.
        screen->selectTab(tab);
        QApplication::processEvents();
        expectEverythingNamed(screen, tab == 0 ? "the schedule" : tab == 1 ? "the notes" : "the rundown");
    }
}

} // namespace
} // namespace qalbenta
