/*
 * Checks the home page's lower sections in two ways: the SectionTexts functions through tables of
 * inputs and exact strings, and the seasonal, dhikr and statistics widgets over real providers.
 * The two fixtures build a provider on a temporary preference file, put one section on a base
 * widget and show that in a layer stack. Tests then click or change the provider and poll until
 * the section shows the expected words. A stack has to be closed before the provider beneath it
 * goes away, which TearDown() sees to.
 */
#include "core/database/local_db_service.h"
#include "core/utils/hijri_helper.h"
#include "platform/http_client.h"
#include "platform/preferences.h"
#include "providers/islamic_month_provider.h"
#include "providers/stats_provider.h"
#include "providers/zikir_provider.h"
#include "support/find.h"
#include "support/layer_stack.h"
#include "support/loopback_http_server.h"
#include "support/no_opener.h"
#include "support/scoped_env.h"
#include "support/sheet_drag.h"
#include "support/test_clock.h"
#include "support/wait.h"
#include "ui/layers.h"
#include "ui/text.h"
#include "ui/type.h"
#include "views/calendar/calendar_texts.h"
#include "views/common/share_helper.h"
#include "views/home/dhikr_progress_card.h"
#include "views/home/section_texts.h"
#include "views/home/seasonal_section.h"
#include "views/home/stats_card.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <memory>

namespace qalbenta {
namespace {

using test::findByName;
using test::hijri;
using test::waitUntil;

// A visible text under root that reads exactly s, or a control named so.
bool shows(QWidget *root, const QString &s) {
    // The whole text must match, so "450" does not find "1.450". Hidden texts are passed over
    // here; the name lookup below covers controls that draw their own label. It looks once without
    // waiting, so callers wrap it in waitUntil when a change is still on its way.
    for (auto *t : root->findChildren<ui::Text *>())
        if (t->text() == s && t->isVisible())
            return true;
    return findByName(root, s) != nullptr;
}

TEST(SectionTexts, DhikrProgressIsTruncatedFromTheCounts) {
    // Percentages are cut, not rounded: 2 of 3 is 66.67 and shows 66%. The 29 of 100 row guards
    // against floating point, where 0.29 * 100 comes to just under 29 and would be cut to 28. The
    // 0 of 0 row must give 0% without a division by zero.
    const struct {
        int done, total;
        const char *line, *percent;
    } cases[] = {
        {7, 20, "Kemajuan Hari Ini: 7 dari 20 bacaan", "35%"},
        {1, 3, "Kemajuan Hari Ini: 1 dari 3 bacaan", "33%"},
        {2, 3, "Kemajuan Hari Ini: 2 dari 3 bacaan", "66%"},
        {29, 100, "Kemajuan Hari Ini: 29 dari 100 bacaan", "29%"},
        {0, 0, "Kemajuan Hari Ini: 0 dari 0 bacaan", "0%"},
        {3, 3, "Kemajuan Hari Ini: 3 dari 3 bacaan", "100%"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SectionTexts::dhikrProgress(c.done, c.total), QString::fromUtf8(c.line));
        EXPECT_EQ(SectionTexts::dhikrPercent(c.done, c.total), QString::fromUtf8(c.percent)) << c.done << "/" << c.total;
    }
    EXPECT_EQ(SectionTexts::dhikrHeading(ZikirTime::morning), QStringLiteral("Zikir Pagi Sunnah"));
    EXPECT_EQ(SectionTexts::dhikrHeading(ZikirTime::evening), QStringLiteral("Zikir Petang Sunnah"));
}

TEST(SectionTexts, CountsAreGroupedWithFullStops) {
    // The rows sit on both sides of the first separator, 999 and 1.000, and include a negative
    // number, whose sign must not be counted as a digit of the group.
    const struct {
        qint64 n;
        const char *text;
    } cases[] = {{0, "0"}, {45, "45"}, {999, "999"}, {1000, "1.000"}, {1450, "1.450"},
                 {123456, "123.456"}, {1234567, "1.234.567"}, {-1450, "-1.450"}};
    for (const auto &c : cases)
        EXPECT_EQ(SectionTexts::grouped(c.n), QString::fromLatin1(c.text));
    EXPECT_EQ(SectionTexts::featureCount(12500), QStringLiteral("12.500x"));
    // The online count stays plain.
    EXPECT_EQ(SectionTexts::onlineChip(1200), QStringLiteral("1200 Online"));
    EXPECT_EQ(SectionTexts::onlineNow(3), QStringLiteral("3 Jamaah"));
}

TEST(SectionTexts, PlatformSharesUseFallbacksAndRoundHalvesUp) {
    // A platform missing from the map takes its default count, while one reported as 0 stays 0.
    // With windows alone at 7 the total is 980 + 380 + 7 = 1367, so the shares 71.7, 27.8 and 0.5
    // become 72, 28 and 1. In the last row 1 of 8 is 12.5 and 7 of 8 is 87.5, which go up to 13
    // and 88. The shares are rounded one by one, so they need not add up to 100.
    const struct {
        StatsModel::Platforms platforms;
        qint64 web, android, windows;
        int webPct, androidPct, windowsPct;
    } cases[] = {
        {StatsModel::defaultPlatforms(), 980, 380, 90, 68, 26, 6},
        // Only windows reported: the others fall back, and the shares add up to 101.
        {{{QStringLiteral("windows"), 7}}, 980, 380, 7, 72, 28, 1},
        {{{QStringLiteral("web"), 0}, {QStringLiteral("android"), 0}, {QStringLiteral("windows"), 0}}, 0, 0, 0, 0, 0, 0},
        // An exact half goes up.
        {{{QStringLiteral("web"), 1}, {QStringLiteral("android"), 7}, {QStringLiteral("windows"), 0}}, 1, 7, 0, 13, 88, 0},
    };
    for (const auto &c : cases) {
        StatsModel stats;
        stats.platforms = c.platforms;
        const auto split = SectionTexts::platformSplit(stats);
        EXPECT_EQ(split.web, c.web);
        EXPECT_EQ(split.android, c.android);
        EXPECT_EQ(split.windows, c.windows);
        // The total stays above zero even when the three counts are 0, so it can be used as a
        // divisor.
        EXPECT_GT(split.total, 0);
        EXPECT_EQ(SectionTexts::platformPercent(split.web, split.total), c.webPct) << c.web;
        EXPECT_EQ(SectionTexts::platformPercent(split.android, split.total), c.androidPct) << c.android;
        EXPECT_EQ(SectionTexts::platformPercent(split.windows, split.total), c.windowsPct) << c.windows;
    }
    // The count is written without a group separator here, unlike the figures on the card.
    EXPECT_EQ(SectionTexts::platformFigure(1450, 68), QStringLiteral("1450 (68%)"));
}

// The chip changes its wording once at least one month is forced, and preparation cuts its
// percentage as the dhikr line does: 1 of 12 is 8.33 and shows 8%.
TEST(SectionTexts, SeasonalLines) {
    EXPECT_EQ(SectionTexts::folderChip(0), QStringLiteral("Khazanah 12 Bulan (Atur Tampilan)"));
    EXPECT_EQ(SectionTexts::folderChip(2), QStringLiteral("Khazanah (2 Aktif)"));
    EXPECT_EQ(SectionTexts::preparation(3, 12), QStringLiteral("Persiapan: 3/12 (25%)"));
    EXPECT_EQ(SectionTexts::preparation(1, 12), QStringLiteral("Persiapan: 1/12 (8%)"));
    EXPECT_EQ(SectionTexts::preparation(0, 12), QStringLiteral("Persiapan: 0/12 (0%)"));
    // An empty checklist counts as nothing done, with no division by zero.
    EXPECT_EQ(SectionTexts::preparationFraction(0, 0), 0.0);
    RamadhanCountdownInfo info;
    info.targetHijriYear = 1448;
    info.daysLeft = 40;
    EXPECT_EQ(SectionTexts::countdownLine(info), QStringLiteral("Rundown Menuju Ramadhan 1448 H (40 Hari Lagi)"));
    // daysLeft is still 40 at this point; during Ramadhan the line must ignore it and give the day
    // of the month.
    info.isRamadhan = true;
    info.ramadhanDay = 25;
    EXPECT_EQ(SectionTexts::countdownLine(info), QStringLiteral("Ramadhan 1448 H Hari ke-25"));
}

// A section inside a layer stack of its own, over a real provider on a
// temporary preference file.
class SeasonalSectionTest : public ::testing::Test {
protected:
    // Only the preferences are made here; the provider and the section wait for start(), as each
    // test picks its own date.
    void SetUp() override {
        ui::loadFonts();
        ASSERT_TRUE(dir.isValid());
        prefs = std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.json")));
    }
    // Also called by hand in the test that starts the section twice.
    void TearDown() override { test::closeStack(stack); }
    // The clock is set before the provider is built, so the provider starts on the chosen day. A
    // second call replaces the provider, so the earlier stack, whose section still refers to the
    // old one, must be closed first.
    void start(QDateTime at) {
        clock.at = std::move(at);
        provider = std::make_unique<IslamicMonthProvider>(clock, *prefs);
        base = new QWidget;
        section = new SeasonalSection(*provider, share, base);
        auto *layout = new QVBoxLayout(base);
        layout->addWidget(section);
        // The stretch takes the spare height, which keeps the section at its natural size at the
        // top.
        layout->addStretch(1);
        stack = test::shownStack(base, {760, 1400});
    }
    // Searches below the section and not the whole stack, so a button on an open sheet or page is
    // not picked up by mistake.
    QAbstractButton *button(const QString &name) {
        QAbstractButton *b = nullptr;
        waitUntil([&] { return (b = findByName<QAbstractButton>(section, name)) != nullptr; }, 3000);
        return b;
    }
    bool showsSoon(const QString &s) {
        return waitUntil([&] { return shows(section, s); }, 3000);
    }

    QTemporaryDir dir;
    test::TestClock clock;
    test::NoOpener opener;
    ShareHelper share{opener};
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<IslamicMonthProvider> provider;
    // Declared after the provider and the preferences, so it would also be destroyed before them.
    std::unique_ptr<ui::LayerStack> stack;
    QWidget *base = nullptr;
    SeasonalSection *section = nullptr;
};

// With a fresh preference file there are no forced months, so the current month's card and the
// countdown come from the defaults.
TEST_F(SeasonalSectionTest, DefaultsShowTheCurrentMonthWithTodaysTimesAndTheCountdown) {
    start(hijri(25, 9, 1447));
    EXPECT_TRUE(showsSoon(QStringLiteral("Khazanah 12 Bulan (Atur Tampilan)")));
    EXPECT_TRUE(showsSoon(QStringLiteral("✨ Bulan Berjalan: Ramadhan")));
    // The expected times come from the provider's own schedule and not from fixed strings, so the
    // test checks that the card picks today's row.
    const auto rows = provider->generateScheduleForMonth(9);
    const auto today = std::find_if(rows.begin(), rows.end(), [](const auto &r) { return r.isToday; });
    // Stops here if no row is marked as today, since the iterator is dereferenced next.
    ASSERT_NE(today, rows.end());
    EXPECT_TRUE(showsSoon(QStringLiteral("🌙 Sahur: ") + today->sahur));
    EXPECT_TRUE(showsSoon(QStringLiteral("🌇 Buka: ") + today->buka));
    EXPECT_TRUE(showsSoon(QStringLiteral("Ramadhan 1447 H Hari ke-25")));
    EXPECT_TRUE(showsSoon(QStringLiteral("Persiapan: 0/12 (0%)")));
    EXPECT_EQ(findByName(section, QStringLiteral("Kartu Bulan Hijriah disembunyikan")), nullptr);
}

TEST_F(SeasonalSectionTest, AForcedMonthShowsItsFirstDayAndHidingDropsOnlyItsFlag) {
    start(hijri(10, 8, 1447)); // Sya'ban
    provider->toggleForceMonth(12, true);
    EXPECT_TRUE(showsSoon(QStringLiteral("Khazanah (1 Aktif)")));
    EXPECT_TRUE(showsSoon(QStringLiteral("👁️ Force Tampil: Bulan Dzulhijjah")));
    // Today lies in month 8, so the schedule of month 12 has no row for it and the card shows that
    // month's first day.
    const DailyImsakiyahRow first = provider->generateScheduleForMonth(12).front();
    EXPECT_TRUE(showsSoon(QStringLiteral("⏳ Imsak: ") + first.imsak));
    // The number of days is asked of the provider, so the test depends on the wording and not on
    // the length of the month.
    const auto info = provider->getRamadhanCountdownInfo();
    EXPECT_TRUE(showsSoon(QStringLiteral("Rundown Menuju Ramadhan 1447 H (%1 Hari Lagi)").arg(info.daysLeft)));

    button(QStringLiteral("Sembunyikan Kartu Dzulhijjah"))->click();
    EXPECT_TRUE(waitUntil([&] { return !shows(section, QStringLiteral("👁️ Force Tampil: Bulan Dzulhijjah")); }));
    // The forced flag is gone but showing the current month stays on, which is why the Sya'ban
    // card is still there.
    EXPECT_TRUE(provider->forcedMonths().empty());
    EXPECT_TRUE(provider->autoShowCurrentMonth());
    EXPECT_TRUE(showsSoon(QStringLiteral("✨ Bulan Berjalan: Sya'ban")));
}

TEST_F(SeasonalSectionTest, HidingEverythingLeavesTheStripsAndTheyBringCardsBack) {
    start(hijri(25, 9, 1447));
    // Ramadhan now has two reasons to be shown. A single click on hide has to clear both, or the
    // card would come straight back for the other reason.
    provider->toggleForceMonth(9, true); // current and forced: one card
    ASSERT_TRUE(showsSoon(QStringLiteral("Khazanah (1 Aktif)")));
    button(QStringLiteral("Sembunyikan Kartu Ramadhan"))->click();
    button(QStringLiteral("Sembunyikan Kartu Rundown Ramadhan"))->click();
    ASSERT_TRUE(showsSoon(QStringLiteral("Kartu Bulan Hijriah disembunyikan")));
    EXPECT_TRUE(showsSoon(QStringLiteral("Kartu Rundown & Countdown Ramadhan disembunyikan")));
    EXPECT_TRUE(showsSoon(QStringLiteral("Khazanah 12 Bulan (Atur Tampilan)")));
    EXPECT_FALSE(provider->autoShowCurrentMonth());
    EXPECT_TRUE(provider->forcedMonths().empty());
    EXPECT_NE(button(QStringLiteral(
                  "Buka Khazanah 12 Bulan (Atur Tampilan Jadwal Ramadhan, Dzulhijjah, Muharram, dll.)")),
              nullptr);

    // Brings the card back through the setting for the current month; the forced flag that was
    // cleared is not restored, as the last check confirms.
    button(QStringLiteral("Tampilkan Kembali"))->click();
    button(QStringLiteral("Tampilkan Rundown"))->click();
    EXPECT_TRUE(showsSoon(QStringLiteral("✨ Bulan Berjalan: Ramadhan")));
    EXPECT_TRUE(showsSoon(QStringLiteral("Ramadhan 1447 H Hari ke-25")));
    EXPECT_TRUE(provider->forcedMonths().empty());
}

TEST_F(SeasonalSectionTest, CardsOpenTheSeasonalPageAndTheChipOpensTheSheet) {
    start(hijri(25, 9, 1447));
    button(QStringLiteral("Kartu Rundown & Countdown Ramadhan"))->click();
    // The top layer is null while nothing lies above the base, so this waits for the page to be
    // pushed.
    ASSERT_TRUE(waitUntil([&] { return stack->top() != nullptr; }));
    // Ramadhan, on its rundown tab.
    EXPECT_TRUE(waitUntil(
        [&] { return findByName(stack.get(), QStringLiteral("Spesial Ramadhan & Jadwal Imsakiyah")) != nullptr; }, 3000));
    EXPECT_TRUE(waitUntil(
        [&] { return findByName(stack.get(), QStringLiteral("Progres Rundown Persiapan Ramadhan")) != nullptr; }, 3000));
    stack->pop();
    // Qt puts off deleteLater() until control returns to the event loop. Delivering those events
    // now removes the popped page, so its widgets cannot be found by the lookups that follow.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    button(QStringLiteral("Khazanah 12 Bulan (Atur Tampilan)"))->click();
    EXPECT_TRUE(waitUntil([&] { return findByName(stack.get(), QStringLiteral("Force Tampil Semua")) != nullptr; }));
}

TEST_F(SeasonalSectionTest, ANewDayMovesTheCardsOn) {
    start(hijri(29, 8, 1447));
    ASSERT_TRUE(showsSoon(QStringLiteral("✨ Bulan Berjalan: Sya'ban")));
    // The clock goes from the 29th of month 8 to the 1st of month 9 under a section that is
    // already built, so the new cards have to come from the refresh and not from a new start.
    clock.at = hijri(1, 9, 1447);
    section->refreshForNewDay();
    EXPECT_TRUE(showsSoon(QStringLiteral("✨ Bulan Berjalan: Ramadhan")));
    EXPECT_TRUE(showsSoon(QStringLiteral("Ramadhan 1447 H Hari ke-1")));
}

// Beyond the Hijri tables the calendar names no month, and neither do the
// seasonal cards: no month card, no guessed countdown.
TEST_F(SeasonalSectionTest, BeyondTheHijriTablesItSaysWhatTheCalendarSays) {
    // One day after the covered range and one before it, so both ends are tested.
    for (const QDate day : {QDate(2090, 5, 1), QDate(1930, 5, 1)}) {
        // Adds the year to any failure in this round, because both rounds share the same checks.
        SCOPED_TRACE(day.year());
        // Closes the section of the previous round before start() replaces the provider it refers
        // to. In the first round there is no stack yet.
        TearDown();
        start(QDateTime(day, QTime(9, 30)));
        // The expected words come from the calendar's own function, so the two views cannot drift
        // apart unnoticed.
        const QString calendar = CalendarTexts::hijriMonthLine(HijriHelper::getHijriFromGregorian(day));
        EXPECT_TRUE(showsSoon(calendar));
        EXPECT_EQ(SectionTexts::outsideCalendar(), calendar);
        // Hidden texts are searched as well. The space after "Ramadhan" matches a countdown such
        // as "Ramadhan 1447 H" but not the word followed by a comma, as in the name of the button
        // below.
        for (auto *t : section->findChildren<ui::Text *>()) {
            EXPECT_FALSE(t->text().contains(QLatin1String("Ramadhan "))) << t->text().toStdString();
            EXPECT_FALSE(t->text().contains(QLatin1String("Bulan Berjalan"))) << t->text().toStdString();
        }
        EXPECT_TRUE(button(QStringLiteral(
            "Buka Khazanah 12 Bulan (Atur Tampilan Jadwal Ramadhan, Dzulhijjah, Muharram, dll.)")));
    }
}

TEST(DhikrProgressCard, FollowsTheProviderAndOpensTheDhikrTab) {
    ui::loadFonts();
    QTemporaryDir dir;
    // Six in the morning makes the provider start with the morning list, which the first heading
    // check expects.
    test::TestClock clock(QDateTime(QDate(2026, 3, 1), QTime(6, 0)));
    LocalDbService database(dir.path(), clock);
    ZikirProvider zikir(database, clock);
    ASSERT_TRUE(waitUntil([&] { return zikir.isLoaded(); }));
    std::vector<int> tabs;
    // Declared after the provider it follows, so it is destroyed first.
    DhikrProgressCard card(zikir, [&](int i) { tabs.push_back(i); });
    card.resize(600, 200);
    card.show();
    const int total = static_cast<int>(zikir.currentList().size());
    // With more than one record, finishing the first leaves the list unfinished, so the line has
    // to show 1 of the total.
    ASSERT_GT(total, 1);
    EXPECT_TRUE(shows(&card, QStringLiteral("Zikir Pagi Sunnah")));
    EXPECT_TRUE(shows(&card, SectionTexts::dhikrProgress(0, total)));
    EXPECT_TRUE(shows(&card, QStringLiteral("0%")));

    // Complete the first record.
    zikir.setActiveZikirIndex(0);
    // Records may ask for different numbers of repetitions, so the loop counts until this one is
    // complete instead of assuming a figure. Each step is awaited before the state is read again.
    while (!zikir.currentList()[0]->isComplete())
        test::await(zikir.incrementActiveCounter());
    EXPECT_TRUE(waitUntil([&] { return shows(&card, SectionTexts::dhikrProgress(1, total)); }));
    EXPECT_TRUE(shows(&card, SectionTexts::dhikrPercent(1, total)));

    test::await(zikir.setZikirTime(ZikirTime::evening));
    EXPECT_TRUE(waitUntil([&] { return shows(&card, QStringLiteral("Zikir Petang Sunnah")); }));

    findByName<QAbstractButton>(&card, QStringLiteral("Buka"))->click();
    // The braces make a list with one element, 0, so this checks for exactly one call and for its
    // index.
    EXPECT_EQ(tabs, std::vector<int>{0});
}

const QString kStatsPath = QStringLiteral("/api/stats.php");

class StatsCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::loadFonts();
        ASSERT_TRUE(dir.isValid());
        prefs = std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.json")));
        // The three hosts lead to the same loopback server, so a request is answered there
        // whichever host is chosen. They are set before the provider is made.
        env.set("QALBENTA_PRIMARY_WEB_HOST", primary.origin().toUtf8());
        env.set("QALBENTA_SECOND_WEB_HOST", primary.origin().toUtf8());
        env.set("QALBENTA_DEV_SERVER", primary.origin().toUtf8());
        // Pinged a moment ago: the start sends nothing.
        prefs->setInteger(StatsProvider::kLastPingKey, clock.now().toMSecsSinceEpoch());
        // Made last among the data objects, once the hosts and the ping time that it relies on are
        // in place.
        stats = std::make_unique<StatsProvider>(*prefs, http, clock);
        base = new QWidget;
        card = new StatsCard(*stats, base);
        auto *layout = new QVBoxLayout(base);
        layout->addWidget(card);
        layout->addStretch(1);
        stack = test::shownStack(base, {720, 900});
    }
    void TearDown() override { test::closeStack(stack); }
    // Clicks the card and waits for the sheet's title. It returns null if the sheet does not
    // appear, so callers check the result before they use it.
    QWidget *openSheet() {
        findByName<QAbstractButton>(card, QStringLiteral("Statistik Pengunjung & Jamaah"))->click();
        QWidget *sheet = nullptr;
        waitUntil([&] { return (sheet = findByName(stack.get(), QStringLiteral("Statistik Komunitas Qalbenta"))); });
        return sheet;
    }

    QTemporaryDir dir;
    test::ScopedEnv env;
    test::TestClock clock{QDateTime(QDate(2026, 12, 29), QTime(8, 0))};
    QNetworkAccessManager network;
    HttpClient http{&network};
    test::LoopbackHttpServer primary;
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<StatsProvider> stats;
    std::unique_ptr<ui::LayerStack> stack;
    QWidget *base = nullptr;
    StatsCard *card = nullptr;
};

// No reply has been received, so these are built-in figures. The platform lines match the first
// row of the shares table: 980 of 1450 is 67.6 and shows 68%.
TEST_F(StatsCardTest, PlaceholdersOnTheCardAndInTheSheet) {
    EXPECT_TRUE(shows(card, QStringLiteral("45")));
    EXPECT_TRUE(shows(card, QStringLiteral("1.450")));
    EXPECT_TRUE(shows(card, QStringLiteral("820")));
    EXPECT_NE(findByName(card, QStringLiteral("3 Online")), nullptr);

    QWidget *sheet = openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(shows(sheet, QStringLiteral("3 Jamaah")));
    EXPECT_TRUE(shows(sheet, QStringLiteral("980 (68%)")));
    EXPECT_TRUE(shows(sheet, QStringLiteral("380 (26%)")));
    EXPECT_TRUE(shows(sheet, QStringLiteral("90 (6%)")));
    for (const PopularFeature &f : stats->stats().popularFeatures)
        EXPECT_NE(findByName(sheet, f.name), nullptr) << f.name.toStdString();
}

// The detail sheet opens at three quarters of a full HD window; its handle
// drags it up to 95 per cent and down to half, also on a 720 px window.
TEST_F(StatsCardTest, TheSheetsHandleDragsItBetweenHalfAndMostOfTheWindow) {
    stack->resize(1920, 1080);
    ASSERT_TRUE(openSheet());
    // The helper from the test support gives the widget whose height changes; the fixture's method
    // of the same name is used above just to open the sheet.
    QWidget *sheet = test::openSheet(stack.get());
    ASSERT_TRUE(sheet);
    // dy is the drag in pixels, negative for upwards, and share is the expected height as a part
    // of the window's.
    struct Case {
        int dy;
        double share;
    };
    // The drags add up, so the order matters. The sheet starts at 810 px; 150 up gives 960, which
    // is 0.8889 of 1080. A further 200 would give 1160 and stops at 1026, or 0.95. Then 600 down
    // would leave 426 and stops at 540, which is half.
    for (const Case &c : {Case{0, 0.75}, Case{-150, 0.8889}, Case{-200, 0.95}, Case{600, 0.5}}) {
        SCOPED_TRACE(c.dy);
        test::dragSheetHandle(stack.get(), c.dy);
        QCoreApplication::processEvents();
        // Two pixels of slack allow for rounding of the shares.
        EXPECT_NEAR(sheet->height(), 1080 * c.share, 2);
        // The sheet must grow from its foot and not move. QRect::bottom() is top + height - 1,
        // hence the minus one.
        EXPECT_EQ(sheet->geometry().bottom(), stack->height() - 1);
    }
    // The same range on a window 720 px tall.
    stack->resize(1280, 720);
    QCoreApplication::processEvents();
    // 400 up reaches the upper limit, 684 px, from anywhere in the range. 300 down from there
    // leaves 384, which is 0.5333 of 720 and above the lower limit of 360.
    for (const Case &c : {Case{-400, 0.95}, Case{300, 0.5333}}) {
        SCOPED_TRACE(c.dy);
        test::dragSheetHandle(stack.get(), c.dy);
        QCoreApplication::processEvents();
        EXPECT_NEAR(sheet->height(), 720 * c.share, 2);
        EXPECT_EQ(sheet->geometry().bottom(), stack->height() - 1);
    }
}

TEST_F(StatsCardTest, RefreshReachesTheCardWhileTheOpenSheetKeepsItsSnapshot) {
    QWidget *sheet = openSheet();
    ASSERT_TRUE(sheet);
    test::ScriptedReply fresh;
    fresh.status = 200;
    fresh.body = R"({"status":"success","data":{"total_visits":25000,"online_users":12,"platforms":{"windows":7},)"
                 R"("popular_features":[]}})";
    // Routed after the sheet has opened, so the sheet holds the old figures when the new ones
    // arrive.
    primary.route(kStatsPath, fresh);

    findByName<QAbstractButton>(sheet, QStringLiteral("Segarkan"))->click();
    EXPECT_NE(findByName(stack.get(), QStringLiteral("Memperbarui statistik...")), nullptr);
    ASSERT_TRUE(waitUntil([&] { return shows(card, QStringLiteral("25.000")); }));
    EXPECT_NE(findByName(card, QStringLiteral("12 Online")), nullptr);
    // The card already shows the new total at this point, so the old figure in the sheet is a kept
    // snapshot and not a late update.
    EXPECT_TRUE(shows(sheet, QStringLiteral("1.450")));
    EXPECT_FALSE(shows(sheet, QStringLiteral("25.000")));

    stack->pop();
    // Removes the closed sheet for good; otherwise the next openSheet() could find the old one by
    // the same title.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    sheet = openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(shows(sheet, QStringLiteral("25.000")));
    // The reply names windows alone, so web and android fall back to 980 and 380. 7 of 1367 is
    // 0.51 per cent, which rounds up to 1.
    EXPECT_TRUE(shows(sheet, QStringLiteral("7 (1%)")));
    EXPECT_TRUE(shows(sheet, QStringLiteral("12 Jamaah")));
}

} // namespace
} // namespace qalbenta
