#include "providers/mutabaah_provider.h"

#include "data/json_asset.h"

#include <QDebug>

#include <algorithm>

namespace qalbenta {
namespace {

std::string recordKey(const QString &dayKey) {
    return MutabaahProvider::kRecordPrefix + dayKey.toStdString();
}

} // namespace

MutabaahProvider::MutabaahProvider(Preferences &preferences, const Clock &clock, QObject *parent)
    : ChangeNotifier(parent), preferences_(preferences), clock_(clock), selectedDate_(clock.now()),
      followedDay_(selectedDate_.date()) {
    dateCheck_.setSingleShot(true);
    connect(&dateCheck_, &QTimer::timeout, this, [this] {
        followDate();
        scheduleDateCheck();
    });
    scheduleDateCheck();
    loadDate(selectedDate_);
    // Recomputed rather than trusted: days may have passed since it was stored.
    updateStreak();
    isLoading_ = false;
    notifyListeners();
}

const std::vector<MutabaahItem> &MutabaahProvider::items() {
    static const std::vector<MutabaahItem> list = [] {
        std::vector<MutabaahItem> v;
        for (const Json &r : jsonAsset(QStringLiteral(":/catalogue/mutabaah.json")).at("items")) {
            auto text = [&r](const char *key) { return QString::fromStdString(r.at(key).get<std::string>()); };
            v.push_back({text("id"), text("title"), text("group"), text("description"), r.at("rakaat").get<int>()});
        }
        return v;
    }();
    return list;
}

std::vector<const MutabaahItem *> MutabaahProvider::itemsInGroup(const QString &group) {
    std::vector<const MutabaahItem *> v;
    for (const MutabaahItem &item : items())
        if (item.group == group)
            v.push_back(&item);
    return v;
}

QString MutabaahProvider::selectedDateKey() const {
    return mutabaahDayKey(selectedDate_.date());
}

QString MutabaahProvider::todayKey() const {
    return mutabaahDayKey(clock_.now().date());
}

int MutabaahProvider::completedCount() const {
    return static_cast<int>(std::count(checkedItems_.cbegin(), checkedItems_.cend(), true));
}

double MutabaahProvider::completionProgress() const {
    return completedCount() / static_cast<double>(kMutabaahItemCount);
}

bool MutabaahProvider::isGroupDone(const QString &group) const {
    const auto members = itemsInGroup(group);
    return !members.empty() &&
           std::all_of(members.begin(), members.end(), [this](const MutabaahItem *i) { return isChecked(i->id); });
}

MutabaahProvider::Read MutabaahProvider::readStored(QDate day, DailyMutabaahRecord &out, QString *error) const {
    const std::optional<Json> stored = preferences_.value(recordKey(mutabaahDayKey(day)));
    if (!stored)
        return Read::Missing;
    if (!stored->is_string()) {
        if (error)
            *error = QStringLiteral("stored value is not text");
        return Read::Corrupt;
    }
    const Json json = Json::parse(stored->get<std::string>(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        if (error)
            *error = QStringLiteral("not a JSON object");
        return Read::Corrupt;
    }
    out = DailyMutabaahRecord::fromJson(json);
    return Read::Ok;
}

std::vector<DailyMutabaahRecord> MutabaahProvider::getRecent7Days() const {
    std::vector<DailyMutabaahRecord> days;
    const QDate today = clock_.now().date();
    for (int n = 6; n >= 0; --n) {
        const QDate day = today.addDays(-n);
        DailyMutabaahRecord record;
        if (readStored(day, record) != Read::Ok)
            record = {};
        // The stored date field is not trusted for placing the column.
        record.date = mutabaahDayKey(day);
        days.push_back(std::move(record));
    }
    return days;
}

void MutabaahProvider::readDay(QDate day) {
    checkedItems_.clear();
    DailyMutabaahRecord record;
    QString error;
    switch (readStored(day, record, &error)) {
    case Read::Ok:
        checkedItems_ = record.checkedItems;
        records_.insert(mutabaahDayKey(day), record);
        break;
    case Read::Corrupt:
        qDebug().noquote() << "Error decoding mutabaah record:" << error;
        break;
    case Read::Missing:
        break;
    }
}

void MutabaahProvider::loadDate(const QDateTime &date) {
    readDay(date.date());
    notifyListeners();
}

void MutabaahProvider::setSelectedDate(const QDateTime &date) {
    followDate();
    selectedDate_ = date;
    loadDate(selectedDate_);
}

void MutabaahProvider::stepDays(int days) {
    if (followDate())
        return;
    selectedDate_.setDate(selectedDate_.date().addDays(days));
    loadDate(selectedDate_);
}

void MutabaahProvider::nextDay() { stepDays(1); }
void MutabaahProvider::previousDay() { stepDays(-1); }

void MutabaahProvider::setToday() {
    setSelectedDate(clock_.now());
}

void MutabaahProvider::toggleItem(const QString &id) {
    if (followDate())
        return;
    QMap<QString, bool> checked = checkedItems_;
    checked.insert(id, !isChecked(id));
    saveCurrentDateRecord(std::move(checked));
}

void MutabaahProvider::checkAllInGroup(const QString &group, bool value) {
    if (followDate())
        return;
    QMap<QString, bool> checked = checkedItems_;
    for (const MutabaahItem *item : itemsInGroup(group))
        checked.insert(item->id, value);
    saveCurrentDateRecord(std::move(checked));
}

// Stored first and shown after, so that no control shows a tick the store
// does not hold.
void MutabaahProvider::saveCurrentDateRecord(QMap<QString, bool> checked) {
    const QString key = selectedDateKey();
    DailyMutabaahRecord record{key, std::move(checked), {}};
    if (!store(recordKey(key), QString::fromStdString(record.toJson().dump()))) {
        readDay(selectedDate_.date());
        notifyListeners();
        emit saveFailed();
        return;
    }
    checkedItems_ = record.checkedItems;
    records_.insert(key, record);
    notifyListeners();
    updateStreak();
}

bool MutabaahProvider::store(const std::string &key, const QString &text) {
    const std::optional<Json> before = preferences_.value(key);
    if (preferences_.setString(key, text))
        return true;
    // The store keeps in memory what it could not write, and the week and
    // the streak read from there: put back what the file still holds.
    if (before)
        preferences_.setValue(key, *before);
    else
        preferences_.remove(key);
    return false;
}

bool MutabaahProvider::followDate() {
    const QDate today = clock_.now().date();
    if (today == followedDay_)
        return false;
    const bool moved = selectedDate_.date() == followedDay_;
    followedDay_ = today;
    if (moved) {
        selectedDate_ = clock_.now();
        readDay(today);
    }
    // Read, not stored: nothing was changed, and a day may have broken the run.
    currentStreak_ = storedStreak();
    notifyListeners();
    return moved;
}

void MutabaahProvider::scheduleDateCheck() {
    // Just past midnight, and at least each minute: a machine woken from sleep
    // or a clock set by hand changes the date with no timer due.
    const QDateTime now = clock_.now();
    QDateTime midnight = now;
    midnight.setDate(now.date().addDays(1));
    midnight.setTime(QTime(0, 0));
    dateCheck_.start(static_cast<int>(std::clamp<qint64>(now.msecsTo(midnight) + 500, 1000, 60 * 1000)));
}

int MutabaahProvider::storedStreak() const {
    // Today below the minimum neither counts nor breaks the run; the first
    // earlier day that falls short, is missing or is unreadable ends it.
    int count = 0;
    QDate day = clock_.now().date();
    for (int i = 0; i < kStreakWindow; ++i, day = day.addDays(-1)) {
        DailyMutabaahRecord record;
        const Read read = readStored(day, record);
        if (read == Read::Corrupt)
            break;
        if (read == Read::Ok && record.totalCompleted() >= kStreakMinimum) {
            ++count;
            continue;
        }
        if (i > 0)
            break;
    }
    return count;
}

void MutabaahProvider::updateStreak() {
    currentStreak_ = storedStreak();
    // Only a cache: the streak shown is always worked out from the stored days.
    preferences_.setInteger(kStreakKey, currentStreak_);
    notifyListeners();
}

} // namespace qalbenta
