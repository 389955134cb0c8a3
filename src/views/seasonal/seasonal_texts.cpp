/*
 * Builds the Indonesian wording of the seasonal page, from pills and dates to the texts that are
 * shared or copied, and holds the small rules behind it: which table rows count as important and
 * how zakat rice and progress are worked out. The functions keep no state of their own and work
 * from their arguments, apart from the website in the credit line, which comes from the deployment
 * settings. Longer texts are put together from the smaller helpers, so a change to longDate or
 * creditLine shows in several places.
 */
#include "views/seasonal/seasonal_texts.h"

#include "platform/deployment.h"

#include <QLocale>

#include <cmath>

namespace qalbenta {
namespace {

// Fixed to Indonesian so that month names, weekday names and digit grouping don't follow the
// system language.
const QLocale &indonesian() {
    static const QLocale locale(QLocale::Indonesian, QLocale::Indonesia);
    return locale;
}

// One person's share in both measures. Each is multiplied on its own, so changing one doesn't move
// the other; the rupiah value rests on the kilograms alone.
constexpr double kKilogramsPerPerson = 2.5;
constexpr double kLitresPerPerson = 3.5;
constexpr double kRupiahPerKilogram = 15000;

} // namespace

QString SeasonalTexts::statusPill(bool isCurrent, bool isForced) {
    // The running month is tested first, so a month that is both running and forced shows as
    // running.
    if (isCurrent)
        return QStringLiteral("✨ Bulan Hijriah Berjalan (Aktif Otomatis)");
    if (isForced)
        return QStringLiteral("👁️ Ditampilkan Paksa (Switch Force ON)");
    return QStringLiteral("✨ Khazanah 12 Bulan (Pratinjau)");
}

QString SeasonalTexts::monthBadge(bool isCurrent, bool isForced) {
    if (isCurrent)
        return QStringLiteral("Bulan Berjalan");
    return isForced ? QStringLiteral("Force ON") : QStringLiteral("Khazanah");
}

QString SeasonalTexts::monthChipLabel(const IslamicMonthFeature &feature) {
    return QStringLiteral("%1. %2").arg(feature.month).arg(feature.name);
}

QString SeasonalTexts::filterLabel(int month) {
    // Only the label depends on the month; isImportantDay applies the same test in all of them.
    return month == 9 ? QStringLiteral("Malam Ganjil") : QStringLiteral("Hari Puasa");
}

QString SeasonalTexts::locationLine(const QString &location) {
    return QStringLiteral("Lokasi Jadwal: ") + location;
}

bool SeasonalTexts::isMarked(const DailyImsakiyahRow &row) {
    return row.isOddNight || row.note.contains(QStringLiteral("⭐"));
}

bool SeasonalTexts::isImportantDay(const DailyImsakiyahRow &row) {
    // The everyday Ramadhan note is compared whole: a day with just this text is left out, while
    // the same text with anything added counts as important. If the wording changes where the rows
    // are made, this literal must follow, or every day carrying it passes the filter.
    return row.isToday || row.isOddNight || (!row.note.isEmpty() && row.note != QStringLiteral("Puasa Wajib Ramadhan"));
}

std::vector<DailyImsakiyahRow> SeasonalTexts::listedRows(const std::vector<DailyImsakiyahRow> &rows,
                                                         bool importantDaysOnly) {
    if (!importantDaysOnly)
        return rows;
    std::vector<DailyImsakiyahRow> listed;
    for (const DailyImsakiyahRow &row : rows) {
        if (isImportantDay(row))
            listed.push_back(row);
    }
    return listed;
}

const DailyImsakiyahRow &SeasonalTexts::highlightedRow(const std::vector<DailyImsakiyahRow> &rows) {
    for (const DailyImsakiyahRow &row : rows) {
        if (row.isToday)
            return row;
    }
    // Without a row for today the first one stands in, so rows must not be empty. The result
    // refers into the caller's vector and is valid only as long as that is.
    return rows.front();
}

QString SeasonalTexts::dayNumber(int day) {
    return QStringLiteral("Hari ke-%1").arg(day);
}

QString SeasonalTexts::shortDate(const QDateTime &date) {
    return indonesian().toString(date.date(), QStringLiteral("d MMM"));
}

QString SeasonalTexts::longDate(const QDateTime &date) {
    return indonesian().toString(date.date(), QStringLiteral("dddd, d MMMM yyyy"));
}

bool SeasonalTexts::isHaramNote(const QString &note) {
    // The match is case-sensitive, so the note has to spell the word with a capital H.
    return note.contains(QStringLiteral("Haram"));
}

QString SeasonalTexts::peopleCount(int people) {
    return QStringLiteral("%1 Jiwa").arg(people);
}

QString SeasonalTexts::riceKilograms(int people) {
    // QString::number ignores the locale, so the decimal sign is a point: 3 people give 7.5 Kg and
    // 4 give 10.0 Kg.
    return QString::number(people * kKilogramsPerPerson, 'f', 1) + QStringLiteral(" Kg");
}

QString SeasonalTexts::riceLitres(int people) {
    return QString::number(people * kLitresPerPerson, 'f', 1) + QStringLiteral(" Liter");
}

QString SeasonalTexts::riceValue(int people) {
    // Rounded to whole rupiah first, so no decimals appear. For 4 people, 4 × 2.5 × 15000 =
    // 150000, which the Indonesian locale groups as 150.000.
    const auto rupiah = static_cast<qint64>(std::llround(people * kKilogramsPerPerson * kRupiahPerKilogram));
    return QStringLiteral("Rp ") + indonesian().toString(rupiah);
}

QString SeasonalTexts::checklistPill(int done, int total) {
    return QStringLiteral("%1 / %2 Selesai").arg(done).arg(total);
}

double SeasonalTexts::fraction(int done, int total) {
    // An empty list counts as no progress instead of dividing by zero, and the cast keeps the
    // division from dropping its fraction.
    return total > 0 ? static_cast<double>(done) / total : 0.0;
}

int SeasonalTexts::percent(int done, int total) {
    // Rounded to the nearest whole number: 1 of 3 gives 33, 2 of 3 gives 67.
    return static_cast<int>(std::lround(fraction(done, total) * 100));
}

QString SeasonalTexts::rundownProgress(int done, int total) {
    // The last percent sign has no digit after it, so arg leaves it as text: 3 of 8 reads "3 / 8
    // Selesai (38%)".
    return QStringLiteral("%1 / %2 Selesai (%3%)").arg(done).arg(total).arg(percent(done, total));
}

QString SeasonalTexts::rundownHeading(const RamadhanCountdownInfo &info) {
    if (info.isRamadhan)
        return QStringLiteral("Alhamdulillah, Ramadhan %1 H Hari ke-%2")
            .arg(info.targetHijriYear)
            .arg(info.ramadhanDay);
    return QStringLiteral("Rundown Menuju 1 Ramadhan %1 H").arg(info.targetHijriYear);
}

QString SeasonalTexts::rundownLine(const RamadhanCountdownInfo &info) {
    if (info.isRamadhan)
        return info.subtitle;
    return QStringLiteral("Estimasi 1 Ramadhan %1 H: %2").arg(info.targetHijriYear).arg(longDate(info.startDate));
}

QString SeasonalTexts::creditLine() {
    return QStringLiteral("— Dibagikan via Aplikasi *Qalbenta* (%1)").arg(Deployment::value(DeploymentKey::Website));
}

QString SeasonalTexts::formatImsakiyahShareText(const IslamicMonthFeature &feature, const QString &location,
                                          const std::vector<DailyImsakiyahRow> &rows) {
    QString text = QStringLiteral("🌙 *JADWAL KALENDER IMSAKIYAH & BUKA PUASA %1*\n").arg(feature.name.toUpper());
    text += QStringLiteral("📍 Wilayah: %1\n").arg(location);
    text += QStringLiteral("⭐ Rujukan: Jadwal Sholat Presisi Hisab Kemenag RI\n\n");
    for (const DailyImsakiyahRow &row : rows) {
        // Each arg call fills the lowest number still open, so the calls must keep the order
        // label, day, month, then the four times.
        text += QStringLiteral("• %1 (%2/%3): Sahur %4 | Imsak %5 | Subuh %6 | Buka %7")
                    .arg(row.label)
                    .arg(row.date.date().day())
                    .arg(row.date.date().month())
                    .arg(row.sahur, row.imsak, row.subuh, row.buka);
        if (row.isToday)
            text += QStringLiteral(" [HARI INI]");
        if (!row.note.isEmpty())
            text += QStringLiteral(" — ") + row.note;
        text += QLatin1Char('\n');
    }
    return text + QLatin1Char('\n') + creditLine() + QLatin1Char('\n');
}

QString SeasonalTexts::formatRamadhanRundownShareText(const RamadhanCountdownInfo &info,
                                        const std::vector<RamadhanRundownPhase> &phases) {
    QString text = QStringLiteral("⏳ *RUNDOWN & COUNTDOWN MENUJU 1 RAMADHAN %1 H*\n").arg(info.targetHijriYear);
    text += QStringLiteral("📅 Estimasi 1 Ramadhan: %1\n").arg(longDate(info.startDate));
    text += QStringLiteral("⏱️ Hitung Mundur: %1 Hari %2 Jam Lagi\n").arg(info.daysLeft).arg(info.hoursLeft);
    text += QStringLiteral("🎯 Status Fase: %1\n\n").arg(info.subtitle);
    // The 4 is fixed text, while the loop below lists however many phases it is given.
    text += QStringLiteral("📋 *4 FASE PERSIAPAN MENUJU RAMADHAN:*\n");
    for (const RamadhanRundownPhase &phase : phases) {
        text += QStringLiteral("▪️ *%1: %2* (%3)\n").arg(phase.label, phase.title, phase.timeWindow);
        for (const RamadhanRundownItem &item : phase.items)
            text += QStringLiteral("   - ") + item.title + QLatin1Char('\n');
    }
    return text + QLatin1Char('\n') + creditLine() + QLatin1Char('\n');
}

QString SeasonalTexts::duaCopyText(const IslamicMonthDua &dua) {
    // One arg call fills all five places in a single pass, so a percent sign with a digit inside a
    // text isn't taken for a placeholder, as it could be with chained calls.
    return QStringLiteral("%1\n\n%2\n\n%3\n\n\"%4\" (%5)")
        .arg(dua.title, dua.arabic, dua.latin, dua.translation, dua.source);
}

QString SeasonalTexts::homeCardMonthTitle(const QString &monthName) {
    return QStringLiteral("1. Kartu Bulan Berjalan (%1)").arg(monthName);
}

} // namespace qalbenta
