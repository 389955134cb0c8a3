/*
 * Turns plain values, dates and prayer schedules into the dashboard's Indonesian strings, keeping
 * no state and touching no widget. Larger results are put together from smaller ones: the schedule
 * overload of countdown calls nextPrayer and the duration overload, and the date overload of
 * fastingBanner looks up the day's events and passes them to the other. The sync row takes two
 * steps: syncState chooses the case, syncText words it.
 */
#include "views/home/home_texts.h"

#include "core/utils/hijri_helper.h"
#include "providers/indonesian_date.h"
#include "views/sync/sync_texts.h"

namespace qalbenta {

QString HomeTexts::greeting(bool loggedIn, const QString &userName) {
    const QString name = userName.trimmed();
    QString shown = QStringLiteral("Sahabat Jamaah");
    // Trimming first keeps the first word from being empty: " Nama Saya " gives "Nama". A blank
    // name gets the guest's wording even when signed in.
    if (loggedIn && !name.isEmpty())
        shown = name.section(QLatin1Char(' '), 0, 0);
    return QStringLiteral("Assalamu'alaikum, ") + shown;
}

QString HomeTexts::accountTooltip(const QString &displayName) {
    return QStringLiteral("Profil & Akun (") + displayName + QStringLiteral(")");
}

QString HomeTexts::gregorianDate(QDate date) {
    return formatLongDate(date);
}

QString HomeTexts::hijriDate(QDate date) {
    const auto hijri = HijriHelper::getHijriFromGregorian(date);
    return hijri ? HijriHelper::formatHijriDate(*hijri) : QString();
}

HomeTexts::SyncState HomeTexts::syncState(bool loggedIn, bool syncing, int pending) {
    // A running sync wins over the rest, signed in or not; pending counts only for a signed-in
    // account.
    if (syncing)
        return SyncState::Syncing;
    if (!loggedIn)
        return SyncState::Guest;
    return pending > 0 ? SyncState::Pending : SyncState::Synced;
}

QString HomeTexts::syncText(SyncState state, int pending) {
    switch (state) {
    case SyncState::Syncing:
        return QStringLiteral("Sedang Sinkronisasi...");
    case SyncState::Synced:
        return QStringLiteral("Sudah Sinkron");
    case SyncState::Pending:
        return QStringLiteral("%1 catatan menunggu sinkronisasi").arg(pending);
    case SyncState::Guest:
        break;
    }
    return SyncTexts::kSignInToSync;
}

QString HomeTexts::countdown(std::chrono::milliseconds remaining) {
    using namespace std::chrono;
    // The fraction is cut, not rounded: 3,909,999 ms counts as 3909 s, which gives 1 hour, 5
    // minutes and 9 seconds, "-01:05:09".
    const long long total = duration_cast<seconds>(remaining).count();
    const long long hours = total / 3600;
    // In C++ the remainder of a negative number is not positive, so 60 is added to hold minutes
    // and seconds within 0 to 59.
    const long long minutes = ((total / 60) % 60 + 60) % 60;
    const long long secs = (total % 60 + 60) % 60;
    auto two = [](long long v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("-") + two(hours) + QLatin1Char(':') + two(minutes) + QLatin1Char(':') + two(secs);
}

QString HomeTexts::qibla(double bearing) {
    return QStringLiteral("Kiblat: ") + QString::number(bearing, 'f', 1) + QStringLiteral("°");
}

QString HomeTexts::nextPrayer(const QString &name) {
    return QStringLiteral("Menuju ") + name;
}

HomeTexts::Countdown HomeTexts::countdown(const PrayerSchedule &schedule, const QDateTime &now) {
    const PrayerSchedule::Next next = schedule.nextPrayer(now);
    return {nextPrayer(next.name), next.time.toString(QStringLiteral("HH:mm")), countdown(next.remaining)};
}

QString HomeTexts::locationReport(bool detected, const QString &locationName) {
    return (detected ? QStringLiteral("Lokasi aktif diperbarui: ") : QStringLiteral("Lokasi disetel ke: ")) +
           locationName;
}

HomeTexts::Banner HomeTexts::fastingBanner(const std::optional<std::vector<IslamicEvent>> &events) {
    if (!events || events->empty())
        return {BannerKind::Plain, QStringLiteral("Perbanyak zikir, doa & amalan sunnah hari ini."), {}};
    const IslamicEvent &e = events->front();
    BannerKind kind = BannerKind::Info;
    // Haram is tested first, so an event with both flags warns against fasting instead of
    // recommending it.
    if (e.isHaramFasting)
        kind = BannerKind::Haram;
    else if (e.isSunnahFasting)
        kind = BannerKind::Sunnah;
    return {kind, e.title, e.description};
}

HomeTexts::Banner HomeTexts::fastingBanner(QDate date) {
    return fastingBanner(HijriHelper::getEventsForDate(date));
}

} // namespace qalbenta
