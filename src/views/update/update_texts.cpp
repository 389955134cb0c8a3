/*
 * Composes the update messages that carry a version, size, progress, path or error. The functions
 * are pure; texts handed in are inserted unchanged, while byte counts and progress are formatted
 * here.
 */
#include "views/update/update_texts.h"

#include "core/services/update_service.h"

#include <cmath>

namespace qalbenta::UpdateTexts {
namespace {

// Divides by 1024 x 1024 and keeps one decimal: 13107200 bytes give "12.5".
QString megabytes(qint64 bytes) { return QString::number(static_cast<double>(bytes) / 1048576.0, 'f', 1); }

} // namespace

QString upToDateMessage() {
    return QStringLiteral("Qalbenta v%1 (Build %2) adalah versi paling mutakhir yang tersedia.\n\n"
                          "Semua fitur, doa sunnah, tata sholat, dan audio studio siap digunakan.")
        .arg(QString::fromLatin1(kAppVersion))
        .arg(kAppBuildNumber);
}

QString versionLine(const QString &newVersion) {
    return QStringLiteral("Versi Saat Ini: v") + QString::fromLatin1(kAppVersion) + QStringLiteral("  ➔  Versi Baru: v") +
           newVersion;
}

QString sizeLine(const QString &apkSize) { return QStringLiteral("Ukuran Berkas: ") + apkSize; }

QString downloadingLine(const QString &version) {
    return QStringLiteral("Mengunduh Qalbenta v") + version + QStringLiteral("...");
}

QString percentText(double progress) {
    // The tiny addend makes up for binary rounding: 0.29 * 100 comes out just below 29 and would
    // floor to 28. It is too small to lift real progress, so 0.999 still reads 99%.
    return QString::number(static_cast<int>(std::floor(progress * 100 + 1e-9))) + QLatin1Char('%');
}

QString transferText(qint64 received, qint64 total) {
    return megabytes(received) + QStringLiteral(" MB / ") + megabytes(total) + QStringLiteral(" MB");
}

QString failedText(const QString &error) { return QStringLiteral("Gagal mengunduh pembaruan: ") + error; }

QString startFailedText(const QString &path) {
    return QStringLiteral("Pemasang pembaruan tidak dapat dibuka. Berkasnya tersimpan di ") + path;
}

} // namespace qalbenta::UpdateTexts
