/*
 * Runs twelve alarms: keeps their settings, works out when each is due, shows notifications and
 * plays sounds. A one-second timer starts checkDueAlarms(), which gathers due alarms and snoozes
 * and hands them to ring(); that notifies for each entry and plays one sound through testSound().
 * Fired keys and snoozes are stored, so a restart knows what has rung. Playback calls share
 * soundGeneration_, by which an older one notices that it was overtaken, and coroutines that touch
 * members after a wait check a life token first.
 */
#include "providers/alarm_provider.h"

#include "core/services/notification_service.h"
#include "core/utils/kemenag_prayer_calculator.h"
#include "core/utils/launch.h"
#include "core/utils/qibla_calculator.h"
#include "data/city_table.h"
#include "platform/preferences.h"
#include "providers/prayer_provider.h"

#include <qcoro/qcorofuture.h>

#include <QDebug>
#include <QFuture>
#include <QPromise>

#include <algorithm>
#include <stdexcept>

namespace qalbenta {
namespace {

void log(const QString &line) { qDebug().noquote() << line; }

QString what(const std::exception &e) { return QString::fromStdString(e.what()); }

// The year unpadded, as the stored keys have it: 2025-03-07.
QString dateText(QDate d) {
    return QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.day(), 2, 10,
                                                                                                 QLatin1Char('0'));
}

QString hhmm(const QDateTime &t) { return t.toString(QStringLiteral("HH:mm")); }

QString ringTitle(const QString &title, const QString &time) {
    return QStringLiteral("🕌 Waktunya ") + title + QStringLiteral(" (") + time + QLatin1Char(')');
}

QString ringMessage(const AlarmItem &alarm) {
    return alarm.description + QStringLiteral(" • Nada: ") + alarmSoundLabel(alarm.sound);
}

// The string ids tie stored settings and fired keys to an alarm, so changing one cuts it off from
// what was saved. The order counts too: a due alarm's notification id is 1000 plus its index, so
// inserting an item shifts the ids behind it. Items with an empty time take theirs from the prayer
// schedule.
std::vector<AlarmItem> defaultAlarms() {
    const QString fasting = QStringLiteral("Puasa & Sahur");
    const QString obligatory = QStringLiteral("Sholat Wajib");
    const QString sunnah = QStringLiteral("Sholat Sunnah");
    const QString zikir = QStringLiteral("Zikir Harian");
    auto item = [](const char *id, AlarmType type, const char *title, const QString &category, const char *description,
                   qint64 offset, AlarmSound sound, const char *time) {
        return AlarmItem{QString::fromUtf8(id),          type, QString::fromUtf8(title), category,
                         QString::fromUtf8(description), true, offset,                   sound,
                         QString::fromUtf8(time)};
    };
    return {
        item("alarm-sahur", AlarmType::sahur, "Alarm Bangun Sahur & Imsak", fasting,
             "Mengingatkan waktu santap sahur sebelum adzan Subuh berkumandang.", -30, AlarmSound::bedug, ""),
        item("alarm-buka-puasa", AlarmType::bukaPuasa, "Alarm Berbuka Puasa", fasting,
             "Tepat saat masuk waktu Maghrib untuk menyegerakan berbuka puasa.", 0, AlarmSound::adhan, ""),
        item("alarm-puasa-sunnah", AlarmType::puasaSunnah, "Pengingat Puasa Sunnah (Senin & Kamis)", fasting,
             "Pengingat niat puasa sunnah pada malam hari (Ahad & Rabu malam).", 0, AlarmSound::chime, "20:30"),
        item("alarm-subuh", AlarmType::subuh, "Sholat Subuh", obligatory, "Pengingat waktu sholat fardhu Subuh.", 0,
             AlarmSound::adhan, ""),
        item("alarm-dzuhur", AlarmType::dzuhur, "Sholat Dzuhur", obligatory, "Pengingat waktu sholat fardhu Dzuhur.", 0,
             AlarmSound::adhan, ""),
        item("alarm-ashar", AlarmType::ashar, "Sholat Ashar", obligatory, "Pengingat waktu sholat fardhu Ashar.", 0,
             AlarmSound::adhan, ""),
        item("alarm-maghrib", AlarmType::maghrib, "Sholat Maghrib", obligatory,
             "Pengingat waktu sholat fardhu Maghrib.", 0, AlarmSound::adhan, ""),
        item("alarm-isya", AlarmType::isya, "Sholat Isya", obligatory, "Pengingat waktu sholat fardhu Isya.", 0,
             AlarmSound::adhan, ""),
        item("alarm-tahajjud", AlarmType::tahajjud, "Qiyamul Lail / Sholat Tahajjud", sunnah,
             "Bangun di sepertiga malam terakhir untuk bermunajat kepada-Nya.", 0, AlarmSound::chime, "03:15"),
        item("alarm-dhuha", AlarmType::dhuha, "Sholat Dhuha", sunnah,
             "Sedekah persendian tubuh di pagi hari pembuka pintu rezeki.", 0, AlarmSound::chime, "07:30"),
        item("alarm-zikir-pagi", AlarmType::zikirPagi, "Pengingat Zikir Pagi", zikir,
             "Membentengi diri mengawali hari dengan zikir al-matsurat.", 0, AlarmSound::chime, "05:45"),
        item("alarm-zikir-petang", AlarmType::zikirPetang, "Pengingat Zikir Petang", zikir,
             "Perlindungan sebelum tenggelam matahari hingga malam hari.", 0, AlarmSound::chime, "16:30"),
    };
}

// Without the bound, a huge offset would overflow when it is turned into seconds.
qint64 boundedOffset(qint64 minutes) {
    return std::clamp(minutes, -AlarmProvider::kOffsetLimitMinutes, AlarmProvider::kOffsetLimitMinutes);
}

// A snooze is stored among the fired keys as "<id>_<HH:mm>_snooze_<due>",
// the due time in UTC; the fired keys' own shape never holds the mark.
const QString kSnoozeMark = QStringLiteral("_snooze_");

// The Sunday and Wednesday evenings before the Monday and Thursday fasts.
bool isSunnahFastEve(QDate d) { return d.dayOfWeek() == 7 || d.dayOfWeek() == 3; }

// The player answers a play through a callback; this waits for it.
QCoro::Task<QString> startPlayback(AudioPlayer &player, AudioSource source) {
    // Shared between this coroutine and the callback, which the player may keep for longer than
    // this call.
    auto promise = std::make_shared<QPromise<void>>();
    auto error = std::make_shared<QString>(QStringLiteral("the audio player was released"));
    QFuture<void> started = promise->future();
    promise->start();
    player.play(source, [promise, error](const QString &e) {
        *error = e;
        promise->finish();
    });
    co_await started;
    // An empty text means that the sound has started.
    co_return *error;
}

} // namespace

AlarmProvider::AlarmProvider(NotificationService &notifications, AudioBackend &audio, Preferences &preferences,
                             const Clock &clock, QTimeZone zone, QObject *parent)
    : ChangeNotifier(parent), notifications_(notifications), audio_(audio), preferences_(preferences), clock_(clock),
      zone_(std::move(zone)), alarms_(defaultAlarms()) {
    loadSavedPreferences();
    if (!prayerSchedule_)
        initFallbackSchedule();
    connect(&checkTimer_, &QTimer::timeout, this, [this] { launch(checkDueAlarms(), "Error checking alarms:"); });
    // Several checks fall into each minute; the fired keys keep an alarm from ringing at every one
    // of them.
    checkTimer_.start(1000);
}

AlarmProvider::~AlarmProvider() { dispose(); }

// May run twice, as the destructor calls it again. Raising the generation makes a testSound() that
// resumes later give up, and disposed_ keeps ensurePlayer() from making a new player. The listener
// is cleared before the player is destroyed, so the player cannot call back on its way out.
void AlarmProvider::dispose() {
    disposed_ = true;
    checkTimer_.stop();
    completeSubscribed_ = false;
    ++soundGeneration_;
    if (player_) {
        player_->setListener(nullptr);
        player_.reset();
    }
}

QDateTime AlarmProvider::localNow() const { return clock_.now().toTimeZone(zone_); }

// ---- settings

void AlarmProvider::loadSavedPreferences() {
    // Stored fields are laid over the defaults one by one. An exception ends the whole load: what
    // was applied up to then stays, the rest keeps its defaults, and the fired keys and snoozes
    // are not read.
    try {
        if (const std::optional<Json> stored = preferences_.value(kSavedAlarmsKey)) {
            if (!stored->is_string())
                throw std::runtime_error("the stored alarms are not text");
            const Json list = Json::parse(stored->get<std::string>());
            if (!list.is_array())
                throw std::runtime_error("the stored alarms are not a list");
            for (const Json &element : list) {
                if (!element.is_object())
                    throw std::runtime_error("a stored alarm is not an object");
                const auto id = element.find("id");
                if (id == element.end() || !id->is_string())
                    continue;
                // Stored data can change the twelve alarms but not add one; an unknown id is
                // passed over.
                AlarmItem *alarm = find(QString::fromStdString(id->get<std::string>()));
                if (!alarm)
                    continue;
                // A stored true counts as off: only the integer 1 is on.
                const auto enabled = element.find("isEnabled");
                // A missing field counts as on.
                alarm->isEnabled =
                    enabled == element.end() || (enabled->is_number_integer() && enabled->get<qint64>() == 1);
                if (const auto offset = element.find("offsetMinutes"); offset != element.end()) {
                    if (!offset->is_number_integer())
                        throw std::runtime_error("offsetMinutes is not an integer");
                    // A number above the signed range could turn negative when read as qint64, so
                    // an unsigned one is capped before the conversion. Negative ones go through
                    // boundedOffset().
                    alarm->offsetMinutes = offset->is_number_unsigned()
                                               ? qint64(std::min(offset->get<std::uint64_t>(),
                                                                 std::uint64_t(kOffsetLimitMinutes)))
                                               : boundedOffset(offset->get<qint64>());
                }
                if (const auto time = element.find("defaultTime"); time != element.end()) {
                    // A value that is not text is kept in its JSON form. The number 530 becomes
                    // "530", for which getAlarmTargetTime() finds no target.
                    const QString text = QString::fromStdString(time->is_string() ? time->get<std::string>()
                                                                                   : time->dump());
                    if (!text.isEmpty())
                        alarm->defaultTime = text;
                }
                if (const auto sound = element.find("sound"); sound != element.end() && sound->is_string()) {
                    // An unknown sound name leaves the default sound in place.
                    if (const auto member = alarmSoundFromName(QString::fromStdString(sound->get<std::string>())))
                        alarm->sound = *member;
                }
            }
        }
        // Both lists are collected aside and taken over together at the end, so an exception on
        // the way leaves the members as they were.
        QStringList keys;
        std::vector<Snooze> snoozes;
        // A snooze rings no later than its five minutes from now, whatever
        // the stored time says.
        const QDateTime latest = clock_.now().addSecs(kSnoozeMinutes * 60);
        for (const QString &key : preferences_.stringList(kTriggeredKeysKey).value_or(QStringList())) {
            if (const qsizetype mark = key.indexOf(kSnoozeMark); mark >= 0) {
                // "alarm-subuh_04:40_snooze_2025-03-06T21:45:00Z" splits at the mark; the last
                // underscore of the head then parts the id "alarm-subuh" from the time "04:40".
                const QString head = key.left(mark);
                const qsizetype cut = head.lastIndexOf(QLatin1Char('_'));
                QDateTime due = QDateTime::fromString(key.mid(mark + kSnoozeMark.size()), Qt::ISODate);
                const auto it = std::find_if(alarms_.begin(), alarms_.end(),
                                             [&](const AlarmItem &a) { return a.id == head.left(cut); });
                const QString time = head.mid(cut + 1);
                // Without an underscore cut is -1, and with an empty id it is 0; both are refused.
                if (cut <= 0 || !due.isValid() || it == alarms_.end() ||
                    !QTime::fromString(time, QStringLiteral("HH:mm")).isValid())
                    continue;
                due = std::min(due, latest);
                // The notification id is rebuilt from the alarm's place in the list, by the same
                // rule as in checkDueAlarms().
                snoozes.push_back({{*it, 1000 + static_cast<int>(it - alarms_.begin()), time}, due});
            } else if (!keys.contains(key)) {
                keys.append(key);
            }
        }
        triggeredKeys_ = keys;
        snoozes_ = std::move(snoozes);
        notifyListeners();
    } catch (const std::exception &e) {
        log(QStringLiteral("Error loading saved alarms: ") + what(e));
    }
}

// Gives the prayer-linked alarms a target until updatePrayerSchedule() brings a schedule. It takes
// the saved city if the table has that name, and Jakarta Pusat otherwise. The times are those of
// the present day, but getAlarmTargetTime() uses only their hour and minute, so they serve on
// later days too.
void AlarmProvider::initFallbackSchedule() {
    try {
        CityLocation city{QStringLiteral("Jakarta Pusat"), QStringLiteral("DKI Jakarta"), -6.1805, 106.8284,
                          QStringLiteral("WIB")};
        if (const auto saved = preferences_.string(PrayerProvider::kSavedCityKey)) {
            const auto &cities = IslamicCities::cities();
            const auto it = std::find_if(cities.begin(), cities.end(),
                                         [&](const CityLocation &c) { return c.name == *saved; });
            if (it != cities.end())
                city = *it;
        }
        const KemenagPrayerTimes t =
            KemenagPrayerCalculator::calculate(city.latitude, city.longitude, clock_.now(), zone_);
        if (!prayerSchedule_)
            prayerSchedule_.emplace(t.subuh, t.syuruq, t.dzuhur, t.ashar, t.maghrib, t.isya,
                                    city.name + QStringLiteral(", ") + city.province,
                                    QiblaCalculator::bearing(city.latitude, city.longitude));
        notifyListeners();
    } catch (const std::exception &e) {
        log(QStringLiteral("Error calculating fallback prayer schedule: ") + what(e));
    }
}

// Stores the whole list as one JSON text. The result matters to applyChange(), which takes back a
// change that was not written.
bool AlarmProvider::savePreferences() {
    Json list = Json::array();
    for (const AlarmItem &alarm : alarms_)
        list.push_back(alarm.toMap());
    if (preferences_.setString(kSavedAlarmsKey, QString::fromStdString(list.dump())))
        return true;
    log(QStringLiteral("Error saving alarms: the preference file could not be written"));
    storeFailed();
    return false;
}

// Snoozes are appended to the fired keys in one stored list, and loadSavedPreferences() parts them
// again by the mark. A failed write is logged and counted but not undone: the members stay, and
// the alarms go on from memory.
bool AlarmProvider::saveTriggeredKeys() {
    QStringList list = triggeredKeys_;
    for (const Snooze &snooze : snoozes_) {
        // A test alarm is not one of the twelve; its snooze holds for this run only.
        if (find(snooze.ring.alarm.id))
            list.append(snooze.ring.alarm.id + QLatin1Char('_') + snooze.ring.time + kSnoozeMark +
                        snooze.due.toUTC().toString(Qt::ISODate));
    }
    if (preferences_.setStringList(kTriggeredKeysKey, list))
        return true;
    log(QStringLiteral("Error saving triggered alarm keys: the preference file could not be written"));
    storeFailed();
    return false;
}

void AlarmProvider::storeFailed() { ++storeFailures_; }

// Null for an id that is not listed, such as that of the test alarm. The pointer leads into
// alarms_, so adding or removing items would leave it dangling.
AlarmItem *AlarmProvider::find(const QString &id) {
    const auto it = std::find_if(alarms_.begin(), alarms_.end(), [&](const AlarmItem &a) { return a.id == id; });
    return it == alarms_.end() ? nullptr : &*it;
}

// What is shown is what is stored: a change that cannot be written is
// undone. A time the user moved may ring again today at its new minute.
void AlarmProvider::applyChange(AlarmItem &alarm, const AlarmItem &before, bool timeMoved) {
    if (!savePreferences()) {
        alarm = before;
        notifyListeners();
        return;
    }
    if (timeMoved) {
        // The underscore closes the id, so an id that merely begins with this one keeps its keys.
        const QString prefix = alarm.id + QLatin1Char('_');
        if (triggeredKeys_.removeIf([&](const QString &key) { return key.startsWith(prefix); }) > 0)
            saveTriggeredKeys();
    }
    notifyListeners();
}

void AlarmProvider::toggleAlarm(const QString &id) {
    if (AlarmItem *alarm = find(id)) {
        const AlarmItem before = *alarm;
        alarm->isEnabled = !alarm->isEnabled;
        // Switching does not move the time, so the fired key stays: an alarm that has rung and is
        // turned off and on again does not ring a second time that day.
        applyChange(*alarm, before, false);
    }
}

void AlarmProvider::updateOffset(const QString &id, qint64 minutes) {
    if (AlarmItem *alarm = find(id)) {
        const AlarmItem before = *alarm;
        alarm->offsetMinutes = boundedOffset(minutes);
        // Compared after bounding. Asking for more than the limit when the offset is already at
        // the limit moves nothing, and the fired keys stay.
        applyChange(*alarm, before, before.offsetMinutes != alarm->offsetMinutes);
    }
}

void AlarmProvider::updateDefaultTime(const QString &id, const QString &time) {
    if (AlarmItem *alarm = find(id)) {
        const AlarmItem before = *alarm;
        // Stored as given; getAlarmTargetTime() decides later whether it is a time on the clock.
        alarm->defaultTime = time;
        applyChange(*alarm, before, before.defaultTime != time);
    }
}

void AlarmProvider::updateSound(const QString &id, AlarmSound sound) {
    if (AlarmItem *alarm = find(id)) {
        const AlarmItem before = *alarm;
        alarm->sound = sound;
        applyChange(*alarm, before, false);
    }
}

// ---- schedule and targets

void AlarmProvider::updatePrayerSchedule(const std::optional<PrayerSchedule> &schedule) {
    if (!schedule)
        return;
    // Syuruq and the bearing are not compared, since no alarm is timed by them. The new schedule
    // is taken over even when nothing here differs, only without telling the listeners.
    const bool changed = !prayerSchedule_ || prayerSchedule_->subuh() != schedule->subuh() ||
                         prayerSchedule_->dzuhur() != schedule->dzuhur() ||
                         prayerSchedule_->ashar() != schedule->ashar() ||
                         prayerSchedule_->maghrib() != schedule->maghrib() ||
                         prayerSchedule_->isya() != schedule->isya() ||
                         prayerSchedule_->locationName() != schedule->locationName();
    prayerSchedule_ = schedule;
    if (changed)
        notifyListeners();
}

// Gives the alarm's moment on the reference's day in zone_, or on today's date without a
// reference. The result may already be past, and the offset can carry it into a neighbouring day.
// With Subuh at 04:40, the offset of -30 puts sahur at 04:10.
std::optional<QDateTime> AlarmProvider::getAlarmTargetTime(const AlarmItem &alarm,
                                                           std::optional<QDateTime> reference) const {
    const QDate day = (reference ? reference->toTimeZone(zone_) : localNow()).date();
    QDateTime base;
    if (isPrayerLinked(alarm.type)) {
        if (!prayerSchedule_)
            return std::nullopt;
        const PrayerSchedule &s = *prayerSchedule_;
        const QDateTime *prayer = nullptr;
        switch (alarm.type) {
        case AlarmType::sahur:
        case AlarmType::subuh: prayer = &s.subuh(); break;
        case AlarmType::bukaPuasa:
        case AlarmType::maghrib: prayer = &s.maghrib(); break;
        case AlarmType::dzuhur: prayer = &s.dzuhur(); break;
        case AlarmType::ashar: prayer = &s.ashar(); break;
        // Isya also stands for any prayer-linked type not named above.
        default: prayer = &s.isya(); break;
        }
        // Only hour and minute are taken over, so a schedule made for another day still serves and
        // the base falls on a whole minute: 04:40:37 becomes 04:40:00.
        const QTime t = prayer->toTimeZone(zone_).time();
        base = QDateTime(day, QTime(t.hour(), t.minute()), zone_);
    } else {
        // Exactly two parts are asked for: "05:30" passes, while "05:30:00" has no target.
        const QStringList parts = alarm.defaultTime.split(QLatin1Char(':'));
        if (alarm.defaultTime.isEmpty() || parts.size() != 2)
            return std::nullopt;
        // A part that is not a number reads as 0; a time that is not on
        // the clock has no target, and shows as it is stored.
        const int hour = parts[0].toInt();
        const int minute = parts[1].toInt();
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
            return std::nullopt;
        base = QDateTime(day, QTime(hour, minute), zone_);
    }
    // The item may come from elsewhere than the store, so its offset is
    // bounded here too.
    return base.addSecs(boundedOffset(alarm.offsetMinutes) * 60);
}

// Finds the enabled alarm whose next target lies nearest ahead. Snoozes are not looked at, and
// nothing is returned when no enabled alarm has a target.
std::optional<AlarmProvider::UpcomingAlarm> AlarmProvider::getNextUpcomingAlarm() const {
    const QDateTime now = localNow();
    const AlarmItem *best = nullptr;
    QDateTime bestTime;
    for (const AlarmItem &alarm : alarms_) {
        if (!alarm.isEnabled)
            continue;
        std::optional<QDateTime> target = getAlarmTargetTime(alarm, now);
        if (!target)
            continue;
        QDateTime t = *target;
        // Moves the target on by days until it is ahead of now and, for puasaSunnah, on a Sunday
        // or Wednesday. On a Sunday at 21:00 the 20:30 alarm passes Monday and Tuesday and stops
        // at Wednesday after three moves.
        for (int moves = 0; moves < 8; ++moves) {
            const bool wrongEvening = alarm.type == AlarmType::puasaSunnah && !isSunnahFastEve(t.date());
            if (t > now && !wrongEvening)
                break;
            t = t.addDays(1);
        }
        // The loop can also end by its count, so t is tested again. On a tie the alarm earlier in
        // the list is kept.
        if (t > now && (!best || t < bestTime)) {
            best = &alarm;
            bestTime = t;
        }
    }
    if (!best)
        return std::nullopt;
    return UpcomingAlarm{*best, std::chrono::milliseconds(now.msecsTo(bestTime)), bestTime};
}

// testSingleAlarm() cuts "Pukul " off this text again, so the prefix has to change in both places.
QString AlarmProvider::getFormattedTargetTime(const AlarmItem &alarm) const {
    if (const auto target = getAlarmTargetTime(alarm))
        return QStringLiteral("Pukul ") + hhmm(*target);
    return alarm.defaultTime.isEmpty() ? QString() : QStringLiteral("Pukul ") + alarm.defaultTime;
}

// The pointers lead into alarms_ itself, not to copies, which lets testSingleAlarm() recognise a
// listed alarm by its address.
std::vector<const AlarmItem *> AlarmProvider::inCategory(const QString &category) const {
    std::vector<const AlarmItem *> list;
    for (const AlarmItem &alarm : alarms_) {
        if (alarm.category == category)
            list.push_back(&alarm);
    }
    return list;
}

// These names are matched as text against the categories in defaultAlarms(); renaming one there
// alone would empty its list here.
std::vector<const AlarmItem *> AlarmProvider::fastingAlarms() const { return inCategory(QStringLiteral("Puasa & Sahur")); }
std::vector<const AlarmItem *> AlarmProvider::prayerAlarms() const { return inCategory(QStringLiteral("Sholat Wajib")); }
std::vector<const AlarmItem *> AlarmProvider::sunnahAlarms() const { return inCategory(QStringLiteral("Sholat Sunnah")); }
std::vector<const AlarmItem *> AlarmProvider::zikirAlarms() const { return inCategory(QStringLiteral("Zikir Harian")); }

// ---- the check

bool AlarmProvider::firedOn(const QString &id, const QString &date) const {
    // The time is left out of the prefix, so a ring at any minute of the day counts:
    // "alarm-subuh_2025-03-07_" matches "alarm-subuh_2025-03-07_04:40".
    const QString prefix = id + QLatin1Char('_') + date + QLatin1Char('_');
    return std::any_of(triggeredKeys_.begin(), triggeredKeys_.end(),
                       [&](const QString &key) { return key.startsWith(prefix); });
}

QCoro::Task<void> AlarmProvider::checkDueAlarms() {
    if (alarms_.empty() || disposed_)
        co_return;
    const QDateTime now = localNow();
    const QString date = dateText(now.date());
    if (date != lastCheckedDate_) {
        lastCheckedDate_ = date;
        // Keys of other days are dropped, so the list does not grow. Snoozes are held apart in
        // snoozes_ and so outlive midnight.
        triggeredKeys_.removeIf([&](const QString &key) { return !key.contains(date); });
    }

    // Due are the targets after the last check up to now: the whole of the
    // current minute, and a minute the clock jumped over if it passed less
    // than ten minutes ago. The first check after start looks back only to
    // the start of its minute, as nothing rings while the program is closed.
    const QDateTime minuteStart = now.addMSecs(-(now.time().second() * 1000 + now.time().msec()));
    // One millisecond early because the window leaves out its lower end. At 04:40:20 it starts at
    // 04:39:59.999, so a target at 04:40:00 is inside.
    QDateTime from = minuteStart.addMSecs(-1);
    if (lastSeen_.isValid() && lastSeen_ < from)
        from = lastSeen_;
    // At 04:46:10, after a last check at 04:38:00, the window starts at 04:38:00 and a target at
    // 04:40 still rings. After a last check at 04:20:00 it starts at 04:36:10, and a target at
    // 04:30 is passed over.
    from = std::max(from, now.addSecs(-kCatchUpMinutes * 60));
    lastSeen_ = now;

    std::vector<Ring> due;
    for (size_t i = 0; i < alarms_.size(); ++i) {
        const AlarmItem &alarm = alarms_[i];
        if (!alarm.isEnabled)
            continue;
        // Yesterday's too, for a minute before midnight that was jumped over.
        for (const QDate day : {now.date().addDays(-1), now.date()}) {
            if (alarm.type == AlarmType::puasaSunnah && !isSunnahFastEve(day))
                continue;
            // Only the day of the reference counts; noon names it well away from midnight and from
            // clock changes near it.
            const std::optional<QDateTime> target = getAlarmTargetTime(alarm, QDateTime(day, QTime(12, 0), zone_));
            if (!target || *target <= from || *target > now)
                continue;
            // Once a day: a schedule that moves later after the alarm rang, as
            // a change of city can, does not ring it twice.
            const QString targetDate = dateText(target->toTimeZone(zone_).date());
            if (firedOn(alarm.id, targetDate))
                continue;
            // Marked before anything rings: ring() waits on the way, and the next tick would
            // otherwise find the alarm due again.
            triggeredKeys_.append(alarm.id + QLatin1Char('_') + targetDate + QLatin1Char('_') + hhmm(*target));
            due.push_back({alarm, 1000 + static_cast<int>(i), hhmm(*target)});
            break;
        }
    }
    bool changed = !due.empty();

    for (auto it = snoozes_.begin(); it != snoozes_.end();) {
        if (now < it->due) {
            ++it;
            continue;
        }
        changed = true;
        Ring ring = it->ring;
        // A snooze that is ten minutes late or more is dropped without ringing: due at 05:00:00,
        // it still rings at 05:09:59 but not at 05:10:00.
        const bool missed = it->due.secsTo(now) >= kCatchUpMinutes * 60;
        // Erased before the tests below, so a snooze that is dropped does not return at the next
        // tick. The ring was copied first, as its entry ends here.
        it = snoozes_.erase(it);
        if (missed)
            continue;
        // A listed alarm rings with its settings of now, and not once it is off.
        if (const AlarmItem *listed = find(ring.alarm.id)) {
            if (!listed->isEnabled)
                continue;
            // Only the settings are renewed; ring.time stays the minute the alarm first rang for.
            ring.alarm = *listed;
        }
        due.push_back(std::move(ring));
    }
    // Stored before the ring, so a restart while the sound plays does not find the same alarm due
    // again.
    if (changed)
        saveTriggeredKeys();
    if (due.empty())
        co_return;
    auto rung = ring(std::move(due));
    co_await std::move(rung);
}

// Takes the list by value, so it lives in the coroutine across the waits. Notifications come
// first, one after another; a single sound follows, as there is one player.
QCoro::Task<void> AlarmProvider::ring(std::vector<Ring> due) {
    const LifeToken life = alive();
    std::optional<size_t> winner;
    for (size_t k = 0; k < due.size(); ++k) {
        const QString title = ringTitle(due[k].alarm.title, due[k].time);
        const QString message = ringMessage(due[k].alarm);
        auto show = notifications_.showNotification(due[k].notificationId, title, message,
                                                    alarmSoundName(due[k].alarm.sound));
        co_await std::move(show);
        // The object may have been destroyed during the wait, and then no member may be touched.
        if (!life)
            co_return;
        // The first due alarm rings, unless a later one calls with the adhan.
        if (!winner || due[k].alarm.sound == AlarmSound::adhan)
            winner = k;
    }
    // The caller hands over at least one entry, so there is a winner. Among several with the adhan
    // the last one is taken: chime, adhan, adhan gives index 2.
    const Ring chosen = due[*winner];
    activeAlarm_ = chosen.alarm;
    activeAlarmTime_ = chosen.time;
    // Kept whole, with time and notification id, for snoozeActiveAlarm() to ring again.
    activeRing_ = chosen;
    notifyListeners();
    auto play = testSound(chosen.alarm.sound);
    co_await std::move(play);
}

// ---- sounds

AudioPlayer *AlarmProvider::ensurePlayer() {
    // Creation is tried once. If it gives no player, later calls return null without asking again,
    // and testSound() treats that as an error.
    if (!player_ && !playerTried_ && !disposed_) {
        playerTried_ = true;
        player_ = audio_.createPlayer();
        if (player_)
            player_->setListener(this);
    }
    return player_.get();
}

// Puts the given sound in place of the one now playing. isPlayingSound_ goes up before the start
// is confirmed and comes down again if it fails. The active alarm is not touched, so callers set
// it beforehand.
QCoro::Task<void> AlarmProvider::testSound(AlarmSound sound) {
    const LifeToken life = alive();
    AudioPlayer *player = ensurePlayer();
    // A call that finds another number after its wait was overtaken by a newer sound or a stop,
    // and leaves the shared state alone. The number is raised before the stop below, which may
    // answer the older start with an error that is no real failure.
    const quint64 generation = ++soundGeneration_;
    if (player)
        player->stop();
    // Off until the new sound has started, so a late end of the old one does not end the new
    // alarm.
    completeSubscribed_ = false;
    isPlayingSound_ = true;
    notifyListeners();
    const std::optional<QString> asset = alarmSoundAsset(sound);
    if (!asset) {
        // Nothing plays and nothing completes: the alarm stays until stopped.
        isPlayingSound_ = false;
        notifyListeners();
        co_return;
    }
    QString error;
    if (player) {
        auto start = startPlayback(*player, AudioSource{AudioSource::Kind::Asset, *asset,
                                                        asset->endsWith(QLatin1String(".wav"))
                                                            ? QStringLiteral("audio/wav")
                                                            : QStringLiteral("audio/mpeg")});
        error = co_await std::move(start);
        if (!life || generation != soundGeneration_)
            co_return;
    } else {
        error = QStringLiteral("the audio player is not available");
    }
    if (error.isEmpty()) {
        // Only now do onCompleted() and onError() act on what the player reports.
        completeSubscribed_ = true;
        co_return;
    }
    log(QStringLiteral("Error playing alarm sound: ") + error);
    // The active alarm stays set, so it can still be snoozed although its sound failed.
    isPlayingSound_ = false;
    notifyListeners();
}

// Silences the player and the notification service, and clears the active alarm once the service
// has answered.
QCoro::Task<void> AlarmProvider::stopSoundTest() {
    const LifeToken life = alive();
    // Makes a testSound() that is still starting give up when it resumes.
    ++soundGeneration_;
    if (player_)
        player_->stop();
    auto stop = notifications_.stopAlarmSound();
    co_await std::move(stop);
    if (!life)
        co_return;
    isPlayingSound_ = false;
    activeAlarm_.reset();
    activeRing_.reset();
    notifyListeners();
}

QCoro::Task<void> AlarmProvider::snoozeActiveAlarm() {
    // With no active ring there is nothing to put off, and the call only stops the sound.
    if (activeRing_) {
        const QString id = activeRing_->alarm.id;
        // An alarm has one snooze at most: snoozing it again replaces the earlier due time.
        std::erase_if(snoozes_, [&](const Snooze &s) { return s.ring.alarm.id == id; });
        // The ring is copied before stopSoundTest() below resets activeRing_. Snoozed at 04:41:20,
        // it is due at 04:46:20.
        snoozes_.push_back({*activeRing_, localNow().addSecs(kSnoozeMinutes * 60)});
        saveTriggeredKeys();
    }
    auto stop = stopSoundTest();
    co_await std::move(stop);
}

// Rings one alarm at once, whether it is on or off. No fired key is written, so the alarm still
// rings at its proper time.
QCoro::Task<void> AlarmProvider::testSingleAlarm(const AlarmItem &alarmRef) {
    const LifeToken life = alive();
    int position = -1;
    for (size_t i = 0; i < alarms_.size(); ++i) {
        // Compared by address, so a copy of a listed alarm is not found and keeps position -1.
        if (&alarms_[i] == &alarmRef)
            position = static_cast<int>(i);
    }
    // Copied before the first wait, since the caller's object may be gone after it.
    const AlarmItem alarm = alarmRef;
    QString time = getFormattedTargetTime(alarm);
    // "Pukul 04:10" becomes "04:10"; the six characters include the space.
    if (const qsizetype at = time.indexOf(QLatin1String("Pukul ")); at >= 0)
        time.remove(at, 6);
    if (time.isEmpty())
        time = hhmm(localNow());
    // The item at index 3 gets 9903; an unlisted one has its -1 raised to 0 and gets 9900. The
    // range up to 9950 stays apart from the ids of due alarms, which count from 1000, and from the
    // 9999 of the general test.
    const Ring ringing{alarm, 9900 + std::clamp(position, 0, 50), time};
    activeAlarm_ = alarm;
    activeAlarmTime_ = time;
    activeRing_ = ringing;
    notifyListeners();
    const QString title = ringTitle(alarm.title, time);
    const QString message = ringMessage(alarm);
    auto show = notifications_.showNotification(ringing.notificationId, title, message, alarmSoundName(alarm.sound));
    co_await std::move(show);
    if (!life)
        co_return;
    auto play = testSound(alarm.sound);
    co_await std::move(play);
}

QCoro::Task<void> AlarmProvider::triggerTestNotificationAndSound() {
    const LifeToken life = alive();
    // This id is not among the twelve, so find() gives null for it, and a snooze of this alarm
    // rings with the settings given here.
    const AlarmItem alarm{QStringLiteral("test-alarm-notif"),
                          AlarmType::subuh,
                          QStringLiteral("Uji Coba Pengingat Waktu Sholat"),
                          QStringLiteral("Sholat Wajib"),
                          QStringLiteral("Notifikasi & suara audio pengingat ibadah berfungsi dengan baik."),
                          true,
                          0,
                          AlarmSound::adhan,
                          QString()};
    const QString time = hhmm(localNow());
    activeAlarm_ = alarm;
    activeAlarmTime_ = time;
    activeRing_ = Ring{alarm, 9999, time};
    notifyListeners();
    const QString title = QStringLiteral("🕌 Pengingat Waktu Sholat & Ibadah (") + time + QLatin1Char(')');
    const QString message = QStringLiteral("Alhamdulillah, notifikasi layar & suara (Suara Adzan Merdu) aktif dan siap "
                                           "mengingatkan waktu sholat.");
    auto show = notifications_.showNotification(9999, title, message, QStringLiteral("adhan"));
    co_await std::move(show);
    if (!life)
        co_return;
    auto play = testSound(AlarmSound::adhan);
    co_await std::move(play);
}

// ---- the player's events

void AlarmProvider::onStateChanged(AudioPlayer::State) {}
// The alarms follow only the end and the failure of a sound, so these events are left without
// effect.
void AlarmProvider::onPositionChanged(qint64) {}
void AlarmProvider::onDurationChanged(qint64) {}

// A sound that plays to its end also ends its alarm, after which there is nothing left to snooze.
// The flag holds back an end that comes before a start was confirmed or after the sound was
// replaced.
void AlarmProvider::onCompleted() {
    if (!completeSubscribed_)
        return;
    completeSubscribed_ = false;
    isPlayingSound_ = false;
    activeAlarm_.reset();
    activeRing_.reset();
    notifyListeners();
}

// Handles a sound that breaks off after its start; a failed start comes back through testSound()
// instead. Unlike onCompleted(), this leaves the alarm active.
void AlarmProvider::onError(const QString &message) {
    if (!completeSubscribed_)
        return;
    completeSubscribed_ = false;
    log(QStringLiteral("Error playing alarm sound: ") + message);
    isPlayingSound_ = false;
    notifyListeners();
}

} // namespace qalbenta
