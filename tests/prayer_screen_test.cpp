#include "data/city_table.h"
#include "platform/http_client.h"
#include "platform/preferences.h"
#include "providers/prayer_provider.h"
#include "support/find.h"
#include "support/loopback_http_server.h"
#include "support/painted_text.h"
#include "support/scoped_env.h"
#include "support/sheet_drag.h"
#include "support/test_clock.h"
#include "support/wait.h"
#include "ui/layers.h"
#include "ui/search_field.h"
#include "ui/text.h"
#include "ui/type.h"
#include "ui/virtual_list.h"
#include "views/alarms/alarm_texts.h"
#include "views/prayer/prayer_screen.h"
#include "views/prayer/prayer_texts.h"
#include "ui/pull_to_refresh.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QNetworkAccessManager>
#include <QScrollArea>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace qalbenta {
namespace {

using test::findByName;
using test::waitUntil;
using namespace std::chrono_literals;

// The clock, the provider and the expected dates all share this zone, so the results do not depend
// on the zone of the machine that runs the tests.
const QTimeZone kJakarta(QByteArrayLiteral("Asia/Jakarta"));
// The lookup's answer carries coordinates and no city name. The tests that expect "Bandung, Jawa
// Barat" therefore also check that the position was matched to a city of the table.
const QString kBandungAnswer = QStringLiteral(R"({"status":"success","lat":-6.91,"lon":107.61})");

// The adhan alarms as the screen sees them.
class FakeAlarms : public ChangeNotifier {
public:
    // Tests address the alarms by position: index 3 is Maghrib. Ashar starts switched off, and
    // there is no entry for Isya, so the list covers a chip that is on, one that is off and a row
    // without a chip.
    std::vector<PrayerScreen::AdhanAlarm> alarms{{QStringLiteral("alarm-subuh"), true},
                                                 {QStringLiteral("alarm-dzuhur"), true},
                                                 {QStringLiteral("alarm-ashar"), false},
                                                 {QStringLiteral("alarm-maghrib"), true}};
    // A store that refuses leaves every alarm as it was.
    bool refuse = false;
    // Flips the alarm first and notifies afterwards, so a listener that reads the list again sees
    // the new state. A refusal returns before either step and sends no notification. An id that is
    // not in the list changes nothing but still notifies and returns true.
    bool toggle(const QString &id) {
        if (refuse)
            return false;
        for (auto &a : alarms) {
            if (a.id == id)
                a.isEnabled = !a.isEnabled;
        }
        notifyListeners();
        return true;
    }
    // Hands the screen this object as the notifier, a getter that returns a copy of the list, and
    // the toggle. The lambdas hold a bare this pointer, so the object has to outlive the screen;
    // the fixture declares it before the stack for that reason.
    PrayerScreen::Alarms wiring() {
        return {this, [this] { return alarms; }, [this](const QString &id) { return toggle(id); }, {}};
    }
};

// Holds everything a screen needs, declared so that what is used comes before what uses it: the
// network manager before the client, and the provider before the stack that shows it.
class PrayerScreenTest : public ::testing::Test {
protected:
    // The host must be in the environment before open() builds the provider, so that lookups reach
    // the loopback server and its request counts can be checked.
    void SetUp() override {
        ui::loadFonts();
        env.set("QALBENTA_IP_LOCATION_HOST", ip.origin().toUtf8());
    }
    // The stack goes first because its screen holds a reference to the provider. Resetting them
    // the other way round would leave a live screen with a dangling reference.
    void TearDown() override {
        stack.reset();
        prayer.reset();
    }
    // Writes the flag together with the city name, which makes the provider start with a city
    // chosen by hand instead of detecting one. Call it before open(), where the provider is built
    // on these preferences.
    void manualCity(const char *name) {
        preferences.setBoolean(PrayerProvider::kManualCityKey, true);
        preferences.setString(PrayerProvider::kSavedCityKey, QString::fromLatin1(name));
    }
    // Builds the provider, waits until it has stopped loading, and only then creates the screen,
    // so most tests start with a schedule in place. Passing false skips the wait and lets a test
    // see the screen while the first schedule is still on its way.
    void open(bool waitForSchedule = true) {
        prayer = std::make_unique<PrayerProvider>(nullptr, http, preferences, clock, kJakarta);
        if (waitForSchedule) {
            ASSERT_TRUE(waitUntil([&] { return !prayer->isLoading(); }));
        }
        screen = new PrayerScreen(*prayer, alarms.wiring());
        stack = std::make_unique<ui::LayerStack>(screen);
        stack->resize(1280, 720);
        stack->show();
    }
    // Waits up to five seconds for a widget of that name and type, and returns null when none
    // turns up. With a root the search stays inside that widget, which is how a test asks for the
    // badge or chip of one prayer row.
    template <typename W = QWidget> W *find(const QString &name, QWidget *root = nullptr) {
        W *w = nullptr;
        waitUntil([&] { return (w = findByName<W>(root ? root : stack.get(), name)) != nullptr; }, 5000);
        return w;
    }
    // Looks once, without waiting. That suits checks that something is absent, where find() would
    // spend its whole timeout before answering.
    bool shows(const QString &name) { return findByName(stack.get(), name) != nullptr; }
    // Delivers what is pending: layouts, then paints.
    static void settle() {
        // One round is not enough, since handling a layout event can post new events, such as the
        // paint that follows from it. Five rounds let such chains run out.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    // Waits up to eight seconds, because the message may depend on a lookup that is still running.
    bool snackReads(const QString &text) {
        return waitUntil([&] { return stack->snackBarText() == text; }, 8000);
    }

    test::ScopedEnv env;
    QTemporaryDir dir;
    Preferences preferences{dir.filePath(QStringLiteral("preferences.json"))};
    test::TestClock clock{QDateTime(QDate(2026, 3, 1), QTime(10, 0), kJakarta)};
    QNetworkAccessManager network;
    HttpClient http{&network};
    test::LoopbackHttpServer ip;
    FakeAlarms alarms;
    std::unique_ptr<PrayerProvider> prayer;
    // A plain pointer for reaching the screen. It is handed to the stack in open() and is not
    // deleted here, so it must not be used once the stack is reset.
    PrayerScreen *screen = nullptr;
    std::unique_ptr<ui::LayerStack> stack;
};

// Pins the exact wording and rounding. 7665.9 s is 2 h (7200) + 7 min (420) + 45 s, and the 900 ms
// are dropped, not rounded up. Hours do not wrap at a day, so 26 h stays 26. Dates use Indonesian
// month names and no leading zero on the day, while times keep theirs, as in 06:07.
TEST(PrayerTexts, CountdownsDatesAndLines) {
    EXPECT_EQ(PrayerTexts::countdown(0ms), QStringLiteral("00:00:00"));
    EXPECT_EQ(PrayerTexts::countdown(7665s + 900ms), QStringLiteral("02:07:45"));
    EXPECT_EQ(PrayerTexts::countdown(26h + 1s), QStringLiteral("26:00:01"));
    EXPECT_EQ(PrayerTexts::shortDate(QDateTime(QDate(2025, 8, 17), QTime(9, 0), kJakarta)),
              QStringLiteral("17 Agu 2025"));
    EXPECT_EQ(PrayerTexts::shortDate(QDateTime(QDate(2025, 1, 5), QTime(9, 0), kJakarta)),
              QStringLiteral("5 Jan 2025"));
    EXPECT_EQ(PrayerTexts::dhuhaLine(QDateTime(QDate(2025, 1, 5), QTime(6, 7), kJakarta)),
              QStringLiteral("Dimulai saat matahari +4,5° (06:07) hingga menjelang Dzuhur."));
    EXPECT_EQ(PrayerTexts::citySubtitle(IslamicCities::cityByName(QStringLiteral("Bogor"))),
              QStringLiteral("Jawa Barat • Zona WIB"));
    EXPECT_EQ(PrayerTexts::adhanAlarmId(QStringLiteral("Maghrib")), QStringLiteral("alarm-maghrib"));
    // Syuruq is listed among the prayer times but has no adhan, so it maps to no id at all.
    EXPECT_EQ(PrayerTexts::adhanAlarmId(QStringLiteral("Syuruq")), std::nullopt);
}

TEST(PrayerTexts, TheCityFilterMatchesNameOrProvinceAsTyped) {
    const auto &cities = IslamicCities::cities();
    // The filter returns positions in the city table, not cities. They come in ascending order, so
    // the hits keep the order of the table.
    const std::vector<int> jawa = PrayerTexts::filterCities(QStringLiteral("jawa"));
    EXPECT_EQ(jawa.size(), 80u);
    EXPECT_TRUE(std::is_sorted(jawa.begin(), jawa.end()));
    for (int i : jawa)
        EXPECT_TRUE(cities[static_cast<size_t>(i)].province.startsWith(QLatin1String("Jawa "))) << i;

    struct Case {
        const char *query;
        const char *firstName; // null: nothing found
    };
    // Upper case finds the city just as well, and "saudi" is matched through the province. Spaces
    // are not trimmed: " bogor" and "bogor " are searched as they stand and find nothing.
    for (const Case &c : {Case{"SABANG", "Sabang"}, Case{"saudi", "Makkah Al-Mukarramah"}, Case{" bogor", nullptr},
                          Case{"bogor ", nullptr}}) {
        SCOPED_TRACE(c.query);
        const auto hits = PrayerTexts::filterCities(QString::fromLatin1(c.query));
        if (!c.firstName) {
            EXPECT_TRUE(hits.empty());
            continue;
        }
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(cities[static_cast<size_t>(hits.front())].name, QString::fromLatin1(c.firstName));
    }
    // An empty query is no filter: it gives the whole table.
    EXPECT_EQ(PrayerTexts::filterCities(QString()).size(), cities.size());
}

// Until the first schedule only the spinner shows, and both actions work.
TEST_F(PrayerScreenTest, BeforeTheFirstScheduleOnlyTheSpinnerAndTheActionsShow) {
    // The answer is held back for 1.5 s. No city is stored, so the provider is still waiting for
    // it when the screen is built, and that keeps the loading state long enough to be examined.
    test::ScriptedReply slow;
    slow.body = kBandungAnswer.toUtf8();
    slow.delayMs = 1500;
    ip.route(QStringLiteral("/json"), slow);
    open(false);
    ASSERT_TRUE(prayer->isLoading());
    EXPECT_TRUE(shows(QStringLiteral("Memuat")));
    EXPECT_FALSE(shows(QStringLiteral("Sholat Berikutnya")));
    EXPECT_FALSE(shows(QStringLiteral("Subuh")));

    // The sheet has to open without a schedule. It is popped again so that the detection button of
    // the screen itself is the one in use next.
    find<QAbstractButton>(QStringLiteral("Pilih Kota / Lokasi"))->click();
    ASSERT_TRUE(find(QStringLiteral("Cari kota atau provinsi...")));
    stack->pop();
    find<QAbstractButton>(QStringLiteral("Deteksi Lokasi Aktif (GPS / Seluler)"))->click();
    EXPECT_TRUE(snackReads(QStringLiteral("Lokasi aktif berhasil diperbarui: Bandung, Jawa Barat")));
    EXPECT_TRUE(find(QStringLiteral("Sholat Berikutnya")));
    EXPECT_FALSE(shows(QStringLiteral("Memuat")));
}

// The clock starts at 10:00 on 1 March 2026, before Dzuhur. The test first checks the card and the
// badge on that row, then moves past Isya and checks that both have gone to Subuh.
TEST_F(PrayerScreenTest, TheNextPrayerCountsDownAndAfterIsyaItIsTomorrowsSubuh) {
    manualCity("Bogor");
    open();
    const PrayerSchedule &today = *prayer->schedule();
    EXPECT_TRUE(find(QStringLiteral("Sholat Berikutnya: Dzuhur")));
    EXPECT_TRUE(find(PrayerTexts::clock(today.dzuhur())));
    EXPECT_TRUE(find(PrayerTexts::countdown(today.getTimeUntilNextPrayer(clock.now()))));
    EXPECT_TRUE(find(QStringLiteral("Bogor, Jawa Barat")));
    EXPECT_TRUE(find(QStringLiteral("1 Mar 2026")));
    EXPECT_TRUE(find(QStringLiteral("Berikutnya"), find(QStringLiteral("Dzuhur"))));

    // A minute after Isya no prayer of the day is left. Setting the clock alone changes nothing on
    // the screen; tick() makes the provider look at the time again.
    clock.set(today.isya().addSecs(60));
    prayer->tick();
    const auto untilSubuh = today.getTimeUntilNextPrayer(clock.now());
    // From an evening Isya to the next morning's Subuh takes many hours. A countdown to the Subuh
    // already past would be negative and fail here.
    EXPECT_GT(untilSubuh, 7h);
    EXPECT_TRUE(find(QStringLiteral("Sholat Berikutnya: Subuh")));
    EXPECT_TRUE(find(PrayerTexts::countdown(untilSubuh)));
    EXPECT_TRUE(find(QStringLiteral("Berikutnya"), find(QStringLiteral("Subuh"))));
    EXPECT_FALSE(findByName(find(QStringLiteral("Dzuhur")), QStringLiteral("Berikutnya")));
}

// A tick repaints the countdown alone; on a hidden screen it does nothing.
TEST_F(PrayerScreenTest, ATickRepaintsTheCountdownAndNothingElse) {
    manualCity("Bogor");
    open();
    const PrayerSchedule &today = *prayer->schedule();
    ui::Text *countdown = find<ui::Text>(PrayerTexts::countdown(today.getTimeUntilNextPrayer(clock.now())));
    ASSERT_TRUE(countdown);
    // A window that is not exposed gets no paint events. Settling afterwards lets the first paints
    // pass before the counter is installed, so they are not mistaken for the work of the tick.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(stack.get()));
    settle();

    // Records which widgets receive a paint event and returns false, so each event still reaches
    // its widget. The cast holds because the filter is installed on widgets only.
    struct PaintCounter : QObject {
        QSet<QWidget *> painted;
        bool eventFilter(QObject *o, QEvent *e) override {
            if (e->type() == QEvent::Paint)
                painted.insert(static_cast<QWidget *>(o));
            return false;
        }
    } counter;
    for (QWidget *w : stack->findChildren<QWidget *>())
        w->installEventFilter(&counter);

    clock.set(clock.now().addSecs(1));
    prayer->tick();
    const QString next = PrayerTexts::countdown(today.getTimeUntilNextPrayer(clock.now()));
    ASSERT_TRUE(waitUntil([&] { return counter.painted.contains(countdown); }));
    EXPECT_EQ(countdown->text(), next);
    for (QWidget *w : counter.painted) {
        // What lies under the countdown is painted with it.
        EXPECT_TRUE(w == countdown || w->isAncestorOf(countdown)) << w->metaObject()->className();
    }

    // The hidden part checks two things: the label keeps its old text through a tick, and no
    // widget is painted. Clearing the set first leaves out the paints of the visible tick.
    screen->hide();
    counter.painted.clear();
    const QString shown = countdown->text();
    clock.set(clock.now().addSecs(1));
    prayer->tick();
    settle();
    EXPECT_EQ(countdown->text(), shown);
    EXPECT_TRUE(counter.painted.isEmpty());
    // Showing the screen has to bring the countdown up to date by itself. There is no further tick
    // and no wait between show() and the check.
    screen->show();
    EXPECT_EQ(countdown->text(), PrayerTexts::countdown(today.getTimeUntilNextPrayer(clock.now())));
}

TEST_F(PrayerScreenTest, AnAdhanChipSwitchesItsAlarmAndSaysSo) {
    manualCity("Bogor");
    open();
    QWidget *maghrib = find(QStringLiteral("Maghrib"));
    auto *chip = find<QAbstractButton>(QStringLiteral("Adzan ON"), maghrib);
    ASSERT_TRUE(chip);
    // The same chip is clicked twice and read again each time, so the row must update its chip in
    // place. The stored alarm, the message and the chip's label are each checked, since they could
    // disagree.
    QTest::mouseClick(chip, Qt::LeftButton);
    EXPECT_FALSE(alarms.alarms[3].isEnabled);
    EXPECT_TRUE(snackReads(QStringLiteral("Suara Adzan Maghrib dimatikan (OFF)")));
    EXPECT_EQ(chip->text(), QStringLiteral("Adzan OFF"));
    QTest::mouseClick(chip, Qt::LeftButton);
    EXPECT_TRUE(alarms.alarms[3].isEnabled);
    EXPECT_TRUE(snackReads(QStringLiteral("Suara Adzan Maghrib diaktifkan (ON)")));
    EXPECT_EQ(chip->text(), QStringLiteral("Adzan ON"));

    EXPECT_TRUE(findByName(find(QStringLiteral("Ashar")), QStringLiteral("Adzan OFF")));
    // Syuruq has no adhan, and Isya's alarm is not in the list.
    for (const char *row : {"Syuruq", "Isya"}) {
        QWidget *w = find(QString::fromLatin1(row));
        ASSERT_TRUE(w) << row;
        EXPECT_FALSE(findByName(w, QStringLiteral("Adzan ON")) || findByName(w, QStringLiteral("Adzan OFF"))) << row;
    }
}

// The alarm store refuses the change: the chip keeps what is stored, and the
// user hears that nothing was saved, not that the adhan was switched.
TEST_F(PrayerScreenTest, AnAdhanChipWhoseChangeCannotBeStoredSaysSo) {
    manualCity("Bogor");
    open();
    alarms.refuse = true;
    auto *chip = find<QAbstractButton>(QStringLiteral("Adzan ON"), find(QStringLiteral("Maghrib")));
    ASSERT_TRUE(chip);
    QTest::mouseClick(chip, Qt::LeftButton);
    EXPECT_TRUE(snackReads(AlarmTexts::notSavedSnack()));
    EXPECT_EQ(chip->text(), QStringLiteral("Adzan ON"));
    EXPECT_TRUE(alarms.alarms[3].isEnabled);
}

TEST_F(PrayerScreenTest, TheCitySheetSearchesChoosesAndMarksTheChoiceInUse) {
    ip.route(QStringLiteral("/json"), [] {
        test::ScriptedReply r;
        r.body = kBandungAnswer.toUtf8();
        return r;
    }());
    manualCity("Jakarta Selatan");
    open();
    // Opens the picker the way a user does and returns its search field, or null if the sheet does
    // not appear in time.
    auto openSheet = [&] {
        find<QAbstractButton>(QStringLiteral("Pilih Kota / Lokasi"))->click();
        return find<ui::SearchField>(QStringLiteral("Cari kota atau provinsi..."));
    };
    ui::SearchField *search = openSheet();
    ASSERT_TRUE(search);
    // Opening the sheet must put the focus in the search field, so that typing can start without a
    // click.
    ASSERT_TRUE(waitUntil([&] { return search->hasFocus(); }));
    QTest::keyClicks(search, QStringLiteral("bogor"));
    auto *bogor = find<QAbstractButton>(QStringLiteral("Bogor"));
    ASSERT_TRUE(bogor);
    EXPECT_FALSE(shows(QStringLiteral("Jakarta Selatan")));
    QTest::mouseClick(bogor, Qt::LeftButton);
    // The choice reaches the provider and the sheet closes by itself; a depth of 0 means that no
    // layer is left above the screen.
    ASSERT_TRUE(waitUntil([&] { return prayer->locationName() == QStringLiteral("Bogor, Jawa Barat"); }));
    EXPECT_TRUE(waitUntil([&] { return stack->depth() == 0; }));

    QTest::keyClicks(openSheet(), QStringLiteral("bog"));
    const QString detection = QStringLiteral("Deteksi Lokasi Otomatis (GPS / Seluler)");
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("Bogor"))->isChecked());
    EXPECT_FALSE(find<QAbstractButton>(detection)->isChecked());
    // The tile closes the sheet and reports on the screen.
    find<QAbstractButton>(detection)->click();
    EXPECT_TRUE(snackReads(QStringLiteral("Lokasi aktif berhasil diperbarui: Bandung, Jawa Barat")));
    EXPECT_EQ(stack->depth(), 0);

    search = openSheet();
    EXPECT_TRUE(find<QAbstractButton>(detection)->isChecked());
    // After detection the location is Bandung, yet the Bandung row is not marked. The mark shows
    // how the city was chosen, so it sits on the detection tile and not on the city that detection
    // found.
    QTest::keyClicks(search, QStringLiteral("bandung"));
    auto *bandung = find<QAbstractButton>(QStringLiteral("Bandung"));
    ASSERT_TRUE(bandung);
    EXPECT_FALSE(bandung->isChecked());
    // A query that matches nothing says so.
    search->setText(QStringLiteral(" bogor"));
    EXPECT_TRUE(find(QStringLiteral("Tidak ada kota yang cocok.")));
}

// At the narrowest window the detection tile still names the fallback city
// whole, and its lines stay inside the tile.
TEST_F(PrayerScreenTest, TheDetectionTileNamesItsFallbackWholeAtTheNarrowestWidth) {
    manualCity("Jakarta Selatan");
    open();
    stack->resize(420, 860);
    find<QAbstractButton>(QStringLiteral("Pilih Kota / Lokasi"))->click();
    auto *tile = find<QAbstractButton>(QStringLiteral("Deteksi Lokasi Otomatis (GPS / Seluler)"));
    ASSERT_TRUE(tile);
    // The resize takes effect through layout events. Measuring before the tile has its narrow
    // width would test the old layout.
    ASSERT_TRUE(waitUntil([&] { return tile->isVisible() && tile->width() <= 420; }));
    QStringList lines;
    for (const test::PaintedLine &line : test::paintedLines(tile)) {
        QString joined;
        // The badge's icon, a glyph of the private use area, is no text.
        for (const test::PaintedItem &item : line.items) {
            // The first whole code point decides, not the first QChar, since a glyph outside the
            // basic plane takes two of them. The test for empty text must come first, as front()
            // needs an element.
            if (!item.text.isEmpty() && QChar::category(item.text.toUcs4().front()) != QChar::Other_PrivateUse)
                joined += item.text;
        }
        if (joined.isEmpty())
            continue;
        lines.append(joined);
        EXPECT_LE(line.ink().right(), tile->width());
        EXPECT_GE(line.ink().top(), 0);
        EXPECT_LE(line.ink().bottom(), tile->height());
    }
    // Joining the painted lines with a space gives back the sentence wherever it was wrapped. A
    // shortened text would lack words here, while another place for the line break makes no
    // difference.
    EXPECT_EQ(lines.join(QLatin1Char(' ')).toStdString(),
              "Deteksi Lokasi Otomatis (GPS / Seluler) Mengikuti lokasi aktif perangkat atau default DKI Jakarta");
}

// The city sheet opens at seven tenths of the window; its handle drags it up
// to nine tenths and down to a half, and well below that it closes.
TEST_F(PrayerScreenTest, TheCitySheetsHandleDragsItBetweenHalfAndNineTenths) {
    manualCity("Jakarta Selatan");
    open();
    find<QAbstractButton>(QStringLiteral("Pilih Kota / Lokasi"))->click();
    ASSERT_TRUE(find(QStringLiteral("Pegangan Geser")));
    QWidget *sheet = test::openSheet(stack.get());
    ASSERT_TRUE(sheet);
    struct Case {
        int dy;
        double share;
    };
    // Each drag starts from where the last one ended, so the order counts. In a window 720 high:
    // 504 at first; up 100 gives 604, a share of 0.8389; up 200 would give 804 and stops at 648;
    // down 300 would give 348 and stops at 360; up 72 gives 432.
    for (const Case &c : {Case{0, 0.7}, Case{-100, 0.8389}, Case{-200, 0.9}, Case{300, 0.5}, Case{-72, 0.6}}) {
        SCOPED_TRACE(c.dy);
        test::dragSheetHandle(stack.get(), c.dy);
        settle();
        EXPECT_NEAR(sheet->height(), 720 * c.share, 2);
        // QRect::bottom() is the last row inside the rectangle, one less than top plus height. The
        // sheet must stay on the window's lower edge at every height.
        EXPECT_EQ(sheet->geometry().bottom(), stack->height() - 1);
    }
    // From 432 a drag of 400 down would leave 32, far below the half at 360. The earlier case,
    // only 12 below it, came back to the half instead.
    test::dragSheetHandle(stack.get(), 400);
    EXPECT_TRUE(waitUntil([&] { return !shows(QStringLiteral("Pilih Kota di Indonesia & Kota Suci")); }));
}

// Every one of the 331 cities is reached by Tab from the search field, in
// the table's order and each on the screen as it takes the focus; past the
// last, Tab stays in the sheet and comes round to its search field.
TEST_F(PrayerScreenTest, TabReachesEveryCityOfThePickerInOrderAndInView) {
    manualCity("Jakarta Selatan");
    open();
    stack->activateWindow();
    // Keyboard focus follows the active window, so without this wait focusWidget() could be null.
    ASSERT_TRUE(waitUntil([&] { return stack->isActiveWindow(); }));
    find<QAbstractButton>(QStringLiteral("Pilih Kota / Lokasi"))->click();
    auto *search = find<ui::SearchField>(QStringLiteral("Cari kota atau provinsi..."));
    ASSERT_TRUE(search);
    ASSERT_TRUE(waitUntil([&] { return search->hasFocus(); }));
    ui::VirtualList *list = stack->top()->findChild<ui::VirtualList *>();
    ASSERT_TRUE(list);
    QStringList reached;
    // The limit of 400 leaves room for the 331 cities and the other stops of the sheet, and it
    // ends the loop if Tab never comes back to the search field.
    for (int presses = 0; presses < 400; ++presses) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *w = QApplication::focusWidget();
        ASSERT_TRUE(w);
        if (w == search || search->isAncestorOf(w))
            break;
        // Stops outside the list, such as other controls of the sheet, are passed over and not
        // counted as cities.
        if (!list->isAncestorOf(w))
            continue;
        // The row's rectangle is moved into the viewport's coordinates and must lie wholly inside,
        // so a row that is only partly scrolled into view fails.
        const QRect r(w->mapTo(list->viewport(), QPoint(0, 0)), w->size());
        ASSERT_TRUE(list->viewport()->rect().contains(r)) << w->accessibleName().toStdString();
        reached << w->accessibleName();
    }
    QStringList table;
    for (const CityLocation &city : IslamicCities::cities())
        table << city.name;
    // Comparing whole lists catches a city that was skipped, reached twice or reached out of
    // order.
    EXPECT_EQ(reached, table);
}

TEST_F(PrayerScreenTest, PullingToRefreshDetectsOnlyWhileDetectionIsInUse) {
    ip.route(QStringLiteral("/json"), [] {
        test::ScriptedReply r;
        r.body = kBandungAnswer.toUtf8();
        return r;
    }());
    manualCity("Bogor");
    open();
    auto *scroll = find<QScrollArea>(QStringLiteral("Jadwal Sholat Hari Ini"));
    ASSERT_TRUE(scroll);
    auto *area = scroll->findChild<PullToRefresh *>();
    ASSERT_TRUE(area);
    stack->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(stack.get()));
    // A city chosen by hand: the pull ends at once.
    QTest::keyClick(stack.get(), Qt::Key_F5);
    EXPECT_FALSE(area->isRefreshing());
    EXPECT_EQ(prayer->locationName(), QStringLiteral("Bogor, Jawa Barat"));

    test::await(prayer->enableGpsLocation());
    // Exactly one request so far, the one from enableGpsLocation(). This also proves that neither
    // opening the screen nor the first F5 asked the server while a city was chosen by hand.
    ASSERT_EQ(ip.count(QStringLiteral("/json")), 1);
    QTest::keyClick(stack.get(), Qt::Key_F5);
    EXPECT_TRUE(area->isRefreshing());
    // Waits for the refresh to end as well as for the request, so that the drag below starts a
    // pull of its own.
    EXPECT_TRUE(waitUntil([&] { return ip.count(QStringLiteral("/json")) == 2 && !area->isRefreshing(); }));

    // A drag down from the top is the same pull.
    QWidget *viewport = scroll->viewport();
    // The pointer goes from 20 to 130 in two moves, 110 pixels down, with the list still at its
    // top. The third request shows that the pull went through.
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(300, 20));
    QTest::mouseMove(viewport, QPoint(300, 70));
    QTest::mouseMove(viewport, QPoint(300, 130));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(300, 130));
    EXPECT_TRUE(waitUntil([&] { return ip.count(QStringLiteral("/json")) == 3; }));
    // No report after a pull.
    EXPECT_TRUE(stack->snackBarText().isEmpty());
}

} // namespace
} // namespace qalbenta
