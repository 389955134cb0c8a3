/*
 * Checks the solar formulas, the prayer calculator, the day's schedule and the city table against
 * fixed numbers and against each other. Raw results of exactUtcTimes are compared with a reference
 * table and with limits that nightOf rebuilds from plain sunset and sunrise. calculate is checked
 * apart from that, because it picks the date in a zone and rounds up to whole minutes. inOrder
 * turns a result into a list whose positions the other checks rely on. The schedule tests use
 * hand-set times and so don't depend on the calculator.
 */
#include "core/utils/kemenag_prayer_calculator.h"
#include "core/utils/solar_position.h"
#include "data/city_table.h"
#include "models/prayer_schedule.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTextStream>

#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

namespace qalbenta {
namespace {

const QTimeZone &jakarta() {
    static const QTimeZone zone("Asia/Jakarta");
    return zone;
}

// The strings end in Z, so the result is in UTC. Comparing two QDateTime values compares instants,
// so a Jakarta time can equal one of these; tests that care about the zone check it separately.
QDateTime utcAt(const char *iso) {
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// Positions matter: index 3 is dzuhur, and entry i belongs to column 4 + i of the reference table.
std::vector<QDateTime> inOrder(const KemenagPrayerTimes &t) {
    return {t.subuh, t.syuruq, t.dhuha, t.dzuhur, t.ashar, t.maghrib, t.isya};
}

// The book's worked examples.
TEST(PrayerSolarPosition, MatchesMeeusWorkedExamples) {
    // julianDay gives the value at midnight, which ends in .5; adding 0.5 moves to noon.
    EXPECT_DOUBLE_EQ(solar::julianDay(2000, 1, 1) + 0.5, 2451545.0);
    EXPECT_DOUBLE_EQ(solar::julianDay(1987, 1, 27), 2446822.5);
    EXPECT_DOUBLE_EQ(solar::julianDay(1600, 12, 31), 2305812.5);
    EXPECT_DOUBLE_EQ(solar::julianDay(1988, 6, 19) + 0.5, 2447332.0);

    // Example 25.a, 1992 October 13.0 TD.
    const solar::SolarCoordinates sun = solar::solarCoordinates(2448908.5, 0);
    // Angles are in degrees, sidereal time included: 13h 10m 46.1351s is 13.179482 hours, and
    // times 15 that gives 197.69223. The equation of time is in minutes: 13 + 42.6 / 60 = 13.71.
    EXPECT_NEAR(sun.rightAscension, 198.38083, 0.0005);
    EXPECT_NEAR(sun.declination, -7.78507, 0.0005);
    // Example 28.b: 13m 42.6s.
    EXPECT_NEAR(sun.equationOfTime, 13.71, 0.01);

    // Example 12.a, 1987 April 10, 0h UT: 13h 10m 46.1351s apparent.
    EXPECT_NEAR(solar::solarCoordinates(2446895.5, 0).siderealTime, 197.692230, 0.0002);
}

// Compares unrounded times, since rounding up to a minute would hide errors of a few seconds.
TEST(PrayerCalculator, MatchesTheReferenceEphemerisBeforeRounding) {
    QFile file(QStringLiteral(QALBENTA_TEST_DATA_DIR "/prayer_times_reference.tsv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    const QStringList header = in.readLine().split(u'\t');
    ASSERT_EQ(header.size(), 11);
    int rows = 0;
    while (!in.atEnd()) {
        const QStringList c = in.readLine().split(u'\t');
        // Lines with another number of columns, such as a blank one, are skipped; the final count
        // of 120 fails the test if a data row is lost this way.
        if (c.size() != 11)
            continue;
        ++rows;
        const QDate date = QDate::fromString(c[3], Qt::ISODate);
        const auto ours = inOrder(KemenagPrayerCalculator::exactUtcTimes(c[1].toDouble(), c[2].toDouble(), date));
        for (int i = 0; i < 7; ++i) {
            const QDateTime expected = QDateTime::fromString(c[4 + i], Qt::ISODate);
            // In seconds, chosen by the column's name. secsTo is signed, hence the absolute value
            // below, so early and late errors count alike.
            const qint64 tolerance = header[4 + i] == QLatin1String("ashar") ? 15 : 5;
            EXPECT_LE(std::abs(expected.secsTo(ours[static_cast<size_t>(i)])), tolerance)
                << c[0].toStdString() << ' ' << c[3].toStdString() << ' ' << header[4 + i].toStdString() << ": ours "
                << ours[static_cast<size_t>(i)].toString(Qt::ISODate).toStdString() << ", reference "
                << c[4 + i].toStdString();
        }
    }
    EXPECT_EQ(rows, 120);
}

TEST(PrayerCalculator, ShowsTheLocalDateRoundedUpInTheGivenZone) {
    // 03:00 on 14 November in Jakarta is still 13 November in UTC; the
    // device's date decides.
    const QDateTime instant = utcAt("2029-11-13T20:00:00Z");
    const auto &city = IslamicCities::defaultCity();
    const auto times = inOrder(KemenagPrayerCalculator::calculate(city.latitude, city.longitude, instant, jakarta()));
    const QStringList expected{"04:06", "05:26", "05:50", "11:41", "15:01", "17:52", "19:05"};
    for (size_t i = 0; i < times.size(); ++i) {
        EXPECT_EQ(times[i].timeZone(), jakarta());
        EXPECT_EQ(times[i].date(), QDate(2029, 11, 14));
        EXPECT_EQ(times[i].time().toString(QStringLiteral("hh:mm")), expected[static_cast<qsizetype>(i)]);
        EXPECT_EQ(times[i].time().second(), 0);
        EXPECT_EQ(times[i].time().msec(), 0);
    }

    // The same instant asked for in UTC yields the times of the 13th: dzuhur at 04:40 UTC is 11:40
    // in Jakarta, while the 14th has 11:41 above.
    const QTimeZone utc = QTimeZone::utc();
    const auto inUtc = KemenagPrayerCalculator::calculate(city.latitude, city.longitude, instant, utc);
    EXPECT_EQ(inUtc.dzuhur, utcAt("2029-11-13T04:40:00Z"));
}

// A time already on a whole minute moves on too, so 04:31:00 and 04:31:59 both become 04:32:00.
// The last case carries through hour, day and year.
TEST(PrayerCalculator, RoundingAlwaysMovesToTheNextMinute) {
    const std::vector<std::pair<const char *, const char *>> cases{
        {"2026-01-01T04:31:00Z", "2026-01-01T04:32:00Z"}, {"2026-01-01T04:31:00.400Z", "2026-01-01T04:32:00Z"},
        {"2026-01-01T04:31:01Z", "2026-01-01T04:32:00Z"}, {"2026-01-01T04:31:59Z", "2026-01-01T04:32:00Z"},
        {"2026-12-31T23:59:30Z", "2027-01-01T00:00:00Z"},
    };
    for (const auto &[in, out] : cases) {
        const QDateTime rounded = KemenagPrayerCalculator::roundUpMinute(utcAt(in), jakarta());
        EXPECT_EQ(rounded, utcAt(out)) << in;
        EXPECT_EQ(rounded.timeZone(), jakarta()) << in;
        EXPECT_EQ(rounded.time().msec(), 0) << in;
    }
}

// The hour counts from midnight UTC of the base date and may lie outside 0 to 24. From 1 March,
// -0.25 goes back to 23:45 on 28 February and 25.5 goes on to 01:30 on 2 March.
TEST(PrayerCalculator, HourValuesRollIntoNeighbouringDaysWithSecondsCutOff) {
    const QDate base(2026, 3, 1);
    EXPECT_EQ(KemenagPrayerCalculator::utcDateFromComponents(base, -2.0), utcAt("2026-02-28T22:00:00Z"));
    EXPECT_EQ(KemenagPrayerCalculator::utcDateFromComponents(base, -0.25), utcAt("2026-02-28T23:45:00Z"));
    EXPECT_EQ(KemenagPrayerCalculator::utcDateFromComponents(base, 25.5), utcAt("2026-03-02T01:30:00Z"));
    EXPECT_EQ(KemenagPrayerCalculator::utcDateFromComponents(base, 5 + 59.0 / 60 + 59.9 / 3600),
              utcAt("2026-03-01T05:59:59Z"));
    // Non-finite hours must throw; the polar test below expects the same message out of calculate.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        try {
            (void)KemenagPrayerCalculator::utcDateFromComponents(base, bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const std::invalid_argument &e) {
            EXPECT_STREQ(e.what(), "value should not be infinite or NaN");
        }
    }
}

// The plain sunset and next sunrise, as the half-night limits use them.
struct Night {
    QDateTime sunrise;
    QDateTime sunset;
    qint64 half;
};

// The night measured is the one after date, from its sunset to the next day's sunrise, halved in
// whole seconds. The sunrise returned is that of date itself, so subuh's limit is counted back
// from that morning with the length of the following night.
Night nightOf(double latitude, double longitude, QDate date) {
    const solar::SolarDay day(date.year(), date.month(), date.day(), latitude, longitude);
    const QDate next = date.addDays(1);
    const solar::SolarDay nextDay(next.year(), next.month(), next.day(), latitude, longitude);
    const QDateTime sunset = KemenagPrayerCalculator::utcDateFromComponents(date, day.sunset());
    const QDateTime nextSunrise = KemenagPrayerCalculator::utcDateFromComponents(next, nextDay.sunrise());
    return {KemenagPrayerCalculator::utcDateFromComponents(date, day.sunrise()), sunset,
            sunset.secsTo(nextSunrise) / 2};
}

TEST(PrayerCalculator, WhereTwilightNeverEndsSubuhAndIsyaStandAtHalfTheNight) {
    // Summer nights at 52° and 60° N: the sun stays above 18° and 20°
    // depression.
    for (double latitude : {52.0, 60.0}) {
        const QDate date(2026, 6, 21);
        const Night night = nightOf(latitude, 10.0, date);
        const KemenagPrayerTimes t = KemenagPrayerCalculator::exactUtcTimes(latitude, 10.0, date);
        // Both limits carry two extra minutes. With sunrise at 03:00, for example, and a night of
        // 7 hours, half is 12600 seconds and subuh stands 12480 seconds before sunrise, at 23:32
        // the evening before.
        EXPECT_EQ(t.subuh, night.sunrise.addSecs(-night.half + 120)) << latitude;
        EXPECT_EQ(t.isya, night.sunset.addSecs(night.half + 120)) << latitude;
        EXPECT_LT(t.maghrib, t.isya) << latitude;
    }
    // At 45° the sun just reaches 20°: the angle, not the limit, decides.
    const QDate date(2026, 6, 21);
    const Night night = nightOf(45.0, 10.0, date);
    const KemenagPrayerTimes t = KemenagPrayerCalculator::exactUtcTimes(45.0, 10.0, date);
    // Strictly later than the half-night limit shows that the angle was used; with the limit, the
    // two would be equal.
    EXPECT_GT(t.subuh, night.sunrise.addSecs(-night.half + 120));
    EXPECT_LT(t.subuh, night.sunrise);
}

TEST(PrayerCalculator, UnreachedMaghribAndDhuhaAnglesFallBack) {
    // 65.65° N at midsummer: the sun dips below -0.83° but never to -1°.
    {
        const QDate date(2026, 6, 21);
        const Night night = nightOf(65.65, 25.0, date);
        const KemenagPrayerTimes t = KemenagPrayerCalculator::exactUtcTimes(65.65, 25.0, date);
        // Without a crossing of -1°, maghrib is plain sunset plus two minutes. Isya can't reach
        // its deeper angle either and takes half the night, so it still follows maghrib.
        EXPECT_EQ(t.maghrib, night.sunset.addSecs(120));
        EXPECT_EQ(t.isya, night.sunset.addSecs(night.half + 120));
    }
    // 66° N at midwinter: the sun rises but never climbs to 4.5°.
    {
        const KemenagPrayerTimes t = KemenagPrayerCalculator::exactUtcTimes(66.0, 25.0, QDate(2026, 12, 20));
        // 25 minutes plus a two-minute margin, 1620 seconds in all. PrayerSchedule's own fallback,
        // tested further down, adds 25 minutes without the margin.
        EXPECT_EQ(t.syuruq.secsTo(t.dhuha), 1500 + 120);
        EXPECT_LT(t.syuruq, t.dzuhur);
    }
}

// At 75° N the sun doesn't set on the June date or rise on the December one. calculate must throw
// then, so callers have to be ready for the exception.
TEST(PrayerCalculator, PolarDayAndNightAreRefused) {
    for (const QDate date : {QDate(2026, 6, 21), QDate(2026, 12, 21)}) {
        try {
            (void)KemenagPrayerCalculator::calculate(75.0, 15.0, QDateTime(date, QTime(12, 0), jakarta()), jakarta());
            ADD_FAILURE() << date.toString(Qt::ISODate).toStdString();
        } catch (const std::invalid_argument &e) {
            EXPECT_STREQ(e.what(), "value should not be infinite or NaN");
        }
    }
}

// The dates lie at or next to the equinoxes and solstices. Instants are compared, so a subuh that
// falls on the previous UTC date is still in order.
TEST(PrayerCalculator, EveryCityKeepsTheDaysOrderThroughTheYear) {
    for (const QDate date : {QDate(2027, 3, 20), QDate(2027, 6, 21), QDate(2027, 9, 23), QDate(2027, 12, 22)}) {
        for (const CityLocation &city : IslamicCities::cities()) {
            const auto t = inOrder(KemenagPrayerCalculator::exactUtcTimes(city.latitude, city.longitude, date));
            for (size_t i = 1; i < t.size(); ++i)
                EXPECT_LT(t[i - 1], t[i]) << city.name.toStdString() << ' ' << i;
            // Dzuhur is transit plus three minutes, on the day asked for.
            EXPECT_EQ(t[3].date(), date) << city.name.toStdString();
        }
    }
}

class PrayerScheduleTest : public testing::Test {
protected:
    static QDateTime at(int h, int m, int day = 11) { return {QDate(2026, 3, day), QTime(h, m), jakarta()}; }

    // Dhuha is the last argument, not in its place in the day, and may be left out.
    PrayerSchedule schedule{
        at(4, 38), at(5, 53), at(12, 5), at(15, 13), at(18, 10), at(19, 19), QStringLiteral("Jakarta Pusat"),
        295.1474,  at(6, 20)};
};

// At 04:38 exactly, subuh counts as past and syuruq is next. From isya on, the answer is the same
// subuh clock time on the following date, 04:38 on the 12th.
TEST_F(PrayerScheduleTest, NextPrayerIsTheFirstStrictlyLaterAndNeverDhuha) {
    struct Case {
        QDateTime now;
        const char *name;
        QDateTime time;
    };
    const std::vector<Case> cases{
        {at(0, 1), "Subuh", at(4, 38)},       {at(4, 38), "Syuruq", at(5, 53)},
        {at(6, 20), "Dzuhur", at(12, 5)},     {at(12, 4).addSecs(59), "Dzuhur", at(12, 5)},
        {at(18, 10), "Isya", at(19, 19)},     {at(19, 19), "Subuh", at(4, 38, 12)},
        {at(23, 59), "Subuh", at(4, 38, 12)},
    };
    for (const Case &c : cases) {
        const std::string label = c.now.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(schedule.getNextPrayerName(c.now), QString::fromLatin1(c.name)) << label;
        EXPECT_EQ(schedule.getNextPrayerTime(c.now), c.time) << label;
        // Milliseconds: 1000 at 12:04:59, and 16740000 at 23:59, where the wait of 4 hours 39
        // minutes runs over midnight.
        EXPECT_EQ(schedule.getTimeUntilNextPrayer(c.now).count(), c.now.msecsTo(c.time)) << label;
    }
}

TEST_F(PrayerScheduleTest, AllTimesListsSixPrayersInTheDaysOrder) {
    const PrayerTimeList all = schedule.allTimes();
    ASSERT_EQ(all.size(), 6u);
    const QStringList names{"Subuh", "Syuruq", "Dzuhur", "Ashar", "Maghrib", "Isya"};
    const std::vector<QDateTime> times{at(4, 38), at(5, 53), at(12, 5), at(15, 13), at(18, 10), at(19, 19)};
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].first, names[static_cast<qsizetype>(i)]);
        EXPECT_EQ(all[i].second, times[i]);
    }
    EXPECT_EQ(schedule.dhuha(), at(6, 20));
}

TEST_F(PrayerScheduleTest, WithoutDhuhaItIsSyuruqPlus25Minutes) {
    const PrayerSchedule fallback(at(4, 38), at(5, 53), at(12, 5), at(15, 13), at(18, 10), at(19, 19),
                                  QStringLiteral("Jakarta Pusat"), 295.1474);
    EXPECT_EQ(fallback.dhuha(), at(6, 18));
}

// Row numbers are part of what is tested. Inserting a row shifts the indexes checked here and the
// pairs used in the nearest-city test.
TEST(CityTable, HoldsTheRowsInTableOrder) {
    const auto &rows = IslamicCities::cities();
    ASSERT_EQ(rows.size(), 331u);
    const auto expectRow = [](const CityLocation &row, const char *name, const char *province, double latitude,
                              double longitude, const char *zone) {
        EXPECT_EQ(row.name, QString::fromUtf8(name));
        EXPECT_EQ(row.province, QString::fromUtf8(province));
        EXPECT_DOUBLE_EQ(row.latitude, latitude);
        EXPECT_DOUBLE_EQ(row.longitude, longitude);
        EXPECT_EQ(row.zone, QString::fromUtf8(zone));
    };
    expectRow(rows[0], "Jakarta Pusat", "DKI Jakarta", -6.1805, 106.8284, "WIB");
    expectRow(rows[328], "Makkah Al-Mukarramah", "Saudi Arabia", 21.4225, 39.8262, "AST");
    expectRow(rows[329], "Madinah Al-Munawwarah", "Saudi Arabia", 24.5247, 39.5692, "AST");
    expectRow(rows[330], "Al-Quds (Jerusalem)", "Palestine", 31.7683, 35.2137, "IST");
    // Compares addresses: the default is the table's row itself, not a copy.
    EXPECT_EQ(&IslamicCities::defaultCity(), &rows[0]);

    // Zones run in blocks of provinces: WIB, then WITA, then WIT.
    std::map<QString, int> zones;
    std::map<QString, QString> zoneOfProvince;
    QSet<QString> names;
    for (const CityLocation &row : rows) {
        ++zones[row.zone];
        // emplace keeps an existing entry, so the first row of a province fixes its zone and later
        // rows are compared with it.
        EXPECT_EQ(zoneOfProvince.emplace(row.province, row.zone).first->second, row.zone) << row.name.toStdString();
        names.insert(row.name);
        EXPECT_GE(row.latitude, -10.1772);
        EXPECT_LE(row.latitude, 31.7683);
        EXPECT_GE(row.longitude, 35.2137);
        EXPECT_LE(row.longitude, 140.75);
    }
    // As many names as rows means that no name occurs twice, so a lookup by name is unambiguous.
    EXPECT_EQ(names.size(), 331);
    EXPECT_EQ(zones, (std::map<QString, int>{{"WIB", 183}, {"WITA", 106}, {"WIT", 39}, {"AST", 2}, {"IST", 1}}));
    // The indexes follow from the counts: 183 WIB rows end at 182, 106 WITA rows run from 183 to
    // 288, and 39 WIT rows from 289 to 327.
    EXPECT_EQ(rows[182].province, QStringLiteral("Kalimantan Tengah"));
    EXPECT_EQ(rows[183].province, QStringLiteral("Kalimantan Selatan"));
    EXPECT_EQ(rows[288].province, QStringLiteral("Gorontalo"));
    EXPECT_EQ(rows[289].province, QStringLiteral("Maluku"));
}

TEST(CityTable, FindsTheNearestRowInPlainDegrees) {
    const auto nearest = [](double latitude, double longitude) {
        return IslamicCities::findNearestCity(latitude, longitude).name;
    };
    EXPECT_EQ(nearest(21.4225241, 39.8261818), QStringLiteral("Makkah Al-Mukarramah"));
    EXPECT_EQ(nearest(-7.2575, 112.7521), QStringLiteral("Surabaya"));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A NaN in either coordinate makes the distance to each row NaN, and no less-than test with
    // NaN is true, so no row can win. The first row has to come back instead.
    EXPECT_EQ(nearest(nan, 106.0), QStringLiteral("Jakarta Pusat"));
    EXPECT_EQ(nearest(nan, nan), QStringLiteral("Jakarta Pusat"));

    // Exactly between two rows, the earlier one wins.
    const auto &rows = IslamicCities::cities();
    for (const auto &[a, b] : {std::pair{1, 3}, std::pair{6, 7}}) {
        const CityLocation &first = rows[static_cast<size_t>(a)];
        const CityLocation &second = rows[static_cast<size_t>(b)];
        const double lat = (first.latitude + second.latitude) / 2;
        const double lon = (first.longitude + second.longitude) / 2;
        const auto distance = [&](const CityLocation &r) {
            return (r.latitude - lat) * (r.latitude - lat) + (r.longitude - lon) * (r.longitude - lon);
        };
        // The tie must be exact in floating point, or the next check would prove nothing. If these
        // rows' coordinates change, the midpoint may round to one side and the test stops here.
        ASSERT_EQ(distance(first), distance(second));
        EXPECT_EQ(nearest(lat, lon), first.name);
    }
}

// An unknown name is not an error: the caller gets the default row and must compare names if the
// difference matters.
TEST(CityTable, LooksUpByExactName) {
    EXPECT_EQ(IslamicCities::cityByName(QStringLiteral("Madinah Al-Munawwarah")).latitude, 24.5247);
    EXPECT_EQ(IslamicCities::cityByName(QStringLiteral("Tangerang Selatan (BSD/Ciputat)")).province,
              QStringLiteral("Banten"));
    // Case counts: these fall to the default row.
    EXPECT_EQ(&IslamicCities::cityByName(QStringLiteral("surabaya")), &IslamicCities::defaultCity());
    EXPECT_EQ(&IslamicCities::cityByName(QStringLiteral("jakarta pusat")), &IslamicCities::defaultCity());
    EXPECT_EQ(&IslamicCities::cityByName(QString()), &IslamicCities::defaultCity());
}

} // namespace
} // namespace qalbenta
