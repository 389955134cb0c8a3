/*
 * Runs ZikirProvider against a real SQLite file in a temporary directory and a clock that stands
 * where the test sets it. Each test builds its own Fixture, asks it for a provider whose saved
 * counts are already loaded, presses the counter and reads the list back. A second provider over
 * the same database plays a restart, so what it shows must have come from storage. The tests on
 * early taps build the provider directly instead, to catch it before its counts arrive.
 */
#include "providers/zikir_provider.h"
#include "support/test_clock.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

#include <sqlite3.h>

namespace qalbenta {
namespace {

using test::TestClock;

QDateTime at(int hour, int minute, QDate day = QDate(2026, 3, 1)) { return {day, QTime(hour, minute)}; }

struct Fixture {
    explicit Fixture(QDateTime t) : clock(std::move(t)), database(dir.path(), clock) {}
    // Builds a new provider over the shared database and turns the event loop until its counts are
    // loaded. Calling it again reads the stored counts afresh.
    std::unique_ptr<ZikirProvider> make() {
        auto p = std::make_unique<ZikirProvider>(database, clock);
        test::waitUntil([&] { return p->isLoaded(); });
        return p;
    }
    // The order of these members matters: the database is built from the directory's path and the
    // clock, and is destroyed before either of them.
    QTemporaryDir dir;
    TestClock clock;
    LocalDbService database;
};

TEST(ZikirProvider, ChoosesThePeriodByTheHourOfStart) {
    // The rows stand on both sides of each edge: 3:59 is still evening and 4:00 morning, 14:59
    // still morning and 15:00 evening. Midnight falls in the evening too.
    const struct {
        int hour, minute;
        ZikirTime expected;
    } cases[] = {{3, 59, ZikirTime::evening}, {4, 0, ZikirTime::morning}, {14, 59, ZikirTime::morning},
                 {15, 0, ZikirTime::evening}, {0, 0, ZikirTime::evening}};
    for (const auto &c : cases) {
        Fixture f(at(c.hour, c.minute));
        EXPECT_EQ(f.make()->currentTime(), c.expected) << c.hour << ":" << c.minute;
    }
}

TEST(ZikirProvider, CountsAreStoredAndSurviveARestartOnlyOnTheSameDay) {
    Fixture f(at(6, 0));
    {
        // The inner block destroys this provider before the next one is made, so the 2 read below
        // cannot come from its memory.
        auto zikir = f.make();
        zikir->setActiveZikirIndex(1); // Al-Ikhlas, 3x
        test::await(zikir->incrementActiveCounter());
        test::await(zikir->incrementActiveCounter());
        EXPECT_EQ(zikir->currentList()[1]->currentCount(), 2);
    }
    EXPECT_EQ(f.make()->currentList()[1]->currentCount(), 2);
    // The hour stays at six, so the morning list is chosen again and only the date can account for
    // the zero.
    f.clock.set(at(6, 0, QDate(2026, 3, 2)));
    EXPECT_EQ(f.make()->currentList()[1]->currentCount(), 0);
}

TEST(ZikirProvider, ACountBeforeTheSavedOnesArriveAddsToThem) {
    Fixture f(at(6, 0));
    {
        auto zikir = f.make();
        zikir->setActiveZikirIndex(1);
        test::await(zikir->incrementActiveCounter());
        test::await(zikir->incrementActiveCounter());
    }
    // Another connection holds the file, so the saved counts are still being
    // read when the tap comes; it lets go on the next turn of the loop.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QDir(f.dir.path()).filePath(QStringLiteral("zikir_harman_diloq.db")).toUtf8().constData(),
                           &other),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Built without make(), which would wait for a load that the lock holds up.
    ZikirProvider zikir(f.database, f.clock);
    ASSERT_FALSE(zikir.isLoaded());
    // A zero timer fires only when the event loop runs, so the lock outlasts the assertion above
    // and is let go while the loop turns.
    QTimer::singleShot(0, [other] {
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    });
    zikir.setActiveZikirIndex(1);
    test::await(zikir.incrementActiveCounter());
    // Two saved and one tapped make 3; a tap counted from an empty list would give 1.
    EXPECT_EQ(zikir.currentList()[1]->currentCount(), 3);
    EXPECT_EQ(f.make()->currentList()[1]->currentCount(), 3);
}

TEST(ZikirProvider, ACompleteRecordChangesNothingAndAnnouncesNothing) {
    Fixture f(at(6, 0));
    auto zikir = f.make();
    test::await(zikir->incrementActiveCounter()); // Ayat Kursi, 1x: now complete
    // The spy starts after the completing press, whose own announcement would otherwise be
    // counted.
    QSignalSpy spy(zikir.get(), &ChangeNotifier::changed);
    test::await(zikir->incrementActiveCounter());
    EXPECT_EQ(zikir->currentList()[0]->currentCount(), 1);
    EXPECT_EQ(spy.count(), 0);
}

TEST(ZikirProvider, CompletionAdvancesAfterAMomentUnlessOffOrLast) {
    Fixture f(at(6, 0));
    auto zikir = f.make();
    test::await(zikir->incrementActiveCounter());
    // The move is delayed, so right after the count the index still stands on the finished record.
    EXPECT_EQ(zikir->activeZikirIndex(), 0);
    EXPECT_TRUE(test::waitUntil([&] { return zikir->activeZikirIndex() == 1; }, 2000));

    zikir->toggleAutoAdvance(false);
    zikir->setActiveZikirIndex(4);
    test::await(zikir->incrementActiveCounter());
    // A move that must not happen cannot be waited for, so the test lets half a second pass and
    // then looks.
    QTest::qWait(500);
    EXPECT_EQ(zikir->activeZikirIndex(), 4);

    zikir->toggleAutoAdvance(true);
    const int last = static_cast<int>(zikir->currentList().size()) - 1;
    zikir->setActiveZikirIndex(last);
    // Presses past the target change nothing, so a fixed hundred completes a last record of any
    // target up to 100.
    for (int i = 0; i < 100; ++i)
        test::await(zikir->incrementActiveCounter());
    QTest::qWait(500);
    EXPECT_EQ(zikir->activeZikirIndex(), last);
}

TEST(ZikirProvider, IndexAndFontSizeStayInBounds) {
    Fixture f(at(6, 0));
    auto zikir = f.make();
    QSignalSpy spy(zikir.get(), &ChangeNotifier::changed);
    zikir->setActiveZikirIndex(-1);
    // The size is one past the last index, the nearest value that must be refused; a refusal
    // announces nothing.
    zikir->setActiveZikirIndex(static_cast<int>(zikir->currentList().size()));
    EXPECT_EQ(spy.count(), 0);
    // Sizes outside the bounds are moved to the nearest one, 12 to 18 and 40 to 38, while 30.5
    // lies between them and keeps its fraction.
    for (auto [given, expected] : {std::pair{12.0, 18.0}, {40.0, 38.0}, {30.5, 30.5}}) {
        zikir->setArabicFontSize(given);
        EXPECT_DOUBLE_EQ(zikir->arabicFontSize(), expected);
    }
}

TEST(ZikirProvider, SwitchingPeriodsKeepsEachListsCounts) {
    Fixture f(at(6, 0));
    auto zikir = f.make();
    zikir->setActiveZikirIndex(2);
    test::await(zikir->incrementActiveCounter());
    test::await(zikir->setZikirTime(ZikirTime::evening));
    EXPECT_EQ(zikir->activeZikirIndex(), 0);
    EXPECT_EQ(zikir->currentList().size(), 18u);
    test::await(zikir->setZikirTime(ZikirTime::morning));
    EXPECT_EQ(zikir->currentList()[2]->currentCount(), 1);
}

TEST(ZikirProvider, ResetAllStoresZeroForEveryRecord) {
    Fixture f(at(6, 0));
    {
        auto zikir = f.make();
        // Each record is chosen by hand: the move on after a completion would
        // take the next record from under the loop where counting is slow.
        zikir->toggleAutoAdvance(false);
        for (int i = 0; i < 7; ++i) {
            zikir->setActiveZikirIndex(i);
            while (!zikir->currentList()[static_cast<size_t>(i)]->isComplete())
                test::await(zikir->incrementActiveCounter());
        }
        EXPECT_EQ(zikir->totalCompletedCount(), 7);
        // Seven complete records of the twenty in the morning list: 7 / 20 = 0.35.
        EXPECT_DOUBLE_EQ(zikir->completionProgress(), 0.35);
        test::await(zikir->resetAllCurrentCounters());
        EXPECT_EQ(zikir->activeZikirIndex(), 0);
    }
    // A new provider knows only what the file holds, so this shows that the zeros were stored and
    // not merely displayed.
    EXPECT_EQ(f.make()->totalCompletedCount(), 0);
}

// A count pressed before the day's counts arrive waits for them and counts
// the record pressed. It wakes once however many announcements come on one
// turn of the loop: here the counts' own and, at once, another card's.
TEST(ZikirProvider, ACountPressedBeforeTheCountsArriveCountsThatRecordOnce) {
    Fixture f(at(6, 0));
    ZikirProvider zikir(f.database, f.clock);
    bool second = true;
    QObject::connect(&zikir, &ChangeNotifier::changed, &zikir, [&] {
        // The exchange clears the flag before the index is set, so the announcement which that
        // call makes does not enter here again.
        if (zikir.isLoaded() && std::exchange(second, false))
            zikir.setActiveZikirIndex(1);
    });
    ASSERT_FALSE(zikir.isLoaded());
    // The press is made while record 0 is active; the handler above moves to record 1 only once
    // the counts are in.
    auto count = zikir.incrementActiveCounter();
    test::await(std::move(count));
    // Record 0 is complete at 1 and would hide a second count, so the whole list is summed to find
    // one that landed elsewhere.
    int counted = 0;
    for (const auto &record : zikir.currentList())
        counted += record->currentCount();
    EXPECT_EQ(zikir.currentList()[0]->currentCount(), 1);
    EXPECT_EQ(counted, 1);
}

// Yesterday's counts must not show as today's, nor be stored under today.
TEST(ZikirProvider, MidnightStartsTheDayAgain) {
    Fixture f(at(23, 59));
    auto zikir = f.make();
    ASSERT_EQ(zikir->currentTime(), ZikirTime::evening);
    zikir->setActiveZikirIndex(1);
    test::await(zikir->incrementActiveCounter());
    // 23:59 and 0:01 are both evening, so the list stays the same and only the date changes.
    f.clock.set(at(0, 1, QDate(2026, 3, 2)));
    test::await(zikir->incrementActiveCounter());
    EXPECT_EQ(zikir->currentList()[1]->currentCount(), 1);
    const auto today = test::await(f.database.getTodayZikirProgress(QStringLiteral("evening")));
    EXPECT_EQ(today.value(QStringLiteral("e-al-ikhlas")), 1);
}

// A stored count is brought into 0..target before it is shown: neither a
// count beyond an int nor a negative one reaches the screen.
TEST(ZikirProvider, StoredCountsAreBroughtIntoTheirRange) {
    const struct {
        // 4294967297 is 2^32 + 1: cut down to 32 bits it would pass for a count of 1, so the range
        // must be applied to the full 64-bit value.
        qint64 stored;
        int shown;
    } cases[] = {{99999999999LL, 100}, {4294967297LL, 100}, {101, 100}, {-5, 0}, {37, 37}};
    for (const auto &c : cases) {
        Fixture f(at(6, 0));
        f.make(); // the file and its tables
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open(f.database.filePath().toUtf8().constData(), &raw), SQLITE_OK);
        // The row must carry the fixture's day and the morning period, or the provider would not
        // take it for a count of the current list.
        const QByteArray insert = QStringLiteral("INSERT INTO zikir_log (id, zikir_id, count_completed, time_type, "
                                                 "log_date, completed_at) VALUES ('m-tahlil-100_2026-03-01_morning', "
                                                 "'m-tahlil-100', %1, 'morning', '2026-03-01', '2026-03-01T06:00:00')")
                                      .arg(c.stored)
                                      .toUtf8();
        ASSERT_EQ(sqlite3_exec(raw, insert.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
        auto zikir = f.make();
        const ZikirModel &tahlil = *zikir->currentList()[16];
        // Makes sure that place 16 still holds the record inserted above, should the list be
        // reordered.
        ASSERT_EQ(tahlil.id(), QStringLiteral("m-tahlil-100"));
        EXPECT_EQ(tahlil.currentCount(), c.shown) << c.stored;
    }
}

// A file that is not a database is set aside untouched, and counting goes on
// in a fresh one.
TEST(ZikirProvider, ACorruptDatabaseIsSetAsideAndCountingGoesOn) {
    Fixture f(at(6, 0));
    QFile file(f.database.filePath());
    ASSERT_TRUE(QDir().mkpath(f.dir.path()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is filled before the first provider is made, so the first load already meets it.
    const QByteArray garbage(4096, 'x');
    file.write(garbage);
    file.close();
    auto zikir = f.make();
    test::await(zikir->incrementActiveCounter());
    EXPECT_EQ(zikir->currentList()[0]->currentCount(), 1);
    // The count outlives the provider, so the fresh file is really being written.
    EXPECT_EQ(f.make()->currentList()[0]->currentCount(), 1);
    const QStringList aside = QDir(f.dir.path()).entryList({"zikir_harman_diloq.db.corrupt-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    QFile kept(QDir(f.dir.path()).filePath(aside[0]));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), garbage);
}

} // namespace
} // namespace qalbenta
