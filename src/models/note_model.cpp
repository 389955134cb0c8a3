/*
 * Turns a note into a database row and back, and times into ISO text and back. fromMap checks the
 * three strict columns before it fills any field, then reads the others with fallbacks. Both
 * directions pass the e-mail through the same normalisation, so a row written in mixed case
 * elsewhere still reads in the form toMap writes.
 */
#include "models/note_model.h"

#include <QMetaType>

#include <stdexcept>

namespace qalbenta {
namespace {

QString normalisedEmail(const QString &email) { return email.trimmed().toLower(); }

bool isAbsent(const QVariant &value) { return !value.isValid() || value.isNull(); }

// Judges the stored type, not whether the value converts: the text "1", a double 1.0 and a bool
// are all refused.
bool isInteger(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// The fallback replaces only an absent or null column; a stored empty text is kept.
QString textOr(const QVariantMap &row, const QString &key, const QString &fallback) {
    const QVariant value = row.value(key);
    return isAbsent(value) ? fallback : value.toString();
}

QDateTime timeOr(const QVariantMap &row, const QString &key, const QDateTime &fallback) {
    const QVariant value = row.value(key);
    if (value.typeId() != QMetaType::QString)
        return fallback;
    const QDateTime parsed = fromIsoText(value.toString());
    return parsed.isValid() ? parsed : fallback;
}

} // namespace

ColumnValues NoteModel::toMap() const {
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("title"), title},
        {QStringLiteral("content"), content},
        {QStringLiteral("category"), category},
        {QStringLiteral("color_value"), qint64(colorValue)},
        {QStringLiteral("is_pinned"), qint64(isPinned ? 1 : 0)},
        {QStringLiteral("user_email"), normalisedEmail(userEmail)},
        {QStringLiteral("created_at"), toLocalIsoText(createdAt)},
        {QStringLiteral("updated_at"), toLocalIsoText(updatedAt)},
        {QStringLiteral("sync_status"), syncStatus},
    };
}

NoteModel NoteModel::fromMap(const QVariantMap &row, const QDateTime &now) {
    const QVariant id = row.value(QStringLiteral("id"));
    if (id.typeId() != QMetaType::QString)
        throw std::invalid_argument("note row: \"id\" is not text");
    const QVariant color = row.value(QStringLiteral("color_value"));
    if (!isAbsent(color) && !isInteger(color))
        throw std::invalid_argument("note row: \"color_value\" is not an integer");
    const QVariant pinned = row.value(QStringLiteral("is_pinned"));
    if (!isAbsent(pinned) && !isInteger(pinned))
        throw std::invalid_argument("note row: \"is_pinned\" is not an integer");

    NoteModel note;
    note.id = id.toString();
    note.title = textOr(row, QStringLiteral("title"), {});
    note.content = textOr(row, QStringLiteral("content"), {});
    note.category = textOr(row, QStringLiteral("category"), QStringLiteral("Umum"));
    // The cast keeps the low 32 bits, so 4294967295 and a signed -1 both read as 0xFFFFFFFF.
    note.colorValue = isAbsent(color) ? 0xFFFFFFFFu : static_cast<std::uint32_t>(color.toLongLong());
    // Only 1 means pinned; any other integer reads as not pinned.
    note.isPinned = !isAbsent(pinned) && pinned.toLongLong() == 1;
    note.userEmail = normalisedEmail(textOr(row, QStringLiteral("user_email"), {}));
    note.createdAt = timeOr(row, QStringLiteral("created_at"), now);
    note.updatedAt = timeOr(row, QStringLiteral("updated_at"), now);
    // This fallback differs from the member's default: a row without a status counts as synced,
    // while a newly made note starts as pending_insert.
    note.syncStatus = textOr(row, QStringLiteral("sync_status"), QStringLiteral("synced"));
    return note;
}

QString toLocalIsoText(const QDateTime &time) {
    if (!time.isValid())
        return {};
    // The zone is dropped after the conversion: at UTC+7, 22:00 UTC is written as 05:00 of the
    // next day.
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

QDateTime fromIsoText(const QString &text) {
    const QDateTime parsed = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    // Text with a zone is shifted to local time; text without one is already taken as local and
    // keeps its clock time.
    return parsed.isValid() ? parsed.toLocalTime() : QDateTime();
}

} // namespace qalbenta
