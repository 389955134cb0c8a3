/*
 * Builds the Indonesian wording of the notes list and the note editor from plain values, so a
 * caller can get each text without a widget at hand.
 */
#include "views/notes/notes_texts.h"

#include "providers/indonesian_date.h"
#include "providers/notes_provider.h"

namespace qalbenta {

QString NotesTexts::syncTooltip(int pending) {
    if (pending == 0)
        return QStringLiteral("Semua catatan sinkron dengan server");
    return QString::number(pending) + QStringLiteral(" catatan belum disinkronkan");
}

QString NotesTexts::accountTooltip(const QString &email) {
    return QStringLiteral("Ganti Akun (") + email.trimmed().toLower() + QLatin1Char(')');
}

QString NotesTexts::accountHeading(const QString &displayName) { return QStringLiteral("Catatan Akun: ") + displayName; }

QString NotesTexts::accountSubtitle(const QString &email) { return email + QStringLiteral(" • Tersinkron Cloud"); }

QString NotesTexts::emptyText(const QString &searchQuery, const QString &email) {
    // A search in force wins: even an account without notes gets the no-match text while the query
    // is not empty.
    if (!searchQuery.isEmpty())
        return QStringLiteral("Tidak ada catatan yang cocok.");
    return QStringLiteral("Belum ada catatan tersimpan untuk akun ") + email + QLatin1Char('.');
}

// An exact, case-sensitive match: any other status, an empty one included, counts as still
// waiting.
bool NotesTexts::isSynced(const QString &syncStatus) { return syncStatus == QLatin1String("synced"); }

QString NotesTexts::syncStateTooltip(const QString &syncStatus) {
    return isSynced(syncStatus) ? QStringLiteral("Tersimpan & Sinkron ke Cloud")
                                : QStringLiteral("Tersimpan di Lokal (Menunggu Sinkronisasi)");
}

QString NotesTexts::updatedAtText(const QDateTime &time) {
    // No zone conversion happens here; the time is written in the zone it carries.
    return indonesianLocale().toString(time, QStringLiteral("d MMM yyyy, HH:mm"));
}

QString NotesTexts::deleteQuestion(const QString &title) {
    return QStringLiteral("Yakin ingin menghapus catatan \"") + title + QStringLiteral("\"?");
}

QString NotesTexts::editorTitle(bool isNew) {
    return isNew ? QStringLiteral("Catatan Baru") : QStringLiteral("Edit Catatan");
}

QString NotesTexts::pinTooltip(bool pinned) {
    return pinned ? QStringLiteral("Lepas Sematan") : QStringLiteral("Sematkan Catatan");
}

QStringList NotesTexts::editorCategories(const QString &current) {
    // mid(1) leaves out the first entry of the shared list, so it is not offered in the editor.
    QStringList list = NotesProvider::categories().mid(1);
    if (!current.isEmpty() && !list.contains(current))
        list.append(current);
    return list;
}

QString NotesTexts::storedTitle(const QString &typed) {
    // Typing only spaces trims to nothing and so gets the default title too.
    const QString title = typed.trimmed();
    return title.isEmpty() ? QStringLiteral("Catatan Tanpa Judul") : title;
}

} // namespace qalbenta
