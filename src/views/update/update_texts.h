/*
 * Gathers the wording of the update flow: constants for fixed messages and functions for those
 * that carry a value. The dialogs and snack bars take their text from here, and each way a check
 * or download can end has its own wording where the user is told of it.
 */
#pragma once

#include <QString>

namespace qalbenta::UpdateTexts {

// Also serves to find the snack bar again when it is dismissed, so showing and dismissing must use
// this same constant.
inline const QString kChecking = QStringLiteral("Memeriksa ketersediaan pembaruan versi baru...");
inline const QString kUpToDateTitle = QStringLiteral("Aplikasi Sudah Terbaru");
inline const QString kUpToDateButton = QStringLiteral("Alhamdulillah, Baik");
inline const QString kCheckFailedTitle = QStringLiteral("Pemeriksaan Gagal");
inline const QString kCheckFailed = QStringLiteral("Tidak dapat memeriksa pembaruan. Periksa koneksi internet Anda.");
inline const QString kClose = QStringLiteral("Tutup");

inline const QString kSizeNote = QStringLiteral("Unduhan hanya berjalan jika Anda menyetujui. Disarankan menggunakan "
                                                "Wi-Fi jika ingin hemat kuota seluler.");
inline const QString kChangelogHeading = QStringLiteral("Apa Saja yang Baru & Ditingkatkan:");
inline const QString kLater = QStringLiteral("Nanti Saja");
inline const QString kUpdateNow = QStringLiteral("Perbarui Sekarang");

inline const QString kDownloadTitle = QStringLiteral("Mengunduh Pembaruan");
inline const QString kCancel = QStringLiteral("Batal");
// Shown by the Cancel button's handler; the download routine itself stays silent on a cancelled
// outcome.
inline const QString kCancelled = QStringLiteral("Pengunduhan pembaruan dibatalkan.");
// Shown once the outcome says the installer was started, not merely when the bytes have arrived.
inline const QString kDownloaded = QStringLiteral("Unduhan selesai! Membuka pemasang paket Android...");

// What the user is told when an installer is not started.
inline const QString kUnverifiable = QStringLiteral(
    "Pembaruan ini tidak dapat diverifikasi keasliannya, sehingga tidak diunduh. Silakan coba lagi nanti.");
// Kept apart from the digest message below: this one tells of an incomplete file, that one of a
// file that differs from the release.
inline const QString kTooSmall = QStringLiteral(
    "Berkas pembaruan yang diterima tidak lengkap, sehingga tidak dibuka. Silakan coba lagi nanti.");
inline const QString kDigestMismatch = QStringLiteral(
    "Berkas pembaruan tidak sesuai dengan versi resmi, sehingga tidak dibuka. Silakan coba lagi nanti.");

// "Qalbenta v1.2.21 (Build 25) adalah versi paling mutakhir ..." with its second paragraph.
[[nodiscard]] QString upToDateMessage();
// "Versi Saat Ini: v1.2.21  ➔  Versi Baru: v1.2.22"
[[nodiscard]] QString versionLine(const QString &newVersion);
// The size arrives as finished text and is not converted, unlike the byte counts of transferText.
[[nodiscard]] QString sizeLine(const QString &apkSize);
[[nodiscard]] QString downloadingLine(const QString &version);
// The integer part of progress x 100, then "%".
[[nodiscard]] QString percentText(double progress);
// "12.5 MB / 67.1 MB"
[[nodiscard]] QString transferText(qint64 received, qint64 total);
[[nodiscard]] QString failedText(const QString &error);
// Names the stored file's path, so the user can still find it when the installer does not open.
[[nodiscard]] QString startFailedText(const QString &path);

} // namespace qalbenta::UpdateTexts
