#pragma once

#include "platform/clock.h"
#include "platform/lifetime.h"
#include "providers/calendar_provider.h"
#include "providers/sunnah_fasting_reminder.h"

#include "ui/surface.h"

#include <QWidget>

#include <functional>

namespace qalbenta {

class MonthGrid;

// Where the calendar leads that other features own. A route left empty
// hides the control that would take it.
struct CalendarRoutes {
    // The seasonal screen of a Hijri month (1..12), on its first tab.
    std::function<void(QWidget *from, int hijriMonth)> openHijriMonth;
    // The sheet of the twelve Hijri months' switches.
    std::function<void(QWidget *from)> openHijriMonthOptions;
};

// The Gregorian and Hijri month: the grid with Hijri days, holidays and
// fasting marks, a legend, the selected day's events, and the ways to the
// sunnah fasting schedule and the Hijri-month programmes.
class CalendarScreen : public ui::Surface {
    Q_OBJECT
public:
    CalendarScreen(CalendarProvider &calendar, SunnahFastingReminder &reminder, const Clock &clock,
                   CalendarRoutes routes = {}, QWidget *parent = nullptr);

    [[nodiscard]] MonthGrid *grid() const { return grid_; }

private:
    QWidget *buildTitleBar();
    QWidget *buildMonthHeader();
    QWidget *buildGridCard();
    QWidget *buildLegend();
    QWidget *buildSelectedDayCard();
    void syncHolidays();
    void openFastingSchedule();

    CalendarProvider &calendar_;
    SunnahFastingReminder &reminder_;
    const Clock &clock_;
    CalendarRoutes routes_;
    MonthGrid *grid_ = nullptr;
    Lifetime lifetime_;
};

} // namespace qalbenta
