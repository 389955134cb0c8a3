#pragma once

#include "platform/preferences.h"

#include <QString>

#include <optional>

namespace qalbenta {

// The seven kinds tied to a prayer time come first, then the five that ring
// at a clock time of their own. Stored by member name.
enum class AlarmType {
    sahur,
    bukaPuasa,
    subuh,
    dzuhur,
    ashar,
    maghrib,
    isya,
    puasaSunnah,
    tahajjud,
    dhuha,
    zikirPagi,
    zikirPetang,
};

// Stored, and sent with a notification, by member name.
enum class AlarmSound { adhan, bedug, alarm, chime, beep, vibrateOnly };

inline constexpr AlarmSound kAlarmSounds[] = {AlarmSound::adhan, AlarmSound::bedug, AlarmSound::alarm,
                                              AlarmSound::chime, AlarmSound::beep,  AlarmSound::vibrateOnly};

[[nodiscard]] QString alarmTypeName(AlarmType type);
[[nodiscard]] bool isPrayerLinked(AlarmType type);

[[nodiscard]] QString alarmSoundName(AlarmSound sound);
[[nodiscard]] std::optional<AlarmSound> alarmSoundFromName(const QString &name);
// "Suara Adzan Merdu", shown in notifications and on the screens.
[[nodiscard]] QString alarmSoundLabel(AlarmSound sound);
// The shipped file, below the asset folder's "assets/"; none for vibrateOnly.
[[nodiscard]] std::optional<QString> alarmSoundAsset(AlarmSound sound);

// One worship alarm. Only the alarm state changes it, and only its switch,
// offset, sound and clock time.
struct AlarmItem {
    QString id;
    AlarmType type = AlarmType::subuh;
    QString title;
    QString category;
    QString description;
    bool isEnabled = true;
    qint64 offsetMinutes = 0;
    AlarmSound sound = AlarmSound::adhan;
    // "HH:mm" of a clock-time kind; empty for the prayer-linked kinds.
    QString defaultTime;

    // The stored form; the switch is the integer 1 or 0.
    [[nodiscard]] Json toMap() const;
    bool operator==(const AlarmItem &) const = default;
};

} // namespace qalbenta
