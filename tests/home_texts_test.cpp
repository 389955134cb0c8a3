/*
 * Pins the exact texts of the home view, from the greeting and sync row to the prayer card,
 * fasting banner and dates. Most tests walk a small table of cases through a static HomeTexts
 * function and compare whole strings, so a changed space or sign fails. Every time and date is
 * passed in, so no result depends on the day the tests run. The banner is tried first with
 * hand-built events, then with the events HijriHelper gives for real dates.
 */
#include "core/utils/hijri_helper.h"
#include "views/home/home_texts.h"

#include <gtest/gtest.h>

#include <chrono>

namespace qalbenta {
namespace {

using namespace std::chrono_literals;

// Signed out, the name is ignored even when one is given. Signed in, leading spaces are skipped
// before the first word is cut, so " Nur Aini Rahma" gives "Nur", and a name of spaces alone falls
// back to the general greeting.
TEST(HomeTexts, GreetingUsesTheFirstWordOfASignedInName) {
    struct Case {
        bool loggedIn;
        const char *name;
        const char *shown;
    };
    for (const Case &c :
         {Case{false, "", "Sahabat Jamaah"}, Case{false, "Ahmad Fauzi", "Sahabat Jamaah"},
          Case{true, "", "Sahabat Jamaah"}, Case{true, "   ", "Sahabat Jamaah"}, Case{true, "Ahmad Fauzi", "Ahmad"},
          Case{true, "Siti", "Siti"}, Case{true, " Nur Aini Rahma", "Nur"}}) {
        EXPECT_EQ(HomeTexts::greeting(c.loggedIn, QString::fromUtf8(c.name)),
                  QStringLiteral("Assalamu'alaikum, ") + QString::fromUtf8(c.shown))
            << c.name;
    }
    // The tooltip keeps the full name, unlike the greeting.
    EXPECT_EQ(HomeTexts::accountTooltip(QStringLiteral("Ahmad Fauzi")), QStringLiteral("Profil & Akun (Ahmad Fauzi)"));
}

// "Sudah Sinkron" only when it is true; a running sync wins over everything.
TEST(HomeTexts, TheSyncRowSaysOnlyWhatIsTrue) {
    using S = HomeTexts::SyncState;
    struct Case {
        bool loggedIn;
        bool syncing;
        int pending;
        S state;
    };
    // Guest comes before the pending count: signed out with 3 waiting is still Guest. The count
    // therefore decides only for a signed-in user with no sync running, where 0 is Synced and 2 is
    // Pending.
    for (const Case &c :
         {Case{false, false, 0, S::Guest}, Case{false, false, 3, S::Guest}, Case{false, true, 0, S::Syncing},
          Case{true, true, 2, S::Syncing}, Case{true, false, 0, S::Synced}, Case{true, false, 2, S::Pending}}) {
        EXPECT_EQ(HomeTexts::syncState(c.loggedIn, c.syncing, c.pending), c.state)
            << c.loggedIn << c.syncing << c.pending;
    }
    EXPECT_EQ(HomeTexts::syncText(S::Synced, 0), QStringLiteral("Sudah Sinkron"));
    EXPECT_EQ(HomeTexts::syncText(S::Syncing, 0), QStringLiteral("Sedang Sinkronisasi..."));
    EXPECT_EQ(HomeTexts::syncText(S::Pending, 2), QStringLiteral("2 catatan menunggu sinkronisasi"));
    // Both states get a count of 2. For Guest only the false claim is ruled out; its own wording
    // is left free.
    for (S other : {S::Guest, S::Pending})
        EXPECT_NE(HomeTexts::syncText(other, 2), QStringLiteral("Sudah Sinkron"));
}

// Milliseconds are cut off, not rounded: 1:05:09.999 still reads -01:05:09. Hours do not wrap at a
// day, so 25h + 1s reads -25:00:01, and zero keeps its minus sign.
TEST(HomeTexts, CountdownIsSignedAndPadded) {
    struct Case {
        std::chrono::milliseconds left;
        const char *text;
    };
    for (const Case &c :
         {Case{8h + 30min, "-08:30:00"}, Case{1h + 5min + 9s, "-01:05:09"}, Case{1h + 5min + 9s + 999ms, "-01:05:09"},
          Case{0ms, "-00:00:00"}, Case{59s, "-00:00:59"}, Case{25h + 1s, "-25:00:01"}}) {
        EXPECT_EQ(HomeTexts::countdown(c.left), QString::fromLatin1(c.text)) << c.text;
    }
}

// The value is rounded to one decimal: 295.06 goes up to 295.1 and 7.04 down to 7.0. A whole
// number keeps its ".0".
TEST(HomeTexts, QiblaHasExactlyOneDecimal) {
    EXPECT_EQ(HomeTexts::qibla(295.06), QStringLiteral("Kiblat: 295.1°"));
    EXPECT_EQ(HomeTexts::qibla(295.0), QStringLiteral("Kiblat: 295.0°"));
    EXPECT_EQ(HomeTexts::qibla(7.04), QStringLiteral("Kiblat: 7.0°"));
}

TEST(HomeTexts, TheCardNamesTheNextStopAcrossTheDay) {
    const QDate day(2026, 3, 10);
    auto at = [day](int h, int m, int s = 0) { return QDateTime(day, QTime(h, m, s)); };
    // The six times must rise through the day; the cases below show the first as Subuh, the second
    // as Syuruq, the third as Dzuhur and the last as Isya.
    const PrayerSchedule schedule(at(4, 30), at(5, 45), at(11, 58), at(15, 12), at(17, 58), at(19, 8),
                                  QStringLiteral("Bogor, Jawa Barat"), 295.06);
    struct Case {
        QDateTime now;
        const char *heading;
        const char *time;
        const char *left;
    };
    // A stop counts as passed at its own minute: at 04:30 sharp the card already names Syuruq,
    // 1:15 away. From 10:52:51 to 11:58:00 is 1:05:09, and from 20:00 to 04:30 the next day is
    // 8:30.
    for (const Case &c :
         {Case{at(3, 0), "Menuju Subuh", "04:30", "-01:30:00"}, Case{at(4, 30), "Menuju Syuruq", "05:45", "-01:15:00"},
          Case{at(10, 52, 51), "Menuju Dzuhur", "11:58", "-01:05:09"},
          Case{at(19, 7, 59), "Menuju Isya", "19:08", "-00:00:01"},
          // After Isya: today's Subuh is shown, the count runs to tomorrow's.
          Case{at(20, 0), "Menuju Subuh", "04:30", "-08:30:00"}}) {
        const HomeTexts::Countdown shown = HomeTexts::countdown(schedule, c.now);
        EXPECT_EQ(shown.heading, QString::fromLatin1(c.heading)) << c.now.toString().toStdString();
        EXPECT_EQ(shown.time, QString::fromLatin1(c.time)) << c.now.toString().toStdString();
        EXPECT_EQ(shown.remaining, QString::fromLatin1(c.left)) << c.now.toString().toStdString();
    }
}

TEST(HomeTexts, LocationReportTellsDetectionFromFallback) {
    EXPECT_EQ(HomeTexts::locationReport(true, QStringLiteral("Bogor, Jawa Barat")),
              QStringLiteral("Lokasi aktif diperbarui: Bogor, Jawa Barat"));
    EXPECT_EQ(HomeTexts::locationReport(false, QStringLiteral("Jakarta, DKI Jakarta")),
              QStringLiteral("Lokasi disetel ke: Jakarta, DKI Jakarta"));
}

TEST(HomeTexts, TheBannerTakesTheFirstEventOnly) {
    using K = HomeTexts::BannerKind;
    const IslamicEvent bidh{QStringLiteral("Ayyamul Bidh"), QStringLiteral("Puasa tengah bulan"), true};
    const IslamicEvent monday{QStringLiteral("Puasa Senin"), QStringLiteral("Puasa pekanan"), true};
    // Not const, because the flag that forbids fasting is set afterwards. That flag alone makes
    // the banner Haram; an event with neither mark, like the last nights below, becomes Info.
    IslamicEvent eid{QStringLiteral("Idul Fitri"), QStringLiteral("Haram berpuasa"), false};
    eid.isHaramFasting = true;
    const IslamicEvent lastNights{QStringLiteral("10 Malam Terakhir"), QStringLiteral("Lailatul Qadar")};

    // No list at all and a list with no events both give the Plain banner.
    EXPECT_EQ(HomeTexts::fastingBanner(std::nullopt).kind, K::Plain);
    const HomeTexts::Banner none = HomeTexts::fastingBanner(std::vector<IslamicEvent>{});
    EXPECT_EQ(none.kind, K::Plain);
    EXPECT_EQ(none.title, QStringLiteral("Perbanyak zikir, doa & amalan sunnah hari ini."));
    // Title and description both come from the first event. The parentheses around the expected
    // banner keep the macro from splitting at the commas in its braces.
    EXPECT_EQ(HomeTexts::fastingBanner(std::vector{bidh, monday}),
              (HomeTexts::Banner{K::Sunnah, bidh.title, bidh.description}));
    EXPECT_EQ(HomeTexts::fastingBanner(std::vector{eid}).kind, K::Haram);
    EXPECT_EQ(HomeTexts::fastingBanner(std::vector{lastNights}).kind, K::Info);
}

// Real days of the calendar: the forbidden days turn red, a Monday that is
// 13 Rajab shows Ayyamul Bidh first.
TEST(HomeTexts, TheBannerFollowsTheHijriCalendar) {
    using K = HomeTexts::BannerKind;
    // EXPECT rather than ASSERT, since ASSERT returns nothing and cannot be used in a lambda that
    // returns a date. A failed conversion gives an invalid QDate, whose weekday is 0 and so never
    // matches Monday.
    auto gregorian = [](int day, int month, int year) {
        const auto date = HijriHelper::getGregorianFromHijri({day, month, year});
        EXPECT_TRUE(date);
        return date.value_or(QDate());
    };
    // The third date is a 13th, the day number that brings Ayyamul Bidh in month 7 below, yet here
    // the ban must win.
    for (const QDate &forbidden : {gregorian(1, 10, 1447), gregorian(10, 12, 1447), gregorian(13, 12, 1447)}) {
        const HomeTexts::Banner b = HomeTexts::fastingBanner(forbidden);
        EXPECT_EQ(b.kind, K::Haram) << forbidden.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(b.title, HijriHelper::getEventsForDate(forbidden)->front().title);
    }
    // Find a 13 Rajab that falls on a Monday.
    std::optional<QDate> mondayBidh;
    // A Hijri year has 354 or 355 days, 50 weeks and 4 or 5 days, so the weekday of 13 Rajab moves
    // each year. The loop stops at the first Monday.
    for (int year = 1440; year <= 1470 && !mondayBidh; ++year) {
        const QDate d = gregorian(13, 7, year);
        if (d.dayOfWeek() == Qt::Monday)
            mondayBidh = d;
    }
    ASSERT_TRUE(mondayBidh);
    const auto events = HijriHelper::getEventsForDate(*mondayBidh);
    // At least two events are required, or the check for which one comes first would prove
    // nothing.
    ASSERT_TRUE(events && events->size() >= 2);
    const HomeTexts::Banner b = HomeTexts::fastingBanner(*mondayBidh);
    EXPECT_EQ(b.kind, K::Sunnah);
    EXPECT_EQ(b.title, events->front().title);
    EXPECT_TRUE(b.title.contains(QStringLiteral("Bidh")));
}

TEST(HomeTexts, DatesReadInIndonesian) {
    EXPECT_EQ(HomeTexts::gregorianDate(QDate(2026, 12, 21)), QStringLiteral("Senin, 21 Desember 2026"));
    const QDate ramadan = HijriHelper::getGregorianFromHijri({1, 9, 1447}).value();
    EXPECT_EQ(HomeTexts::hijriDate(ramadan), QStringLiteral("1 Ramadhan 1447 H"));
    // A date with no Hijri text gives an empty string, not a partial one.
    EXPECT_EQ(HomeTexts::hijriDate(QDate(1800, 1, 1)), QString());
}

} // namespace
} // namespace qalbenta
