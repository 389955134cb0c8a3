/*
 * Checks the conversion between Gregorian and Hijri dates, the text form of Hijri dates, the
 * fasting events given for a day, and the built-in table of Indonesian holidays. The converter is
 * walked day by day over its whole table, so the few hand-picked dates after that serve as outside
 * anchors. The event tests state a rule as a Hijri day, month and weekday, let findDay search the
 * calendar for a real date that fits, and compare the full event list in order. Those searches
 * rest on the converter, so when a conversion test fails too, look at that one first.
 */
#include "core/utils/hijri_helper.h"
#include "core/utils/umm_al_qura_calendar.h"
#include "data/holiday_data.h"

#include <gtest/gtest.h>

#include <QSet>

namespace qalbenta {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of IslamicEvent and outside the unnamed one below. The two holiday flags are not printed.
void PrintTo(const IslamicEvent &e, std::ostream *os) {
    *os << e.title.toStdString() << " [sunnah " << e.isSunnahFasting << ", wajib " << e.isWajibFasting << ", haram "
        << e.isHaramFasting << "] " << e.description.toStdString();
}

namespace {

TEST(HijriConverter, EveryDayOfTheTableConvertsAndComesBack) {
    // Both ends belong to the table: the first is 1 Muharram 1356 and the last is the closing day
    // of 1500.
    const QDate first(1937, 3, 14);
    const QDate last(2077, 11, 16);
    EXPECT_EQ(UmmAlQuraCalendar::firstDay(), first);
    EXPECT_EQ(UmmAlQuraCalendar::lastDay(), last);
    ASSERT_EQ(HijriHelper::getHijriFromGregorian(first), (HijriDate{1, 1, 1356}));

    // Day 0 is a seed: the first real day is 1, which equals 0 + 1, so it passes as a plain
    // continuation. The month it lies in is therefore not counted by the branch below, and the
    // count starts at 1.
    HijriDate previous{0, 1, 1356};
    int months = 1;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        const auto hijri = HijriHelper::getHijriFromGregorian(day);
        ASSERT_TRUE(hijri) << day.toString(Qt::ISODate).toStdString();
        // Each day follows the one before, or opens the next month.
        if (hijri->day != previous.day + 1) {
            ASSERT_EQ(hijri->day, 1) << day.toString(Qt::ISODate).toStdString();
            // The remainder wraps the year: after month 8 comes 8 % 12 + 1 = 9, after month 12
            // comes 12 % 12 + 1 = 1, and then the year must rise by one.
            ASSERT_EQ(hijri->month, previous.month % 12 + 1);
            ASSERT_EQ(hijri->year, previous.year + (previous.month == 12 ? 1 : 0));
            // Sya'ban 1364 is the one month of the table with 28 days; every other month must have
            // 29 or 30.
            const bool shortSyaban = previous.year == 1364 && previous.month == 8;
            // At this point previous is still the last day of the month just ended, so its day
            // number is that month's length.
            EXPECT_TRUE(shortSyaban ? previous.day == 28 : previous.day == 29 || previous.day == 30)
                << HijriHelper::formatHijriDate(previous).toStdString();
            ++months;
        } else {
            ASSERT_EQ(hijri->month, previous.month);
            ASSERT_EQ(hijri->year, previous.year);
        }
        // The way back must give the very same date, which also shows that no two days share a
        // Hijri date.
        ASSERT_EQ(HijriHelper::getGregorianFromHijri(*hijri), day)
            << HijriHelper::formatHijriDate(*hijri).toStdString();
        previous = *hijri;
    }
    // The years 1356 to 1500, both included, are 145, so the walk must meet 145 * 12 = 1740
    // months.
    EXPECT_EQ(months, 145 * 12);
    EXPECT_EQ(previous.month, 12);
    EXPECT_EQ(previous.year, 1500);
    // No later month follows to trigger the length check in the loop, so the last month is
    // compared with its stated length here.
    EXPECT_EQ(UmmAlQuraCalendar::monthLength(1500, 12), previous.day);
}

// The last two cases are neighbouring days on either side of the short month: 28 Sya'ban 1364 is
// followed at once by 1 Ramadhan.
TEST(HijriConverter, KnownDaysAndTheShortSyaban) {
    const struct {
        QDate gregorian;
        HijriDate hijri;
    } cases[] = {
        {QDate(2025, 6, 26), {1, 1, 1447}}, {QDate(2025, 3, 1), {1, 9, 1446}},  {QDate(2025, 3, 30), {1, 10, 1446}},
        {QDate(2000, 1, 1), {24, 9, 1420}}, {QDate(1945, 8, 7), {28, 8, 1364}}, {QDate(1945, 8, 8), {1, 9, 1364}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(HijriHelper::getHijriFromGregorian(c.gregorian), c.hijri)
            << c.gregorian.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(HijriHelper::getGregorianFromHijri(c.hijri), c.gregorian);
    }
    EXPECT_EQ(UmmAlQuraCalendar::monthLength(1364, 8), 28);
    // Day 29 exists in other months but not in this one. The converter has to refuse it and not
    // roll over to 1 Ramadhan.
    EXPECT_EQ(HijriHelper::getGregorianFromHijri({29, 8, 1364}), std::nullopt);
}

TEST(HijriConverter, OutsideTheTableGivesNothing) {
    // The first two dates miss the table by one day at either end. The last is a null QDate, which
    // must give an empty result as well.
    for (const QDate &day : {QDate(1937, 3, 13), QDate(2077, 11, 17), QDate(1, 1, 1), QDate(9999, 12, 31), QDate()}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(HijriHelper::getHijriFromGregorian(day), std::nullopt);
        EXPECT_EQ(HijriHelper::getEventsForDate(day), std::nullopt);
    }
    // The years just outside the table come first, with 30/12/1355 standing right before its first
    // day. The rest have a valid year, but a day or month that is zero, negative or too large.
    const HijriDate invalid[] = {{1, 1, 1355},  {1, 1, 1501}, {30, 12, 1355}, {0, 1, 1400},
                                 {31, 1, 1400}, {1, 0, 1400}, {1, 13, 1400},  {-1, 5, 1400}};
    for (const HijriDate &h : invalid) {
        SCOPED_TRACE(testing::Message() << h.day << "/" << h.month << "/" << h.year);
        EXPECT_EQ(HijriHelper::getGregorianFromHijri(h), std::nullopt);
    }
    EXPECT_EQ(UmmAlQuraCalendar::monthLength(1501, 1), std::nullopt);
    EXPECT_EQ(UmmAlQuraCalendar::monthLength(1400, 13), std::nullopt);
}

TEST(HijriFormat, DayMonthNameYearAndOneH) {
    const struct {
        HijriDate date;
        const char *text;
    } cases[] = {
        {{1, 1, 1447}, "1 Muharram 1447 H"},    {{14, 3, 1447}, "14 Rabi'ul Awwal 1447 H"},
        {{28, 8, 1364}, "28 Sya'ban 1364 H"},   {{30, 11, 1500}, "30 Dzulqa'dah 1500 H"},
        {{9, 12, 1356}, "9 Dzulhijjah 1356 H"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HijriHelper::formatHijriDate(c.date), QString::fromUtf8(c.text));
    // Month names are looked up from 1, so number 5 is the fifth name and 0 gives an empty string.
    EXPECT_EQ(HijriHelper::monthNames().size(), 12);
    EXPECT_EQ(HijriHelper::monthName(5), QStringLiteral("Jumadil Ula"));
    EXPECT_EQ(HijriHelper::monthName(0), QString());
}

// The first day in the table with this Hijri day and month on this weekday.
QDate findDay(int day, int month, int weekday) {
    // A Hijri date moves through the weekdays from year to year, so the years are tried in turn. A
    // year whose month lacks the day gives no date and is passed over. If no year fits, the result
    // is a null QDate, which the caller has to check.
    for (int year = UmmAlQuraCalendar::firstYear; year <= UmmAlQuraCalendar::lastYear; ++year) {
        const auto date = HijriHelper::getGregorianFromHijri({day, month, year});
        if (date && date->dayOfWeek() == weekday)
            return *date;
    }
    return {};
}

// A single value in place of three booleans, so an expected event cannot be written with two
// fasting flags at once.
enum class Flag { none, sunnah, wajib, haram };

// At most one of the three comparisons is true, and Flag::none leaves all three false. Members not
// named here keep their defaults.
IslamicEvent event(const char *title, const char *description, Flag flag) {
    return {.title = QString::fromUtf8(title),
            .description = QString::fromUtf8(description),
            .isSunnahFasting = flag == Flag::sunnah,
            .isWajibFasting = flag == Flag::wajib,
            .isHaramFasting = flag == Flag::haram};
}

const char *const tasyrik = "Hari makan, minum, dan mengingat Allah. Diharamkan berpuasa.";
const char *const bidh = "Pahala puasa seperti berpuasa sepanjang tahun.";
const char *const ramadhan = "Kewajiban berpuasa di bulan suci Ramadhan.";
const IslamicEvent monday =
    event("Puasa Sunnah Hari Senin", "Hari dibukanya pintu surga & diserahkannya amalan kepada Allah.", Flag::sunnah);
const IslamicEvent thursday =
    event("Puasa Sunnah Hari Kamis", "Hari dilaporkannya amalan seorang hamba.", Flag::sunnah);

TEST(HijriEvents, RulesApplyInTheirOrder) {
    // Several rows sit on the edge of a rule. 13 Dzulhijjah is a Tasyrik day and so not one of the
    // Ayyamul Bidh, while the 14th is. The 20th of Ramadhan has one event and the 21st gains the
    // last ten nights. 16 Dzulhijjah on a Wednesday has no event at all. The order inside a row
    // counts, because whole vectors are compared.
    const struct {
        int day, month, weekday;
        std::vector<IslamicEvent> events;
    } cases[] = {
        // The forbidden days and Ramadhan stand alone, whatever the weekday.
        {11, 12, Qt::Thursday, {event("Hari Tasyrik (11 Dzulhijjah)", tasyrik, Flag::haram)}},
        {13, 12, Qt::Monday, {event("Hari Tasyrik (13 Dzulhijjah)", tasyrik, Flag::haram)}},
        {1,
         10,
         Qt::Monday,
         {event("Hari Raya Idul Fitri (1 Syawwal)", "Hari kemenangan kaum Muslimin. Diharamkan berpuasa.",
                Flag::haram)}},
        {10,
         12,
         Qt::Thursday,
         {event("Hari Raya Idul Adha (10 Dzulhijjah)", "Hari Raya Qurban. Diharamkan berpuasa.", Flag::haram)}},
        {20, 9, Qt::Monday, {event("Puasa Ramadhan (20 Ramadhan)", ramadhan, Flag::wajib)}},
        {14, 9, Qt::Thursday, {event("Puasa Ramadhan (14 Ramadhan)", ramadhan, Flag::wajib)}},
        {21,
         9,
         Qt::Thursday,
         {event("Puasa Ramadhan (21 Ramadhan)", ramadhan, Flag::wajib),
          event("10 Malam Terakhir Ramadhan", "Mencari keutamaan Lailatul Qadar dengan qiyamul lail & i'tikaf.",
                Flag::none)}},
        // Otherwise one day event, one weekday event, then the new year.
        {14, 12, Qt::Monday, {event("Puasa Ayyamul Bidh (14 Bulan Hijriyah)", bidh, Flag::sunnah), monday}},
        {9,
         12,
         Qt::Thursday,
         {event("Puasa Arafah (9 Dzulhijjah)", "Menghapuskan dosa setahun lalu dan setahun yang akan datang.",
                Flag::sunnah),
          thursday}},
        {8,
         12,
         Qt::Friday,
         {event("Awal Dzulhijjah (Hari ke-8)", "Amal shalih paling dicintai Allah di 10 hari awal Dzulhijjah.",
                Flag::sunnah)}},
        {9,
         1,
         Qt::Monday,
         {event("Puasa Tasu'a (9 Muharram)", "Sunnah berpuasa untuk menyelisihi kaum Yahudi.", Flag::sunnah), monday}},
        {10,
         1,
         Qt::Saturday,
         {event("Puasa 'Asyura (10 Muharram)", "Menghapuskan dosa-dosa kecil setahun yang lalu.", Flag::sunnah)}},
        {13, 7, Qt::Sunday, {event("Puasa Ayyamul Bidh (13 Bulan Hijriyah)", bidh, Flag::sunnah)}},
        {15, 11, Qt::Thursday, {event("Puasa Ayyamul Bidh (15 Bulan Hijriyah)", bidh, Flag::sunnah), thursday}},
        {16, 12, Qt::Wednesday, {}},
        {5, 7, Qt::Friday, {}},
        {5, 7, Qt::Monday, {monday}},
        {6, 2, Qt::Thursday, {thursday}},
        {1,
         1,
         Qt::Thursday,
         {thursday,
          event("Tahun Baru Islam (1 Muharram %Y H)", "Momen hijrah Rasulullah SAW dan muhasabah diri.", Flag::none)}},
        {1,
         1,
         Qt::Tuesday,
         {event("Tahun Baru Islam (1 Muharram %Y H)", "Momen hijrah Rasulullah SAW dan muhasabah diri.", Flag::none)}},
    };
    for (const auto &c : cases) {
        const QDate date = findDay(c.day, c.month, c.weekday);
        SCOPED_TRACE(testing::Message() << c.day << "/" << c.month << " on weekday " << c.weekday << ": "
                                        << date.toString(Qt::ISODate).toStdString());
        // Must come before the year is read below, where a null date would leave an empty optional
        // to dereference.
        ASSERT_TRUE(date.isValid());
        std::vector<IslamicEvent> expected = c.events;
        // The new year's title holds the Hijri year, which is known only once findDay has picked a
        // date. The %Y in the expected title is filled in from that date; titles without it stay
        // as they are.
        for (IslamicEvent &e : expected)
            e.title.replace(QStringLiteral("%Y"), QString::number(HijriHelper::getHijriFromGregorian(date)->year));
        EXPECT_EQ(HijriHelper::getEventsForDate(date), expected);
    }
}

// The table above samples the rules; this sweep covers every day. Two is reached, for example, on
// a Thursday that is 1 Muharram: the weekday event and the new year.
TEST(HijriEvents, NoDayHasMoreThanTwoEventsOrTwoFastingFlags) {
    for (QDate day = UmmAlQuraCalendar::firstDay(); day <= UmmAlQuraCalendar::lastDay(); day = day.addDays(1)) {
        const auto events = HijriHelper::getEventsForDate(day);
        ASSERT_TRUE(events);
        ASSERT_LE(events->size(), 2u) << day.toString(Qt::ISODate).toStdString();
        for (const IslamicEvent &e : *events) {
            // Each flag counts as 0 or 1, so a sum of at most 1 means that no two are set
            // together.
            ASSERT_LE(int(e.isSunnahFasting) + int(e.isWajibFasting) + int(e.isHaramFasting), 1);
            // Holidays come from another source, so events made by the Hijri rules must leave
            // these two flags unset.
            ASSERT_FALSE(e.isNationalHoliday || e.isCutiBersama);
        }
    }
}

TEST(HijriHolidayCatalogue, BuiltInTableOf2025To2027) {
    const auto &table = builtInHolidays();
    ASSERT_EQ(table.size(), 67);
    QMap<int, int> rows, leave;
    QSet<QString> names;
    // The names are gathered in a pass of their own, because a leave day can come before its
    // holiday in key order. The first four characters of the key, the year, go in front so that a
    // name from another year does not match.
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        if (!it->isCutiBersama)
            names.insert(it.key().left(4) + it->description);
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QDate date = QDate::fromString(it.key(), QStringLiteral("yyyy-MM-dd"));
        ASSERT_TRUE(date.isValid());
        ++rows[date.year()];
        if (it->isCutiBersama) {
            ++leave[date.year()];
            // A leave day belongs to a holiday of its own year.
            ASSERT_TRUE(it->description.startsWith(QLatin1String("Cuti Bersama ")));
            // The prefix "Cuti Bersama " has 13 characters, so mid(13) leaves the holiday's name.
            // The row of 2025-04-02 thus looks for "2025Hari Raya Idul Fitri 1446 Hijriyah".
            EXPECT_TRUE(names.contains(it.key().left(4) + it->description.mid(13)));
        }
    }
    // 28 + 24 + 15 gives the 67 rows asserted above.
    EXPECT_EQ(rows, (QMap<int, int>{{2025, 28}, {2026, 24}, {2027, 15}}));
    // The map gains a year at its first leave day, so 2027, which has none, must be absent and not
    // zero.
    EXPECT_EQ(leave, (QMap<int, int>{{2025, 11}, {2026, 7}}));
    EXPECT_EQ(table.value(QStringLiteral("2025-08-17")),
              (HolidayItem{QStringLiteral("Hari Kemerdekaan Republik Indonesia"), false}));
    EXPECT_EQ(table.value(QStringLiteral("2025-04-02")),
              (HolidayItem{QStringLiteral("Cuti Bersama Hari Raya Idul Fitri 1446 Hijriyah"), true}));
    EXPECT_EQ(table.value(QStringLiteral("2027-01-01")).description, QStringLiteral("Tahun Baru 2027 Masehi"));
    EXPECT_EQ(table.value(QStringLiteral("2026-03-19")).description,
              QStringLiteral("Hari Suci Nyepi Tahun Baru Saka 1948"));
}

} // namespace
} // namespace qalbenta
