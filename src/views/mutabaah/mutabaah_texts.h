#pragma once

#include <QColor>
#include <QDate>
#include <QString>

#include <vector>

namespace qalbenta {

// One group card of the checklist, as the catalogue describes it.
struct MutabaahGroup {
    QString key;
    QString title;
    QString subtitle;
    QRgb color = 0;
    QString icon;
};

namespace MutabaahTexts {

inline const QString kTitle = QStringLiteral("Mutaba'ah Yaumiyah");
inline const QString kToday = QStringLiteral("Hari Ini");
inline const QString kPreviousDay = QStringLiteral("Hari Sebelumnya");
inline const QString kNextDay = QStringLiteral("Hari Berikutnya");
inline const QString kProgressCaption = QStringLiteral("Capaian Ibadah Sunnah");
inline const QString kMotto = QStringLiteral("“Amalan yang paling dicintai Allah adalah yang kontinu”");
inline const QString kWeekTitle = QStringLiteral("Riwayat 7 Hari Terakhir");
inline const QString kWeekTarget = QStringLiteral("Target: 20 amalan/hari");
inline const QString kSaveFailed =
    QStringLiteral("Perubahan gagal disimpan. Periksa ruang penyimpanan perangkat, lalu coba lagi.");
inline const QString kFooter = QStringLiteral(
    "Catatan tersimpan 100% aman dan privat di perangkat Anda. Terus jaga istiqamah walau sedikit demi sedikit.");

[[nodiscard]] const std::vector<MutabaahGroup> &groups();

// "Senin, 21 Desember 2026".
[[nodiscard]] QString selectedDateLine(QDate date);
// The Hijri date of the day; empty outside the converter's range.
[[nodiscard]] QString hijriLine(QDate date);
// " / 20 amalan", after the count in large type.
[[nodiscard]] QString totalSuffix();
// The whole percent, cut down: 5 per done item.
[[nodiscard]] QString percentText(double progress);
[[nodiscard]] QString streakText(int days);
[[nodiscard]] QString groupButtonLabel(bool allDone);

// The overview's column: the day a record key names, or the fallback when
// it does not read as a date.
[[nodiscard]] QDate recordDay(const QString &dateKey, QDate fallback);
[[nodiscard]] QString weekdayShort(QDate day);
// Never below a sliver, so an empty day still shows.
[[nodiscard]] double barFraction(double completionPercentage);
[[nodiscard]] QRgb barColor(int doneItems);

} // namespace MutabaahTexts
} // namespace qalbenta
