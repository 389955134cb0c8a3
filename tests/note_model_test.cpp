/*
 * Checks how a note is turned into the column values of its database row and back, without a
 * database. Writing gives the columns in a fixed order with normalised values; reading fills gaps
 * with defaults, takes a fallback time for missing or unreadable dates, and throws when a value
 * has the wrong type. The date helpers beneath both directions are tested on their own at the end.
 */
#include "models/note_model.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <stdexcept>

using namespace qalbenta;

namespace {

// A fixed time with 250 milliseconds in it, so a conversion that cuts off the fraction is noticed.
const QDateTime kNow(QDate(2026, 3, 1), QTime(5, 12, 33, 250));

// Sorts by name and so loses the column order, which is why the order is checked on the list
// before it is converted.
QVariantMap asMap(const ColumnValues &columns) {
    QVariantMap map;
    for (const auto &[name, value] : columns)
        map.insert(name, value);
    return map;
}

} // namespace

TEST(NoteModel, ToMapGivesTheTenColumnsInOrder) {
    NoteModel note;
    note.id = QStringLiteral("n1");
    note.title = QStringLiteral("Kajian");
    note.content = QStringLiteral("isi");
    note.category = QStringLiteral("Ibadah");
    note.colorValue = 0xFFFFFFFFu;
    note.isPinned = true;
    note.userEmail = QStringLiteral("  Ahmad@Contoh.TEST ");
    note.createdAt = kNow;
    note.updatedAt = kNow.addSecs(60);
    note.syncStatus = QStringLiteral("pending_sync");

    const ColumnValues row = note.toMap();
    QStringList names;
    for (const auto &column : row)
        names.append(column.first);
    EXPECT_EQ(names.join(','), QStringLiteral("id,title,content,category,color_value,is_pinned,user_email,created_at,"
                                              "updated_at,sync_status"));
    const QVariantMap map = asMap(row);
    // Opaque white as an unsigned number, 4294967295, is too large for a signed 32-bit integer;
    // read as one it would come out as -1.
    EXPECT_EQ(map["color_value"].toLongLong(), 4294967295LL);
    EXPECT_EQ(map["is_pinned"].toLongLong(), 1);
    EXPECT_EQ(map["user_email"].toString(), QStringLiteral("ahmad@contoh.test"));
    EXPECT_EQ(map["created_at"].toString(), QStringLiteral("2026-03-01T05:12:33.250"));
    EXPECT_EQ(map["updated_at"].toString(), QStringLiteral("2026-03-01T05:13:33.250"));

    // The fallback time is invalid on purpose: a date that failed to parse could not pass for the
    // stored one in the comparisons below.
    const NoteModel back = NoteModel::fromMap(map, QDateTime());
    EXPECT_EQ(back.title, note.title);
    EXPECT_EQ(back.category, note.category);
    EXPECT_EQ(back.colorValue, note.colorValue);
    EXPECT_TRUE(back.isPinned);
    EXPECT_EQ(back.createdAt, note.createdAt);
    EXPECT_EQ(back.updatedAt, note.updatedAt);
    EXPECT_EQ(back.syncStatus, note.syncStatus);
}

TEST(NoteModel, FromMapFillsAbsentAndNullValues) {
    // Null arrives in two forms, an invalid QVariant and one holding nullptr, and both must read
    // like a column that is absent.
    for (const QVariant &missing : {QVariant(), QVariant::fromValue(nullptr)}) {
        // The body, category, address and sync state are left out altogether, so one row covers
        // absent, null and unreadable values together.
        QVariantMap row{{"id", QStringLiteral("n1")}, {"title", missing},       {"color_value", missing},
                        {"is_pinned", missing},       {"created_at", missing}, {"updated_at", QStringLiteral("kemarin")}};
        const NoteModel note = NoteModel::fromMap(row, kNow);
        EXPECT_EQ(note.title, QString());
        EXPECT_EQ(note.content, QString());
        EXPECT_EQ(note.category, QStringLiteral("Umum"));
        EXPECT_EQ(note.colorValue, 0xFFFFFFFFu);
        EXPECT_FALSE(note.isPinned);
        EXPECT_EQ(note.userEmail, QString());
        EXPECT_EQ(note.createdAt, kNow);
        EXPECT_EQ(note.updatedAt, kNow) << "an unparseable date reads as now";
        EXPECT_EQ(note.syncStatus, QStringLiteral("synced"));
    }
}

TEST(NoteModel, FromMapReadsPinnedOnlyFromOneAndLowersTheEmail) {
    const QVariantMap base{{"id", QStringLiteral("n1")}, {"user_email", QStringLiteral(" A@B.Test ")}};
    // Anything but 1 reads as not pinned; 2 is there to tell this from a test for non-zero.
    for (const auto &[pinned, expected] : {std::pair{0, false}, {1, true}, {2, false}}) {
        QVariantMap row = base;
        row.insert("is_pinned", qint64(pinned));
        const NoteModel note = NoteModel::fromMap(row, kNow);
        EXPECT_EQ(note.isPinned, expected) << pinned;
        EXPECT_EQ(note.userEmail, QStringLiteral("a@b.test"));
    }
}

TEST(NoteModel, FromMapRejectsWrongTypes) {
    const struct {
        const char *name;
        QVariantMap row;
    } cases[] = {
        {"no id", {{"title", QStringLiteral("t")}}},
        {"integer id", {{"id", 5}}},
        {"text colour", {{"id", QStringLiteral("n")}, {"color_value", QStringLiteral("4294967295")}}},
        {"real colour", {{"id", QStringLiteral("n")}, {"color_value", 1.5}}},
        {"text pinned", {{"id", QStringLiteral("n")}, {"is_pinned", QStringLiteral("1")}}},
    };
    for (const auto &c : cases)
        EXPECT_THROW((void)NoteModel::fromMap(c.row, kNow), std::invalid_argument) << c.name;
}

TEST(NoteModel, IsoTextReadsOtherWritersForms) {
    // Six fraction digits are cut to milliseconds (.250117 becomes .250), a blank may stand for
    // the T, a time in Z is moved to local time, and a bare date means midnight.
    const struct {
        QString text;
        QDateTime expected;
    } cases[] = {
        {"2026-03-01T05:12:33.250117", kNow},
        {"2026-03-01 05:12:33.250", kNow},
        {"2026-03-01T05:12:33.250Z", QDateTime(kNow.date(), kNow.time(), Qt::UTC).toLocalTime()},
        {"2026-03-01", QDateTime(kNow.date(), QTime(0, 0))},
        {"bukan tanggal", QDateTime()},
        {"", QDateTime()},
    };
    for (const auto &c : cases) {
        const QDateTime parsed = fromIsoText(c.text);
        EXPECT_EQ(parsed.isValid(), c.expected.isValid()) << c.text.toStdString();
        if (c.expected.isValid()) {
            EXPECT_EQ(parsed, c.expected) << c.text.toStdString();
            // Comparing two QDateTime values compares the instant, so a result left in UTC would
            // pass the line above; the time spec is checked separately.
            EXPECT_EQ(parsed.timeSpec(), Qt::LocalTime) << c.text.toStdString();
        }
    }
    // Whole seconds still get three fraction digits, which keeps the text at one width.
    EXPECT_EQ(toLocalIsoText(QDateTime(kNow.date(), QTime(5, 12, 33))), QStringLiteral("2026-03-01T05:12:33.000"));
    EXPECT_EQ(toLocalIsoText(QDateTime()), QString());
}
