/*
 * Turns day distances, dates, counts and the reminder's state into the Indonesian wording of the
 * fasting page, and sorts titles into accents. The functions keep no state between calls apart
 * from the chip table.
 */
#include "views/fasting/fasting_texts.h"

#include "core/utils/hijri_helper.h"
#include "providers/indonesian_date.h"

namespace qalbenta {

// The table is built at the first call and lives until the program ends, so the returned reference
// stays valid. The page hands these keys to fastingFilterFromKey, and selectFilter falls back on
// the literal "all".
const std::vector<FastingTexts::FilterChip> &FastingTexts::filterChips() {
    static const std::vector<FilterChip> chips{
        {QStringLiteral("all"), QStringLiteral("Semua")},
        {QStringLiteral("senin_kamis"), QStringLiteral("Senin & Kamis")},
        {QStringLiteral("ayyamul_bidh"), QStringLiteral("Ayyamul Bidh")},
        {QStringLiteral("musiman"), QStringLiteral("Musiman / Khusus")},
    };
    return chips;
}

QString FastingTexts::bannerTag(int daysFromToday) {
    if (daysFromToday == 0)
        return QStringLiteral("HARI INI");
    if (daysFromToday == 1)
        return QStringLiteral("BESOK");
    return QStringLiteral("%1 HARI LAGI").arg(daysFromToday);
}

QString FastingTexts::rowTag(int daysFromToday) {
    if (daysFromToday == 0)
        return QStringLiteral("Hari Ini");
    if (daysFromToday == 1)
        return QStringLiteral("Besok");
    // The empty string tells fastingRow to build no chip.
    return {};
}

QString FastingTexts::bannerDateLine(const UpcomingFastingItem &item) {
    return formatLongDate(item.date) + QStringLiteral(" • ") + HijriHelper::formatHijriDate(item.hijriDate);
}

QString FastingTexts::scheduleCount(int count) {
    return QStringLiteral("%1 Jadwal").arg(count);
}

QString FastingTexts::reminderSnack(bool enabled) {
    return enabled ? QStringLiteral("Pengingat Puasa H-1 (Sore Hari Jam 17:30) Diaktifkan")
                   : QStringLiteral("Pengingat Puasa H-1 Dinonaktifkan");
}

// The switch is asked first, so a reminder passed along while it is off is ignored. The optional
// is read only after both checks.
QString FastingTexts::nextReminderLine(bool enabled, const std::optional<FastingReminder> &next) {
    if (!enabled)
        return QStringLiteral("Pengingat tidak aktif.");
    if (!next)
        return QStringLiteral("Belum ada puasa sunnah terjadwal untuk diingatkan.");
    return QStringLiteral("Pengingat berikutnya: %1, pukul %2")
        .arg(formatLongDate(next->at.date()), next->at.time().toString(QStringLiteral("HH:mm")));
}

FastingTexts::Accent FastingTexts::accentOf(const QString &title) {
    // Lowering makes the match ignore case. Ayyamul Bidh is tested first, so a title naming both
    // it and Arafah gets the AyyamulBidh accent.
    const QString lower = title.toLower();
    if (lower.contains(QLatin1String("ayyamul bidh")))
        return Accent::AyyamulBidh;
    if (lower.contains(QLatin1String("arafah")) || lower.contains(QLatin1String("asyura")))
        return Accent::Special;
    return Accent::Regular;
}

} // namespace qalbenta
