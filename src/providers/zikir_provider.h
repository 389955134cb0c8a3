#pragma once

#include "core/database/local_db_service.h"
#include "core/utils/change_notifier.h"
#include "data/zikir_data.h"
#include "platform/clock.h"

#include <qcoro/qcorotask.h>

#include <QDate>
#include <QTimer>

namespace qalbenta {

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

private:
    QCoro::Task<void> initializeData();
    QCoro::Task<void> loadSavedProgress();
    // Counts belong to a date: when it has changed, both lists start again
    // from what the day log holds for the new date.
    QCoro::Task<void> followDate();
    void scheduleMidnight();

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
    QDate countsDate_;
    QTimer midnight_;
};

} // namespace qalbenta
