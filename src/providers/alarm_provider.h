#pragma once

#include "core/utils/change_notifier.h"
#include "models/alarm_item.h"
#include "models/prayer_schedule.h"
#include "platform/audio_player.h"
#include "platform/clock.h"

#include <qcoro/qcorotask.h>

#include <QStringList>
#include <QTimeZone>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace qalbenta {

class NotificationService;
class Preferences;

// The twelve worship alarms: their settings, and a check once a second that
// rings them while the program runs. Nothing is scheduled with the system,
// so no alarm rings while the program is closed.
class AlarmProvider final : public ChangeNotifier, private AudioPlayer::Listener {
    Q_OBJECT
public:
    static constexpr const char *kSavedAlarmsKey = "saved_alarms_config";
    static constexpr const char *kTriggeredKeysKey = "triggered_alarm_keys_v1";
    static constexpr int kSnoozeMinutes = 5;
    // A minute the check did not see (the clock jumped, the machine slept)
    // still rings this long after it passed.
    static constexpr int kCatchUpMinutes = 10;
    // Offsets beyond a day either way are brought back to it.
    static constexpr qint64 kOffsetLimitMinutes = 24 * 60;

    struct UpcomingAlarm {
        AlarmItem alarm;
        std::chrono::milliseconds remaining;
        QDateTime targetTime;
    };

    // Loads the stored settings, computes a fallback schedule for the saved
    // city and starts the one-second check.
    AlarmProvider(NotificationService &notifications, AudioBackend &audio, Preferences &preferences,
                  const Clock &clock, QTimeZone zone = QTimeZone::systemTimeZone(), QObject *parent = nullptr);
    ~AlarmProvider() override;

    // Always the twelve, in their fixed order.
    [[nodiscard]] const std::vector<AlarmItem> &alarms() const { return alarms_; }
    [[nodiscard]] const std::optional<AlarmItem> &activeAlarm() const { return activeAlarm_; }
    // "HH:mm" beside the active alarm; only ever overwritten.
    [[nodiscard]] const QString &activeAlarmTime() const { return activeAlarmTime_; }
    [[nodiscard]] bool isPlayingSound() const { return isPlayingSound_; }
    [[nodiscard]] const std::optional<PrayerSchedule> &prayerSchedule() const { return prayerSchedule_; }
    // How many writes to the store have failed so far. A change that could
    // not be written is undone, so a view compares this around an action to
    // tell the user.
    [[nodiscard]] int storeFailures() const { return storeFailures_; }

    // Called at every announcement of the prayer state; only a schedule with
    // other prayer times or another place is announced.
    void updatePrayerSchedule(const std::optional<PrayerSchedule> &schedule);

    // On the reference's local date; none without a schedule or a clock time.
    [[nodiscard]] std::optional<QDateTime> getAlarmTargetTime(const AlarmItem &alarm,
                                                              std::optional<QDateTime> reference = {}) const;
    [[nodiscard]] std::optional<UpcomingAlarm> getNextUpcomingAlarm() const;
    // "Pukul 04:05"; "Pukul <defaultTime>" or empty when there is no target.
    [[nodiscard]] QString getFormattedTargetTime(const AlarmItem &alarm) const;

    // The provider's own items, in list order.
    [[nodiscard]] std::vector<const AlarmItem *> fastingAlarms() const;
    [[nodiscard]] std::vector<const AlarmItem *> prayerAlarms() const;
    [[nodiscard]] std::vector<const AlarmItem *> sunnahAlarms() const;
    [[nodiscard]] std::vector<const AlarmItem *> zikirAlarms() const;

    void toggleAlarm(const QString &id);
    void updateOffset(const QString &id, qint64 minutes);
    void updateDefaultTime(const QString &id, const QString &time);
    void updateSound(const QString &id, AlarmSound sound);

    // Completes once the sound is playing; one sound plays at a time.
    QCoro::Task<void> testSound(AlarmSound sound);
    QCoro::Task<void> testSingleAlarm(const AlarmItem &alarm);
    QCoro::Task<void> triggerTestNotificationAndSound();
    QCoro::Task<void> stopSoundTest();
    // Stops the ringing alarm; it rings again five minutes later, also after
    // a restart. A snooze that cannot be stored still holds while this runs.
    QCoro::Task<void> snoozeActiveAlarm();

    // The one-second check: rings each enabled alarm once on the day at its
    // minute, and each snoozed alarm when its five minutes are up; a minute
    // the check jumped over rings if it passed less than ten minutes ago.
    QCoro::Task<void> checkDueAlarms();

    void dispose();

private:
    struct Ring {
        AlarmItem alarm;
        int notificationId;
        QString time;
    };
    struct Snooze {
        Ring ring;
        QDateTime due;
    };

    void loadSavedPreferences();
    void initFallbackSchedule();
    bool savePreferences();
    bool saveTriggeredKeys();
    void storeFailed();
    AlarmItem *find(const QString &id);
    void applyChange(AlarmItem &alarm, const AlarmItem &before, bool timeMoved);
    [[nodiscard]] std::vector<const AlarmItem *> inCategory(const QString &category) const;
    [[nodiscard]] QDateTime localNow() const;
    [[nodiscard]] bool firedOn(const QString &id, const QString &date) const;
    QCoro::Task<void> ring(std::vector<Ring> due);

    AudioPlayer *ensurePlayer();
    void onStateChanged(AudioPlayer::State state) override;
    void onPositionChanged(qint64 positionMs) override;
    void onDurationChanged(qint64 durationMs) override;
    void onCompleted() override;
    void onError(const QString &message) override;

    NotificationService &notifications_;
    AudioBackend &audio_;
    Preferences &preferences_;
    const Clock &clock_;
    QTimeZone zone_;

    std::vector<AlarmItem> alarms_;
    std::optional<PrayerSchedule> prayerSchedule_;
    // Insertion-ordered, without repeats: "<id>_<date>_<HH>:<mm>".
    QStringList triggeredKeys_;
    QString lastCheckedDate_;
    // The time of the last check; none before the first.
    QDateTime lastSeen_;
    std::optional<AlarmItem> activeAlarm_;
    QString activeAlarmTime_;
    std::optional<Ring> activeRing_;
    std::vector<Snooze> snoozes_;
    bool isPlayingSound_ = false;
    int storeFailures_ = 0;

    std::unique_ptr<AudioPlayer> player_;
    bool playerTried_ = false;
    bool completeSubscribed_ = false;
    // Bumped by every start and stop, so that a start overtaken while it
    // waited does nothing more.
    quint64 soundGeneration_ = 0;
    bool disposed_ = false;
    QTimer checkTimer_;
};

} // namespace qalbenta
