#pragma once

#include "core/services/indonesian_holidays.h"
#include "core/utils/change_notifier.h"
#include "models/hijri_date.h"
#include "models/holiday_item.h"
#include "models/islamic_event.h"
#include "platform/clock.h"

#include <qcoro/qcorotask.h>

#include <QDate>
#include <QSet>

#include <optional>
#include <vector>

namespace qalbenta {

// One cell of the month grid, made anew at every build.
struct CalendarDayItem {
    QDate date;
    // None for a day outside the Hijri table's span.
    std::optional<HijriDate> hijri;
    std::vector<IslamicEvent> events;
    std::optional<HolidayItem> holiday;
    bool isCurrentMonth = false;
    bool isToday = false;

    // A red date: a Sunday, or a national holiday that is not a leave day.
    [[nodiscard]] bool isTanggalMerah() const { return isSunday() || (holiday && !holiday->isCutiBersama); }
    [[nodiscard]] bool isSunday() const { return date.dayOfWeek() == Qt::Sunday; }
    [[nodiscard]] bool hasFastingHaram() const { return any(&IslamicEvent::isHaramFasting); }
    [[nodiscard]] bool hasFastingWajib() const { return any(&IslamicEvent::isWajibFasting); }
    [[nodiscard]] bool hasFastingSunnah() const { return any(&IslamicEvent::isSunnahFasting); }

    friend bool operator==(const CalendarDayItem &, const CalendarDayItem &) = default;

private:
    [[nodiscard]] bool any(bool IslamicEvent::*flag) const {
        for (const IslamicEvent &e : events) {
            if (e.*flag)
                return true;
        }
        return false;
    }
};

// The month calendar: the shown month, the selected day, the 42-cell grid
// and the selected day's events, national holidays first. Every month
// change starts a holiday sync for the shown year.
class CalendarProvider : public ChangeNotifier {
    Q_OBJECT
public:
    static constexpr int kGridCells = 42;

    // When the first holiday sync starts: at once, or when startSyncing() is
    // called (after the first frame: a first request sets up the network
    // stack, which costs the start its time).
    enum class Sync { AtOnce, WhenStarted };

    CalendarProvider(const Clock &clock, IndonesianHolidays &holidays, QObject *parent = nullptr,
                     Sync sync = Sync::AtOnce);

    // Starts the first sync held back by Sync::WhenStarted; a second call, or
    // one when none is held, does nothing.
    void startSyncing();

    // Day 1 of the month shown.
    [[nodiscard]] QDate focusedMonth() const { return focusedMonth_; }
    [[nodiscard]] QDate selectedDate() const { return selectedDate_; }

    void nextMonth();
    void previousMonth();
    void setToday();
    void selectDate(QDate date);
    // Fetches the shown year again whatever is stored; announces either way.
    QCoro::Task<bool> forceSyncHolidays();

    [[nodiscard]] std::optional<HijriDate> selectedHijri() const;
    [[nodiscard]] std::vector<IslamicEvent> selectedDateEvents() const;
    // Six rows of seven, Monday first.
    [[nodiscard]] std::vector<CalendarDayItem> getDaysInMonth() const;

private:
    void triggerHolidaySync();
    QCoro::Task<void> autoSync(int year);

    const Clock &clock_;
    IndonesianHolidays &holidays_;
    QDate focusedMonth_;
    QDate selectedDate_;
    // Years whose automatic sync is still running: paging back and forth
    // inside a year does not stack requests.
    QSet<int> syncing_;
    bool syncHeld_ = false;
};

} // namespace qalbenta
