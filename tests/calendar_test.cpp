/*
 * Exercises the calendar from month grid and holiday sync up to the widgets on screen. The base
 * fixture joins the real provider and holiday service to a loopback server, a settable clock and a
 * temporary preference file; the screen fixture adds the fasting reminder and a layer stack
 * showing the screen. Route and clock must be set before the provider is built, because by default
 * building it starts a sync. Replies arrive through the event loop, so tests wait for a stored
 * year, an announcement or a visible text before checking results that depend on them.
 */
#include "core/services/notification_service.h"
#include "core/utils/hijri_helper.h"
#include "providers/calendar_provider.h"
#include "providers/sunnah_fasting_reminder.h"
#include "support/test_clock.h"
#include "support/no_opener.h"
#include "support/find.h"
#include "support/loopback_http_server.h"
#include "support/test_engine.h"
#include "support/wait.h"
#include "ui/layers.h"
#include "ui/text.h"
#include "ui/type.h"
#include "views/calendar/calendar_cell.h"
#include "views/calendar/calendar_screen.h"
#include "views/calendar/calendar_texts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace qalbenta {
namespace {

using test::findByName;
using test::waitUntil;
using ui::Palette;

using test::TestClock;

using test::NoOpener;

// Takes the array's elements as comma-separated JSON objects. Empty input gives {"data":[]}, which
// still counts as a good answer: the year is stored.
test::ScriptedReply holidaysOf(const QByteArray &entries) {
    test::ScriptedReply r;
    r.body = "{\"data\":[" + entries + "]}";
    return r;
}

// Counts the requests as they are made, before any reaches the wire.
class CountingNetwork final : public QNetworkAccessManager {
public:
    int created = 0;

protected:
    // The manager's get, post and similar calls all pass through this virtual function, so the
    // count rises during the call itself, without the event loop running. The base class still
    // sends the request.
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override {
        ++created;
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};

// The real provider and holiday service, talking to a loopback service.
class CalendarFixture : public ::testing::Test {
protected:
    // The order of these members matters: each is built from ones above it and destroyed before
    // them. The preferences need the directory, and the holiday service needs the clock,
    // preferences, HTTP client and server origin.
    QTemporaryDir home;
    TestClock clock;
    Preferences preferences{home.filePath(QStringLiteral("preferences.json"))};
    CountingNetwork network;
    HttpClient http{&network};
    test::LoopbackHttpServer server;
    IndonesianHolidays holidays{clock, preferences, http, server.origin()};
    // Left empty until a test has chosen its date and the server's answer.
    std::unique_ptr<CalendarProvider> calendar;

    // Sets the answer and the date first, since the constructor already asks for the current
    // year's holidays. The reply is still pending on return. Calling it again replaces the
    // provider, as the grid test does for each case.
    void start(QDate today, test::ScriptedReply answer = holidaysOf({})) {
        server.route(QStringLiteral("/api"), std::move(answer));
        clock.at = QDateTime(today, QTime(10, 0));
        calendar = std::make_unique<CalendarProvider>(clock, holidays);
    }
    // A stored body marks the end of a successful sync for that year, which gives the tests
    // something to wait for.
    bool storedYear(int year) const { return preferences.string(IndonesianHolidays::bodyKey(year)).has_value(); }
};

TEST_F(CalendarFixture, TheGridHasSixMondayFirstWeeks) {
    // Leading cells are the days from Monday to the first of the month. 1 March 2026 is a Sunday,
    // so 6 + 31 + 5 = 42. February 2027 starts on a Monday with 28 days and still fills six weeks,
    // with 14 trailing cells.
    const struct {
        QDate month;
        int leading, days, trailing;
    } cases[] = {
        {QDate(2025, 9, 1), 0, 30, 12},
        {QDate(2026, 3, 1), 6, 31, 5},
        {QDate(2027, 2, 1), 0, 28, 14},
    };
    for (const auto &c : cases) {
        // Makes today the fifth of the month, so it must sit at index leading + 4, for example 10
        // in March 2026.
        start(c.month.addDays(4));
        const auto cells = calendar->getDaysInMonth();
        ASSERT_EQ(cells.size(), 42u);
        const auto firstInMonth =
            std::find_if(cells.begin(), cells.end(), [](const auto &d) { return d.isCurrentMonth; });
        const auto inMonth = std::count_if(cells.begin(), cells.end(), [](const auto &d) { return d.isCurrentMonth; });
        EXPECT_EQ(firstInMonth - cells.begin(), c.leading);
        EXPECT_EQ(inMonth, c.days);
        EXPECT_EQ(42 - c.leading - inMonth, c.trailing);
        EXPECT_EQ(cells.front().date.dayOfWeek(), Qt::Monday);
        EXPECT_EQ(firstInMonth->date, c.month);
        const auto today = std::count_if(cells.begin(), cells.end(), [](const auto &d) { return d.isToday; });
        EXPECT_EQ(today, 1);
        EXPECT_TRUE(cells[static_cast<size_t>(c.leading + 4)].isToday);
    }
}

TEST_F(CalendarFixture, PagingAcrossAYearStartsASyncForTheNewYear) {
    start(QDate(2025, 12, 15), holidaysOf(R"({"date":"2026-01-02","description":"Hari Uji"})"));
    // Lets the first year's sync finish, so that the later wait for 2026 concerns only the one
    // started by the page turn.
    ASSERT_TRUE(waitUntil([&] { return storedYear(2025); }));
    calendar->nextMonth();
    EXPECT_EQ(calendar->focusedMonth(), QDate(2026, 1, 1));
    // Paging moves the focused month only; the selected date stays where it was.
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 12, 15));
    ASSERT_TRUE(waitUntil([&] { return storedYear(2026); }));
    calendar->previousMonth();
    calendar->previousMonth();
    EXPECT_EQ(calendar->focusedMonth(), QDate(2025, 11, 1));
    // 27 October is the leading Monday in November's grid. Selecting it does not pull the focus
    // back to October, whereas setToday() moves both focus and selection.
    calendar->selectDate(QDate(2025, 10, 27));
    EXPECT_EQ(calendar->focusedMonth(), QDate(2025, 11, 1));
    calendar->setToday();
    EXPECT_EQ(calendar->focusedMonth(), QDate(2025, 12, 1));
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 12, 15));
}

TEST_F(CalendarFixture, ASuccessfulAutomaticSyncAnnouncesOnce) {
    start(QDate(2025, 9, 1), holidaysOf(R"({"date":"2025-09-10","description":"Hari Uji Coba"})"));
    int announced = 0;
    // Connecting after start() misses nothing, because the reply can only be handled once
    // waitUntil runs the event loop.
    QObject::connect(calendar.get(), &ChangeNotifier::changed, [&] { ++announced; });
    ASSERT_TRUE(waitUntil([&] { return announced == 1; }));
    const auto cells = calendar->getDaysInMonth();
    // September 2025 starts on a Monday, so there are no leading cells and index 9 is the 10th.
    EXPECT_EQ(cells[9].holiday, (HolidayItem{QStringLiteral("Hari Uji Coba"), false}));
    // A month turn in the same year reads the stored table: one announcement, no request.
    const int requests = server.count(QStringLiteral("/api"));
    calendar->nextMonth();
    // Gives a stray request or a second announcement the chance to show up before the counts are
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(server.count(QStringLiteral("/api")), requests);
}

// The root holds the first sync until its first frame is shown.
TEST_F(CalendarFixture, AHeldSyncAsksForNothingUntilItIsStarted) {
    server.route(QStringLiteral("/api"), holidaysOf(R"({"date":"2025-09-10","description":"Hari Uji Coba"})"));
    clock.at = QDateTime(QDate(2025, 9, 1), QTime(10, 0));
    // Built by hand because start() uses the default mode, which syncs at once.
    calendar = std::make_unique<CalendarProvider>(clock, holidays, nullptr, CalendarProvider::Sync::WhenStarted);
    EXPECT_EQ(network.created, 0);
    calendar->startSyncing();
    // Checked without waiting: the request is counted while startSyncing() runs, before any reply
    // can arrive.
    EXPECT_EQ(network.created, 1);
    ASSERT_TRUE(waitUntil([&] { return storedYear(2025); }));
    EXPECT_EQ(calendar->getDaysInMonth()[9].holiday, (HolidayItem{QStringLiteral("Hari Uji Coba"), false}));
    // Starting again once the year is stored makes no further request.
    calendar->startSyncing();
    EXPECT_EQ(network.created, 1);
}

TEST_F(CalendarFixture, TheSelectedDayListsItsHolidayFirst) {
    start(QDate(2025, 6, 1));
    // The scripted answer is empty and nothing is awaited, so these holiday names come from the
    // service's own data. Each title carries a prefix for its kind, and the event of the Hijri day
    // follows it. The last case has neither and gives an empty list.
    const struct {
        QDate day;
        std::vector<QString> titles;
    } cases[] = {
        {QDate(2025, 6, 6),
         {QStringLiteral("Hari Libur Nasional: Hari Raya Idul Adha 1446 Hijriyah"),
          QStringLiteral("Hari Raya Idul Adha (10 Dzulhijjah)")}},
        {QDate(2025, 6, 9),
         {QStringLiteral("Cuti Bersama: Cuti Bersama Hari Raya Idul Adha 1446 Hijriyah"),
          QStringLiteral("Hari Tasyrik (13 Dzulhijjah)")}},
        {QDate(2025, 1, 3), {}},
    };
    for (const auto &c : cases) {
        calendar->selectDate(c.day);
        const auto events = calendar->selectedDateEvents();
        std::vector<QString> titles;
        for (const auto &e : events)
            titles.push_back(e.title);
        EXPECT_EQ(titles, c.titles) << c.day.toString(Qt::ISODate).toStdString();
    }
    calendar->selectDate(QDate(2025, 6, 9));
    const auto leave = calendar->selectedDateEvents().front();
    EXPECT_TRUE(leave.isCutiBersama);
    // The holiday entry carries only its own flag. The ban on fasting for 13 Dzulhijjah belongs to
    // the Tasyrik event behind it in the list.
    EXPECT_FALSE(leave.isNationalHoliday || leave.isHaramFasting || leave.isSunnahFasting || leave.isWajibFasting);
    EXPECT_EQ(leave.description, QStringLiteral("Cuti Bersama resmi pemerintah Republik Indonesia (SKB 3 Menteri)."));
}

TEST_F(CalendarFixture, CellsLookByTheirFirstMatchingMeaning) {
    start(QDate(2025, 6, 1));
    const auto cells = calendar->getDaysInMonth();
    // Returns a copy, so a cell can be altered below without touching the grid. The day must exist
    // in June, since the search result is dereferenced unchecked.
    const auto day = [&](int d) {
        return *std::find_if(cells.begin(), cells.end(),
                             [d](const auto &c) { return c.isCurrentMonth && c.date.day() == d; });
    };
    // A Sunday that is a leave day: red digits, the CUTI tag, pale orange.
    CalendarDayItem sundayLeave = day(8);
    ASSERT_EQ(sundayLeave.date.dayOfWeek(), Qt::Sunday);
    sundayLeave.holiday = HolidayItem{QStringLiteral("Cuti Bersama Uji"), true};
    // The grid of June 2025 opens on Monday 26 May, so this cell lies outside the month yet still
    // has a Monday fast to mark.
    CalendarDayItem outside = cells.front();
    outside.isToday = false;

    using B = CellLook::Background;
    using T = CellLook::Tag;
    // Each row puts competing meanings on one day. Idul Adha falls on a Friday, but the holiday's
    // red wins over the Friday colour. Today, 1 June, is also a holiday: it keeps the holiday's
    // digits and tag but takes the Today background. Selection likewise replaces the holiday
    // background and the digit colour, leaving tag and marker.
    const struct {
        const char *name;
        CalendarDayItem cell;
        bool selected;
        ui::ColorRole digits;
        bool bold;
        T tag;
        std::optional<CalendarMarker> marker;
        B background;
    } cases[] = {
        {"Idul Adha", day(6), false, &Palette::holidayRed, true, T::Libur, CalendarMarker::Haram, B::Holiday},
        {"Sunday leave day", sundayLeave, false, &Palette::holidayRed, true, T::Cuti, CalendarMarker::Haram, B::Leave},
        {"leave day in Tasyrik", day(9), false, &Palette::leaveText, false, T::Cuti, CalendarMarker::Haram, B::Leave},
        {"Arafah on a Thursday", day(5), false, &Palette::text, false, T::None, CalendarMarker::Sunnah, B::None},
        {"a Friday", day(13), false, &Palette::primaryText, false, T::None, std::nullopt, B::None},
        {"today", day(1), false, &Palette::holidayRed, true, T::Libur, CalendarMarker::Sunnah, B::Today},
        {"selected", day(6), true, &Palette::onPrimary, true, T::Libur, CalendarMarker::Haram, B::Selected},
        {"outside the month", outside, false, &Palette::dayOutside, false, T::None, CalendarMarker::Sunnah, B::None},
    };
    for (const auto &c : cases) {
        const CellLook look = cellLook(c.cell, c.selected);
        // Compares which palette member is used, not a colour value, so the expectation does not
        // depend on the palette's actual colours.
        EXPECT_TRUE(look.digits == c.digits) << c.name;
        EXPECT_EQ(look.bold, c.bold) << c.name;
        EXPECT_EQ(look.tag, c.tag) << c.name;
        EXPECT_EQ(look.marker, c.marker) << c.name;
        EXPECT_EQ(look.background, c.background) << c.name;
    }
}

TEST_F(CalendarFixture, DaysBeyondTheHijriTableShowWithoutHijriData) {
    start(QDate(2077, 11, 10));
    auto cells = calendar->getDaysInMonth();
    // 17 November 2077 is the first day without a Hijri date; the 16th still has one. Past that
    // edge, cells must keep their Gregorian date and carry an empty optional.
    const auto last =
        std::find_if(cells.begin(), cells.end(), [](const auto &c) { return c.date == QDate(2077, 11, 17); });
    ASSERT_NE(last, cells.end());
    EXPECT_FALSE(last->hijri);
    EXPECT_TRUE(last->events.empty());
    EXPECT_TRUE(std::prev(last)->hijri);
    calendar->nextMonth();
    cells = calendar->getDaysInMonth();
    // December's grid reaches back at most six days into November, so every cell in it lies beyond
    // the table.
    EXPECT_TRUE(std::none_of(cells.begin(), cells.end(), [](const auto &c) { return c.hijri.has_value(); }));
    calendar->selectDate(QDate(2077, 12, 25));
    EXPECT_FALSE(calendar->selectedHijri());
    // An event that does not depend on the Hijri date is still listed here.
    EXPECT_EQ(calendar->selectedDateEvents().size(), 1u);
    EXPECT_EQ(CalendarTexts::hijriMonthLine(std::nullopt), QStringLiteral("Bulan Hijriyah: di luar rentang kalender"));
    EXPECT_EQ(CalendarTexts::hijriMonthLine(HijriHelper::getHijriFromGregorian(QDate(2025, 4, 1))),
              QStringLiteral("Bulan Hijriyah: Syawwal 1446 H"));
}

// The screen in a layer stack, as the shell holds it.
class CalendarScreenTest : public CalendarFixture {
protected:
    // Declared before the notification service that is built from it and the opener, so both
    // outlive the service.
    test::RecordingChannel channel{QString::fromLatin1(NotificationService::kChannelName)};
    NoOpener opener;
    NotificationService notifications{channel, opener};
    std::unique_ptr<SunnahFastingReminder> reminder;
    std::unique_ptr<ui::LayerStack> stack;
    // A plain pointer for the tests to reach the screen; open() creates it and hands it to the
    // stack.
    CalendarScreen *screen = nullptr;
    std::vector<int> openedMonths;
    int optionsOpened = 0;

    // Fonts are loaded before any widget is made. Waiting for the window to be exposed runs the
    // event loop, so the first sync may already have finished on return. A failed ASSERT_TRUE
    // leaves only this function, not the test.
    void open(QDate today, test::ScriptedReply answer = holidaysOf({}), QSize size = {1280, 720}) {
        ui::loadFonts();
        start(today, std::move(answer));
        reminder = std::make_unique<SunnahFastingReminder>(clock, preferences, notifications);
        CalendarRoutes routes;
        // The routes only record what was asked for, so the buttons can be tested without opening
        // the pages behind them.
        routes.openHijriMonth = [this](QWidget *, int month) { openedMonths.push_back(month); };
        routes.openHijriMonthOptions = [this](QWidget *) { ++optionsOpened; };
        screen = new CalendarScreen(*calendar, *reminder, clock, routes);
        stack = std::make_unique<ui::LayerStack>(screen);
        stack->resize(size);
        stack->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(stack.get()));
    }
    // Deletes the widgets while the provider, reminder and clock that the screen was given still
    // exist.
    void TearDown() override { stack.reset(); }
    // Gives null when nothing matches, hence the assertions on the result in several tests. Day
    // cells are found here too, by their full date.
    QAbstractButton *button(const QString &name) { return findByName<QAbstractButton>(stack.get(), name); }
    // Looks at Text widgets only, so a date counts as shown when it stands in a label, not merely
    // because a day cell bears the same name.
    bool shows(const QString &text) { return findByName<ui::Text>(stack.get(), text) != nullptr; }
};

// How fast a turn reaches the screen is measured in bench/calendar_bench.cpp.
TEST_F(CalendarScreenTest, TwelveMonthTurnsReachTheScreen) {
    open(QDate(2025, 3, 12));
    QAbstractButton *next = button(QStringLiteral("Bulan Berikutnya"));
    ASSERT_TRUE(next);
    // Lets the first year's sync end before the clicks, which go on into 2026.
    ASSERT_TRUE(waitUntil([&] { return storedYear(2025); }));
    for (int i = 0; i < 12; ++i)
        QTest::mouseClick(next, Qt::LeftButton);
    // Twelve turns from March 2025 end in March 2026. There is no wait here: the title and cells
    // must be up to date as soon as the clicks return.
    EXPECT_TRUE(shows(QStringLiteral("Maret 2026")));
    EXPECT_TRUE(button(QStringLiteral("Selasa, 31 Maret 2026")));
}

TEST_F(CalendarScreenTest, TappingALeadingCellSelectsThatDayAndKeepsTheMonth) {
    open(QDate(2025, 10, 15));
    ASSERT_TRUE(shows(QStringLiteral("Oktober 2025")));
    // 1 October 2025 is a Wednesday, so the grid begins with Monday 29 September in cell 0.
    QAbstractButton *leading = button(QStringLiteral("Senin, 29 September 2025"));
    ASSERT_TRUE(leading);
    QTest::mouseClick(leading, Qt::LeftButton);
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 9, 29));
    EXPECT_TRUE(shows(QStringLiteral("Oktober 2025")));
    // The selected day's heading may follow the click with a delay, while the month title has to
    // be right at once.
    EXPECT_TRUE(waitUntil([&] { return shows(QStringLiteral("Senin, 29 September 2025")); }));
    EXPECT_EQ(screen->grid()->cell(0)->item().date, QDate(2025, 9, 29));
    // The cell on screen must hold data that looks the same as what the provider returns now, so a
    // stale cell is noticed.
    EXPECT_TRUE(cellLook(screen->grid()->cell(0)->item(), true) == cellLook(calendar->getDaysInMonth()[0], true));
    // The programme button follows the selected day's Hijri month.
    const auto hijri = *HijriHelper::getHijriFromGregorian(QDate(2025, 9, 29));
    QAbstractButton *programme = button(CalendarTexts::monthProgrammeButton(hijri));
    ASSERT_TRUE(programme);
    programme->click();
    EXPECT_EQ(openedMonths, std::vector<int>{hijri.month});

    button(QStringLiteral("Bulan Berikutnya"))->click();
    button(QStringLiteral("Bulan Berikutnya"))->click();
    EXPECT_TRUE(shows(QStringLiteral("Desember 2025")));
    button(QStringLiteral("Hari Ini"))->click();
    EXPECT_TRUE(shows(QStringLiteral("Oktober 2025")));
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 10, 15));
    button(CalendarTexts::kFolderTooltip)->click();
    button(CalendarTexts::kMonthOptionsButton)->click();
    // The folder button and the month options button lead to the same route, so one click on each
    // makes two.
    EXPECT_EQ(optionsOpened, 2);
}

TEST_F(CalendarScreenTest, ADayWithoutEventsShowsTheFixedText) {
    open(QDate(2025, 1, 3));
    EXPECT_TRUE(shows(CalendarTexts::kNoEvents));
    QTest::mouseClick(button(QStringLiteral("Jumat, 10 Januari 2025")), Qt::LeftButton);
    // Waits for the new date first: the text for no events was already on screen from 3 January
    // and would prove nothing by itself.
    EXPECT_TRUE(waitUntil([&] { return shows(QStringLiteral("Jumat, 10 Januari 2025")); }));
    EXPECT_TRUE(waitUntil([&] { return shows(CalendarTexts::kNoEvents); }));
    // A holiday comes before the day's own fast.
    QTest::mouseClick(button(QStringLiteral("Senin, 27 Januari 2025")), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return shows(QStringLiteral("Hari Libur Nasional: Isra Mikraj Nabi Muhammad SAW")); }));
    EXPECT_FALSE(shows(CalendarTexts::kNoEvents));
}

TEST_F(CalendarScreenTest, TheSyncButtonReportsTheOutcome) {
    test::ScriptedReply gone;
    gone.status = 404;
    // The automatic sync at opening gets the 404 as well, so no holiday table has been stored when
    // the button is pressed.
    open(QDate(2025, 9, 1), gone);
    QAbstractButton *sync = button(CalendarTexts::kSyncTooltip);
    ASSERT_TRUE(sync);
    sync->click();
    // Checked before the event loop runs, so the message must appear within the click itself and
    // be replaced by the result later.
    EXPECT_EQ(stack->snackBarText(), CalendarTexts::kSyncConnecting);
    EXPECT_TRUE(waitUntil([&] { return stack->snackBarText() == CalendarTexts::syncResult(false); }));

    // Changes the server's answer between clicks, so the same button reports first a failure and
    // then a success, and the new holiday reaches cell 9, 10 September.
    server.route(QStringLiteral("/api"), holidaysOf(R"({"date":"2025-09-10","description":"Hari Uji Coba"})"));
    sync->click();
    EXPECT_TRUE(waitUntil([&] { return stack->snackBarText() == CalendarTexts::syncResult(true); }));
    EXPECT_TRUE(screen->grid()->cell(9)->accessibleDescription().contains(QStringLiteral("Hari Uji Coba")));
}

TEST_F(CalendarScreenTest, TheAutomaticSyncRedrawsTheShownGrid) {
    open(QDate(2025, 9, 1), holidaysOf(R"({"date":"2025-09-10","description":"Hari Uji Coba"})"), {420, 720});
    // Nothing is clicked here: the provider's announcement alone has to bring the holiday into the
    // cell, at a narrow window width.
    EXPECT_TRUE(waitUntil(
        [&] { return screen->grid()->cell(9)->accessibleDescription().contains(QStringLiteral("Hari Uji Coba")); }));
}

TEST_F(CalendarScreenTest, TheFastingButtonOpensTheScheduleAsAPage) {
    open(QDate(2025, 1, 6));
    QAbstractButton *fasting = button(CalendarTexts::kFastingButton);
    ASSERT_TRUE(fasting);
    fasting->click();
    // The page lies above the calendar, which itself counts as depth 0. Opening raises the depth
    // at once, but its return to 0 after going back is waited for.
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_TRUE(waitUntil([&] { return shows(QStringLiteral("Puasa Sunnah Terdekat")); }));
    button(QStringLiteral("Kembali"))->click();
    EXPECT_TRUE(waitUntil([&] { return stack->depth() == 0; }));
}

} // namespace
} // namespace qalbenta
