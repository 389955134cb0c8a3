/*
 * Checks the JSON form of a day's record, the item catalogue, and MutabaahProvider on top of a
 * real Preferences file in a temporary folder. A provider test plants days in the store, calls
 * open(), and then reads results from both the provider and the store. Planting has to come first,
 * because the streak is worked out while the provider loads. The current day comes from a
 * TestClock that the tests move by hand, so keys and day offsets are fixed.
 */
#include "models/mutabaah_record.h"
#include "platform/preferences.h"
#include "providers/mutabaah_provider.h"
#include "support/test_clock.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>

#include <memory>

namespace qalbenta {
namespace {

using test::TestClock;

const QDate kToday(2026, 12, 21);

// Builds the key the provider itself uses, so a test can plant or inspect a day behind its back;
// for kToday it ends in 2026-12-21.
std::string dayKey(QDate d) {
    return MutabaahProvider::kRecordPrefix + mutabaahDayKey(d).toStdString();
}

class MutabaahProviderTest : public ::testing::Test {
protected:
    // The provider goes first because it works on the Preferences object replaced below. The new
    // folder starts without a prefs file, so nothing from the case before is left.
    void SetUp() override {
        // A fresh store each time, so a table of cases can call it per case.
        provider.reset();
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        clock.at = QDateTime(kToday, QTime(9, 30));
        prefs = std::make_unique<Preferences>(dir->filePath(QStringLiteral("prefs.json")));
    }
    // A stored day with the first n items done.
    void storeDay(int daysAgo, int done) {
        // Ticks are taken in catalogue order, so done may be at most 20, the size of the
        // catalogue; at() throws beyond that.
        DailyMutabaahRecord r;
        const QDate d = kToday.addDays(-daysAgo);
        r.date = mutabaahDayKey(d);
        for (int i = 0; i < done; ++i)
            r.checkedItems.insert(MutabaahProvider::items().at(static_cast<size_t>(i)).id, true);
        prefs->setString(dayKey(d), QString::fromStdString(r.toJson().dump()));
    }
    // Creating the provider is what loads the store, so this also stands for a restart of the app.
    // The reference is good until the next open() or SetUp().
    MutabaahProvider &open() {
        provider = std::make_unique<MutabaahProvider>(*prefs, clock);
        return *provider;
    }

    // Members are destroyed in reverse order: the provider goes before the store and the clock it
    // was built on, and the folder goes last.
    std::unique_ptr<QTemporaryDir> dir;
    TestClock clock;
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<MutabaahProvider> provider;
};

TEST(MutabaahRecordTest, ReadsOnlyBooleanTrueAsDone) {
    const auto json = nlohmann::ordered_json::parse(
        R"({"date":"2026-12-21","checkedItems":{"a":true,"b":1,"c":"true","d":false},"notes":null})");
    const auto r = DailyMutabaahRecord::fromJson(json);
    EXPECT_EQ(r.date, QStringLiteral("2026-12-21"));
    EXPECT_EQ(r.notes, QString());
    // All four entries are kept, but only "a" holds a real true; 1 and "true" are read as not
    // done.
    EXPECT_EQ(r.checkedItems.size(), 4);
    EXPECT_EQ(r.totalCompleted(), 1);
    // The share is of the 20 catalogue items, not of the 4 entries stored: 1 / 20 = 0.05.
    EXPECT_DOUBLE_EQ(r.completionPercentage(), 0.05);

    // A list where the map should be gives no ticks, and a missing date gives an empty one;
    // neither is an error.
    const auto noMap = DailyMutabaahRecord::fromJson(nlohmann::ordered_json::parse(R"({"checkedItems":[true]})"));
    EXPECT_TRUE(noMap.checkedItems.isEmpty());
    EXPECT_EQ(noMap.date, QString());
}

TEST(MutabaahRecordTest, RoundTripsItsJson) {
    DailyMutabaahRecord r{QStringLiteral("2026-01-05"), {{QStringLiteral("x"), true}, {QStringLiteral("y"), false}}, {}};
    const auto json = r.toJson();
    // Compares the exact text, so the order of the keys counts too: date stays ahead of
    // checkedItems, which a sorting JSON type would swap.
    EXPECT_EQ(json.dump(), R"({"date":"2026-01-05","checkedItems":{"x":true,"y":false},"notes":""})");
    const auto back = DailyMutabaahRecord::fromJson(json);
    EXPECT_EQ(back.checkedItems, r.checkedItems);
    // The year is padded to four digits, so 987 becomes 0987.
    EXPECT_EQ(mutabaahDayKey(QDate(987, 3, 4)), QStringLiteral("0987-03-04"));
}

TEST(MutabaahItemsTest, TwentyItemsInSixGroups) {
    const auto &items = MutabaahProvider::items();
    ASSERT_EQ(items.size(), 20U);
    EXPECT_EQ(items.front().id, QStringLiteral("sholat_subuh"));
    EXPECT_EQ(items.back().id, QStringLiteral("puasa_sunnah"));
    // The counts add up to 20, the size of the whole catalogue.
    const std::vector<std::pair<const char *, size_t>> groups = {{"fardhu", 5}, {"rawatib", 5}, {"sunnah", 3},
                                                                 {"zikir", 3},  {"quran", 2},   {"kebaikan", 2}};
    for (const auto &[group, count] : groups) {
        EXPECT_EQ(MutabaahProvider::itemsInGroup(QString::fromLatin1(group)).size(), count) << group;
    }
    for (const auto &item : items)
        EXPECT_FALSE(item.description.isEmpty()) << item.id.toStdString();
}

// Stored days by age (0 = today) and ticks; -1 is a text that is not JSON.
struct StreakCase {
    const char *name;
    std::vector<std::pair<int, int>> days;
    int streak;
};

TEST_F(MutabaahProviderTest, StreakIsRecomputedFromTheStoredDaysAtLoad) {
    // Five ticks make a day count. Today may still be short without ending the streak: with 3
    // today, 5 yesterday and 6 the day before, today is passed over and the result is 2. A past
    // day that is short, not stored or unreadable ends the count there.
    const std::vector<StreakCase> cases = {
        {"none stored", {}, 0},
        {"today short, two full days before, then a gap", {{0, 3}, {1, 5}, {2, 6}}, 2},
        {"today only", {{0, 5}}, 1},
        {"yesterday short ends it", {{0, 7}, {1, 4}, {2, 9}}, 1},
        {"corrupt day ends it", {{0, 6}, {1, 5}, {2, -1}, {3, 8}}, 2},
    };
    for (const auto &c : cases) {
        SetUp();
        for (const auto &[ago, done] : c.days) {
            if (done < 0)
                prefs->setString(dayKey(kToday.addDays(-ago)), QStringLiteral("{not json"));
            else
                storeDay(ago, done);
        }
        // A stale stored number must not survive the load.
        prefs->setInteger(MutabaahProvider::kStreakKey, 33);
        // open() has to run before the next check, since it is the load that replaces the planted
        // 33 in the store.
        EXPECT_EQ(open().currentStreak(), c.streak) << c.name;
        EXPECT_EQ(prefs->integer(MutabaahProvider::kStreakKey), c.streak) << c.name;
        EXPECT_FALSE(provider->isLoading());
    }
}

TEST_F(MutabaahProviderTest, StreakLooksBackAtMostSixtyDays) {
    for (int ago = 0; ago < 70; ++ago)
        storeDay(ago, 5);
    // Today is one of the sixty, so ages 0 to 59 count and the ten older full days do not.
    EXPECT_EQ(open().currentStreak(), 60);
}

TEST_F(MutabaahProviderTest, TickAndUntickAreSavedAndAnnounced) {
    auto &p = open();
    QSignalSpy spy(&p, &ChangeNotifier::changed);
    p.toggleItem(QStringLiteral("sholat_subuh"));
    EXPECT_GE(spy.count(), 1);
    EXPECT_TRUE(p.isChecked(QStringLiteral("sholat_subuh")));
    EXPECT_EQ(p.completedCount(), 1);
    EXPECT_DOUBLE_EQ(p.completionProgress(), 0.05);
    p.toggleItem(QStringLiteral("sholat_subuh"));

    const auto stored = prefs->string(dayKey(kToday));
    ASSERT_TRUE(stored);
    // Unticking keeps the entry and sets it to false; it does not take the id out of the map.
    EXPECT_EQ(stored->toStdString(), R"({"date":"2026-12-21","checkedItems":{"sholat_subuh":false},"notes":""})");
    EXPECT_EQ(p.completedCount(), 0);
    EXPECT_EQ(p.currentStreak(), 0);
}

TEST_F(MutabaahProviderTest, GroupActionWritesEveryItemOfTheGroup) {
    auto &p = open();
    // Clearing a group on an empty day still writes both of its items, as false.
    p.checkAllInGroup(QStringLiteral("quran"), false);
    // A second store on the same path sees what reached the file, not what the first one holds in
    // memory.
    Preferences reread(prefs->filePath());
    const auto r = DailyMutabaahRecord::fromJson(nlohmann::ordered_json::parse(reread.string(dayKey(kToday))->toStdString()));
    EXPECT_EQ(r.checkedItems.size(), 2);
    // The default of true makes a missing entry fail here, so only a stored false passes.
    EXPECT_EQ(r.checkedItems.value(QStringLiteral("tilawah_quran"), true), false);

    p.checkAllInGroup(QStringLiteral("fardhu"), true);
    EXPECT_TRUE(p.isGroupDone(QStringLiteral("fardhu")));
    EXPECT_FALSE(p.isGroupDone(QStringLiteral("quran")));
    // The five fardhu ticks alone are enough for today to count.
    EXPECT_EQ(p.currentStreak(), 1);
}

TEST_F(MutabaahProviderTest, OverviewReadsStoredDaysAfterARestart) {
    storeDay(6, 12);
    storeDay(2, 3);
    // Valid JSON, but a list and not a record: the day must show as empty without spoiling the
    // rest of the week.
    prefs->setString(dayKey(kToday.addDays(-1)), QStringLiteral("[1,2]"));
    const auto week = open().getRecent7Days();
    ASSERT_EQ(week.size(), 7U);
    EXPECT_EQ(week.front().date, QStringLiteral("2026-12-15"));
    EXPECT_EQ(week.back().date, QStringLiteral("2026-12-21"));
    // Oldest day first, so the index is 6 minus the age: the day 6 days ago is at 0 with 12, the
    // one 2 days ago at 4 with 3, and the list planted for yesterday gives 0 at 5.
    const std::vector<int> done = {12, 0, 0, 0, 3, 0, 0};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(week[i].totalCompleted(), done[i]) << i;
}

TEST_F(MutabaahProviderTest, CorruptDayShowsEmptyAndIsLeftAlone) {
    storeDay(0, 6);
    prefs->setString(dayKey(kToday.addDays(-1)), QStringLiteral("{oops"));
    // Text where a number belongs; the load must get past it and count anew. Today's 6 ticks give
    // 1, and the broken yesterday stops the count.
    prefs->setValue(MutabaahProvider::kStreakKey, "many");
    auto &p = open();
    EXPECT_EQ(p.currentStreak(), 1);
    p.previousDay();
    EXPECT_EQ(p.selectedDateKey(), QStringLiteral("2026-12-20"));
    EXPECT_EQ(p.completedCount(), 0);
    // Opening a broken day must not write to it, or the text the user might still recover would be
    // lost.
    EXPECT_EQ(prefs->string(dayKey(kToday.addDays(-1))), QStringLiteral("{oops"));
    EXPECT_EQ(prefs->string(dayKey(kToday))->count(QStringLiteral("true")), 6);
}

TEST_F(MutabaahProviderTest, StepsByCalendarDayAndFutureDaysDoNotCount) {
    auto &p = open();
    p.nextDay();
    EXPECT_EQ(p.selectedDateKey(), QStringLiteral("2026-12-22"));
    EXPECT_FALSE(p.isTodaySelected());
    // A step changes the date and keeps the time of day.
    EXPECT_EQ(p.selectedDate().time(), QTime(9, 30));
    for (const auto &item : MutabaahProvider::itemsInGroup(QStringLiteral("fardhu")))
        p.toggleItem(item->id);
    EXPECT_TRUE(prefs->string(dayKey(kToday.addDays(1))));
    // Tomorrow has its five ticks stored, but the streak is counted back from today, which has
    // none.
    EXPECT_EQ(p.currentStreak(), 0);
    p.setToday();
    EXPECT_TRUE(p.isTodaySelected());
    EXPECT_EQ(p.completedCount(), 0);

    // The night summer time ends is 25 hours long: still one day.
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    // Adding 24 hours to 0:30 would give 23:30 on the same 25 October, so this only passes when
    // the step goes by date.
    p.setSelectedDate(QDateTime(QDate(2026, 10, 25), QTime(0, 30), berlin));
    p.nextDay();
    EXPECT_EQ(p.selectedDateKey(), QStringLiteral("2026-10-26"));
    p.setSelectedDate(QDateTime(QDate(2026, 3, 29), QTime(23, 30), berlin));
    p.previousDay();
    EXPECT_EQ(p.selectedDateKey(), QStringLiteral("2026-03-28"));
}

// A day the user opened stays open over midnight, and a tick there is its own;
// only today's page turns with the date.
TEST_F(MutabaahProviderTest, ADayOpenedByHandStaysWhenTheDateChanges) {
    clock.at = QDateTime(kToday, QTime(23, 58));
    auto &p = open();
    p.previousDay();
    clock.at = QDateTime(kToday.addDays(1), QTime(0, 3));
    // The 20th was chosen by hand and is not the page for today, so there is nothing to turn and
    // the answer is false.
    EXPECT_FALSE(p.followDate());
    EXPECT_EQ(p.selectedDateKey(), QStringLiteral("2026-12-20"));
    p.toggleItem(QStringLiteral("sholat_witir"));
    // The tick belongs to the 20th, the day on the page, and no record appears for the new day,
    // the 22nd.
    EXPECT_TRUE(prefs->string(dayKey(kToday.addDays(-1))));
    EXPECT_FALSE(prefs->string(dayKey(kToday.addDays(1))));
    // The overview ends at the clock's day whatever day is selected.
    EXPECT_EQ(p.getRecent7Days().back().date, QStringLiteral("2026-12-22"));

    // Back on today, a step taken on the stale page is not taken.
    p.setToday();
    clock.at = QDateTime(kToday.addDays(3), QTime(6, 0));
    // The page still shows the 22nd while the clock says the 24th. The call turns to today and
    // drops the step; a plain step would have landed on the 23rd.
    p.nextDay();
    EXPECT_EQ(p.selectedDateKey(), QStringLiteral("2026-12-24"));
    EXPECT_TRUE(p.isTodaySelected());
}

} // namespace
} // namespace qalbenta
