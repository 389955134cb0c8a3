/*
 * Works out the current Hijri date, and from it the visible month features, the Ramadhan
 * countdown, the daily prayer schedules and the keys under which checklist ticks are kept. The
 * clock is read at each request, so results change with the day without any reset step. today() is
 * the base of most answers: it asks the converter first and falls back to arithmetic outside its
 * tables. Changes to settings and ticks pass through saveAndAnnounce, which stores before it
 * notifies; the location is only held in memory here.
 */
#include "providers/islamic_month_provider.h"

#include "core/utils/hijri_helper.h"
#include "core/utils/kemenag_prayer_calculator.h"
#include "data/hijri_month_data.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace qalbenta {
namespace {

// The names under which settings are stored on the device; with a changed name, the value saved
// before is no longer found and the default applies.
const char *const kForcedKey = "force_enabled_hijri_months_v1";
const char *const kAutoShowKey = "auto_show_current_hijri_month_v1";
const char *const kRundownCardKey = "show_ramadhan_rundown_card_v1";
const char *const kHadithCardKey = "show_daily_hadith_card_v1";
const char *const kChecklistKey = "hijri_month_checklists_v1";

// The mean length of a lunar month, for dates beyond the converter's tables.
constexpr double kMeanMonthDays = 29.53;
// A schedule has 30 rows, the 30th of a 29-day month being the next one's first.
constexpr int kScheduleDays = 30;

// The arithmetic (tabular) Islamic calendar. It can stray a day or two from
// Umm al-Qura, so it only answers for days outside the converter's tables.
HijriDate tabularHijri(QDate date) {
    // The steps rely on integer division dropping the remainder, so terms must not be reordered or
    // turned into floating point. For 1 January 2000, Julian day 2451545: l = 513737, n = 48, l =
    // 3803, j = 10, l = 289, m = 9, which gives day 289 - 265 = 24, month 9, year 1440 + 10 - 30 =
    // 1420.
    qint64 l = date.toJulianDay() - 1948440 + 10632;
    const qint64 n = (l - 1) / 10631;
    l = l - 10631 * n + 354;
    const qint64 j = ((10985 - l) / 5316) * ((50 * l) / 17719) + (l / 5670) * ((43 * l) / 15238);
    l = l - ((30 - j) / 15) * ((17719 * j) / 50) - (j / 16) * ((15238 * j) / 43) + 29;
    const qint64 m = (24 * l) / 709;
    return {static_cast<int>(l - (709 * m) / 24), static_cast<int>(m), static_cast<int>(30 * n + j - 30)};
}

QDateTime midnight(QDate date) {
    return QDateTime(date, QTime(0, 0));
}

// Halves away from zero.
qint64 estimateDays(double days) {
    return std::lround(days);
}

QString hhmm(const QDateTime &t) {
    return t.toLocalTime().toString(QStringLiteral("HH:mm"));
}

// Returns the note for one Hijri day, or an empty text when there is none. The tests run from
// special to general, so their order decides: in month 12, day 13 is caught as a day when fasting
// is forbidden before the Ayyamul Bidh test, which leaves only 14 and 15. Monday and Thursday
// count only in the default branch, and there the 13th to 15th win over the weekday.
QString noteFor(int month, int day, const QString &monthName, int weekday) {
    const bool bidh = day >= 13 && day <= 15;
    switch (month) {
    case 9:
        if (day == 1)
            return QStringLiteral("Awal Puasa Ramadhan");
        if (day == 17)
            return QStringLiteral("Fase Pertengahan & Muhasabah Al-Qur'an");
        // Day 21 gives the odd-night text with its number, day 22 the general one for the last ten
        // nights.
        if (day > 20)
            return day % 2 == 1 ? QStringLiteral("Malam Ganjil ke-%1 (Buru Lailatul Qadar)").arg(day)
                                : QStringLiteral("10 Malam Terakhir (I'tikaf)");
        return QStringLiteral("Puasa Wajib Ramadhan");
    case 12:
        if (day <= 8)
            return QStringLiteral("Amalan & Puasa Sunnah Awal Dzulhijjah");
        if (day == 9)
            return QStringLiteral("⭐ PUASA ARAFAH (Hapus Dosa 2 Tahun)");
        if (day == 10)
            return QStringLiteral("🕋 Hari Raya Idul Adha (Haram Puasa)");
        if (day <= 13)
            return QStringLiteral("🚫 Hari Tasyrik (Haram Puasa)");
        if (day <= 15)
            return QStringLiteral("Puasa Ayyamul Bidh");
        return {};
    case 1:
        if (day == 1)
            return QStringLiteral("Tahun Baru Hijriah");
        if (day == 9)
            return QStringLiteral("⭐ Puasa Tasu'a (9 Muharram)");
        if (day == 10)
            return QStringLiteral("⭐ Puasa 'Asyura (10 Muharram - Hapus Dosa 1 Thn)");
        if (day == 11)
            return QStringLiteral("Puasa Sunnah 11 Muharram");
        return bidh ? QStringLiteral("Puasa Ayyamul Bidh") : QString();
    case 10:
        if (day == 1)
            return QStringLiteral("🎉 Hari Raya Idul Fitri 1 Syawwal (Haram Puasa)");
        if (day <= 7)
            return QStringLiteral("⭐ Rekomendasi Puasa 6 Hari Syawwal");
        return bidh ? QStringLiteral("Puasa Ayyamul Bidh") : QString();
    default:
        if (bidh)
            return QStringLiteral("⭐ Puasa Sunnah Ayyamul Bidh (%1 %2)").arg(day).arg(monthName);
        if (weekday == Qt::Monday)
            return QStringLiteral("Puasa Sunnah Senin");
        if (weekday == Qt::Thursday)
            return QStringLiteral("Puasa Sunnah Kamis");
        return {};
    }
}

void loadError(const QString &what) {
    qWarning().noquote() << "Error loading IslamicMonthProvider prefs:" << what;
}

} // namespace

IslamicMonthProvider::IslamicMonthProvider(const Clock &clock, Preferences &preferences, QObject *parent)
    : ChangeNotifier(parent), clock_(clock), preferences_(preferences) {
    loadPrefs();
}

const std::vector<IslamicMonthFeature> &IslamicMonthProvider::monthFeatures() {
    return HijriMonthData::monthFeatures();
}

const std::vector<RamadhanRundownPhase> &IslamicMonthProvider::ramadhanRundownPhases() {
    return HijriMonthData::ramadhanRundownPhases();
}

// An unknown month number yields the record of month 9. The table must therefore hold that month,
// as the second search is dereferenced without a check.
const IslamicMonthFeature &IslamicMonthProvider::getFeatureByMonth(int month) {
    const auto &months = monthFeatures();
    const auto found =
        std::find_if(months.begin(), months.end(), [month](const IslamicMonthFeature &f) { return f.month == month; });
    if (found != months.end())
        return *found;
    return *std::find_if(months.begin(), months.end(), [](const IslamicMonthFeature &f) { return f.month == 9; });
}

HijriDate IslamicMonthProvider::today() const {
    const QDate date = clock_.now().date();
    return HijriHelper::getHijriFromGregorian(date).value_or(tabularHijri(date));
}

bool IslamicMonthProvider::isWithinCalendar() const {
    return HijriHelper::getHijriFromGregorian(clock_.now().date()).has_value();
}

int IslamicMonthProvider::currentHijriMonth() const {
    const int month = today().month;
    // Falls back to the same month 9 as getFeatureByMonth, so both agree on a number outside 1 to
    // 12.
    return month >= 1 && month <= 12 ? month : 9;
}

int IslamicMonthProvider::currentHijriYear() const {
    return today().year;
}

const IslamicMonthFeature &IslamicMonthProvider::currentMonthFeature() const {
    return getFeatureByMonth(currentHijriMonth());
}

// The current month comes first when it is shown automatically, then the forced ones in table
// order. The pointers lead into the shared feature table, which is why comparing addresses is
// enough to keep a month that is both current and forced from appearing twice.
std::vector<const IslamicMonthFeature *> IslamicMonthProvider::activeFeatures() const {
    std::vector<const IslamicMonthFeature *> list;
    if (autoShowCurrentMonth_)
        list.push_back(&currentMonthFeature());
    for (const IslamicMonthFeature &f : monthFeatures()) {
        if (isMonthForceEnabled(f.month) && std::find(list.begin(), list.end(), &f) == list.end())
            list.push_back(&f);
    }
    return list;
}

bool IslamicMonthProvider::isMonthForceEnabled(int month) const {
    return std::find(forcedMonths_.begin(), forcedMonths_.end(), month) != forcedMonths_.end();
}

bool IslamicMonthProvider::isMonthVisible(int month) const {
    return (month == currentHijriMonth() && autoShowCurrentMonth_) || isMonthForceEnabled(month);
}

// The period is part of the key, so a new day or year starts with empty ticks without anything
// being cleared. Month 1 in 1447 gives "m_1447_1_item_0"; month 9 on 1 March 2025 gives
// "d_2025-03-01_m9_item_0".
QString IslamicMonthProvider::checklistKey(int month, int index) const {
    // The yearly programmes keep their ticks for the Hijri year; every other
    // month's checklist starts afresh each day.
    if (month == 1 || month == 10 || month == 12)
        return QStringLiteral("m_%1_%2_item_%3").arg(currentHijriYear()).arg(month).arg(index);
    return QStringLiteral("d_%1_m%2_item_%3").arg(clock_.now().date().toString(Qt::ISODate)).arg(month).arg(index);
}

// Uses the year of the Ramadhan being prepared for, not the current one: from month 10 of 1446 the
// keys read "rundown_1447_...", so the tasks start unticked for the next round.
QString IslamicMonthProvider::rundownKey(const QString &id) const {
    return QStringLiteral("rundown_%1_%2").arg(getRamadhanCountdownInfo().targetHijriYear).arg(id);
}

// A missing key or a value that is no bool counts as unticked. find() is used because operator[]
// would add the key.
bool IslamicMonthProvider::tick(const QString &key) const {
    const auto found = checklistStates_.find(key.toStdString());
    return found != checklistStates_.end() && found->is_boolean() && found->get<bool>();
}

bool IslamicMonthProvider::isChecklistCompleted(int month, int index) const {
    return tick(checklistKey(month, index));
}

// Counts by asking for each index of the month's present checklist, so stored ticks beyond its
// length are left out.
int IslamicMonthProvider::getCompletedChecklistCount(int month) const {
    const int n = static_cast<int>(getFeatureByMonth(month).checklist.size());
    int done = 0;
    for (int i = 0; i < n; ++i)
        done += isChecklistCompleted(month, i) ? 1 : 0;
    return done;
}

bool IslamicMonthProvider::isRundownTaskCompleted(const QString &id) const {
    return tick(rundownKey(id));
}

int IslamicMonthProvider::completedRundownTaskCount() const {
    int done = 0;
    for (const RamadhanRundownPhase &phase : ramadhanRundownPhases()) {
        for (const RamadhanRundownItem &item : phase.items)
            done += isRundownTaskCompleted(item.id) ? 1 : 0;
    }
    return done;
}

int IslamicMonthProvider::totalRundownTaskCount() const {
    int total = 0;
    for (const RamadhanRundownPhase &phase : ramadhanRundownPhases())
        total += static_cast<int>(phase.items.size());
    return total;
}

RamadhanCountdownInfo IslamicMonthProvider::getRamadhanCountdownInfo() const {
    const QDateTime now = clock_.now();
    const QDate todayDate = now.date();
    const HijriDate h = today();
    RamadhanCountdownInfo info;
    info.isRamadhan = h.month == 9;

    if (info.isRamadhan) {
        info.ramadhanDay = h.day;
        // Counts as if the month had 30 days: day 10 gives 20. Hours and minutes run to the end of
        // today, so 18:20 gives 5 and 39.
        info.daysLeft = std::clamp(30 - h.day, 0, 30);
        info.hoursLeft = std::clamp(23 - now.time().hour(), 0, 23);
        info.minutesLeft = std::clamp(59 - now.time().minute(), 0, 59);
        info.targetHijriYear = h.year;
        info.startDate = midnight(todayDate.addDays(-(h.day - 1)));
        info.subtitle = h.day < 21 ? QStringLiteral("Sedang Berada di Bulan Suci Ramadhan")
                                   : QStringLiteral("Puncak 10 Malam Terakhir (Lailatul Qadar)");
        info.title = QStringLiteral("RAMADHAN %1 H AKTIF").arg(h.year);
        return info;
    }

    // Month 9 has returned above, so months 1 to 8 look to this year's Ramadhan and 10 to 12 to
    // the next year's.
    info.targetHijriYear = h.month >= 10 ? h.year + 1 : h.year;
    if (const auto first = HijriHelper::getGregorianFromHijri({1, 9, info.targetHijriYear})) {
        info.startDate = midnight(*first);
    } else {
        // From the 5th of month 11: 9 - 11 = -2, plus 12 makes 10 months, and 10 * 29.53 - 4 =
        // 291.3 is rounded to 291 days.
        int months = 9 - h.month;
        if (months < 0)
            months += 12;
        const qint64 days = estimateDays(months * kMeanMonthDays - (h.day - 1));
        info.startDate = midnight(todayDate.addDays(std::max<qint64>(days, 0)));
    }

    // Whole days are cut off, not rounded: at 18:20, with the start 106800 seconds away, this
    // gives 1 day, 5 hours and 40 minutes. Below zero the days stop at 0, and adding 24 or 60
    // before the second remainder keeps the other parts in range: -5 hours becomes 19.
    const qint64 secs = now.secsTo(info.startDate);
    const int days = static_cast<int>(std::max<qint64>(secs / 86400, 0));
    info.daysLeft = days;
    info.hoursLeft = std::clamp(static_cast<int>(((secs / 3600) % 24 + 24) % 24), 0, 23);
    info.minutesLeft = std::clamp(static_cast<int>(((secs / 60) % 60 + 60) % 60), 0, 59);
    // The nearest limit is tested first, so the last seven days win over the month of Sya'ban. The
    // month tests after "or" let a phase hold for its whole month even when the day count is above
    // the limit.
    if (days <= 7) {
        info.title = QStringLiteral("H-%1 HARI (SIAGA PENUH)").arg(days);
        info.subtitle = QStringLiteral("Fase 4: Pekan Terakhir Menyambut 1 Ramadhan");
    } else if (days <= 30 || h.month == 8) {
        info.title = QStringLiteral("FASE SYA'BAN (H-%1)").arg(days);
        info.subtitle = QStringLiteral("Fase 3 (Bulan Sya'ban): Pemanasan Puncak Puasa & Tilawah");
    } else if (days <= 60 || h.month == 7) {
        info.title = QStringLiteral("FASE RAJAB (H-%1)").arg(days);
        info.subtitle = QStringLiteral("Fase 2 (Bulan Rajab): Menanam Benih Amal Shalih");
    } else {
        info.title = QStringLiteral("PERSIAPAN AWAL (H-%1)").arg(days);
        info.subtitle = QStringLiteral("Fase 1: Pelunasan Qadha Puasa & Bekal Ilmu Fiqih");
    }
    return info;
}

// Gives the current month's first day, or else that of the month's next occurrence, never a past
// one: asked for month 2 during month 11, it answers for the following Hijri year.
QDate IslamicMonthProvider::firstScheduleDay(int month) const {
    const QDate todayDate = clock_.now().date();
    const HijriDate h = today();
    const QDate firstOfCurrent = todayDate.addDays(-(h.day - 1));
    if (month == h.month)
        return firstOfCurrent;
    // The first day comes from the converter; counting 29.53 days a month
    // lands a day off nearly half the time, so it is only the fallback
    // beyond the tables.
    int ahead = month - h.month;
    // Month 2 seen from month 11 is -9, so 3 months ahead, which the fallback turns into 88.59 and
    // then 89 days after the current month's first.
    if (ahead < 0)
        ahead += 12;
    const int year = month < h.month ? h.year + 1 : h.year;
    return HijriHelper::getGregorianFromHijri({1, month, year})
        .value_or(firstOfCurrent.addDays(estimateDays(ahead * kMeanMonthDays)));
}

// Builds row i, counted from 1, of the schedule starting at first. The row is filled as if the
// date belonged to the month asked for, then corrected at the end if the converter says otherwise.
// Callers pass today's date in, so rows of one schedule are compared with the same day even across
// midnight.
DailyImsakiyahRow IslamicMonthProvider::scheduleRow(int month, QDate first, int i, QDate todayDate) const {
    // The clamp keeps the list index valid for a month number outside 1 to 12.
    const QString monthName = HijriHelper::monthNames().at(std::clamp(month - 1, 0, 11));
    const QDate date = first.addDays(i - 1);
    DailyImsakiyahRow row;
    row.day = i;
    row.date = midnight(date);
    row.label = QStringLiteral("%1 %2").arg(i).arg(monthName);
    try {
        const KemenagPrayerTimes t = KemenagPrayerCalculator::calculate(latitude_, longitude_, row.date);
        // Sahur is shown 30 minutes and imsak 10 minutes before subuh: for a subuh of 04:40 that
        // is 04:10 and 04:30.
        row.sahur = hhmm(t.subuh.addSecs(-1800));
        row.imsak = hhmm(t.subuh.addSecs(-600));
        row.subuh = hhmm(t.subuh);
        row.buka = hhmm(t.maghrib);
        row.isya = hhmm(t.isya);
    } catch (const std::invalid_argument &) {
        // Where the sun neither rises nor sets there is no time to show.
        const QString none = QStringLiteral("--:--");
        row.sahur = row.imsak = row.subuh = row.buka = row.isya = none;
    }
    row.note = noteFor(month, i, monthName, date.dayOfWeek());
    row.isToday = date == todayDate;
    row.isOddNight = month == 9 && i > 20 && i % 2 == 1;
    // Outside the tables there is no real date to compare, so the row stays as counted. The day
    // number, the today mark and the times from subuh on are kept in either case.
    if (const auto real = HijriHelper::getHijriFromGregorian(date); real && real->month != month) {
        // The month had 29 days; this is the next month's first.
        const QString realName = HijriHelper::monthName(real->month);
        row.inMonth = false;
        row.label = QStringLiteral("%1 %2").arg(real->day).arg(realName);
        row.sahur = row.imsak = QStringLiteral("-");
        const QString next = noteFor(real->month, real->day, realName, date.dayOfWeek());
        // The search is for the exact word in noteFor's texts, so rewording those changes the
        // result. After a 29-day Ramadhan, row 30 becomes 1 Syawwal and keeps its Idul Fitri note
        // with the fasting ban; a next month's first without that word gets the plain explanation.
        row.note = next.contains(QLatin1String("Haram"))
                       ? next
                       : QStringLiteral("Bukan hari puasa: %1 hanya 29 hari").arg(monthName);
        row.isOddNight = false;
    }
    return row;
}

std::vector<DailyImsakiyahRow> IslamicMonthProvider::generateScheduleForMonth(int month) const {
    const QDate todayDate = clock_.now().date();
    const QDate first = firstScheduleDay(month);
    std::vector<DailyImsakiyahRow> rows;
    rows.reserve(kScheduleDays);
    for (int i = 1; i <= kScheduleDays; ++i)
        rows.push_back(scheduleRow(month, first, i, todayDate));
    return rows;
}

// Builds a single row instead of all 30: today's when today lies in the schedule, otherwise the
// first. With a start on 1 March, 10 March is 9 days on and gives row 10.
DailyImsakiyahRow IslamicMonthProvider::shownScheduleRow(int month) const {
    const QDate todayDate = clock_.now().date();
    const QDate first = firstScheduleDay(month);
    const qint64 index = first.daysTo(todayDate);
    const bool within = index >= 0 && index < kScheduleDays;
    return scheduleRow(month, first, within ? static_cast<int>(index) + 1 : 1, todayDate);
}

// A failed write is only logged by savePrefs, so the change still holds in memory and is
// announced.
void IslamicMonthProvider::saveAndAnnounce() {
    savePrefs();
    notifyListeners();
}

// Keeps each month in the list once; enabling it again changes nothing but still saves and
// announces.
void IslamicMonthProvider::toggleForceMonth(int month, bool enabled) {
    if (enabled) {
        if (!isMonthForceEnabled(month))
            forcedMonths_.push_back(month);
    } else {
        std::erase(forcedMonths_, month);
    }
    saveAndAnnounce();
}

void IslamicMonthProvider::toggleAutoShowCurrentMonth(bool value) {
    autoShowCurrentMonth_ = value;
    saveAndAnnounce();
}

void IslamicMonthProvider::toggleShowRamadhanRundownCard(bool value) {
    showRamadhanRundownCard_ = value;
    saveAndAnnounce();
}

void IslamicMonthProvider::toggleShowDailyHadithCard(bool value) {
    showDailyHadithCard_ = value;
    saveAndAnnounce();
}

// Forced months are not touched, so they stay visible even after hiding with false.
void IslamicMonthProvider::setAllHomeCardsVisibility(bool value) {
    autoShowCurrentMonth_ = showRamadhanRundownCard_ = showDailyHadithCard_ = value;
    saveAndAnnounce();
}

void IslamicMonthProvider::resetForceMonthsToAuto() {
    forcedMonths_.clear();
    autoShowCurrentMonth_ = true;
    saveAndAnnounce();
}

// Adds only the missing months, so those already forced keep their place in the list.
void IslamicMonthProvider::enableAllMonthsForce() {
    for (int month = 1; month <= 12; ++month) {
        if (!isMonthForceEnabled(month))
            forcedMonths_.push_back(month);
    }
    saveAndAnnounce();
}

// A key not yet stored counts as unticked and so becomes true. Unticking stores false and keeps
// the key.
void IslamicMonthProvider::flip(const QString &key) {
    checklistStates_[key.toStdString()] = !tick(key);
    saveAndAnnounce();
}

void IslamicMonthProvider::toggleChecklist(int month, int index) {
    flip(checklistKey(month, index));
}

void IslamicMonthProvider::toggleRundownTask(const QString &id) {
    flip(rundownKey(id));
}

// Unlike the other changes this one announces only when something differs, and it saves nothing.
// Schedule rows take the coordinates at the time they are built, so rows handed out before must be
// requested again.
void IslamicMonthProvider::updateLocation(const QString &name, double latitude, double longitude) {
    if (latitude == latitude_ && longitude == longitude_ && name == locationName_)
        return;
    locationName_ = name;
    latitude_ = latitude;
    longitude_ = longitude;
    notifyListeners();
}

// Each key is read on its own: a damaged one falls back to its default and
// leaves the others as stored.
void IslamicMonthProvider::loadPrefs() {
    // The untyped read tells an absent key, which quietly keeps the default, from one of the wrong
    // type, which is logged.
    if (const auto stored = preferences_.value(kForcedKey)) {
        if (const auto list = preferences_.stringList(kForcedKey)) {
            forcedMonths_.clear();
            for (const QString &text : *list) {
                const int month = text.toInt(); // unparsable gives 0
                // Stored texts "9", "x", "13", "9" leave just month 9: 0 and 13 are out of range
                // and the repeat is dropped.
                if (month >= 1 && month <= 12 && !isMonthForceEnabled(month))
                    forcedMonths_.push_back(month);
            }
        } else {
            loadError(QStringLiteral("%1 is not a list of texts").arg(QLatin1String(kForcedKey)));
        }
    }
    // The pointers let one loop fill three fields; a field is written only when its stored value
    // is a bool.
    for (auto [key, field] :
         {std::pair{kAutoShowKey, &autoShowCurrentMonth_}, std::pair{kRundownCardKey, &showRamadhanRundownCard_},
          std::pair{kHadithCardKey, &showDailyHadithCard_}}) {
        if (!preferences_.value(key))
            continue;
        if (const auto value = preferences_.boolean(key))
            *field = *value;
        else
            loadError(QStringLiteral("%1 is not a bool").arg(QLatin1String(key)));
    }
    if (preferences_.value(kChecklistKey)) {
        const auto text = preferences_.string(kChecklistKey);
        // With exceptions switched off, bad JSON gives a discarded value instead of a throw. That
        // value and the null used for a missing text both fail the object test below, which leaves
        // the ticks as they were.
        const Json decoded = text ? Json::parse(text->toStdString(), nullptr, false) : Json();
        if (!decoded.is_object()) {
            loadError(QStringLiteral("%1 is not a JSON object").arg(QLatin1String(kChecklistKey)));
        } else {
            checklistStates_ = Json::object();
            // Copied entry by entry so that checklistStates_ holds only bools; a value of another
            // type becomes false.
            for (auto it = decoded.begin(); it != decoded.end(); ++it)
                checklistStates_[it.key()] = it.value().is_boolean() && it.value().get<bool>();
        }
    }
}

void IslamicMonthProvider::savePrefs() {
    QStringList forced;
    for (int month : forcedMonths_)
        forced.append(QString::number(month));
    bool saved = preferences_.setStringList(kForcedKey, forced);
    // The call stands before "&& saved" on purpose: the other way round, one failed write would
    // skip the settings after it.
    saved = preferences_.setBoolean(kAutoShowKey, autoShowCurrentMonth_) && saved;
    saved = preferences_.setBoolean(kRundownCardKey, showRamadhanRundownCard_) && saved;
    saved = preferences_.setBoolean(kHadithCardKey, showDailyHadithCard_) && saved;
    saved = preferences_.setString(kChecklistKey, QString::fromStdString(checklistStates_.dump())) && saved;
    if (!saved)
        qWarning().noquote() << "Error saving IslamicMonthProvider prefs: the preference file could not be written";
}

} // namespace qalbenta
