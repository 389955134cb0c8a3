#pragma once

#include "core/utils/change_notifier.h"
#include "models/mutabaah_record.h"
#include "platform/clock.h"
#include "platform/preferences.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QTimer>

#include <optional>
#include <vector>

namespace qalbenta {

// The daily worship checklist: the ticks of the selected day, stored one
// record per day on this device only, and the streak of days with at least
// five acts done. The store is synchronous, so every operation has finished
// (saved, streak recomputed) when it returns. What it shows is what is
// stored: a change the store cannot write is dropped and announced with
// saveFailed. Showing today, it turns to the new day when the date changes.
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

    // Turns to the new day when the date has changed since the last look and
    // today was shown; true when the day shown moved. Every operation looks
    // first, and one that acts on the shown day is dropped when it moved: the
    // user acted on a day that is no longer the one they saw.
    bool followDate();

    static constexpr const char *kRecordPrefix = "qalbenta_mutabaah_";
    static constexpr const char *kStreakKey = "qalbenta_mutabaah_current_streak";
    static constexpr int kStreakMinimum = 5;
    static constexpr int kStreakWindow = 60;

signals:
    // A change was not stored; what is shown went back to what is.
    void saveFailed();

private:
    enum class Read { Missing, Corrupt, Ok };
    [[nodiscard]] Read readStored(QDate day, DailyMutabaahRecord &out, QString *error = nullptr) const;
    void readDay(QDate day);
    void stepDays(int days);
    void saveCurrentDateRecord(QMap<QString, bool> checked);
    bool store(const std::string &key, const QString &text);
    [[nodiscard]] int storedStreak() const;
    void updateStreak();
    void scheduleDateCheck();

    Preferences &preferences_;
    const Clock &clock_;
    QDateTime selectedDate_;
    QMap<QString, bool> checkedItems_;
    QMap<QString, DailyMutabaahRecord> records_;
    int currentStreak_ = 0;
    bool isLoading_ = true;
    // Today as of the last look at the clock.
    QDate followedDay_;
    QTimer dateCheck_;
};

} // namespace qalbenta
