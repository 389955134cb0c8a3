#pragma once

#include "core/database/local_db_service.h"
#include "core/utils/change_notifier.h"
#include "data/zikir_data.h"
#include "platform/clock.h"

#include <qcoro/qcorotask.h>

#include <QDate>
#include <QHash>

#include <stdexcept>

namespace qalbenta {

// A count that could not be stored. The record keeps its stored count; only
// the first failure after a store that worked asks for the user to be told,
// so that a run of taps on a full disk says it once.
class ZikirStoreError : public std::runtime_error {
public:
    ZikirStoreError(const std::string &what, bool tell) : std::runtime_error(what), tell_(tell) {}
    [[nodiscard]] bool tell() const { return tell_; }

private:
    bool tell_;
};

// The morning and evening dhikr with today's counts. Every count is stored
// in the day log as it changes.
class ZikirProvider : public ChangeNotifier {
    Q_OBJECT
public:
    ZikirProvider(LocalDbService &database, const Clock &clock, QObject *parent = nullptr);

    [[nodiscard]] ZikirTime currentTime() const { return currentTime_; }
    [[nodiscard]] const ZikirList &morningList() const { return morningList_; }
    [[nodiscard]] const ZikirList &eveningList() const { return eveningList_; }
    [[nodiscard]] const ZikirList &currentList() const {
        return currentTime_ == ZikirTime::morning ? morningList_ : eveningList_;
    }
    [[nodiscard]] int activeZikirIndex() const { return activeIndex_; }
    [[nodiscard]] ZikirModel *activeZikir() const;
    [[nodiscard]] double arabicFontSize() const { return arabicFontSize_; }
    [[nodiscard]] bool vibrationEnabled() const { return vibrationEnabled_; }
    [[nodiscard]] bool autoAdvanceEnabled() const { return autoAdvanceEnabled_; }
    [[nodiscard]] int totalCompletedCount() const;
    [[nodiscard]] double completionProgress() const;

    QCoro::Task<void> setZikirTime(ZikirTime time);
    void setActiveZikirIndex(int index);
    QCoro::Task<void> incrementActiveCounter();
    QCoro::Task<void> resetActiveCounter();
    QCoro::Task<void> resetAllCurrentCounters();
    void toggleVibration(bool value);
    void toggleAutoAdvance(bool value);
    void setArabicFontSize(double size);

    // Resolves once the start-up load has ended.
    [[nodiscard]] bool isLoaded() const { return loaded_; }

    // Called each second by the program's ticker: the counts belong to the
    // wall clock's date, which a suspend or a correction moves without any
    // timer noticing.
    void tick();

private:
    QCoro::Task<void> initializeData();
    QCoro::Task<void> loadSavedProgress();
    // Counts belong to a date: when it has changed, both lists start again
    // from what the day log holds for the new date.
    QCoro::Task<void> followDate();
    // A stored count, brought into 0..target before it is shown.
    static void applyStoredCount(ZikirModel &record, int count);
    // Ends a store that failed and shows the record's stored count again;
    // gives the error for the caller, which tells the user only the first
    // time in a row.
    ZikirStoreError storeFailed(const ZikirModel &record, const std::exception &e);
    void storeSucceeded() { failing_ = false; }
    void beginStore(const QString &id, int count);
    void endStore(const QString &id);
    // Stores 0 for the record and then shows it; false when the provider is gone.
    QCoro::Task<bool> storeZero(ZikirModel *record, QString word);

    LocalDbService &database_;
    const Clock &clock_;
    ZikirTime currentTime_ = ZikirTime::morning;
    ZikirList morningList_;
    ZikirList eveningList_;
    int activeIndex_ = 0;
    double arabicFontSize_ = 24;
    bool vibrationEnabled_ = true;
    bool autoAdvanceEnabled_ = true;
    bool loaded_ = false;
    bool failing_ = false;
    QDate countsDate_;
    // Bumped at each change of date, so that a store of the old date that
    // ends later does not show its count on the new one.
    quint64 dayGeneration_ = 0;
    // The count that the last store issued for a record will leave, while
    // stores are on their way: a tap counts on from there, not from the
    // count shown, so quick taps are all counted.
    QHash<QString, int> intended_;
    QHash<QString, int> inFlight_;
};

} // namespace qalbenta
