/*
 * Converts between Gregorian and Hijri dates through UmmAlQuraCalendar and derives a day's fasting
 * rules and events from the result. getEventsForDate converts the date first, then eventsFor
 * applies its rules to the Hijri day and month and to the weekday of the original date. Nothing is
 * kept between calls but the fixed list of month names.
 */
#include "core/utils/hijri_helper.h"

#include "core/utils/umm_al_qura_calendar.h"

namespace qalbenta {
namespace {

// Flags not named here keep their defaults, so an event made this way is marked as forbidden
// fasting and nothing else by this helper.
IslamicEvent haram(QString title, const char *description) {
    return {.title = std::move(title), .description = QString::fromUtf8(description), .isHaramFasting = true};
}

IslamicEvent sunnah(QString title, const char *description) {
    return {.title = std::move(title), .description = QString::fromUtf8(description), .isSunnahFasting = true};
}

// Works in two stages: days that rule out other entries return at once, the rest collect whatever
// applies. The order of the tests is the order of the list. A Monday that is 9 Dzulhijjah gives
// Arafah, then Monday; a Monday that is 1 Syawwal gives Idul Fitri alone.
std::vector<IslamicEvent> eventsFor(const HijriDate &h, int weekday) {
    const int d = h.day;
    const int m = h.month;
    const QString day = QString::number(d);

    // The forbidden days and Ramadhan each make the whole list.
    if (m == 12 && d >= 11 && d <= 13)
        return {haram(QStringLiteral("Hari Tasyrik (%1 Dzulhijjah)").arg(day),
                      "Hari makan, minum, dan mengingat Allah. Diharamkan berpuasa.")};
    if (m == 10 && d == 1)
        return {haram(QStringLiteral("Hari Raya Idul Fitri (1 Syawwal)"),
                      "Hari kemenangan kaum Muslimin. Diharamkan berpuasa.")};
    if (m == 12 && d == 10)
        return {haram(QStringLiteral("Hari Raya Idul Adha (10 Dzulhijjah)"), "Hari Raya Qurban. Diharamkan berpuasa.")};
    // Returning here keeps the voluntary fasts out of the month: 15 Ramadhan on a Thursday gives
    // the obligatory fast alone.
    if (m == 9) {
        std::vector<IslamicEvent> ramadhan{{.title = QStringLiteral("Puasa Ramadhan (%1 Ramadhan)").arg(day),
                                            .description = QStringLiteral("Kewajiban berpuasa di bulan suci Ramadhan."),
                                            .isWajibFasting = true}};
        // Starts with day 21, so 20 Ramadhan has one entry and 21 Ramadhan two. The added entry
        // sets no fasting flag.
        if (d > 20)
            ramadhan.push_back(
                {.title = QStringLiteral("10 Malam Terakhir Ramadhan"),
                 .description = QStringLiteral("Mencari keutamaan Lailatul Qadar dengan qiyamul lail & i'tikaf.")});
        return ramadhan;
    }

    std::vector<IslamicEvent> events;
    if (m == 12 && d == 9)
        events.push_back(sunnah(QStringLiteral("Puasa Arafah (9 Dzulhijjah)"),
                                "Menghapuskan dosa setahun lalu dan setahun yang akan datang."));
    if (m == 12 && d >= 1 && d <= 8)
        events.push_back(sunnah(QStringLiteral("Awal Dzulhijjah (Hari ke-%1)").arg(day),
                                "Amal shalih paling dicintai Allah di 10 hari awal Dzulhijjah."));
    if (m == 1 && d == 9)
        events.push_back(
            sunnah(QStringLiteral("Puasa Tasu'a (9 Muharram)"), "Sunnah berpuasa untuk menyelisihi kaum Yahudi."));
    if (m == 1 && d == 10)
        events.push_back(
            sunnah(QStringLiteral("Puasa 'Asyura (10 Muharram)"), "Menghapuskan dosa-dosa kecil setahun yang lalu."));
    // Holds in every month that gets this far. 13 Dzulhijjah does not, as the Tasyrik rule has
    // already returned.
    if (d >= 13 && d <= 15)
        events.push_back(sunnah(QStringLiteral("Puasa Ayyamul Bidh (%1 Bulan Hijriyah)").arg(day),
                                "Pahala puasa seperti berpuasa sepanjang tahun."));
    if (weekday == Qt::Monday)
        events.push_back(sunnah(QStringLiteral("Puasa Sunnah Hari Senin"),
                                "Hari dibukanya pintu surga & diserahkannya amalan kepada Allah."));
    else if (weekday == Qt::Thursday)
        events.push_back(sunnah(QStringLiteral("Puasa Sunnah Hari Kamis"), "Hari dilaporkannya amalan seorang hamba."));
    // Comes after the weekday rules, so on a Monday the fast is listed ahead of the new year,
    // which itself sets no fasting flag.
    if (m == 1 && d == 1)
        events.push_back({.title = QStringLiteral("Tahun Baru Islam (1 Muharram %1 H)").arg(h.year),
                          .description = QStringLiteral("Momen hijrah Rasulullah SAW dan muhasabah diri.")});
    return events;
}

} // namespace

std::optional<HijriDate> HijriHelper::getHijriFromGregorian(QDate date) {
    return UmmAlQuraCalendar::fromGregorian(date);
}

std::optional<QDate> HijriHelper::getGregorianFromHijri(const HijriDate &date) {
    return UmmAlQuraCalendar::toGregorian(date);
}

// Built on the first call and kept, so the returned reference stays valid. The order matters,
// since monthName uses the position as the month number less one.
const QStringList &HijriHelper::monthNames() {
    static const QStringList names{
        QStringLiteral("Muharram"),      QStringLiteral("Shafar"),      QStringLiteral("Rabi'ul Awwal"),
        QStringLiteral("Rabi'ul Akhir"), QStringLiteral("Jumadil Ula"), QStringLiteral("Jumadil Akhir"),
        QStringLiteral("Rajab"),         QStringLiteral("Sya'ban"),     QStringLiteral("Ramadhan"),
        QStringLiteral("Syawwal"),       QStringLiteral("Dzulqa'dah"),  QStringLiteral("Dzulhijjah")};
    return names;
}

QString HijriHelper::monthName(int month) {
    // The range is tested before indexing, as month 0 would otherwise ask for index -1. Month 9
    // reads index 8, "Ramadhan".
    return month >= 1 && month <= 12 ? monthNames()[month - 1] : QString();
}

QString HijriHelper::formatHijriDate(const HijriDate &date) {
    return QStringLiteral("%1 %2 %3 H").arg(date.day).arg(monthName(date.month)).arg(date.year);
}

// None and an empty list differ: none means the date could not be converted, an empty list a
// converted day to which no rule applies, such as a Tuesday on 3 Shafar.
std::optional<std::vector<IslamicEvent>> HijriHelper::getEventsForDate(QDate date) {
    const auto hijri = getHijriFromGregorian(date);
    if (!hijri)
        return std::nullopt;
    return eventsFor(*hijri, date.dayOfWeek());
}

} // namespace qalbenta
