#include "providers/zikir_provider.h"

#include "core/utils/next_change.h"

#include <QDebug>

#include <algorithm>

namespace qalbenta {

ZikirProvider::ZikirProvider(LocalDbService &database, const Clock &clock, QObject *parent)
    : ChangeNotifier(parent), database_(database), clock_(clock) {
    morningList_ = ZikirData::getMorningZikirList();
    eveningList_ = ZikirData::getEveningZikirList();
    const int hour = clock_.now().time().hour();
    currentTime_ = hour >= 4 && hour <= 14 ? ZikirTime::morning : ZikirTime::evening;
    countsDate_ = clock_.now().date();
    midnight_.setSingleShot(true);
    connect(&midnight_, &QTimer::timeout, this, [this] { followDate(); });
    scheduleMidnight();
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
    loaded_ = true;
    notifyListeners();
}

QCoro::Task<void> ZikirProvider::loadSavedProgress() {
    const QString word = zikirTimeWord(currentTime_);
    const LifeToken token = alive();
    const QMap<QString, int> counts = co_await database_.getTodayZikirProgress(word);
    if (!token)
        co_return;
    for (const auto &record : currentList()) {
        const auto it = counts.find(record->id());
        if (it != counts.end())
            record->restoreCount(*it);
    }
}

void ZikirProvider::scheduleMidnight() {
    const QDateTime now = clock_.now();
    const QDateTime next(now.date().addDays(1), QTime(0, 0));
    midnight_.start(static_cast<int>(std::clamp<qint64>(now.msecsTo(next) + 500, 1000, 24LL * 3600 * 1000)));
}

QCoro::Task<void> ZikirProvider::followDate() {
    const LifeToken token = alive();
    const QDate today = clock_.now().date();
    if (today != countsDate_) {
        countsDate_ = today;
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
    scheduleMidnight();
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
    return n ? static_cast<double>(totalCompletedCount()) / static_cast<double>(n) : 0.0;
}

QCoro::Task<void> ZikirProvider::setZikirTime(ZikirTime time) {
    if (time == currentTime_)
        co_return;
    const LifeToken token = alive();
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
    if (clock_.now().date() != countsDate_)
        co_await followDate();
    if (!token)
        co_return;
    if (!record || record->isComplete())
        co_return;
    record->increment();
    // No haptic hardware on the desktop: the light and heavy requests do nothing.
    const QString id = record->id();
    const int count = record->currentCount();
    const QString word = zikirTimeWord(time);
    const bool complete = record->isComplete();
    co_await database_.saveZikirDailyCount(id, count, word);
    if (!token)
        co_return;
    if (complete && autoAdvanceEnabled_ && time == currentTime_) {
        QTimer::singleShot(350, this, [this] {
            if (activeIndex_ < static_cast<int>(currentList().size()) - 1) {
                ++activeIndex_;
                notifyListeners();
            }
        });
    }
    notifyListeners();
}

QCoro::Task<void> ZikirProvider::resetActiveCounter() {
    const LifeToken token = alive();
    ZikirModel *record = activeZikir();
    if (!record)
        co_return;
    record->reset();
    const QString id = record->id();
    const QString word = zikirTimeWord(currentTime_);
    co_await database_.saveZikirDailyCount(id, 0, word);
    if (!token)
        co_return;
    notifyListeners();
}

QCoro::Task<void> ZikirProvider::resetAllCurrentCounters() {
    const LifeToken token = alive();
    const QString word = zikirTimeWord(currentTime_);
    for (const auto &record : currentList()) {
        record->reset();
        const QString id = record->id();
        co_await database_.saveZikirDailyCount(id, 0, word);
        if (!token)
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
    arabicFontSize_ = std::clamp(size, 18.0, 38.0);
    notifyListeners();
}

} // namespace qalbenta
