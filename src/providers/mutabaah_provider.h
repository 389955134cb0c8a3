#pragma once

#include "core/utils/change_notifier.h"
#include "models/mutabaah_record.h"
#include "platform/clock.h"
#include "platform/preferences.h"

#include <QDateTime>
#include <QMap>
#include <QString>

#include <optional>
#include <vector>

namespace qalbenta {

// The daily worship checklist: the ticks of the selected day, stored one
// record per day on this device only, and the streak of days with at least
// five acts done. The store is synchronous, so every operation has finished
// (saved, streak recomputed) when it returns.
class MutabaahProvider : public ChangeNotifier {
    Q_OBJECT
public:
    MutabaahProvider(Preferences &preferences, const Clock &clock, QObject *parent = nullptr);

    // The twenty items in display order, which is also the order in a group.
    [[nodiscard]] static const std::vector<MutabaahItem> &items();
    [[nodiscard]] static std::vector<const MutabaahItem *> itemsInGroup(const QString &group);

    [[nodiscard]] const QDateTime &selectedDate() const { return selectedDate_; }
    [[nodiscard]] bool isLoading() const { return isLoading_; }
    [[nodiscard]] int currentStreak() const { return currentStreak_; }
    [[nodiscard]] QString selectedDateKey() const;
    [[nodiscard]] QString todayKey() const;
    [[nodiscard]] bool isTodaySelected() const { return selectedDateKey() == todayKey(); }
    [[nodiscard]] int completedCount() const;
    [[nodiscard]] double completionProgress() const;
    [[nodiscard]] bool isChecked(const QString &id) const { return checkedItems_.value(id, false); }
    [[nodiscard]] bool isGroupDone(const QString &group) const;
    [[nodiscard]] const QMap<QString, bool> &checkedItems() const { return checkedItems_; }

    // Six days ago first, today last, as stored; a day without a readable
    // record comes back empty.
    [[nodiscard]] std::vector<DailyMutabaahRecord> getRecent7Days() const;

    void loadDate(const QDateTime &date);
    void setSelectedDate(const QDateTime &date);
    // Calendar days, keeping the time of day, so a daylight-saving change
    // never skips or repeats a day.
    void nextDay();
    void previousDay();
    void setToday();
    void toggleItem(const QString &id);
    void checkAllInGroup(const QString &group, bool value);

    static constexpr const char *kRecordPrefix = "qalbenta_mutabaah_";
    static constexpr const char *kStreakKey = "qalbenta_mutabaah_current_streak";
    static constexpr int kStreakMinimum = 5;
    static constexpr int kStreakWindow = 60;

private:
    enum class Read { Missing, Corrupt, Ok };
    [[nodiscard]] Read readStored(QDate day, DailyMutabaahRecord &out, QString *error = nullptr) const;
    void stepDays(int days);
    void saveCurrentDateRecord();
    void updateStreak();

    Preferences &preferences_;
    const Clock &clock_;
    QDateTime selectedDate_;
    QMap<QString, bool> checkedItems_;
    QMap<QString, DailyMutabaahRecord> records_;
    int currentStreak_ = 0;
    bool isLoading_ = true;
};

} // namespace qalbenta
