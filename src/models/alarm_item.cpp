/*
 * Turns alarm kinds and sounds into their stored names, shown labels and sound files, and writes
 * an alarm as a JSON object. The name functions are the base: toMap stores what they return, and
 * alarmSoundFromName searches by them, so a changed name no longer matches data stored earlier.
 */
#include "models/alarm_item.h"

namespace qalbenta {

// There is no default branch, so a compiler that checks switches can point out a new kind left
// without a name.
QString alarmTypeName(AlarmType type) {
    switch (type) {
    case AlarmType::sahur: return QStringLiteral("sahur");
    case AlarmType::bukaPuasa: return QStringLiteral("bukaPuasa");
    case AlarmType::subuh: return QStringLiteral("subuh");
    case AlarmType::dzuhur: return QStringLiteral("dzuhur");
    case AlarmType::ashar: return QStringLiteral("ashar");
    case AlarmType::maghrib: return QStringLiteral("maghrib");
    case AlarmType::isya: return QStringLiteral("isya");
    case AlarmType::puasaSunnah: return QStringLiteral("puasaSunnah");
    case AlarmType::tahajjud: return QStringLiteral("tahajjud");
    case AlarmType::dhuha: return QStringLiteral("dhuha");
    case AlarmType::zikirPagi: return QStringLiteral("zikirPagi");
    case AlarmType::zikirPetang: return QStringLiteral("zikirPetang");
    }
    // Reached only by a number cast to the type that matches no member; the name is then empty.
    return {};
}

// Rests on the declaration order: sahur is 0 and isya 6, so both give true, while puasaSunnah is 7
// and gives false. A new prayer-linked kind must be declared before isya.
bool isPrayerLinked(AlarmType type) { return static_cast<int>(type) <= static_cast<int>(AlarmType::isya); }

QString alarmSoundName(AlarmSound sound) {
    switch (sound) {
    case AlarmSound::adhan: return QStringLiteral("adhan");
    case AlarmSound::bedug: return QStringLiteral("bedug");
    case AlarmSound::alarm: return QStringLiteral("alarm");
    case AlarmSound::chime: return QStringLiteral("chime");
    case AlarmSound::beep: return QStringLiteral("beep");
    case AlarmSound::vibrateOnly: return QStringLiteral("vibrateOnly");
    }
    return {};
}

// Goes through alarmSoundName for each entry of kAlarmSounds, so the two directions cannot drift
// apart. A sound missing from that array would never be found. The match is exact: "bedug" is
// found, "Bedug" gives nullopt.
std::optional<AlarmSound> alarmSoundFromName(const QString &name) {
    for (AlarmSound sound : kAlarmSounds) {
        if (alarmSoundName(sound) == name)
            return sound;
    }
    return std::nullopt;
}

QString alarmSoundLabel(AlarmSound sound) {
    switch (sound) {
    case AlarmSound::adhan: return QStringLiteral("Suara Adzan Merdu");
    case AlarmSound::bedug: return QStringLiteral("Gema Bedug");
    case AlarmSound::alarm: return QStringLiteral("Suara Alarm Standar");
    case AlarmSound::chime: return QStringLiteral("Nada Lembut (Chime)");
    case AlarmSound::beep: return QStringLiteral("Beep Pengingat");
    case AlarmSound::vibrateOnly: return QStringLiteral("Getar Saja");
    }
    return {};
}

std::optional<QString> alarmSoundAsset(AlarmSound sound) {
    switch (sound) {
    case AlarmSound::adhan: return QStringLiteral("audio/adzan.mp3");
    case AlarmSound::bedug: return QStringLiteral("audio/bedug.wav");
    case AlarmSound::alarm: return QStringLiteral("audio/alarm.wav");
    case AlarmSound::chime: return QStringLiteral("audio/chime.wav");
    case AlarmSound::beep: return QStringLiteral("audio/beep.wav");
    case AlarmSound::vibrateOnly: return std::nullopt;
    }
    return std::nullopt;
}

// Text goes in as UTF-8, and the kind and sound by name rather than by number, so reordering the
// enums leaves stored alarms readable.
Json AlarmItem::toMap() const {
    Json map = Json::object();
    map["id"] = id.toStdString();
    map["type"] = alarmTypeName(type).toStdString();
    map["title"] = title.toStdString();
    map["category"] = category.toStdString();
    map["description"] = description.toStdString();
    map["isEnabled"] = isEnabled ? 1 : 0;
    map["offsetMinutes"] = offsetMinutes;
    map["sound"] = alarmSoundName(sound).toStdString();
    map["defaultTime"] = defaultTime.toStdString();
    return map;
}

} // namespace qalbenta
