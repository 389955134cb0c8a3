/*
 * Counts dhikr for a morning and an evening list and stores each count through the database. Saved
 * counts are loaded first, and a tap waits for them. Then it stores the new number and only
 * afterwards shows it in the record. While stores are running, intended_ and inFlight_ hold the
 * count last asked for and the number of open stores per record. When the date changes,
 * followDate() clears the records and raises dayGeneration_, by which a store still running
 * notices that its count belongs to an earlier day.
 */
#include "providers/zikir_provider.h"

#include "core/utils/next_change.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace qalbenta {

ZikirProvider::ZikirProvider(LocalDbService &database, const Clock &clock, QObject *parent)
    : ChangeNotifier(parent), database_(database), clock_(clock) {
    morningList_ = ZikirData::getMorningZikirList();
    eveningList_ = ZikirData::getEveningZikirList();
    const int hour = clock_.now().time().hour();
    // Morning runs from 04:00 to 14:59, evening from 15:00 to 03:59.
    currentTime_ = hour >= 4 && hour <= 14 ? ZikirTime::morning : ZikirTime::evening;
    countsDate_ = clock_.now().date();
    initializeData();
}

QCoro::Task<void> ZikirProvider::initializeData() {
    const LifeToken token = alive();
    try {
        co_await loadSavedProgress();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Error loading dhikr counts:" << e.what();
    }
    if (!token)
        co_return;
    // Set after a failed load as well, because incrementActiveCounter() waits for it and taps
    // would otherwise hang.
    loaded_ = true;
    notifyListeners();
}

void ZikirProvider::applyStoredCount(ZikirModel &record, int count) {
    // With a target of 33, a stored 40 becomes 33 and a stored -2 becomes 0. The inner max keeps
    // the upper bound from falling below the lower one, which std::clamp does not allow.
    record.restoreCount(std::clamp(count, 0, std::max(0, record.targetCount())));
}

QCoro::Task<void> ZikirProvider::loadSavedProgress() {
    const QString word = zikirTimeWord(currentTime_);
    const LifeToken token = alive();
    const QMap<QString, int> counts = co_await database_.getTodayZikirProgress(word);
    if (!token)
        co_return;
    for (const auto &record : currentList()) {
        const auto it = counts.find(record->id());
        // A record without a stored count keeps what it has; that is why followDate() resets the
        // records before it loads.
        if (it != counts.end())
            applyStoredCount(*record, *it);
    }
}

void ZikirProvider::tick() {
    if (clock_.now().date() != countsDate_)
        followDate();
}

QCoro::Task<void> ZikirProvider::followDate() {
    const LifeToken token = alive();
    const QDate today = clock_.now().date();
    if (today == countsDate_)
        co_return;
    // Moved on before the wait, so that a second call during the load returns at once.
    countsDate_ = today;
    ++dayGeneration_;
    // Counts asked for yesterday must not be the starting point of today's first tap.
    intended_.clear();
    for (auto *list : {&morningList_, &eveningList_}) {
        for (const auto &record : *list)
            record->reset();
    }
    try {
        co_await loadSavedProgress();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Error loading dhikr counts:" << e.what();
    }
    if (!token)
        co_return;
    notifyListeners();
}

ZikirStoreError ZikirProvider::storeFailed(const ZikirModel &record, const std::exception &e) {
    // Ends this store first. If the entry is still there afterwards, other stores of the same
    // record are open, and the next tap must not build on the failed count.
    endStore(record.id());
    // A tap after a failure counts on from what is shown.
    if (intended_.contains(record.id()))
        intended_[record.id()] = record.currentCount();
    notifyListeners();
    // The second value is true only for the first failure since failing_ was last clear, so a
    // caller can tell it from repeated ones.
    return {e.what(), !std::exchange(failing_, true)};
}

void ZikirProvider::beginStore(const QString &id, int count) {
    // Lets quick taps add up. With 5 shown, a first tap asks for 6 and a second, before that is
    // stored, for 7; read from the record, both would ask for 6.
    intended_[id] = count;
    ++inFlight_[id];
}

void ZikirProvider::endStore(const QString &id) {
    // The entries go only with the record's last open store; from then on the record itself is the
    // starting point again.
    if (--inFlight_[id] > 0)
        return;
    inFlight_.remove(id);
    intended_.remove(id);
}

ZikirModel *ZikirProvider::activeZikir() const {
    const auto &list = currentList();
    if (activeIndex_ < 0 || activeIndex_ >= static_cast<int>(list.size()))
        return nullptr;
    return list[static_cast<size_t>(activeIndex_)].get();
}

int ZikirProvider::totalCompletedCount() const {
    return static_cast<int>(std::count_if(currentList().begin(), currentList().end(),
                                          [](const auto &r) { return r->isComplete(); }));
}

double ZikirProvider::completionProgress() const {
    const auto n = currentList().size();
    // An empty list gives 0.0 instead of a division by zero; 3 complete out of 12 give 0.25.
    return n ? static_cast<double>(totalCompletedCount()) / static_cast<double>(n) : 0.0;
}

QCoro::Task<void> ZikirProvider::setZikirTime(ZikirTime time) {
    if (time == currentTime_)
        co_return;
    const LifeToken token = alive();
    // Switched before the load, which takes its list and its database word from currentTime_.
    currentTime_ = time;
    activeIndex_ = 0;
    co_await loadSavedProgress();
    if (!token)
        co_return;
    notifyListeners();
}

void ZikirProvider::setActiveZikirIndex(int index) {
    if (index < 0 || index >= static_cast<int>(currentList().size()))
        return;
    activeIndex_ = index;
    notifyListeners();
}

// A count is shown once it is stored: the record only takes the new count
// when its store has worked, so a full disk or a read-only folder leaves on
// screen what a restart would show.
QCoro::Task<void> ZikirProvider::incrementActiveCounter() {
    const LifeToken token = alive();
    // The record pressed counts, whatever is active once the counts are in.
    ZikirModel *record = activeZikir();
    const ZikirTime time = currentTime_;
    // A count before the saved ones arrive would be overwritten by them,
    // and its own save would then replace the larger saved count.
    while (!loaded_) {
        co_await nextChange(this);
        if (!token)
            co_return;
    }
    // A tap after midnight may come before tick() has noticed the new day; the count must start
    // from the new day's number.
    if (clock_.now().date() != countsDate_)
        co_await followDate();
    if (!token)
        co_return;
    if (!record)
        co_return;
    const QString id = record->id();
    const int from = intended_.value(id, record->currentCount());
    // At the target a tap stores nothing and notifies nobody.
    if (from >= record->targetCount())
        co_return;
    // No haptic hardware on the desktop: the light and heavy requests do nothing.
    const int count = from + 1;
    const bool complete = count >= record->targetCount();
    const QString word = zikirTimeWord(time);
    const quint64 day = dayGeneration_;
    beginStore(id, count);
    try {
        co_await database_.saveZikirDailyCount(id, count, word);
    } catch (const std::exception &e) {
        // storeFailed() works on members, so without a living provider the plain exception goes
        // on.
        if (!token)
            throw;
        throw storeFailed(*record, e);
    }
    if (!token)
        co_return;
    endStore(id);
    storeSucceeded();
    // The day changed during the store: the record has been reset for the new day and must not get
    // the old count back.
    if (day != dayGeneration_)
        co_return;
    record->restoreCount(count);
    if (complete && autoAdvanceEnabled_ && time == currentTime_) {
        QTimer::singleShot(350, this, [this] {
            // The index is read when the timer fires, not at the tap, and the last record stays
            // active. The cast comes before the subtraction, so an empty list compares with -1 and
            // not with a huge unsigned number.
            if (activeIndex_ < static_cast<int>(currentList().size()) - 1) {
                ++activeIndex_;
                notifyListeners();
            }
        });
    }
    notifyListeners();
}

// True means the zero was stored, even if the day changed meanwhile; false means the provider is
// gone. A failed store throws.
QCoro::Task<bool> ZikirProvider::storeZero(ZikirModel *record, QString word) {
    const LifeToken token = alive();
    const QString id = record->id();
    const quint64 day = dayGeneration_;
    beginStore(id, 0);
    try {
        co_await database_.saveZikirDailyCount(id, 0, word);
    } catch (const std::exception &e) {
        if (!token)
            throw;
        throw storeFailed(*record, e);
    }
    if (!token)
        co_return false;
    endStore(id);
    storeSucceeded();
    if (day == dayGeneration_)
        record->reset();
    co_return true;
}

QCoro::Task<void> ZikirProvider::resetActiveCounter() {
    const LifeToken token = alive();
    ZikirModel *record = activeZikir();
    if (!record)
        co_return;
    const QString word = zikirTimeWord(currentTime_);
    if (!co_await storeZero(record, word) || !token)
        co_return;
    notifyListeners();
}

QCoro::Task<void> ZikirProvider::resetAllCurrentCounters() {
    const LifeToken token = alive();
    const QString word = zikirTimeWord(currentTime_);
    for (const auto &record : currentList()) {
        // One store after the other. A failure throws out of the loop: records already done stay
        // at zero, the rest keep their counts and the active index does not move.
        if (!co_await storeZero(record.get(), word) || !token)
            co_return;
    }
    activeIndex_ = 0;
    notifyListeners();
}

void ZikirProvider::toggleVibration(bool value) {
    vibrationEnabled_ = value;
    notifyListeners();
}

void ZikirProvider::toggleAutoAdvance(bool value) {
    autoAdvanceEnabled_ = value;
    notifyListeners();
}

void ZikirProvider::setArabicFontSize(double size) {
    // A size of 12 becomes 18 and one of 50 becomes 38.
    arabicFontSize_ = std::clamp(size, 18.0, 38.0);
    notifyListeners();
}

} // namespace qalbenta
