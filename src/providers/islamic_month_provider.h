#pragma once

#include "core/utils/change_notifier.h"
#include "models/hijri_date.h"
#include "models/islamic_month.h"
#include "platform/clock.h"
#include "platform/preferences.h"

#include <QString>

#include <vector>

namespace qalbenta {

// The seasonal programmes: the twelve months' cards, the Ramadhan rundown
// and countdown, the per-month checklists, the home-card switches and the
// 30-day imsakiyah. Nothing is cached: every answer converts today's date
// afresh, so it follows the clock without a timer of its own. Every change
// is saved, then announced.
class IslamicMonthProvider : public ChangeNotifier {
    Q_OBJECT
public:
    IslamicMonthProvider(const Clock &clock, Preferences &preferences, QObject *parent = nullptr);

    [[nodiscard]] static const std::vector<IslamicMonthFeature> &monthFeatures();
    [[nodiscard]] static const std::vector<RamadhanRundownPhase> &ramadhanRundownPhases();
    // The Ramadhan entry for a month outside 1..12.
    [[nodiscard]] static const IslamicMonthFeature &getFeatureByMonth(int month);

    // False on a day beyond the Hijri tables: the month and the countdown are
    // then only an arithmetic guess.
    [[nodiscard]] bool isWithinCalendar() const;
    [[nodiscard]] int currentHijriMonth() const;
    [[nodiscard]] int currentHijriYear() const;
    [[nodiscard]] const IslamicMonthFeature &currentMonthFeature() const;
    // The month cards the home shows: the current month first when shown
    // automatically, then the forced months in month order.
    [[nodiscard]] std::vector<const IslamicMonthFeature *> activeFeatures() const;

    // In the order they were forced.
    [[nodiscard]] const std::vector<int> &forcedMonths() const { return forcedMonths_; }
    [[nodiscard]] bool autoShowCurrentMonth() const { return autoShowCurrentMonth_; }
    [[nodiscard]] bool showRamadhanRundownCard() const { return showRamadhanRundownCard_; }
    [[nodiscard]] bool showDailyHadithCard() const { return showDailyHadithCard_; }
    [[nodiscard]] const QString &locationName() const { return locationName_; }
    [[nodiscard]] double latitude() const { return latitude_; }
    [[nodiscard]] double longitude() const { return longitude_; }

    [[nodiscard]] bool isMonthForceEnabled(int month) const;
    [[nodiscard]] bool isMonthVisible(int month) const;
    [[nodiscard]] bool isChecklistCompleted(int month, int index) const;
    [[nodiscard]] int getCompletedChecklistCount(int month) const;
    [[nodiscard]] bool isRundownTaskCompleted(const QString &id) const;
    [[nodiscard]] int completedRundownTaskCount() const;
    [[nodiscard]] int totalRundownTaskCount() const;
    [[nodiscard]] RamadhanCountdownInfo getRamadhanCountdownInfo() const;
    // Always 30 rows; in a month of 29 days the 30th is the next month's first
    // day, marked as no day of this month's fast.
    [[nodiscard]] std::vector<DailyImsakiyahRow> generateScheduleForMonth(int month) const;
    // The row of that schedule a card shows: today's, where today is one of
    // its days, else the first; worked out alone.
    [[nodiscard]] DailyImsakiyahRow shownScheduleRow(int month) const;

    void toggleForceMonth(int month, bool enabled);
    void toggleAutoShowCurrentMonth(bool value);
    void toggleShowRamadhanRundownCard(bool value);
    void toggleShowDailyHadithCard(bool value);
    void setAllHomeCardsVisibility(bool value);
    void resetForceMonthsToAuto();
    void enableAllMonthsForce();
    // Flips the stored tick; an absent tick counts as not done.
    void toggleChecklist(int month, int index);
    void toggleRundownTask(const QString &id);

    // Called once a second by the root; announces only when something differs.
    void updateLocation(const QString &name, double latitude, double longitude);

private:
    [[nodiscard]] HijriDate today() const;
    // The Gregorian day of the schedule's first row.
    [[nodiscard]] QDate firstScheduleDay(int month) const;
    // Row i (from 1) of the schedule that starts on first.
    [[nodiscard]] DailyImsakiyahRow scheduleRow(int month, QDate first, int i, QDate todayDate) const;
    [[nodiscard]] QString checklistKey(int month, int index) const;
    [[nodiscard]] QString rundownKey(const QString &id) const;
    [[nodiscard]] bool tick(const QString &key) const;
    void flip(const QString &key);
    void loadPrefs();
    void savePrefs();
    void saveAndAnnounce();

    const Clock &clock_;
    Preferences &preferences_;
    std::vector<int> forcedMonths_;
    bool autoShowCurrentMonth_ = true;
    bool showRamadhanRundownCard_ = true;
    bool showDailyHadithCard_ = true;
    Json checklistStates_ = Json::object(); // key -> tick, in insertion order
    double latitude_ = -6.2088;
    double longitude_ = 106.8456;
    QString locationName_ = QStringLiteral("Jakarta, DKI Jakarta");
};

} // namespace qalbenta
