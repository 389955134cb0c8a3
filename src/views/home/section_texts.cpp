/*
 * Formats provider figures into the Indonesian strings and the numeric shares that the home
 * widgets display. The functions keep no state and depend on their arguments alone, so they can be
 * called in any order. Shares are guarded against a zero total, and whole percentages are worked
 * out in integers to avoid floating-point rounding. The platform figures go through two steps:
 * platformSplit settles the counts and their total, then platformPercent turns each count into a
 * share of it.
 */
#include "views/home/section_texts.h"

#include "views/seasonal/seasonal_texts.h"

namespace qalbenta {

QString SectionTexts::folderChip(int forcedCount) {
    if (forcedCount > 0)
        return QStringLiteral("Khazanah (%1 Aktif)").arg(forcedCount);
    return QStringLiteral("Khazanah 12 Bulan (Atur Tampilan)");
}

QString SectionTexts::monthCardBadge(bool isCurrent, const QString &monthName) {
    return isCurrent ? QStringLiteral("✨ Bulan Berjalan: ") + monthName
                     : QStringLiteral("👁️ Force Tampil: Bulan ") + monthName;
}

QString SectionTexts::sahur(const DailyImsakiyahRow &row) {
    return QStringLiteral("🌙 Sahur: ") + row.sahur;
}

QString SectionTexts::imsak(const DailyImsakiyahRow &row) {
    return QStringLiteral("⏳ Imsak: ") + row.imsak;
}

QString SectionTexts::subuh(const DailyImsakiyahRow &row) {
    return QStringLiteral("🌅 Subuh: ") + row.subuh;
}

QString SectionTexts::buka(const DailyImsakiyahRow &row) {
    return QStringLiteral("🌇 Buka: ") + row.buka;
}

QString SectionTexts::countdownBadge(const RamadhanCountdownInfo &info) {
    return QStringLiteral("⏳ ") + info.title;
}

QString SectionTexts::preparation(int done, int total) {
    return QStringLiteral("Persiapan: %1/%2 (%3%)").arg(done).arg(total).arg(SeasonalTexts::percent(done, total));
}

double SectionTexts::preparationFraction(int done, int total) {
    return total == 0 ? 0.0 : static_cast<double>(done) / total;
}

QString SectionTexts::outsideCalendar() {
    return QStringLiteral("Bulan Hijriyah: di luar rentang kalender");
}

QString SectionTexts::countdownLine(const RamadhanCountdownInfo &info) {
    if (info.isRamadhan)
        return QStringLiteral("Ramadhan %1 H Hari ke-%2").arg(info.targetHijriYear).arg(info.ramadhanDay);
    return QStringLiteral("Rundown Menuju Ramadhan %1 H (%2 Hari Lagi)").arg(info.targetHijriYear).arg(info.daysLeft);
}

QString SectionTexts::dhikrHeading(ZikirTime time) {
    return time == ZikirTime::morning ? QStringLiteral("Zikir Pagi Sunnah") : QStringLiteral("Zikir Petang Sunnah");
}

QString SectionTexts::dhikrProgress(int completed, int total) {
    return QStringLiteral("Kemajuan Hari Ini: %1 dari %2 bacaan").arg(completed).arg(total);
}

QString SectionTexts::dhikrPercent(int completed, int total) {
    // From the counts, so that 7 of 20 is not read back as 34.99...
    const int percent = total <= 0 ? 0 : static_cast<int>(static_cast<qint64>(completed) * 100 / total);
    // The count is widened to 64 bits before it is multiplied by 100, so a large one does not
    // overflow. Division drops the remainder: 2 of 3 gives 66%, and 100% appears only when all is
    // done.
    return QString::number(percent) + QLatin1Char('%');
}

QString SectionTexts::grouped(qint64 count) {
    const bool negative = count < 0;
    QString digits = QString::number(negative ? -count : count);
    // Dots go in from the right, so earlier inserts do not shift the later positions: 1234567 gets
    // one at 4, then one at 1, giving "1.234.567". The sign is kept aside, as -450 would otherwise
    // become "-.450".
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char('.'));
    return negative ? QLatin1Char('-') + digits : digits;
}

QString SectionTexts::onlineChip(qint64 online) {
    return QString::number(online) + QStringLiteral(" Online");
}

QString SectionTexts::onlineNow(qint64 online) {
    return QString::number(online) + QStringLiteral(" Jamaah");
}

QString SectionTexts::featureCount(qint64 count) {
    return grouped(count) + QLatin1Char('x');
}

SectionTexts::PlatformSplit SectionTexts::platformSplit(const StatsModel &stats) {
    // The first entry with exactly this key wins. A reported 0 is kept; the fallback serves only a
    // missing key.
    auto find = [&stats](QLatin1StringView key, qint64 fallback) {
        for (const auto &[name, count] : stats.platforms)
            if (name == key)
                return count;
        return fallback;
    };
    PlatformSplit split;
    split.web = find(QLatin1StringView("web"), 980);
    split.android = find(QLatin1StringView("android"), 380);
    split.windows = find(QLatin1StringView("windows"), 90);
    const qint64 sum = split.web + split.android + split.windows;
    // The sum covers these three platforms only, so other reported names do not affect the shares.
    split.total = sum == 0 ? 1 : sum;
    return split;
}

int SectionTexts::platformPercent(qint64 count, qint64 total) {
    if (total == 0)
        return 0;
    // floor(count * 100 / total + 1/2), in integers.
    const qint64 twice = 200 * count + total;
    const qint64 den = 2 * total;
    qint64 q = twice / den;
    // C++ division rounds towards zero, so a negative inexact quotient is lowered by one to reach
    // the floor: -197 / 6 gives -32, corrected to -33.
    if ((twice % den != 0) && ((twice < 0) != (den < 0)))
        --q;
    return static_cast<int>(q);
}

QString SectionTexts::platformFigure(qint64 count, int percent) {
    return QStringLiteral("%1 (%2%)").arg(count).arg(percent);
}

} // namespace qalbenta
