/*
 * Turns sync counts, times and log lines into the texts of the sync page, with a fixed fallback
 * line for the empty cases.
 */
#include "views/sync/sync_texts.h"

namespace qalbenta::SyncTexts {

QString pendingLine(int pending, bool signedIn) {
    // Tested before the count, since a guest's 0 would otherwise read as everything being synced.
    if (!signedIn)
        return kSignInToSync;
    if (pending <= 0)
        return kAllSynced;
    return QString::number(pending) + QStringLiteral(" catatan lokal menunggu disinkronkan");
}

QString lastSyncLine(const std::optional<QDateTime> &lastSync) {
    // A missing time and an invalid one both count as never synced.
    if (!lastSync || !lastSync->isValid())
        return kNeverSynced;
    return QStringLiteral("Terakhir: ") + lastSync->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString entriesLine(int lines) {
    return QString::number(lines) + QStringLiteral(" entri");
}

QString logPanelText(const QStringList &logs) {
    if (logs.isEmpty())
        return QStringLiteral("Belum ada log aktif. Tekan \"") + kSyncNow + QStringLiteral("\" untuk memulai.");
    return logs.join(QLatin1Char('\n'));
}

} // namespace qalbenta::SyncTexts
