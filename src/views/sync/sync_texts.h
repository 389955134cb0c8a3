#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace qalbenta::SyncTexts {

inline const QString kTitle = QStringLiteral("Sinkronisasi Cloud Qalbenta");
inline const QString kClearLog = QStringLiteral("Bersihkan Log");
inline const QString kLogCleared = QStringLiteral("Log sinkronisasi telah dibersihkan.");
inline const QString kStatusTitle = QStringLiteral("Status Sinkronisasi Catatan");
inline const QString kAllSynced = QStringLiteral("Semua catatan lokal telah sinkron dengan server");
// Notes belong to an account: a guest's notes wait for the sign-in.
inline const QString kSignInToSync = QStringLiteral("Masuk dulu agar catatan tersinkron");
inline const QString kNeverSynced = QStringLiteral("Belum pernah disinkronkan");
inline const QString kSyncNow = QStringLiteral("Sinkronkan Sekarang");
inline const QString kSyncing = QStringLiteral("Sedang Menyinkronkan...");
inline const QString kTest = QStringLiteral("Tes Koneksi ke Server Cloud");
inline const QString kTestSucceeded = QStringLiteral("Berhasil terhubung ke server cloud Qalbenta!");
inline const QString kTestFailed = QStringLiteral("Gagal terhubung ke database server.");
inline const QString kAutoSync = QStringLiteral("Otomatis Sinkron Saat Menyimpan Catatan");
inline const QString kAutoSyncHint = QStringLiteral("Kirim catatan ke server cloud setiap kali catatan dibuat atau diubah");
inline const QString kLogTitle = QStringLiteral("Riwayat Log Sinkronisasi");

inline constexpr int kClearedSnackBarMs = 4000;
// The toolkit's length for a snack bar that names none.
inline constexpr int kDefaultSnackBarMs = 4000;

// "3 catatan lokal menunggu disinkronkan", or the all-synced line at 0 for
// an account; a guest has nothing synced and is asked to sign in.
[[nodiscard]] QString pendingLine(int pending, bool signedIn);
// "Terakhir: 2025-03-01 05:07:09" in local time, or the never-synced line.
[[nodiscard]] QString lastSyncLine(const std::optional<QDateTime> &lastSync);
// "12 entri".
[[nodiscard]] QString entriesLine(int lines);
// The panel's text: the lines newest first, or the hint to start.
[[nodiscard]] QString logPanelText(const QStringList &logs);

} // namespace qalbenta::SyncTexts
