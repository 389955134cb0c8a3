/*
 * Checks the provider behind the Hijri month pages, together with the texts built from its data.
 * The fixture joins a settable clock, a preference file in a temporary directory and a provider
 * made on first use; tests move the clock under the living provider and look at the answers again.
 * Expected dates come mostly from HijriHelper, pinned in places to fixed Gregorian dates so that
 * both cannot drift together. Persistence is checked by opening the file a second time or by
 * reading its raw JSON. The last tests feed hand-made rows and countdown data to SeasonalTexts,
 * whose output is compared word for word.
 */
#include "core/utils/hijri_helper.h"
#include "platform/preferences.h"
#include "providers/islamic_month_provider.h"
#include "views/seasonal/seasonal_texts.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <string>

namespace qalbenta {
namespace {

// The provider is given this object once, and tests then assign to the public field to travel in
// time without building a new provider.
class TestClock final : public Clock {
public:
    [[nodiscard]] QDateTime now() const override { return at; }
    QDateTime at{QDate(2026, 3, 14), QTime(10, 15)};
};

// Reports a date the converter can't give as a test failure and goes on with a null date, rather
// than reading an empty optional.
QDate gregorian(int day, int month, int year) {
    const auto date = HijriHelper::getGregorianFromHijri({day, month, year});
    EXPECT_TRUE(date) << day << "/" << month << "/" << year;
    return date.value_or(QDate());
}

QDateTime at(QDate date, QTime time = QTime(10, 15)) {
    return QDateTime(date, time);
}

// A provider over a preference file of its own; `stored` is written to the
// file first, as another run would have left it.
class IslamicMonthTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running without a directory.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Only the first call writes the file, so `stored` is ignored afterwards. A test that wants
    // other contents must reset prefs_ first.
    Preferences &prefs(const Json &stored = Json::object()) {
        if (!prefs_) {
            QFile file(path());
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::fromStdString(stored.dump()));
            // Closed before Preferences opens the same path, so that the buffered text is really
            // in the file.
            file.close();
            prefs_ = std::make_unique<Preferences>(path());
        }
        return *prefs_;
    }
    // Lazy like prefs(): later calls return the same provider and disregard the argument. Table
    // tests therefore reset both pointers before each case.
    IslamicMonthProvider &provider(const Json &stored = Json::object()) {
        if (!provider_)
            provider_ = std::make_unique<IslamicMonthProvider>(clock, prefs(stored));
        return *provider_;
    }
    // What a fresh start reads back from the file.
    std::unique_ptr<IslamicMonthProvider> reopened() {
        // Held by the fixture so that the preferences are still there when the returned provider
        // is used.
        reopenedPrefs_ = std::make_unique<Preferences>(path());
        return std::make_unique<IslamicMonthProvider>(clock, *reopenedPrefs_);
    }
    // Reads the raw file past Preferences, so a test sees what was really written and not a value
    // held in memory.
    Json fileContent() const {
        QFile file(path());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return Json::parse(file.readAll().toStdString());
    }
    QString path() const { return dir.filePath(QStringLiteral("prefs.json")); }
    static std::vector<int> months(const std::vector<const IslamicMonthFeature *> &features) {
        std::vector<int> out;
        for (const auto *f : features)
            out.push_back(f->month);
        return out;
    }

    QTemporaryDir dir;
    TestClock clock;
    // Declared ahead of provider_, which is built on it: members are destroyed in reverse order,
    // so the provider goes first.
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<Preferences> reopenedPrefs_;
    std::unique_ptr<IslamicMonthProvider> provider_;
};

// The reviewer's table of the catalogue: order, colours and counts.
TEST(IslamicMonthCatalogueTest, TwelveMonthsAndFourPhasesInTheirOrder) {
    // The last three columns are the numbers of checklist items, notes and duas, so adding or
    // removing content means changing this table too.
    const struct {
        int month;
        const char *name;
        bool sacred;
        quint32 color;
        int checklist, notes, duas;
    } table[] = {
        {1, "Muharram", true, 0xFF0F766E, 5, 3, 1},       {2, "Shafar", false, 0xFF0369A1, 5, 2, 1},
        {3, "Rabi'ul Awwal", false, 0xFF15803D, 5, 2, 1}, {4, "Rabi'ul Akhir", false, 0xFF0D9488, 5, 1, 1},
        {5, "Jumadil Ula", false, 0xFF2563EB, 4, 1, 1},   {6, "Jumadil Akhir", false, 0xFF4F46E5, 4, 1, 1},
        {7, "Rajab", true, 0xFF7C3AED, 5, 2, 1},          {8, "Sya'ban", false, 0xFFD97706, 5, 2, 1},
        {9, "Ramadhan", false, 0xFF0F5132, 6, 4, 2},      {10, "Syawwal", false, 0xFF059669, 6, 2, 1},
        {11, "Dzulqa'dah", true, 0xFF9333EA, 5, 1, 1},    {12, "Dzulhijjah", true, 0xFFB45309, 6, 3, 2},
    };
    const auto &features = IslamicMonthProvider::monthFeatures();
    // Fatal, because the loop below indexes twelve entries.
    ASSERT_EQ(features.size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        const auto &f = features[i];
        const auto &row = table[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(f.month, row.month);
        EXPECT_EQ(f.name, QString::fromUtf8(row.name));
        EXPECT_EQ(f.isSacred, row.sacred);
        EXPECT_EQ(f.color, row.color);
        EXPECT_EQ(f.checklist.size(), row.checklist);
        EXPECT_EQ(static_cast<int>(f.importantNotes.size()), row.notes);
        EXPECT_EQ(static_cast<int>(f.duas.size()), row.duas);
        EXPECT_FALSE(f.arabicName.isEmpty());
        for (const auto &dua : f.duas)
            EXPECT_FALSE(dua.arabic.isEmpty() || dua.source.isEmpty()) << dua.title.toStdString();
        for (const auto &note : f.importantNotes)
            EXPECT_FALSE(note.source.isEmpty()) << note.title.toStdString();
    }

    // Gathered across the phases, so one comparison pins both the order of the phases and the
    // order of the items inside them.
    QStringList ids;
    QStringList labels;
    for (const auto &phase : IslamicMonthProvider::ramadhanRundownPhases()) {
        labels << phase.label;
        for (const auto &item : phase.items) {
            ids << item.id;
            EXPECT_FALSE(item.source.isEmpty()) << item.id.toStdString();
        }
    }
    EXPECT_EQ(labels, QStringList({"FASE 1", "FASE 2", "FASE 3", "FASE 4"}));
    EXPECT_EQ(ids, QStringList({"f1_qadha", "f1_fiqih", "f1_doa", "f2_taubat", "f2_puasa_sunnah", "f2_qiyam",
                                "f3_puasa_syaban", "f3_tilawah", "f3_tuntas_qadha", "f4_anggaran_sedekah",
                                "f4_jadwal_harian", "f4_hilal_niat"}));
    // Months outside 1 to 12 are answered with Ramadhan's entry, tried here on both sides of the
    // range.
    EXPECT_EQ(IslamicMonthProvider::getFeatureByMonth(0).month, 9);
    EXPECT_EQ(IslamicMonthProvider::getFeatureByMonth(13).month, 9);
}

// The two lists differ on purpose: forcedMonths keeps the order of storing, activeFeatures sorts.
// In the second case the forced list is 12, 1, while the active one is 1, 12, with the current
// month 1 shown once although it is forced too.
TEST_F(IslamicMonthTest, ActiveFeaturesPutTheCurrentMonthFirstThenForcedOnesInMonthOrder) {
    const struct {
        const char *what;
        Json stored;
        std::vector<int> active;
        std::vector<int> forced;
    } cases[] = {
        {"nothing stored", Json::object(), {1}, {}},
        {"forced 12 then 1", {{"force_enabled_hijri_months_v1", {"12", "1"}}}, {1, 12}, {12, 1}},
        {"auto-show off, nothing forced", {{"auto_show_current_hijri_month_v1", false}}, {}, {}},
        {"texts that are no month", {{"force_enabled_hijri_months_v1", {"0", "x", "13", "5", "5"}}}, {1, 5}, {5}},
        {"auto-show off, forced in reverse",
         {{"auto_show_current_hijri_month_v1", false}, {"force_enabled_hijri_months_v1", {"7", "3"}}},
         {3, 7},
         {7, 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Without both resets, the lazy helpers would hand back the previous case's provider and
        // leave c.stored unused.
        prefs_.reset();
        provider_.reset();
        // The fifth of Muharram, which makes month 1 the current one for all cases.
        clock.at = at(gregorian(5, 1, 1448));
        auto &p = provider(c.stored);
        EXPECT_EQ(p.currentHijriMonth(), 1);
        EXPECT_EQ(months(p.activeFeatures()), c.active);
        EXPECT_EQ(p.forcedMonths(), c.forced);
        EXPECT_EQ(p.currentMonthFeature().name, QStringLiteral("Muharram"));
        EXPECT_TRUE(p.showRamadhanRundownCard());
        EXPECT_TRUE(p.showDailyHadithCard());
    }
}

TEST_F(IslamicMonthTest, ChangesAreSavedAndReadBackInTheirOrder) {
    auto &p = provider();
    QSignalSpy announced(&p, &ChangeNotifier::changed);
    p.toggleForceMonth(12, true);
    p.toggleForceMonth(1, true);
    p.toggleForceMonth(12, true); // already there: keeps its place
    p.toggleShowRamadhanRundownCard(false);
    p.toggleShowDailyHadithCard(false);
    p.toggleShowDailyHadithCard(false); // sets, never flips
    p.toggleChecklist(9, 2);
    // Seven calls, seven announcements: forcing month 12 again and hiding the hadith card twice
    // are announced although they alter nothing.
    EXPECT_EQ(announced.count(), 7);

    auto back = reopened();
    EXPECT_EQ(back->forcedMonths(), std::vector<int>({12, 1}));
    EXPECT_FALSE(back->showRamadhanRundownCard());
    EXPECT_FALSE(back->showDailyHadithCard());
    EXPECT_TRUE(back->autoShowCurrentMonth());
    EXPECT_TRUE(back->isChecklistCompleted(9, 2));
    EXPECT_FALSE(back->isChecklistCompleted(9, 1));

    // Months already forced keep their place at the front; the missing ones, 2 to 11, follow in
    // ascending order.
    p.enableAllMonthsForce();
    EXPECT_EQ(p.forcedMonths(), std::vector<int>({12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    p.setAllHomeCardsVisibility(false);
    EXPECT_FALSE(p.autoShowCurrentMonth() || p.showRamadhanRundownCard() || p.showDailyHadithCard());
    // Hiding all the cards leaves the forced months alone.
    EXPECT_EQ(p.forcedMonths().size(), 12u);
    // Goes back to automatic display: the forced list is emptied and auto-show turned on, while
    // the hidden rundown card stays hidden.
    p.resetForceMonthsToAuto();
    EXPECT_TRUE(p.forcedMonths().empty());
    EXPECT_TRUE(p.autoShowCurrentMonth());
    EXPECT_FALSE(p.showRamadhanRundownCard());
    EXPECT_EQ(reopened()->forcedMonths(), std::vector<int>());
}

TEST_F(IslamicMonthTest, AMonthlyTickLastsADayAndAYearlyOneTheWholeHijriYear) {
    // All three ticks are set on 3 Sya'ban 1447. Items (8, 0) and (3, 4) are of the kind that
    // lasts a day, item (10, 1) of the kind that lasts a year.
    clock.at = at(gregorian(3, 8, 1447));
    auto &p = provider();
    p.toggleChecklist(8, 0);
    p.toggleChecklist(10, 1);
    p.toggleChecklist(3, 4); // another month's list, ticked from this page
    EXPECT_TRUE(p.isChecklistCompleted(8, 0));
    EXPECT_EQ(p.getCompletedChecklistCount(8), 1);
    EXPECT_EQ(p.getCompletedChecklistCount(3), 1);

    // The next date is enough to clear the daily ticks, although the Hijri month is still the
    // same.
    clock.at = clock.at.addDays(1);
    EXPECT_FALSE(p.isChecklistCompleted(8, 0));
    EXPECT_FALSE(p.isChecklistCompleted(3, 4));
    EXPECT_TRUE(p.isChecklistCompleted(10, 1));

    // From late in the last month of 1447 to the first day of 1448: the yearly tick holds before
    // the turn of the year and is gone after it.
    clock.at = at(gregorian(29, 12, 1447));
    EXPECT_TRUE(p.isChecklistCompleted(10, 1));
    clock.at = at(gregorian(1, 1, 1448));
    EXPECT_FALSE(p.isChecklistCompleted(10, 1));

    // Toggling again flips the stored tick back.
    clock.at = at(gregorian(3, 8, 1447));
    // Back on the first date the old tick counts again, so this toggle clears it. Had it been
    // erased when the day passed, the toggle would set it instead.
    p.toggleChecklist(8, 0);
    EXPECT_FALSE(p.isChecklistCompleted(8, 0));
}

TEST_F(IslamicMonthTest, CountdownPhasesFollowTheDaysLeft) {
    const QDate ramadhan1447 = gregorian(1, 9, 1447);
    // Pins the converter to a fixed date first; the cases count back from this day, and a wrong
    // start would make their failures misleading.
    ASSERT_EQ(ramadhan1447, QDate(2026, 2, 18));
    // Days, hours and minutes are the time left until midnight at the start of 1 Ramadhan. Eight
    // days before at 15:20 leaves 7 days, 8 hours and 40 minutes, hence H-7; one minute before
    // midnight leaves 0, 0 and 1. H-31 is still Rajab, and 1 Sya'ban is H-29.
    const struct {
        QDateTime now;
        const char *title;
        const char *subtitle;
        int days, hours, minutes;
    } cases[] = {
        {QDateTime(ramadhan1447.addDays(-40), QTime(0, 0)), "FASE RAJAB (H-40)",
         "Fase 2 (Bulan Rajab): Menanam Benih Amal Shalih", 40, 0, 0},
        {QDateTime(ramadhan1447.addDays(-31), QTime(0, 0)), "FASE RAJAB (H-31)",
         "Fase 2 (Bulan Rajab): Menanam Benih Amal Shalih", 31, 0, 0},
        {QDateTime(gregorian(1, 8, 1447), QTime(0, 0)), "FASE SYA'BAN (H-29)",
         "Fase 3 (Bulan Sya'ban): Pemanasan Puncak Puasa & Tilawah", 29, 0, 0},
        {QDateTime(ramadhan1447.addDays(-8), QTime(15, 20)), "H-7 HARI (SIAGA PENUH)",
         "Fase 4: Pekan Terakhir Menyambut 1 Ramadhan", 7, 8, 40},
        {QDateTime(ramadhan1447.addDays(-1), QTime(23, 59)), "H-0 HARI (SIAGA PENUH)",
         "Fase 4: Pekan Terakhir Menyambut 1 Ramadhan", 0, 0, 1},
        {QDateTime(ramadhan1447.addDays(-100), QTime(0, 0)), "PERSIAPAN AWAL (H-100)",
         "Fase 1: Pelunasan Qadha Puasa & Bekal Ilmu Fiqih", 100, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        clock.at = c.now;
        // The same provider serves all rows; only the clock moves, so the countdown must be worked
        // out anew at each call.
        const auto info = provider().getRamadhanCountdownInfo();
        EXPECT_FALSE(info.isRamadhan);
        EXPECT_EQ(info.title, QString::fromUtf8(c.title));
        EXPECT_EQ(info.subtitle, QString::fromUtf8(c.subtitle));
        EXPECT_EQ(info.daysLeft, c.days);
        EXPECT_EQ(info.hoursLeft, c.hours);
        EXPECT_EQ(info.minutesLeft, c.minutes);
        EXPECT_EQ(info.targetHijriYear, 1447);
        EXPECT_EQ(info.startDate, QDateTime(ramadhan1447, QTime(0, 0)));
    }
}

TEST_F(IslamicMonthTest, InRamadhanTheCountdownCountsTheDaysThatRemain) {
    clock.at = QDateTime(gregorian(25, 9, 1447), QTime(10, 15));
    const auto info = provider().getRamadhanCountdownInfo();
    EXPECT_TRUE(info.isRamadhan);
    EXPECT_EQ(info.ramadhanDay, 25);
    // From 10:15 on the 25th to 23:59 on the 30th is 5 days, 13 hours and 44 minutes. Counting to
    // midnight would give 45 minutes.
    EXPECT_EQ(info.daysLeft, 5);
    EXPECT_EQ(info.hoursLeft, 13);
    EXPECT_EQ(info.minutesLeft, 44);
    EXPECT_EQ(info.title, QStringLiteral("RAMADHAN 1447 H AKTIF"));
    EXPECT_EQ(info.subtitle, QStringLiteral("Puncak 10 Malam Terakhir (Lailatul Qadar)"));
    EXPECT_EQ(info.startDate, QDateTime(QDate(2026, 2, 18), QTime(0, 0)));
    // Day 20 does not yet belong to the last ten nights, so the general subtitle still stands.
    clock.at = at(gregorian(20, 9, 1447));
    EXPECT_EQ(provider().getRamadhanCountdownInfo().subtitle, QStringLiteral("Sedang Berada di Bulan Suci Ramadhan"));
}

// One preparation season's ticks hold through Ramadhan and start empty on
// 1 Syawwal, when the target becomes next year's Ramadhan.
TEST_F(IslamicMonthTest, RundownTicksBelongToTheirTargetYear) {
    // Sya'ban 1447 looks ahead to Ramadhan 1447, the target year under which these two ticks are
    // kept.
    clock.at = at(gregorian(10, 8, 1447));
    auto &p = provider();
    p.toggleRundownTask(QStringLiteral("f3_tilawah"));
    p.toggleRundownTask(QStringLiteral("f4_hilal_niat"));
    EXPECT_EQ(p.completedRundownTaskCount(), 2);
    // Four phases of three tasks.
    EXPECT_EQ(p.totalRundownTaskCount(), 12);

    clock.at = at(gregorian(25, 9, 1447));
    EXPECT_EQ(p.completedRundownTaskCount(), 2);
    EXPECT_TRUE(p.isRundownTaskCompleted(QStringLiteral("f3_tilawah")));

    // Ten days into Syawwal the target is 1448, so the count starts from nothing again.
    clock.at = at(gregorian(10, 10, 1447));
    const auto info = p.getRamadhanCountdownInfo();
    EXPECT_EQ(info.targetHijriYear, 1448);
    EXPECT_EQ(info.startDate.date(), QDate(2027, 2, 8));
    EXPECT_EQ(p.completedRundownTaskCount(), 0);
    EXPECT_FALSE(p.isRundownTaskCompleted(QStringLiteral("f3_tilawah")));
}

// Counting 29.53 days a month from December 2026 lands on 7 February; the
// tables start Ramadhan 1448 on the 8th.
TEST_F(IslamicMonthTest, TheImsakiyahStartsOnTheConvertersFirstDay) {
    clock.at = at(QDate(2026, 12, 15));
    auto &p = provider();
    const auto ramadhan = p.generateScheduleForMonth(9);
    // Fatal, since front() is read next. The schedule has thirty rows whatever the real length of
    // the month.
    ASSERT_EQ(ramadhan.size(), 30u);
    EXPECT_EQ(ramadhan.front().date, QDateTime(QDate(2027, 2, 8), QTime(0, 0)));
    EXPECT_EQ(ramadhan.front().label, QStringLiteral("1 Ramadhan"));

    // The Hijri date of the clock's day decides, in the loop below, which year a month's schedule
    // is expected to fall in.
    const HijriDate today = *HijriHelper::getHijriFromGregorian(clock.at.date());
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        const auto rows = p.generateScheduleForMonth(month);
        ASSERT_EQ(rows.size(), 30u);
        // An earlier month than today's is next year's.
        const int year = month < today.month ? today.year + 1 : today.year;
        // For the current month, the first row is found by stepping back from today: on day 6 it
        // lies five days earlier. Other months begin where the converter puts their first day.
        EXPECT_EQ(rows.front().date.date(),
                  month == today.month ? clock.at.date().addDays(1 - today.day) : gregorian(1, month, year));
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_EQ(rows[i - 1].date.daysTo(rows[i].date), 1);
        // Exactly one row is marked in the current month's schedule and none in the others.
        const auto todays = std::count_if(rows.begin(), rows.end(), [](const auto &r) { return r.isToday; });
        EXPECT_EQ(todays, month == today.month ? 1 : 0);
    }
}

// The card's row, worked out alone, is the schedule's row for today where
// today is one of its thirty days, else its first: on every fifth day of a
// year, for every month, across 29-day months whose 30th row is the next
// month's first.
TEST_F(IslamicMonthTest, TheShownRowIsTheSchedulesRowForTodayOrItsFirst) {
    // 73 sampled days times twelve months give 876 comparisons. The clock moves under one
    // provider, so a row remembered from an earlier day would show up as a mismatch.
    for (QDate day(2027, 1, 1); day < QDate(2028, 1, 1); day = day.addDays(5)) {
        clock.at = at(day);
        auto &p = provider();
        for (int month = 1; month <= 12; ++month) {
            SCOPED_TRACE(day.toString(Qt::ISODate).toStdString() + " month " + std::to_string(month));
            const auto rows = p.generateScheduleForMonth(month);
            const auto today = std::find_if(rows.begin(), rows.end(), [](const auto &r) { return r.isToday; });
            // Whole rows are compared, so the times, note and flags must agree as well as the
            // date.
            EXPECT_EQ(p.shownScheduleRow(month), today != rows.end() ? *today : rows.front());
        }
    }
}

TEST_F(IslamicMonthTest, RowsCarryTheirTimesOddNightsAndNotes) {
    clock.at = at(QDate(2026, 12, 15));
    auto &p = provider();
    const auto ramadhan = p.generateScheduleForMonth(9);
    for (const auto &row : ramadhan) {
        if (!row.inMonth)
            continue; // 1448 has 29 days: its 30th row is 1 Syawwal
        // Only the odd days among the last ten count: 21, 23, 25, 27 and 29.
        EXPECT_EQ(row.isOddNight, row.day == 21 || row.day == 23 || row.day == 25 || row.day == 27 || row.day == 29)
            << row.day;
        const QTime subuh = QTime::fromString(row.subuh, QStringLiteral("HH:mm"));
        ASSERT_TRUE(subuh.isValid()) << row.subuh.toStdString();
        // Sahur is 30 minutes before subuh and imsak 10 minutes before it: 1800 and 600 seconds.
        EXPECT_EQ(QTime::fromString(row.sahur, QStringLiteral("HH:mm")).secsTo(subuh), 1800);
        EXPECT_EQ(QTime::fromString(row.imsak, QStringLiteral("HH:mm")).secsTo(subuh), 600);
    }

    // Picks days where rules meet. Day 21 of Ramadhan is an odd night and gets its own text, while
    // day 28 falls back to the text for the last ten nights; 20 Dzulhijjah has no note at all.
    const struct {
        int month;
        int day;
        const char *note;
    } notes[] = {
        {9, 1, "Awal Puasa Ramadhan"},
        {9, 5, "Puasa Wajib Ramadhan"},
        {9, 17, "Fase Pertengahan & Muhasabah Al-Qur'an"},
        {9, 21, "Malam Ganjil ke-21 (Buru Lailatul Qadar)"},
        {9, 28, "10 Malam Terakhir (I'tikaf)"},
        {12, 9, "⭐ PUASA ARAFAH (Hapus Dosa 2 Tahun)"},
        {12, 10, "🕋 Hari Raya Idul Adha (Haram Puasa)"},
        {12, 13, "🚫 Hari Tasyrik (Haram Puasa)"},
        {12, 20, ""},
        {1, 10, "⭐ Puasa 'Asyura (10 Muharram - Hapus Dosa 1 Thn)"},
        {1, 14, "Puasa Ayyamul Bidh"},
        {10, 1, "🎉 Hari Raya Idul Fitri 1 Syawwal (Haram Puasa)"},
        {10, 7, "⭐ Rekomendasi Puasa 6 Hari Syawwal"},
        {2, 13, "⭐ Puasa Sunnah Ayyamul Bidh (13 Shafar)"},
    };
    // Rows start at day 1, so day n stands at index n - 1.
    for (const auto &n : notes)
        EXPECT_EQ(p.generateScheduleForMonth(n.month)[static_cast<size_t>(n.day - 1)].note, QString::fromUtf8(n.note))
            << n.month << "/" << n.day;

    // Outside the named days, months without a programme mark Mondays and
    // Thursdays.
    for (const auto &row : p.generateScheduleForMonth(4)) {
        // Days 13 to 15 carry a note of their own, and a row belonging to the next month follows
        // other rules, so neither can be held to the weekday texts.
        if ((row.day >= 13 && row.day <= 15) || !row.inMonth)
            continue;
        // Qt numbers the weekdays from Monday as 1, which makes Thursday 4.
        const int weekday = row.date.date().dayOfWeek();
        const char *expected = weekday == 1 ? "Puasa Sunnah Senin" : weekday == 4 ? "Puasa Sunnah Kamis" : "";
        EXPECT_EQ(row.note, QString::fromUtf8(expected)) << row.day;
    }
}

// A month of 29 days has no 30th fast: its 30th row is the next month's
// first day, named so, with no sahur or imsak, and says it is no fasting day.
TEST_F(IslamicMonthTest, TheThirtiethRowOfA29DayMonthIsTheNextMonthsFirstDay) {
    clock.at = at(QDate(2026, 12, 15));
    auto &p = provider();
    // Counts the rows that fall outside their month. Without the check at the end, the test would
    // pass with none of the short-month expectations tried.
    int shortMonths = 0;
    for (int month = 1; month <= 12; ++month) {
        for (const DailyImsakiyahRow &row : p.generateScheduleForMonth(month)) {
            SCOPED_TRACE(QStringLiteral("%1/%2").arg(row.day).arg(month).toStdString());
            // The converter is asked about the row's Gregorian date, an independent answer to hold
            // the row's flag and label against.
            const HijriDate real = *HijriHelper::getHijriFromGregorian(row.date.date());
            EXPECT_EQ(row.inMonth, real.month == month);
            EXPECT_EQ(row.label, QStringLiteral("%1 %2").arg(real.day).arg(HijriHelper::monthName(real.month)));
            if (row.inMonth)
                continue;
            ++shortMonths;
            EXPECT_EQ(row.day, 30);
            EXPECT_EQ(row.sahur, QStringLiteral("-"));
            EXPECT_EQ(row.imsak, QStringLiteral("-"));
            // Only sahur and imsak are dashed out; the row still has a real time for buka.
            EXPECT_TRUE(QTime::fromString(row.buka, QStringLiteral("HH:mm")).isValid());
            EXPECT_FALSE(row.isOddNight);
            // Two wordings are allowed: a day on which fasting is forbidden says so with Haram,
            // such as 1 Syawwal, and other days begin with the plain statement that it is no
            // fasting day.
            EXPECT_TRUE(row.note.contains(QLatin1String("Haram")) || row.note.startsWith(QLatin1String("Bukan hari puasa")))
                << row.note.toStdString();
        }
    }
    EXPECT_GE(shortMonths, 1);

    const auto ramadhan = p.generateScheduleForMonth(9);
    const DailyImsakiyahRow &last = ramadhan.back();
    // 29 days after 8 February 2027, a year whose February has 28 days.
    EXPECT_EQ(last.date.date(), QDate(2027, 3, 9));
    EXPECT_EQ(last.note, QStringLiteral("🎉 Hari Raya Idul Fitri 1 Syawwal (Haram Puasa)"));
    // The label has to survive into the shared text, where a row numbered 30 would otherwise read
    // as a fast on a day of feasting.
    const QString share = SeasonalTexts::formatImsakiyahShareText(
        IslamicMonthProvider::getFeatureByMonth(9), p.locationName(), ramadhan);
    EXPECT_FALSE(share.contains(QLatin1String("30 Ramadhan")));
    EXPECT_TRUE(share.contains(QStringLiteral("• 1 Syawwal (9/3): Sahur - | Imsak - | Subuh "))) << share.toStdString();
}

TEST_F(IslamicMonthTest, BeyondTheTablesTheMeanMonthStandsIn) {
    // No exact dates are expected this far ahead, only bounds that a calendar built on mean months
    // must keep.
    clock.at = at(QDate(2080, 1, 10));
    auto &p = provider();
    const int month = p.currentHijriMonth();
    EXPECT_GE(month, 1);
    EXPECT_LE(month, 12);
    const auto info = p.getRamadhanCountdownInfo();
    // On a day inside Ramadhan the start would lie in the past, so the bounds apply only outside
    // it. The upper one is 12 times 30, or 360 days, a little more than a lunar year.
    if (!info.isRamadhan) {
        EXPECT_GE(info.startDate.date(), clock.at.date());
        EXPECT_LE(clock.at.date().daysTo(info.startDate.date()), 12 * 30);
    }
    // The month after the current one, with 12 wrapping round to 1. Its first day can't be in the
    // past or more than about a month away.
    const auto rows = p.generateScheduleForMonth(month % 12 + 1);
    ASSERT_EQ(rows.size(), 30u);
    const qint64 ahead = clock.at.date().daysTo(rows.front().date.date());
    EXPECT_GE(ahead, 0);
    EXPECT_LE(ahead, 31);
}

// A damaged key falls back to its own default; the other keys, this
// provider's and everyone else's, load and stay as they were.
TEST_F(IslamicMonthTest, ADamagedKeyFallsBackAloneAndTheOthersStay) {
    // The provider's own settings here all differ from their defaults, so a key that fell back can
    // be told from one that was loaded. The checklist value is itself JSON text inside a string.
    const Json good = {{"force_enabled_hijri_months_v1", {"3"}},
                       {"auto_show_current_hijri_month_v1", false},
                       {"show_ramadhan_rundown_card_v1", false},
                       {"show_daily_hadith_card_v1", false},
                       {"hijri_month_checklists_v1", "{\"m_1448_1_item_0\":true}"},
                       {"saved_city_name", "Bandung"}};
    // The damage ranges from text that doesn't parse, through valid JSON of the wrong shape, to
    // values of the wrong type, including a list of numbers where texts are expected.
    const struct {
        const char *key;
        Json damage;
    } cases[] = {
        {"hijri_month_checklists_v1", "{not json"},
        {"hijri_month_checklists_v1", "[true]"},
        {"hijri_month_checklists_v1", 42},
        {"force_enabled_hijri_months_v1", "3"},
        {"force_enabled_hijri_months_v1", {3, 4}},
        {"auto_show_current_hijri_month_v1", "no"},
        {"show_daily_hadith_card_v1", Json::object()},
    };
    clock.at = at(gregorian(5, 1, 1448));
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.damage.dump());
        prefs_.reset();
        provider_.reset();
        // A fresh copy per case, so that exactly one key is damaged at a time.
        Json stored = good;
        stored[c.key] = c.damage;
        auto &p = provider(stored);
        const std::string key = c.key;
        // These checks share a pattern: the damaged key gives its default, here an empty list, and
        // the others give the stored value. For the switches the default is on, so true is
        // expected only where that key was damaged.
        EXPECT_EQ(p.forcedMonths(), key == "force_enabled_hijri_months_v1" ? std::vector<int>() : std::vector<int>{3});
        EXPECT_EQ(p.autoShowCurrentMonth(), key == "auto_show_current_hijri_month_v1");
        EXPECT_FALSE(p.showRamadhanRundownCard());
        EXPECT_EQ(p.showDailyHadithCard(), key == "show_daily_hadith_card_v1");
        EXPECT_EQ(p.isChecklistCompleted(1, 0), key != "hijri_month_checklists_v1");
        // Loading must leave even the damaged value in place; the file may change only with a real
        // edit.
        EXPECT_EQ(fileContent(), stored) << "loading wrote to the file";

        // The first edit after loading writes the file, which must neither lose another part's key
        // nor choke on the damaged one.
        p.toggleChecklist(1, 1);
        const Json after = fileContent();
        EXPECT_EQ(after.at("saved_city_name"), "Bandung");
        // Parsed a second time because the ticks are stored as text. The key holds the Hijri year,
        // the month and the item's index: 1448, 1 and 1.
        const Json ticks = Json::parse(after.at("hijri_month_checklists_v1").get<std::string>());
        EXPECT_EQ(ticks.at("m_1448_1_item_1"), true);
    }
}

TEST_F(IslamicMonthTest, TheLocationAnnouncesOnlyWhenItChanges) {
    clock.at = at(gregorian(1, 9, 1447));
    auto &p = provider();
    QSignalSpy announced(&p, &ChangeNotifier::changed);
    const QString jakartaSubuh = p.generateScheduleForMonth(9).front().subuh;
    p.updateLocation(QStringLiteral("Jakarta, DKI Jakarta"), -6.2088, 106.8456);
    // No announcement, because this is the location the provider starts with.
    EXPECT_EQ(announced.count(), 0);
    p.updateLocation(QStringLiteral("Jayapura, Papua"), -2.5337, 140.7181);
    p.updateLocation(QStringLiteral("Jayapura, Papua"), -2.5337, 140.7181);
    // The move to Jayapura is announced once; repeating it with the same name and coordinates
    // stays silent.
    EXPECT_EQ(announced.count(), 1);
    EXPECT_EQ(p.locationName(), QStringLiteral("Jayapura, Papua"));
    // The new coordinates must reach the computed times and not just the displayed name.
    EXPECT_NE(p.generateScheduleForMonth(9).front().subuh, jakartaSubuh);
    p.updateLocation(QStringLiteral("Jayapura"), -2.5337, 140.7181);
    // A new name alone, at unchanged coordinates, is a change too.
    EXPECT_EQ(announced.count(), 2);
    // The location is supplied anew after every start, never stored.
    EXPECT_FALSE(fileContent().contains("Jayapura"));
}

// Per person it is 2.5 kg, 3.5 litres and Rp 37.500. The weights use a point for decimals, the
// rupiah a dot between thousands, and 27 people bring the sum to 1.012.500, where a second dot is
// needed.
TEST(SeasonalTextsTest, ZakatFitrahForAFamily) {
    const struct {
        int people;
        const char *kg, *litre, *value;
    } cases[] = {
        {1, "2.5 Kg", "3.5 Liter", "Rp 37.500"},
        {3, "7.5 Kg", "10.5 Liter", "Rp 112.500"},
        {4, "10.0 Kg", "14.0 Liter", "Rp 150.000"},
        {27, "67.5 Kg", "94.5 Liter", "Rp 1.012.500"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SeasonalTexts::riceKilograms(c.people), QString::fromUtf8(c.kg));
        EXPECT_EQ(SeasonalTexts::riceLitres(c.people), QString::fromUtf8(c.litre));
        EXPECT_EQ(SeasonalTexts::riceValue(c.people), QString::fromUtf8(c.value));
    }
}

TEST(SeasonalTextsTest, ProgressRoundsHalvesAwayFromZero) {
    EXPECT_EQ(SeasonalTexts::rundownProgress(0, 12), QStringLiteral("0 / 12 Selesai (0%)"));
    EXPECT_EQ(SeasonalTexts::rundownProgress(1, 12), QStringLiteral("1 / 12 Selesai (8%)"));
    EXPECT_EQ(SeasonalTexts::rundownProgress(6, 12), QStringLiteral("6 / 12 Selesai (50%)"));
    // 12.5 becomes 13, whereas 1 of 12, or 8.33, becomes 8 above.
    EXPECT_EQ(SeasonalTexts::percent(1, 8), 13);
    // An empty list counts as 0 percent and is not divided by.
    EXPECT_EQ(SeasonalTexts::percent(0, 0), 0);
}

// A row with fixed times, so the expected texts can be written out in full; only the day, date,
// note and today mark vary.
DailyImsakiyahRow row(int day, QDate date, const char *note, bool today = false) {
    DailyImsakiyahRow r;
    r.day = day;
    r.date = QDateTime(date, QTime(0, 0));
    r.label = QStringLiteral("%1 Ramadhan").arg(day);
    r.sahur = QStringLiteral("04:05");
    r.imsak = QStringLiteral("04:25");
    r.subuh = QStringLiteral("04:35");
    r.buka = QStringLiteral("18:12");
    r.isya = QStringLiteral("19:24");
    r.note = QString::fromUtf8(note);
    r.isToday = today;
    return r;
}

TEST(SeasonalTextsTest, TheImsakiyahShareTextListsEachRowAndEndsWithTheCredit) {
    // The first row has both a note and the today mark, the second neither, which shows that the
    // mark and the dash are left out along with their texts.
    const std::vector<DailyImsakiyahRow> rows{row(1, QDate(2027, 2, 8), "Awal Puasa Ramadhan", true),
                                              row(2, QDate(2027, 2, 9), "")};
    EXPECT_EQ(SeasonalTexts::formatImsakiyahShareText(IslamicMonthProvider::getFeatureByMonth(9),
                                                QStringLiteral("Bandung, Jawa Barat"), rows),
              QStringLiteral("🌙 *JADWAL KALENDER IMSAKIYAH & BUKA PUASA RAMADHAN*\n"
                             "📍 Wilayah: Bandung, Jawa Barat\n"
                             "⭐ Rujukan: Jadwal Sholat Presisi Hisab Kemenag RI\n"
                             "\n"
                             "• 1 Ramadhan (8/2): Sahur 04:05 | Imsak 04:25 | Subuh 04:35 | Buka 18:12 [HARI INI] — "
                             "Awal Puasa Ramadhan\n"
                             "• 2 Ramadhan (9/2): Sahur 04:05 | Imsak 04:25 | Subuh 04:35 | Buka 18:12\n"
                             "\n"
                             "— Dibagikan via Aplikasi *Qalbenta* (https://qalbenta.id)\n"));
}

TEST(SeasonalTextsTest, TheRundownShareTextNamesEveryPhaseAndItem) {
    RamadhanCountdownInfo info;
    info.targetHijriYear = 1448;
    info.startDate = QDateTime(QDate(2027, 2, 8), QTime(0, 0));
    info.daysLeft = 54;
    info.hoursLeft = 13;
    info.subtitle = QStringLiteral("Fase 2 (Bulan Rajab): Menanam Benih Amal Shalih");
    const QStringList lines =
        SeasonalTexts::formatRamadhanRundownShareText(info, IslamicMonthProvider::ramadhanRundownPhases()).split(QLatin1Char('\n'));
    // Six opening lines, four phases of one heading and three items, then a blank line, the credit
    // and the empty piece that split gives after the final line feed: 25 in all.
    ASSERT_EQ(lines.size(), 6 + 4 * 4 + 3);
    EXPECT_EQ(lines[0], QStringLiteral("⏳ *RUNDOWN & COUNTDOWN MENUJU 1 RAMADHAN 1448 H*"));
    EXPECT_EQ(lines[1], QStringLiteral("📅 Estimasi 1 Ramadhan: Senin, 8 Februari 2027"));
    EXPECT_EQ(lines[2], QStringLiteral("⏱️ Hitung Mundur: 54 Hari 13 Jam Lagi"));
    EXPECT_EQ(lines[3], QStringLiteral("🎯 Status Fase: Fase 2 (Bulan Rajab): Menanam Benih Amal Shalih"));
    EXPECT_EQ(lines[4], QString());
    EXPECT_EQ(lines[5], QStringLiteral("📋 *4 FASE PERSIAPAN MENUJU RAMADHAN:*"));
    EXPECT_EQ(lines[6],
              QStringLiteral("▪️ *FASE 1: Pelunasan Hutang Qadha & Bekal Ilmu Fiqih* (H-90 s/d H-60 Menuju "
                             "Ramadhan)"));
    EXPECT_EQ(lines[7], QStringLiteral("   - Melunasi Hutang Puasa Ramadhan (Qadha) / Fidyah"));
    // The fourth heading: 6 opening lines plus three phases of 4 lines put it at index 18.
    EXPECT_EQ(lines[18], QStringLiteral("▪️ *FASE 4: Pekan Terakhir Menyambut 1 Ramadhan* (H-7 s/d H-1 Menjelang 1 "
                                        "Ramadhan)"));
    EXPECT_EQ(lines[22], QString());
    EXPECT_EQ(lines[23], QStringLiteral("— Dibagikan via Aplikasi *Qalbenta* (https://qalbenta.id)"));
    EXPECT_EQ(lines[24], QString()); // the last line ends with a line feed too
}

TEST(SeasonalTextsTest, TheDuaCopyTextHasNoFinalLineFeed) {
    const IslamicMonthDua dua{QStringLiteral("Doa"), QStringLiteral("عربي"), QStringLiteral("Latin"),
                              QStringLiteral("Arti"), QStringLiteral("HR. X")};
    // Blank lines part the title, the Arabic, the Latin text and the meaning; the meaning is
    // quoted and followed by its source in brackets.
    EXPECT_EQ(SeasonalTexts::duaCopyText(dua), QStringLiteral("Doa\n\nعربي\n\nLatin\n\n\"Arti\" (HR. X)"));
}

TEST(SeasonalTextsTest, TheImportantDaysOfRamadhan) {
    std::vector<DailyImsakiyahRow> rows;
    for (int day = 1; day <= 30; ++day) {
        // Counting from 7 February puts day 1 on the 8th.
        auto r = row(day, QDate(2027, 2, 7).addDays(day), "");
        r.note = day == 1    ? QStringLiteral("Awal Puasa Ramadhan")
                 : day == 17 ? QStringLiteral("Fase Pertengahan & Muhasabah Al-Qur'an")
                 : day > 20  ? QStringLiteral("10 Malam Terakhir (I'tikaf)")
                             : QStringLiteral("Puasa Wajib Ramadhan");
        r.isOddNight = day > 20 && day % 2 == 1;
        // Day 9 has an ordinary note, so it can enter the short list only by being today.
        r.isToday = day == 9;
        rows.push_back(r);
    }
    std::vector<int> days;
    for (const auto &r : SeasonalTexts::listedRows(rows, true))
        days.push_back(r.day);
    // The short list keeps the first day, today, day 17 and all of the last ten, even nights
    // included: 13 of 30 rows.
    EXPECT_EQ(days, std::vector<int>({1, 9, 17, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}));
    EXPECT_EQ(SeasonalTexts::listedRows(rows, false).size(), 30u);
    EXPECT_EQ(SeasonalTexts::highlightedRow(rows).day, 9);
    // Index 8 is day 9. With no row marked as today, the first row is highlighted instead.
    rows[8].isToday = false;
    EXPECT_EQ(SeasonalTexts::highlightedRow(rows).day, 1);
}

} // namespace
} // namespace qalbenta
