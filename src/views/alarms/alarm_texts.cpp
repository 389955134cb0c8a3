/*
 * Builds the Indonesian wording for alarms from values passed in, and turns a stored clock string
 * into a start time for a picker. The functions keep no state and can be called in any order.
 * Times meant for display mostly arrive already formatted, so the text is joined around them and
 * not recomputed.
 */
#include "views/alarms/alarm_texts.h"

#include <QDateTime>
#include <QStringList>

namespace qalbenta {

QString AlarmTexts::bannerTitle(const AlarmItem &alarm, const QString &time) {
    return QStringLiteral("🕌 Waktunya ") + alarm.title + QStringLiteral(" (") + time + QLatin1Char(')');
}

QString AlarmTexts::bannerSubtitle(const AlarmItem &alarm) {
    return QStringLiteral("Memutar: ") + alarmSoundLabel(alarm.sound) + QStringLiteral(" • ") + alarm.description;
}

QString AlarmTexts::activeTitle(const AlarmItem &alarm, const QString &time) {
    return QStringLiteral("🕌 ") + alarm.title + QStringLiteral(" (") + time + QLatin1Char(')');
}

QString AlarmTexts::playingLine(const AlarmItem &alarm) { return QStringLiteral("Memutar: ") + alarmSoundLabel(alarm.sound); }

QString AlarmTexts::nextTitle(const QString &title) { return QStringLiteral("Berikutnya: ") + title; }

QString AlarmTexts::nextTime(const QDateTime &target, std::chrono::milliseconds remaining) {
    // The cast drops leftover seconds: 7,659,000 ms becomes 127 minutes, shown as 2j 7m.
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(remaining).count();
    return QStringLiteral("%1 (%2j %3m lagi)").arg(target.toString(QStringLiteral("HH:mm"))).arg(minutes / 60).arg(minutes % 60);
}

QString AlarmTexts::statusChip(bool enabled) {
    return enabled ? QStringLiteral("ON (Aktif)") : QStringLiteral("OFF (Mati)");
}

// Expects the state before the switch, so true yields the text for turning off.
QString AlarmTexts::toggleSnack(const QString &title, bool wasEnabled) {
    return title + (wasEnabled ? QStringLiteral(" dinonaktifkan (OFF)") : QStringLiteral(" diaktifkan (ON)"));
}

QString AlarmTexts::notSavedSnack() {
    return QStringLiteral("Pengaturan alarm gagal disimpan. Periksa ruang penyimpanan perangkat, lalu coba lagi.");
}

QString AlarmTexts::snoozeNotSavedSnack() {
    return QStringLiteral("Pengingat ditunda 5 menit, tetapi gagal disimpan. Biarkan aplikasi tetap terbuka.");
}

// The order of the checks decides the kind: sahur wins even when a default time is set, and a
// default time hides any offset. An offset of -15 on "Pukul 04:41" gives "Pukul 04:41 (-15m)" for
// a prayer, while sahur drops the sign. Without a default time, an empty target gives no chip.
std::optional<AlarmTexts::TimeChip> AlarmTexts::timeChip(const AlarmItem &alarm, const QString &formattedTarget) {
    if (alarm.type == AlarmType::sahur)
        return TimeChip{TimeChipKind::Sahur, formattedTarget + QStringLiteral(" (%1m sblm Subuh)").arg(qAbs(alarm.offsetMinutes))};
    if (!alarm.defaultTime.isEmpty())
        return TimeChip{TimeChipKind::Clock, formattedTarget};
    if (!formattedTarget.isEmpty())
        return TimeChip{TimeChipKind::Prayer, alarm.offsetMinutes != 0
                                                  ? formattedTarget + QStringLiteral(" (%1m)").arg(alarm.offsetMinutes)
                                                  : formattedTarget};
    return std::nullopt;
}

QString AlarmTexts::sahurOption(int minutes) {
    return QStringLiteral("%1 Menit Sebelum Waktu Subuh").arg(qAbs(minutes));
}

// The sign is dropped, so -10 and 10 both read as 10 minutes before; only zero gets its own
// wording.
QString AlarmTexts::prayerOption(int minutes) {
    return minutes == 0 ? QStringLiteral("Tepat Saat Masuk Waktu Adzan (0 Menit)")
                        : QStringLiteral("%1 Menit Sebelum Waktu Adzan").arg(qAbs(minutes));
}

QString AlarmTexts::prayerSheetTitle(const QString &title) { return QStringLiteral("Waktu Pengingat ") + title; }

QString AlarmTexts::pickerHelp(const QString &title) { return QStringLiteral("ATUR JAM PENGINGAT ") + title.toUpper(); }

QTime AlarmTexts::pickerStart(const QString &defaultTime) {
    const QStringList parts = defaultTime.split(QLatin1Char(':'));
    // An empty string splits into one part, so it also ends here.
    if (parts.size() != 2)
        return {6, 0};
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = parts[0].toInt(&hourOk);
    const int minute = parts[1].toInt(&minuteOk);
    // Each half falls back separately: "xx:15" gives 06:15 and "7:xx" gives 07:00. Numbers out of
    // range, as in "25:10", make the whole time invalid and give 06:00.
    const QTime t(hourOk ? hour : 6, minuteOk ? minute : 0);
    return t.isValid() ? t : QTime(6, 0);
}

QString AlarmTexts::clockText(QTime time) { return time.toString(QStringLiteral("HH:mm")); }

} // namespace qalbenta
