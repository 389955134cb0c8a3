#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace qalbenta {

// Texts of the notes list and the note editor, computed outside the widgets.
struct NotesTexts {
    // The cloud column holds no more.
    static constexpr int kTitleLimit = 255;

    // "Semua catatan sinkron dengan server", or "3 catatan belum disinkronkan".
    [[nodiscard]] static QString syncTooltip(int pending);
    // "Ganti Akun (ali@example.com)".
    [[nodiscard]] static QString accountTooltip(const QString &email);
    [[nodiscard]] static QString accountHeading(const QString &displayName);
    [[nodiscard]] static QString accountSubtitle(const QString &email);
    // The list's empty text: a search in force finds nothing, or the account has none.
    [[nodiscard]] static QString emptyText(const QString &searchQuery, const QString &email);
    // "Tersimpan & Sinkron ke Cloud" or the waiting text.
    [[nodiscard]] static QString syncStateTooltip(const QString &syncStatus);
    [[nodiscard]] static bool isSynced(const QString &syncStatus);
    // "6 Jan 2025, 05:07", Indonesian month names whatever the system speaks.
    [[nodiscard]] static QString updatedAtText(const QDateTime &time);
    // Yakin ingin menghapus catatan "Judul"?
    [[nodiscard]] static QString deleteQuestion(const QString &title);
    [[nodiscard]] static QString editorTitle(bool isNew);
    [[nodiscard]] static QString pinTooltip(bool pinned);
    // The five categories a note can have; a note's own category that is none
    // of them (it came from the cloud) is offered last, so that saving keeps it.
    [[nodiscard]] static QStringList editorCategories(const QString &current);
    // The title the editor stores for an existing note.
    [[nodiscard]] static QString storedTitle(const QString &typed);
};

} // namespace qalbenta
