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
    : ChangeNotifier(parent), preferences_(preferences), clock_(clock), selectedDate_(clock.now()) {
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

void MutabaahProvider::loadDate(const QDateTime &date) {
    const QString key = mutabaahDayKey(date.date());
    checkedItems_.clear();
    DailyMutabaahRecord record;
    QString error;
    switch (readStored(date.date(), record, &error)) {
    case Read::Ok:
        checkedItems_ = record.checkedItems;
        records_.insert(key, record);
        break;
    case Read::Corrupt:
        qDebug().noquote() << "Error decoding mutabaah record:" << error;
        break;
    case Read::Missing:
        break;
    }
    notifyListeners();
}

void MutabaahProvider::setSelectedDate(const QDateTime &date) {
    selectedDate_ = date;
    loadDate(selectedDate_);
}

void MutabaahProvider::stepDays(int days) {
    selectedDate_.setDate(selectedDate_.date().addDays(days));
    loadDate(selectedDate_);
}

void MutabaahProvider::nextDay() { stepDays(1); }
void MutabaahProvider::previousDay() { stepDays(-1); }

void MutabaahProvider::setToday() {
    setSelectedDate(clock_.now());
}

void MutabaahProvider::toggleItem(const QString &id) {
    checkedItems_.insert(id, !isChecked(id));
    notifyListeners();
    saveCurrentDateRecord();
    updateStreak();
}

void MutabaahProvider::checkAllInGroup(const QString &group, bool value) {
    for (const MutabaahItem *item : itemsInGroup(group))
        checkedItems_.insert(item->id, value);
    notifyListeners();
    saveCurrentDateRecord();
    updateStreak();
}

void MutabaahProvider::saveCurrentDateRecord() {
    const QString key = selectedDateKey();
    DailyMutabaahRecord record{key, checkedItems_, {}};
    records_.insert(key, record);
    preferences_.setString(recordKey(key), QString::fromStdString(record.toJson().dump()));
}

void MutabaahProvider::updateStreak() {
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
    currentStreak_ = count;
    preferences_.setInteger(kStreakKey, count);
    notifyListeners();
}

} // namespace qalbenta
