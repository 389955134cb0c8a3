/*
 * Checks which days the upcoming list of voluntary fasts holds, when the eve reminder falls due,
 * and how the page and its switch show both. The first tests call the pure functions with fixed
 * dates. Later ones share a fixture whose settable clock, temporary preference file and recording
 * channel let a test move time, call tick and count the notifications sent. The screen tests build
 * a reminder and a page on top of that, and find widgets by accessible name. The clock has to be
 * set before a reminder or page is built or ticked, since they work from it.
 */
#include "core/services/notification_service.h"
#include "core/utils/hijri_helper.h"
#include "providers/sunnah_fasting.h"
#include "providers/sunnah_fasting_reminder.h"
#include "support/test_clock.h"
#include "support/no_opener.h"
#include "support/find.h"
#include "support/test_engine.h"
#include "support/wait.h"
#include "ui/layers.h"
#include "ui/text.h"
#include "ui/type.h"
#include "views/fasting/fasting_texts.h"
#include "views/fasting/puasa_sunnah_screen.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCborMap>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace qalbenta {
namespace {

using test::findByName;
using test::waitUntil;

using test::TestClock;

using test::NoOpener;

// Local date and time to the minute, with seconds at zero, so a due time such as 17:30 can be
// compared exactly.
QDateTime at(int y, int m, int d, int h, int min) {
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// States the excluded days separately from the code under test: month 9, the feast on 1 of month
// 10, and 10 to 13 of month 12. The day must lie inside the Hijri table, because the lookup is
// dereferenced unchecked.
bool forbidsFastingListing(QDate day) {
    const auto h = *HijriHelper::getHijriFromGregorian(day);
    return h.month == 9 || (h.month == 10 && h.day == 1) || (h.month == 12 && h.day >= 10 && h.day <= 13);
}

TEST(SunnahFasting, TheListHoldsOneFastADayAndNeverAForbiddenOrRamadhanDay) {
    // Starts before Ramadhan, before Dzulhijjah and before Muharram.
    for (const QDate today : {QDate(2025, 2, 20), QDate(2025, 5, 20), QDate(2025, 6, 20), QDate(2026, 2, 1)}) {
        const auto items = calculateUpcomingFastings(today);
        ASSERT_FALSE(items.empty());
        EXPECT_LE(items.size(), 45u);
        // A null QDate sorts before every valid one, so the first row passes the strict
        // comparison. After that, GT rules out both duplicates and rows out of order.
        QDate previous;
        for (const auto &item : items) {
            const std::string where = item.date.toString(Qt::ISODate).toStdString();
            EXPECT_GT(item.date, previous) << where;
            EXPECT_EQ(item.daysFromToday, today.daysTo(item.date)) << where;
            // The window counts today as day 0, so the last possible row is day 44.
            EXPECT_LT(item.daysFromToday, 45) << where;
            EXPECT_FALSE(forbidsFastingListing(item.date)) << where;
            EXPECT_EQ(item.hijriDate, *HijriHelper::getHijriFromGregorian(item.date)) << where;
            previous = item.date;
        }
        // Every Monday and Thursday outside the forbidden days and Ramadhan has its row.
        for (int i = 0; i < 45; ++i) {
            const QDate day = today.addDays(i);
            const bool weekday = day.dayOfWeek() == Qt::Monday || day.dayOfWeek() == Qt::Thursday;
            if (weekday && !forbidsFastingListing(day)) {
                // Only the date is compared, as a Monday or Thursday may carry the title of a more
                // special fast.
                EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const auto &it) { return it.date == day; }))
                    << day.toString(Qt::ISODate).toStdString();
            }
        }
    }
    // At the end of the Hijri table the list just stops.
    const auto last = calculateUpcomingFastings(QDate(2077, 11, 10));
    // A full window from 10 November would run to 24 December 2077; no row may lie past 16
    // November. An empty list would also pass, so this checks the bound and not that rows exist.
    EXPECT_TRUE(std::all_of(last.begin(), last.end(), [](const auto &it) { return it.date <= QDate(2077, 11, 16); }));
}

// A day can qualify for several fasts but gets one title, and the filters follow that title. 5
// June 2025 is a Thursday, yet as Arafah it passes musiman and not senin_kamis.
TEST(SunnahFasting, FiltersGoByTheRowTitle) {
    QDate mondayThe13th;
    // Searches for a day that is both a Monday and a 13th, to show that Ayyamul Bidh wins over the
    // weekday. With 6 January 2025 being 6 Rajab, the search stops at 13 January.
    for (QDate d(2025, 1, 1); !mondayThe13th.isValid(); d = d.addDays(1)) {
        if (d.dayOfWeek() == Qt::Monday && HijriHelper::getHijriFromGregorian(d)->day == 13)
            mondayThe13th = d;
    }
    const struct {
        QDate day;
        QString title;
        bool seninKamis, ayyamulBidh, musiman;
    } cases[] = {
        {mondayThe13th, QStringLiteral("Puasa Ayyamul Bidh (13 Bulan Hijriyah)"), false, true, false},
        {QDate(2025, 6, 5), QStringLiteral("Puasa Arafah (9 Dzulhijjah)"), false, false, true},
        {QDate(2025, 5, 29), QStringLiteral("Awal Dzulhijjah (Hari ke-2)"), false, false, true},
        {QDate(2025, 7, 5), QStringLiteral("Puasa 'Asyura (10 Muharram)"), false, false, true},
        {QDate(2025, 1, 9), QStringLiteral("Puasa Sunnah Hari Kamis"), true, false, false},
    };
    for (const auto &c : cases) {
        const auto item = sunnahFastOn(c.day);
        // Stops here when the day has no fast, since the lines below dereference the item.
        ASSERT_TRUE(item) << c.day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(item->title, c.title);
        EXPECT_TRUE(passesFilter(*item, fastingFilterFromKey(QStringLiteral("all"))));
        EXPECT_EQ(passesFilter(*item, fastingFilterFromKey(QStringLiteral("senin_kamis"))), c.seninKamis)
            << c.title.toStdString();
        EXPECT_EQ(passesFilter(*item, fastingFilterFromKey(QStringLiteral("ayyamul_bidh"))), c.ayyamulBidh)
            << c.title.toStdString();
        EXPECT_EQ(passesFilter(*item, fastingFilterFromKey(QStringLiteral("musiman"))), c.musiman)
            << c.title.toStdString();
        // The key lainnya hides none of these rows, just as all does.
        EXPECT_TRUE(passesFilter(*item, fastingFilterFromKey(QStringLiteral("lainnya"))));
    }
    // Being a Monday is not enough: a day in Ramadhan yields no item, and neither does a date that
    // cannot be converted.
    EXPECT_FALSE(sunnahFastOn(QDate(2025, 3, 10))); // a Monday in Ramadhan
    EXPECT_FALSE(sunnahFastOn(QDate(2078, 1, 3)));  // beyond the Hijri table
}

// The reminder time is 17:30 on the day before the fast, and it may already lie in the past: at
// 21:00 on 5 January the answer is still 17:30 that day, which marks it as due. Once the fast day
// has begun its reminder is dropped, so Monday at 08:00 leads to Wednesday's eve.
TEST(SunnahFasting, TheReminderComesAtHalfPastFiveOnTheEve) {
    const struct {
        const char *name;
        QDateTime now;
        bool enabled;
        // Holds the date of the fast last reminded of, not the day the notification was shown: 6
        // January here suppresses the reminder of 5 January.
        std::optional<QDate> lastReminded;
        std::optional<QDateTime> expectedAt;
        QDate expectedFast;
    } cases[] = {
        {"the morning before a Monday", at(2025, 1, 5, 10, 0), true, std::nullopt, at(2025, 1, 5, 17, 30),
         QDate(2025, 1, 6)},
        {"late on the eve, not yet given", at(2025, 1, 5, 21, 0), true, std::nullopt, at(2025, 1, 5, 17, 30),
         QDate(2025, 1, 6)},
        {"Monday's given: Thursday next", at(2025, 1, 5, 18, 0), true, QDate(2025, 1, 6), at(2025, 1, 8, 17, 30),
         QDate(2025, 1, 9)},
        {"on the fast day itself", at(2025, 1, 6, 8, 0), true, std::nullopt, at(2025, 1, 8, 17, 30), QDate(2025, 1, 9)},
        {"Ramadhan: the first Monday after the feast", at(2025, 3, 10, 9, 0), true, std::nullopt,
         at(2025, 3, 30, 17, 30), QDate(2025, 3, 31)},
        {"switched off", at(2025, 1, 5, 10, 0), false, std::nullopt, std::nullopt, QDate()},
    };
    for (const auto &c : cases) {
        const auto reminder = nextFastingReminder(c.now, c.enabled, c.lastReminded);
        // Both sides must agree on whether there is a reminder before either is dereferenced; the
        // switched-off case ends at the continue.
        ASSERT_EQ(reminder.has_value(), c.expectedAt.has_value()) << c.name;
        if (!reminder)
            continue;
        EXPECT_EQ(reminder->at, *c.expectedAt) << c.name;
        EXPECT_EQ(reminder->fastDate, c.expectedFast) << c.name;
    }
    const auto monday = *nextFastingReminder(at(2025, 1, 5, 10, 0), true, std::nullopt);
    EXPECT_EQ(monday.title, QStringLiteral("🌙 Besok Puasa Sunnah Hari Senin"));
    EXPECT_EQ(
        monday.message,
        QStringLiteral("Senin, 6 Januari 2025 • 6 Rajab 1446 H. Siapkan sahur dan niatkan puasa sejak malam ini."));
    // The search starts two days before the last date the list test allows, so it meets the end of
    // the table. The result is ignored; the call only has to come back without a fatal failure.
    EXPECT_NO_FATAL_FAILURE((void)nextFastingReminder(at(2077, 11, 14, 12, 0), true, std::nullopt));
}

// Members are built in the order declared, and that order matters: the preferences need the
// folder's path, and the notifications need the channel and the opener.
class ReminderTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    TestClock clock;
    Preferences preferences{home.filePath(QStringLiteral("preferences.json"))};
    test::RecordingChannel channel{QString::fromLatin1(NotificationService::kChannelName)};
    NoOpener opener;
    NotificationService notifications{channel, opener};

    // Picks the showNotification calls out of everything recorded. The record lasts for the whole
    // test, so counts add up across several reminder objects.
    std::vector<QCborMap> shown() const {
        std::vector<QCborMap> maps;
        for (const auto &call : channel.calls) {
            if (call.method == QLatin1String("showNotification"))
                maps.push_back(call.arguments.toMap());
        }
        return maps;
    }
};

// Steps over the due minute: nothing at 17:29, one notification at 17:30 however often tick runs,
// then Thursday as the next fast.
TEST_F(ReminderTest, OneNotificationOnTheEveAndNoneAfterARestart) {
    clock.at = at(2025, 1, 5, 17, 29);
    auto reminder = std::make_unique<SunnahFastingReminder>(clock, preferences, notifications);
    // Gives anything queued during construction its turn, so that an early notification would be
    // seen by the next check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown().empty());
    ASSERT_TRUE(reminder->nextReminder());
    EXPECT_EQ(reminder->nextReminder()->at, at(2025, 1, 5, 17, 30));

    clock.at = at(2025, 1, 5, 17, 30);
    reminder->tick();
    // The second tick in the same minute must find Monday's fast already reminded of.
    reminder->tick();
    ASSERT_EQ(shown().size(), 1u);
    const QCborMap sent = shown().front();
    EXPECT_EQ(sent.value(QStringLiteral("id")).toInteger(), SunnahFastingReminder::kNotificationId);
    EXPECT_EQ(sent.value(QStringLiteral("title")).toString(), QStringLiteral("🌙 Besok Puasa Sunnah Hari Senin"));
    EXPECT_TRUE(sent.value(QStringLiteral("message")).toString().startsWith(QStringLiteral("Senin, 6 Januari 2025")));
    EXPECT_EQ(reminder->nextReminder()->fastDate, QDate(2025, 1, 9));

    // A restart later that evening does not remind of the same fast again.
    clock.at = at(2025, 1, 5, 17, 40);
    // At 17:40 the reminder would still be due if nothing were remembered. The new object shares
    // only the clock, preferences and notifications with the old one, so the record must outlive
    // the reminder itself.
    reminder = std::make_unique<SunnahFastingReminder>(clock, preferences, notifications);
    QCoreApplication::processEvents();
    reminder->tick();
    EXPECT_EQ(shown().size(), 1u);
}

// 8 January 2025 is a Wednesday, the eve of a Thursday fast. With no stored choice the reminder
// starts enabled; switched off, it has no next time and a tick at 17:30 sends nothing.
TEST_F(ReminderTest, TheSwitchDecides) {
    clock.at = at(2025, 1, 8, 12, 0);
    SunnahFastingReminder reminder(clock, preferences, notifications);
    EXPECT_TRUE(reminder.enabled());
    ASSERT_TRUE(reminder.setEnabled(false));
    EXPECT_EQ(preferences.boolean(SunnahFastingReminder::kSwitchKey), false);
    EXPECT_FALSE(reminder.nextReminder());
    clock.at = at(2025, 1, 8, 17, 30);
    reminder.tick();
    EXPECT_TRUE(shown().empty());

    // Switched on after half past five on an eve: the reminder comes at once.
    clock.at = at(2025, 1, 8, 18, 5);
    ASSERT_TRUE(reminder.setEnabled(true));
    // No tick is called after switching on, so the notification has to come from setEnabled or the
    // event loop; hence the wait.
    ASSERT_TRUE(waitUntil([&] { return shown().size() == 1; }));
    EXPECT_EQ(shown().front().value(QStringLiteral("title")).toString(),
              QStringLiteral("🌙 Besok Puasa Sunnah Hari Kamis"));
}

// The page inside a layer stack, as the calendar opens it.
class FastingScreenTest : public ReminderTest {
protected:
    // Declared before the stack, so it is destroyed after it; the page holds on to this reminder.
    std::unique_ptr<SunnahFastingReminder> reminder;
    std::unique_ptr<ui::LayerStack> stack;
    PuasaSunnahScreen *screen = nullptr;

    // Can be called again within a test to imitate a restart, with another preference store if
    // wanted. The old stack goes first, because its page was built on the reminder that is
    // replaced next.
    void open(QDateTime now, Preferences &store) {
        ui::loadFonts();
        clock.at = now;
        stack.reset();
        reminder = std::make_unique<SunnahFastingReminder>(clock, store, notifications);
        screen = new PuasaSunnahScreen(clock, *reminder);
        stack = std::make_unique<ui::LayerStack>(screen);
        stack->resize(420, 800);
        stack->show();
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(stack.get()));
    }
    void TearDown() override { stack.reset(); }
    // The whole text must match and the widget must be visible; a part of a longer text is not
    // found.
    bool shows(const QString &text) { return findByName<ui::Text>(stack.get(), text) != nullptr; }
    QAbstractButton *button(const QString &name) { return findByName<QAbstractButton>(stack.get(), name); }
};

// Name matching is case-sensitive, so HARI INI and Hari Ini are two separate finds.
TEST_F(FastingScreenTest, AnOrdinaryMondayOpensOnToday) {
    open(at(2025, 1, 6, 7, 0), preferences);
    EXPECT_TRUE(findByName(stack.get(), QStringLiteral("HARI INI")));
    EXPECT_TRUE(findByName(stack.get(), QStringLiteral("Hari Ini")));
    // Tuesday 7 January has no fast, so nothing may be labelled as tomorrow.
    EXPECT_TRUE(findByName(stack.get(), QStringLiteral("Besok")) == nullptr);
    const int total = static_cast<int>(screen->upcomingFastings().size());
    EXPECT_TRUE(shows(FastingTexts::scheduleCount(total)));
    EXPECT_TRUE(shows(FastingTexts::bannerDateLine(screen->upcomingFastings().front())));
    EXPECT_TRUE(shows(QStringLiteral("Artinya: Telah hilang rasa haus, telah basah urat-urat, dan telah tetap "
                                     "pahalanya, insya Allah.")));
}

TEST_F(FastingScreenTest, AFilterWithoutMatchesShowsTheEmptyCardAndKeepsTheBanner) {
    open(at(2025, 1, 6, 7, 0), preferences);
    button(QStringLiteral("Musiman / Khusus"))->click();
    EXPECT_TRUE(shows(FastingTexts::scheduleCount(0)));
    EXPECT_TRUE(shows(FastingTexts::kEmptyFilter));
    EXPECT_TRUE(findByName(stack.get(), FastingTexts::kBannerHeading));

    button(QStringLiteral("Ayyamul Bidh"))->click();
    EXPECT_EQ(screen->selectedFilter(), QStringLiteral("ayyamul_bidh"));
    // Three days, the 13th to 15th, in each of two Hijri months: 13 to 15 January and again in
    // mid-February, within the 45 days that end on 19 February.
    EXPECT_TRUE(shows(FastingTexts::scheduleCount(6)));
    EXPECT_FALSE(shows(FastingTexts::kEmptyFilter));
    EXPECT_TRUE(findByName(stack.get(), QStringLiteral("Puasa Ayyamul Bidh (13 Bulan Hijriyah)")));
    EXPECT_FALSE(findByName(stack.get(), QStringLiteral("Puasa Sunnah Hari Kamis")));
}

TEST_F(FastingScreenTest, TheSwitchIsStoredAndConfirmed) {
    open(at(2025, 1, 6, 7, 0), preferences);
    QAbstractButton *toggle = button(FastingTexts::kReminderTitle);
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->isChecked());
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(stack->snackBarText(), QStringLiteral("Pengingat Puasa H-1 Dinonaktifkan"));
    EXPECT_TRUE(shows(QStringLiteral("Pengingat tidak aktif.")));

    // A second Preferences object on the same file shows that the choice reached the disk and not
    // just memory.
    Preferences reread(preferences.filePath());
    open(at(2025, 1, 6, 7, 0), reread);
    EXPECT_FALSE(button(FastingTexts::kReminderTitle)->isChecked());
    QTest::mouseClick(button(FastingTexts::kReminderTitle), Qt::LeftButton);
    EXPECT_EQ(stack->snackBarText(), QStringLiteral("Pengingat Puasa H-1 (Sore Hari Jam 17:30) Diaktifkan"));
    // At 07:00 on Monday that day's own reminder is past, so the next is on Wednesday for
    // Thursday's fast.
    EXPECT_TRUE(shows(QStringLiteral("Pengingat berikutnya: Rabu, 8 Januari 2025, pukul 17:30")));
}

TEST_F(FastingScreenTest, AFailedWriteLeavesTheSwitchWhereItWas) {
    // A preference file whose folder is a plain file cannot be written.
    QFile blocker(home.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Preferences unwritable(home.filePath(QStringLiteral("blocker/preferences.json")));
    open(at(2025, 1, 6, 7, 0), unwritable);
    QAbstractButton *toggle = button(FastingTexts::kReminderTitle);
    QTest::mouseClick(toggle, Qt::LeftButton);
    // The switch must not move on the click alone: when storing fails, the button, the reminder
    // and the missing confirmation all still say enabled.
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(reminder->enabled());
    EXPECT_TRUE(stack->snackBarText().isEmpty());
}

} // namespace
} // namespace qalbenta
