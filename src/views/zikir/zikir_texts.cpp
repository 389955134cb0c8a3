/*
 * Builds the Indonesian strings of the dhikr screens from plain numbers and the period, without
 * touching a widget or keeping state. The banner titles take their period wording from the small
 * per-period functions, so a change there reaches the banner too.
 */
#include "views/zikir/zikir_texts.h"

#include <cmath>

namespace qalbenta {

QString ZikirTexts::progressLabel(int completed, int records, double progress) {
    // The small addend lifts products that land just under a whole number: 0.29 * 100 is
    // 28.999999999999996 in a double, which floor alone would cut to 28.
    const int percent = static_cast<int>(std::floor(progress * 100 + 1e-9));
    return QStringLiteral("%1/%2 selesai (%3%)").arg(completed).arg(records).arg(percent);
}

QString ZikirTexts::periodLabel(ZikirTime time) {
    return time == ZikirTime::morning ? QStringLiteral("Zikir Pagi") : QStringLiteral("Zikir Petang");
}

QString ZikirTexts::bannerPeriod(ZikirTime time) {
    return time == ZikirTime::morning ? QStringLiteral("Dzikir Pagi") : QStringLiteral("Dzikir Petang");
}

QString ZikirTexts::activePeriod(ZikirTime time) {
    return time == ZikirTime::morning ? QStringLiteral("DZIKIR PAGI") : QStringLiteral("DZIKIR PETANG");
}

QString ZikirTexts::idleBannerTitle(ZikirTime time) {
    return QStringLiteral("Putar Semua Berurutan (") + bannerPeriod(time) + QLatin1Char(')');
}

QString ZikirTexts::idleBannerSubtitle(int records) {
    return QStringLiteral("Audio murottal berurutan otomatis bersambung #1 s.d. #") + QString::number(records);
}

QString ZikirTexts::activeBannerTitle(ZikirTime time, int playlistIndex, int records) {
    // The index counts from zero: index 2 of 18 records reads (3/18).
    return QStringLiteral("PLAY ALL ") + activePeriod(time) + QStringLiteral(" (%1/%2)").arg(playlistIndex + 1).arg(records);
}

QString ZikirTexts::countLabel(int current, int target, bool complete) {
    // One arg() fills both %1 marks. When complete, current is ignored, so a count past the target
    // still reads target/target.
    return complete ? QStringLiteral("Selesai (%1/%1)").arg(target)
                    : QStringLiteral("Hitung (%1/%2)").arg(current).arg(target);
}

QString ZikirTexts::fontSizeLabel(double size) {
    // The cast drops the fraction: 24.9 reads "24 pt".
    return QString::number(static_cast<int>(size)) + QStringLiteral(" pt");
}

QString ZikirTexts::storeFailed() {
    return QStringLiteral("Hitungan zikir gagal disimpan. Periksa ruang penyimpanan perangkat.");
}

} // namespace qalbenta
