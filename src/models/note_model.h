#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>
#include <utility>

namespace qalbenta {

// Column name and value pairs in column order; a QVariantMap would sort them.
using ColumnValues = QList<std::pair<QString, QVariant>>;

// One personal note of a signed-in account, as stored locally and synced.
struct NoteModel {
    QString id;
    QString title;
    QString content;
    QString category = QStringLiteral("Umum");
    std::uint32_t colorValue = 0xFFFFFFFFu;
    bool isPinned = false;
    QString userEmail;
    QDateTime createdAt;
    QDateTime updatedAt;
    QString syncStatus = QStringLiteral("pending_insert");

    // The ten columns of a notes row, in column order. The e-mail is trimmed
    // and lower-cased; integers are 64-bit so that white stays 4294967295.
    [[nodiscard]] ColumnValues toMap() const;
    // Throws std::invalid_argument when "id" is not text, or "color_value" or
    // "is_pinned" is present and not an integer. A null value counts as absent.
    // now fills dates that are absent or do not parse.
    [[nodiscard]] static NoteModel fromMap(const QVariantMap &row, const QDateTime &now);
};

// Local time as ISO-8601 without a zone, with milliseconds: 2026-03-01T05:12:33.250.
// QDateTime holds no microseconds, so the six-digit form never arises here; it
// is still read. An invalid time gives the empty text.
[[nodiscard]] QString toLocalIsoText(const QDateTime &time);
// Reads ISO-8601 with or without a zone (a space may stand for the T) as local
// time; invalid when it does not parse.
[[nodiscard]] QDateTime fromIsoText(const QString &text);

} // namespace qalbenta
