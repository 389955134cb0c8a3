/*
 * Holds the shown month and the selected day, and works out grid cells and event lists from them
 * at each request, with the Hijri and holiday helpers. Nothing derived is cached, so a listener
 * that reads again after an announcement gets the present state. Month changes go through
 * triggerHolidaySync, which runs at most one autoSync per year at a time; syncing_ and syncHeld_
 * carry that state between calls.
 */
#include "providers/calendar_provider.h"

#include "core/utils/hijri_helper.h"
#include "core/utils/launch.h"

#include <utility>

namespace qalbenta {
namespace {

QDate firstOfMonth(QDate date) {
    return QDate(date.year(), date.month(), 1);
}

} // namespace

CalendarProvider::CalendarProvider(const Clock &clock, IndonesianHolidays &holidays, QObject *parent, Sync sync)
    : ChangeNotifier(parent), clock_(clock), holidays_(holidays), syncHeld_(sync == Sync::WhenStarted) {
    const QDate today = clock_.now().date();
    focusedMonth_ = firstOfMonth(today);
    selectedDate_ = today;
    if (!syncHeld_)
        triggerHolidaySync();
}

void CalendarProvider::startSyncing() {
    if (std::exchange(syncHeld_, false))
        triggerHolidaySync();
}

void CalendarProvider::nextMonth() {
    // Counting from day 1 matters: addMonths shortens a day the target month lacks, and day 1
    // exists in each month. The selected day stays where it was.
    focusedMonth_ = focusedMonth_.addMonths(1);
    triggerHolidaySync();
    notifyListeners();
}

void CalendarProvider::previousMonth() {
    focusedMonth_ = focusedMonth_.addMonths(-1);
    triggerHolidaySync();
    notifyListeners();
}

void CalendarProvider::setToday() {
    const QDate today = clock_.now().date();
    focusedMonth_ = firstOfMonth(today);
    selectedDate_ = today;
    triggerHolidaySync();
    notifyListeners();
}

void CalendarProvider::selectDate(QDate date) {
    if (!date.isValid())
        return;
    selectedDate_ = date;
    notifyListeners();
}

void CalendarProvider::triggerHolidaySync() {
    // Paging before startSyncing() also ends the hold, so that later call does not start a second
    // sync.
    syncHeld_ = false;
    const int year = focusedMonth_.year();
    if (syncing_.contains(year))
        return;
    // Marked before the launch, because a QCoro task runs at once up to its first suspension. If
    // it finished there, marking afterwards would leave the year in the set and block its later
    // syncs.
    syncing_.insert(year);
    launch(autoSync(year), "Holiday sync:");
}

QCoro::Task<void> CalendarProvider::autoSync(int year) {
    const LifeToken alive = this->alive();
    IndonesianHolidays &holidays = holidays_;
    const int before = holidays.revision();
    const bool ok = co_await holidays.syncHolidays(year);
    // The provider may have been destroyed during the wait; from here on its members may be
    // touched only while the token holds.
    if (!alive)
        co_return;
    syncing_.remove(year);
    // A fresh stored table read again changes nothing on screen.
    if (ok && holidays.revision() != before)
        notifyListeners();
}

QCoro::Task<bool> CalendarProvider::forceSyncHolidays() {
    const LifeToken alive = this->alive();
    IndonesianHolidays &holidays = holidays_;
    // Read before the wait, since the user can page to another year meanwhile. This path skips
    // syncing_, so it runs even beside an automatic sync.
    const int year = focusedMonth_.year();
    const bool ok = co_await holidays.syncHolidays(year, true);
    if (alive)
        notifyListeners();
    co_return ok;
}

std::optional<HijriDate> CalendarProvider::selectedHijri() const {
    return HijriHelper::getHijriFromGregorian(selectedDate_);
}

std::vector<IslamicEvent> CalendarProvider::selectedDateEvents() const {
    std::vector<IslamicEvent> events;
    if (const auto holiday = holidays_.getHolidayForDate(selectedDate_)) {
        if (holiday->isCutiBersama)
            events.push_back(
                {.title = QStringLiteral("Cuti Bersama: ") + holiday->description,
                 .description = QStringLiteral("Cuti Bersama resmi pemerintah Republik Indonesia (SKB 3 Menteri)."),
                 .isCutiBersama = true});
        else
            events.push_back(
                {.title = QStringLiteral("Hari Libur Nasional: ") + holiday->description,
                 .description = QStringLiteral("Hari Libur Nasional resmi Republik Indonesia (SKB 3 Menteri)."),
                 .isNationalHoliday = true});
    }
    if (const auto religious = HijriHelper::getEventsForDate(selectedDate_))
        events.insert(events.end(), religious->begin(), religious->end());
    return events;
}

std::vector<CalendarDayItem> CalendarProvider::getDaysInMonth() const {
    const QDate first = focusedMonth_;
    const QDate today = clock_.now().date();
    // Qt counts Monday as 1 and Sunday as 7, so 0 to 6 days precede day 1. June 2025 starts on a
    // Sunday: 6 leading days, and the grid runs from 26 May to 6 July.
    const int leading = first.dayOfWeek() - 1;
    std::vector<CalendarDayItem> cells;
    cells.reserve(kGridCells);
    const QDate start = first.addDays(-leading);
    for (int i = 0; i < kGridCells; ++i) {
        const QDate day = start.addDays(i);
        CalendarDayItem cell;
        cell.date = day;
        cell.hijri = HijriHelper::getHijriFromGregorian(day);
        if (auto events = HijriHelper::getEventsForDate(day))
            cell.events = std::move(*events);
        cell.holiday = holidays_.getHolidayForDate(day);
        cell.isCurrentMonth = day.year() == first.year() && day.month() == first.month();
        cell.isToday = day == today;
        cells.push_back(std::move(cell));
    }
    return cells;
}

} // namespace qalbenta
