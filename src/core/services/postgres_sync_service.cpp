/*
 * Brings an account's pending notes to the cloud and its live notes back, over a direct PostgreSQL
 * session or by posting the same notes as JSON to a web relay. Both routes take a snapshot of the
 * pending notes, send it, settle the local database against that snapshot and only then store what
 * was pulled. A failure in the direct route does not end the sync: performSync hands the account
 * to the relay, which takes its own snapshot. The connection test walks the same hosts and relay
 * URLs but sends no notes. Errors are carried out of catch blocks in local variables, because C++
 * forbids co_await inside a handler.
 */
#include "core/services/postgres_sync_service.h"

#include "core/utils/endpoint_loop.h"
#include "platform/deployment.h"

#include <nlohmann/json.hpp>

#include <QDebug>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <exception>
#include <optional>

namespace qalbenta {
namespace {

using nlohmann::ordered_json;

// Compared with a note's syncStatus: pushDirect tombstones notes in this state and upserts the
// others. The relay body carries the state as it is.
const auto kPendingDelete = QStringLiteral("pending_delete");
const auto kSynced = QStringLiteral("synced");
const auto kRelayFailed = QStringLiteral("Gagal terhubung ke server cloud Qalbenta.");

// Given to each candidate host in turn, so with four hosts that do not answer about 20 seconds can
// pass before the relay is tried.
constexpr int kDirectConnectTimeoutMs = 5000;
constexpr int kTestTimeoutMs = 4000;
// Serves both as connect limit and as limit on silence for a relay request.
constexpr int kRelayTimeoutMs = 8000;
// The cloud columns' widths, in characters.
constexpr int kTitleWidth = 255;
// Both widths match VARCHAR(255) and VARCHAR(64) in ensureTablesExist. Change them together, since
// text too long for its column can make PostgreSQL refuse the whole statement.
constexpr int kCategoryWidth = 64;
// Another account may own a fresh id too; give up after this many.
constexpr int kRenameAttempts = 16;

QString successMessage(const QString &email, int pushed, int pulled) {
    return QStringLiteral("Sinkronisasi akun %1 berhasil! %2 terkirim, %3 ditarik.").arg(email).arg(pushed).arg(pulled);
}

QString databaseHost() { return Deployment::value(DeploymentKey::DatabaseHost); }

// Keeps just the host part of the origin: scheme and port belong to the web server, while this
// name is also tried as a PostgreSQL host. Empty when no development server is set, which
// candidateHosts skips.
QString devServerHost() {
    const QString origin = Deployment::origin(DeploymentKey::DevServer);
    return origin.isEmpty() ? QString() : QUrl(origin).host();
}

// Used by the sync and by the connection test alike, so the test probes the same URLs that a sync
// posts to.
QList<Endpoint> relayEndpoints() {
    return Deployment::endpoints({
        {DeploymentKey::PrimaryWebHost, "/api/sync.php"},
        {DeploymentKey::SecondWebHost, "/api/sync.php"},
        {DeploymentKey::DevServer, "/qalbenta/api/sync.php"},
        {DeploymentKey::RelayHost, "/qalbenta/api/sync.php"},
    });
}

bool isDevServer(const Endpoint &endpoint) { return endpoint.role == DeploymentKey::DevServer; }

// PostgreSQL text holds no NUL; the rest of the note still goes up.
QString cloudText(QString text) {
    text.remove(QChar(0));
    return text;
}

// At most width characters (code points, as the column counts them).
QString cutToWidth(const QString &text, int width) {
    int characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Tested before the next character is counted, so i stands at the start of a character
        // here and text of exactly width characters comes back whole.
        if (characters == width)
            return text.left(i);
        // A surrogate pair is two QChars but one code point, so step over its second half. With
        // width 2, a letter, an emoji and another letter give left(3): the letter and the complete
        // emoji. A lone surrogate counts as one character.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        ++characters;
    }
    return text;
}

// NULs go first, so they take up none of the width.
QString cloudTitle(const QString &title) { return cutToWidth(cloudText(title), kTitleWidth); }
QString cloudCategory(const QString &category) { return cutToWidth(cloudText(category), kCategoryWidth); }

// An ARGB value, read as unsigned or as a signed 32-bit word; else white.
std::uint32_t colourFrom(qint64 value) {
    // 4294967295 passes here as opaque white; 4294967296 fits neither range and falls through to
    // the default.
    if (value >= 0 && value <= 0xFFFFFFFFLL)
        return static_cast<std::uint32_t>(value);
    // Keeps the bit pattern of a signed word: -16777216 becomes 0xFF000000, the same colour as
    // 4278190080 unsigned.
    if (value < 0 && value >= -0x80000000LL)
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    return 0xFFFFFFFFu;
}

// The host comes from the candidate and replaces config.host, while port, database, credentials
// and TLS setting stay those of config for every candidate. The root certificate comes from the
// deployment settings instead.
PgConnectOptions connectOptions(const PostgresConfig &config, const QString &host, int timeoutMs) {
    PgConnectOptions options;
    options.host = host;
    options.port = config.port;
    options.database = config.database;
    options.user = config.username;
    options.password = config.password;
    options.tls = config.useSsl;
    options.rootCertFile = Deployment::value(DeploymentKey::CaFile);
    options.connectTimeoutMs = timeoutMs;
    return options;
}

// Notes in one statement, one round trip each: the values go as arrays, so
// the statement stays the same few lines whatever the batch holds.
constexpr int kBatchRows = 500;

// Only the account's own row is updated; another account's id gives no row.
QString upsertStatement(const QString &table) {
    // unnest pairs the eight arrays by position and the casts turn their text items into column
    // types. An update leaves created_at alone, so the cloud keeps the first creation time, and
    // sets deleted_at to NULL, which revives a tombstoned note. The same id twice in one batch is
    // an error in PostgreSQL. The table name goes in verbatim, so it must already be quoted, and
    // @user_email must be lower case to match.
    return QStringLiteral(
               "INSERT INTO %1 (id, title, content, category, color_value, is_pinned, user_email, created_at, "
               "updated_at, deleted_at) SELECT u.id, u.title, u.content, u.category, u.color_value::bigint, "
               "u.is_pinned::boolean, @user_email, u.created_at::timestamptz, u.updated_at::timestamptz, NULL "
               "FROM unnest(@ids, @titles, @contents, @categories, @colours, @pins, @created, @updated) "
               "AS u (id, title, content, category, color_value, is_pinned, created_at, updated_at) "
               "ON CONFLICT (id) DO UPDATE SET title = EXCLUDED.title, content = EXCLUDED.content, "
               "category = EXCLUDED.category, color_value = EXCLUDED.color_value, is_pinned = EXCLUDED.is_pinned, "
               "user_email = EXCLUDED.user_email, updated_at = EXCLUDED.updated_at, deleted_at = NULL "
               "WHERE LOWER(%1.user_email) = @user_email RETURNING %1.id")
        .arg(table);
}

std::optional<QString> timestampText(const QDateTime &time) {
    // An invalid time becomes a NULL array item, not a missing one, so the arrays stay aligned.
    // pullDirect later replaces such a NULL with the current time.
    if (!time.isValid())
        return std::nullopt;
    // UTC text ends in Z, so the cast to timestamptz does not depend on the session's time zone.
    return time.toUTC().toString(Qt::ISODateWithMs);
}

// The ids of the notes the cloud took, of those given.
QCoro::Task<QSet<QString>> upsertNotes(PgConnection &conn, QString table, QString email,
                                       std::vector<const NoteModel *> notes) {
    // Each note adds exactly one item to each array; skipping one would shift the values of the
    // notes after it. The notes are borrowed pointers, so the caller must keep them alive until
    // this task has finished.
    PgTextArray ids, titles, contents, categories, colours, pins, created, updated;
    for (const NoteModel *note : notes) {
        ids.items.append(note->id);
        titles.items.append(cloudTitle(note->title));
        contents.items.append(cloudText(note->content));
        categories.items.append(cloudCategory(note->category));
        // Written as a positive decimal, such as 4278190080 for opaque black, which fits the
        // BIGINT column.
        colours.items.append(QString::number(qint64(note->colorValue)));
        pins.items.append(note->isPinned ? QStringLiteral("t") : QStringLiteral("f"));
        created.items.append(timestampText(note->createdAt));
        updated.items.append(timestampText(note->updatedAt));
    }
    const PgParams params{
        {QStringLiteral("user_email"), email},         {QStringLiteral("ids"), std::move(ids)},
        {QStringLiteral("titles"), std::move(titles)}, {QStringLiteral("contents"), std::move(contents)},
        {QStringLiteral("categories"), std::move(categories)}, {QStringLiteral("colours"), std::move(colours)},
        {QStringLiteral("pins"), std::move(pins)},     {QStringLiteral("created"), std::move(created)},
        {QStringLiteral("updated"), std::move(updated)},
    };
    const QString statement = upsertStatement(table);
    const PgResult result = co_await conn.execute(statement, params);
    // An id that was sent but is absent from this set belongs to another account; pushDirect then
    // gives that note a new id.
    QSet<QString> stored;
    for (const PgRow &row : result.rows)
        if (!row.isEmpty())
            stored.insert(row[0].toString());
    co_return stored;
}

// Marks rows as deleted instead of removing them; pullDirect filters on deleted_at. An id with no
// row, or with another account's row, matches nothing and is no error, so deleting a note the
// cloud never had also succeeds. The e-mail must be lower case, as it is compared with
// LOWER(user_email).
QCoro::Task<void> tombstoneNotes(PgConnection &conn, QString table, QString email, QStringList ids) {
    PgTextArray list;
    for (const QString &id : ids)
        list.items.append(id);
    const PgParams params{{QStringLiteral("user_email"), email}, {QStringLiteral("ids"), std::move(list)}};
    const QString statement = QStringLiteral("UPDATE %1 SET deleted_at = CURRENT_TIMESTAMP, updated_at = "
                                             "CURRENT_TIMESTAMP WHERE LOWER(user_email) = @user_email AND id = ANY(@ids)")
                                  .arg(table);
    co_await conn.execute(statement, params);
}

// Uploads the pending notes a batch per statement and settles them locally
// against what was read, also when the connection fails part way. A note
// whose id another account holds moves to a fresh id and goes alone. Gives
// how many notes were handled.
QCoro::Task<int> pushDirect(LocalDbService &db, PgConnection &conn, QString table, QString email) {
    // Owns the notes that deletions, writes and refused point into, so it must not grow or shrink
    // while those lists are in use.
    std::vector<PendingNote> pending = co_await db.getPendingSyncSnapshot(email);
    // Holds only what the cloud has confirmed, each note with the id it is stored under. It lives
    // outside the try block so that it can be settled after a failure too.
    std::vector<UploadedNote> uploaded;
    int handled = 0;
    // Keeps the error until the local settlement is done; that step needs co_await, which a catch
    // block cannot contain.
    std::exception_ptr failure;
    try {
        std::vector<PendingNote *> deletions;
        std::vector<PendingNote *> writes;
        for (PendingNote &p : pending)
            (p.note.syncStatus == kPendingDelete ? deletions : writes).push_back(&p);

        // 1200 deletions go out as items 0 to 499, 500 to 999 and 1000 to 1199. Deletions are sent
        // before any upsert.
        for (std::size_t from = 0; from < deletions.size(); from += kBatchRows) {
            const std::size_t to = std::min(deletions.size(), from + kBatchRows);
            QStringList ids;
            for (std::size_t i = from; i < to; ++i)
                ids.append(deletions[i]->note.id);
            // The flag moves the retry out of the handler, where co_await is not allowed.
            // Exceptions other than PgError skip the retry and reach the outer catch.
            bool refusedBatch = false;
            try {
                co_await tombstoneNotes(conn, table, email, ids);
            } catch (const PgError &) {
                refusedBatch = true;
            }
            for (std::size_t i = from; i < to; ++i) {
                // One by one, so those before a note the cloud refuses still go.
                if (refusedBatch) {
                    // A failed statement changes no rows, so the batch can be repeated from its
                    // first note. If a single note fails as well, the outer catch takes over with
                    // the earlier ones already in uploaded.
                    QStringList alone{deletions[i]->note.id};
                    co_await tombstoneNotes(conn, table, email, std::move(alone));
                }
                // Recorded once the statement has returned, whether or not it matched a row:
                // either way the account has no live note under that id.
                uploaded.push_back({*deletions[i], deletions[i]->note.id});
                ++handled;
            }
        }

        // Notes whose id the cloud holds for another account. They wait until the ordinary batches
        // are through, so a failed rename cannot hold those back.
        std::vector<PendingNote *> refused;
        for (std::size_t from = 0; from < writes.size(); from += kBatchRows) {
            const std::size_t to = std::min(writes.size(), from + kBatchRows);
            std::vector<const NoteModel *> batch;
            for (std::size_t i = from; i < to; ++i)
                batch.push_back(&writes[i]->note);
            QSet<QString> stored;
            bool refusedBatch = false;
            try {
                // An answer without some of the ids is not an error; PgError means that nothing of
                // the batch was stored.
                stored = co_await upsertNotes(conn, table, email, batch);
            } catch (const PgError &) {
                refusedBatch = true;
            }
            for (std::size_t i = from; i < to; ++i) {
                // One by one, so those before a note the cloud refuses still go.
                if (refusedBatch) {
                    std::vector<const NoteModel *> alone{&writes[i]->note};
                    // Replaces the set for each note, so the check below sees the answer for this
                    // note alone.
                    stored = co_await upsertNotes(conn, table, email, std::move(alone));
                }
                if (stored.contains(writes[i]->note.id)) {
                    uploaded.push_back({*writes[i], writes[i]->note.id});
                    ++handled;
                } else {
                    refused.push_back(writes[i]);
                }
            }
        }

        for (PendingNote *p : refused) {
            bool stored = false;
            bool vanished = false;
            // Each round renames the local note first and then uploads it, so the local id and the
            // cloud id agree once the upload succeeds. A new id that is taken as well leads to
            // another round, starting from the id just given.
            for (int attempt = 0; attempt < kRenameAttempts && !stored; ++attempt) {
                // The id is another account's: ours moves to a fresh one.
                const std::optional<QString> fresh = co_await db.renameNoteToFreshId(p->note.id);
                // No fresh id means there is no local note left to rename. It counts as handled
                // but is not added to uploaded, since nothing was stored for it.
                if (!fresh) {
                    vanished = true;
                    break;
                }
                // Both copies of the id must follow the rename: note.id goes into the upload, and
                // the stored values are part of the snapshot that settleUploadedNotes receives.
                // With the old id left in either, the snapshot would no longer describe the
                // renamed note.
                p->note.id = *fresh;
                p->stored.insert(QStringLiteral("id"), *fresh);
                std::vector<const NoteModel *> alone{&p->note};
                const QSet<QString> took = co_await upsertNotes(conn, table, email, std::move(alone));
                stored = took.contains(p->note.id);
            }
            // Ends the push, so the refused notes after this one are not tried; those already
            // confirmed are still settled below.
            if (!stored && !vanished)
                throw PgError("no free id for a note in the cloud");
            if (stored)
                uploaded.push_back({*p, p->note.id});
            ++handled;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Runs before the rethrow so that notes the cloud has confirmed are recorded locally even when
    // a later one failed. Without this they would stay unsettled although the cloud has them.
    const std::vector<UploadOutcome> outcomes = co_await db.settleUploadedNotes(uploaded);
    if (failure)
        std::rethrow_exception(failure);

    // Deleted here while the cloud took them: delete them there too.
    std::vector<UploadedNote> gone;
    QStringList goneIds;
    // Outcomes are matched to uploaded by index, so both must keep the same order.
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        if (outcomes[i] != UploadOutcome::Gone)
            continue;
        // A copy recast as a finished deletion under the cloud's id, so that the second settlement
        // handles it as one. For a renamed note this is the new id, the one the cloud row has.
        UploadedNote standIn = uploaded[i];
        standIn.sent.note.syncStatus = kPendingDelete;
        standIn.sent.note.id = standIn.storedId;
        gone.push_back(standIn);
        goneIds.append(standIn.storedId);
    }
    // The cloud is told first. If this throws, the settlement below is skipped and the local
    // database does not record a deletion that the cloud may lack.
    for (qsizetype from = 0; from < goneIds.size(); from += kBatchRows) {
        QStringList batch = goneIds.mid(from, kBatchRows);
        co_await tombstoneNotes(conn, table, email, std::move(batch));
    }
    if (!gone.empty())
        co_await db.settleUploadedNotes(gone);
    co_return handled;
}

// Fetches the account's whole live set each time, not just what changed. It runs after the push,
// so the rows include what was just uploaded and leave out what was just tombstoned. The result is
// the count that storePulledNotes gives.
QCoro::Task<int> pullDirect(LocalDbService &db, PgConnection &conn, QString table, QString email, QDateTime now) {
    const QString statement =
        QStringLiteral("SELECT id, title, content, category, color_value, is_pinned, created_at, updated_at, "
                       "deleted_at FROM %1 WHERE deleted_at IS NULL AND LOWER(user_email) = @user_email")
            .arg(table);
    const PgParams params{{QStringLiteral("user_email"), email}};
    const PgResult result = co_await conn.execute(statement, params);
    std::vector<NoteModel> notes;
    notes.reserve(result.rows.size());
    for (const PgRow &row : result.rows) {
        // Columns 0 to 7 are read below; deleted_at is selected too but not needed, as the query
        // already filters on it. One malformed row throws before anything is stored, so a pull is
        // not half applied because of it.
        if (row.size() < 8 || row[0].typeId() != QMetaType::QString)
            throw PgError("a cloud note without a text id");
        NoteModel note;
        note.id = row[0].toString();
        note.title = row[1].isValid() ? row[1].toString() : QString();
        note.content = row[2].isValid() ? row[2].toString() : QString();
        // The same fallback as the column's default in ensureTablesExist, for rows that hold an
        // explicit NULL.
        note.category = row[3].isValid() ? row[3].toString() : QStringLiteral("Umum");
        note.colorValue = row[4].isValid() ? colourFrom(row[4].toLongLong()) : 0xFFFFFFFFu;
        // NULL or a value of another type counts as not pinned.
        note.isPinned = row[5].typeId() == QMetaType::Bool && row[5].toBool();
        const QDateTime created = row[6].toDateTime();
        const QDateTime updated = row[7].toDateTime();
        // Notes without a usable time share the one now passed in, so they do not differ by how
        // long the loop takes.
        note.createdAt = created.isValid() ? created.toLocalTime() : now;
        note.updatedAt = updated.isValid() ? updated.toLocalTime() : now;
        // The account in its trimmed, lower-case form, whatever case the cloud row uses. Marked
        // synced because the content has just come from the cloud.
        note.userEmail = email;
        note.syncStatus = kSynced;
        notes.push_back(std::move(note));
    }
    auto stored = db.storePulledNotes(std::move(notes));
    co_return co_await std::move(stored);
}

// A JSON value's text form; arrays and objects have none worth keeping.
std::optional<QString> textOf(const ordered_json &object, const char *key) {
    // A missing key and an explicit null both give no value, so callers can supply one default for
    // the two. Numbers and booleans are accepted as text: 42 gives "42" and true gives "true".
    const auto it = object.find(key);
    if (it == object.end() || it->is_null() || it->is_array() || it->is_object())
        return std::nullopt;
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

// Accepts the forms a boolean may arrive in: JSON true, PostgreSQL's text "t" and the number 1.
// Other values, the strings "true" and "1" among them, count as not pinned.
bool pinnedFrom(const ordered_json &object) {
    const auto it = object.find("is_pinned");
    if (it == object.end())
        return false;
    if (it->is_boolean())
        return it->get<bool>();
    if (it->is_string())
        return it->get<std::string>() == "t";
    if (it->is_number())
        return it->get<double>() == 1.0;
    return false;
}

// No value means that this element is left out and the rest of the answer is still used, unlike
// pullDirect, which throws on a row without a text id. The e-mail must already be trimmed and
// lower case.
std::optional<NoteModel> relayedNote(const ordered_json &element, const QString &email, const QDateTime &now) {
    if (!element.is_object())
        return std::nullopt;
    const std::optional<QString> id = textOf(element, "id");
    if (!id || id->isEmpty())
        return std::nullopt;
    // A note without an owner, or with a blank one, is taken as this account's. One that names
    // another account is dropped, so it cannot end up among this account's notes.
    const QString owner = textOf(element, "user_email").value_or(email).trimmed().toLower();
    if (!owner.isEmpty() && owner != email)
        return std::nullopt;
    NoteModel note;
    note.id = *id;
    note.title = textOf(element, "title").value_or(QString());
    note.content = textOf(element, "content").value_or(QString());
    note.category = textOf(element, "category").value_or(QStringLiteral("Umum"));
    bool ok = false;
    // Missing, fractional or non-numeric text fails the conversion and gives white. "-1" converts
    // and also ends as white, through the signed range of colourFrom.
    const qint64 colour = textOf(element, "color_value").value_or(QString()).toLongLong(&ok, 10);
    note.colorValue = ok ? colourFrom(colour) : 0xFFFFFFFFu;
    note.isPinned = pinnedFrom(element);
    const QDateTime created = fromIsoText(textOf(element, "created_at").value_or(QString()));
    const QDateTime updated = fromIsoText(textOf(element, "updated_at").value_or(QString()));
    note.createdAt = created.isValid() ? created : now;
    note.updatedAt = updated.isValid() ? updated : now;
    note.userEmail = email;
    note.syncStatus = kSynced;
    return note;
}

// Deletions and writes travel in one array, told apart by syncStatus, where the direct route uses
// separate statements. Titles and categories are cut to the same widths as there. The notes' times
// are not sent.
QByteArray relayBody(const QString &email, const std::vector<PendingNote> &pending) {
    ordered_json notes = ordered_json::array();
    for (const PendingNote &p : pending) {
        const NoteModel &n = p.note;
        ordered_json note = ordered_json::object();
        note["id"] = n.id.toStdString();
        note["title"] = cloudTitle(n.title).toStdString();
        note["content"] = cloudText(n.content).toStdString();
        note["category"] = cloudCategory(n.category).toStdString();
        note["color_value"] = qint64(n.colorValue);
        note["is_pinned"] = n.isPinned;
        note["user_email"] = email.toStdString();
        note["syncStatus"] = n.syncStatus.toStdString();
        notes.push_back(std::move(note));
    }
    ordered_json body = ordered_json::object();
    body["email"] = email.toStdString();
    body["notes"] = std::move(notes);
    // Compact output. The replace handler puts a substitute character where a string is not valid
    // UTF-8; the default handler would throw and lose the whole upload over one note.
    return QByteArray::fromStdString(body.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
}

// HTTP status 200 alone is not enough: the body must be an object whose status is the string
// "success". Another JSON shape gives false rather than an exception.
bool isSuccessAnswer(const ordered_json &answer) {
    if (!answer.is_object())
        return false;
    const auto status = answer.find("status");
    return status != answer.end() && status->is_string() && status->get<std::string>() == "success";
}

// Calling an empty std::function throws std::bad_function_call, so a caller without a progress
// callback is allowed for here.
void report(const std::function<void(QString)> &progress, const QString &line) {
    if (progress)
        progress(line);
}

} // namespace

// Keeps references only, so the database, HTTP client and clock must outlive the service and any
// task it has started.
PostgresSyncService::PostgresSyncService(LocalDbService &database, HttpClient &http, const Clock &clock)
    : database_(database), http_(http), clock_(clock) {}

// With the default credentials the order is deployment host, development server, configured host,
// loopback; openWithFallback takes the first that connects.
std::vector<CandidateHost> PostgresSyncService::candidateHosts(const PostgresConfig &config) {
    const PostgresConfig defaults = PostgresConfig::defaults();
    const QString dev = devServerHost();
    // Custom credentials belong to the configured server alone.
    if (config.username != defaults.username || config.password != defaults.password) {
        // No candidates at all: openWithFallback then gives null and performSync goes straight to
        // the relay.
        if (config.host.isEmpty())
            return {};
        return {{config.host, !dev.isEmpty() && config.host == dev}};
    }
    std::vector<CandidateHost> hosts;
    auto add = [&hosts](const QString &host, bool isDev) {
        if (host.isEmpty())
            return;
        // The first entry for a host wins together with its flag. If the deployment's database
        // host is also the development server, it stays listed once, with isDevServer false.
        for (const CandidateHost &h : hosts) {
            if (h.host == host)
                return;
        }
        hosts.push_back({host, isDev});
    };
    add(databaseHost(), false);
    add(dev, true);
    add(config.host, false);
    add(QStringLiteral("127.0.0.1"), false);
    return hosts;
}

// An exception while opening is logged and leads to the next candidate. Null tells the caller that
// none was left, so the result must be checked before use.
QCoro::Task<std::unique_ptr<PgConnection>> PostgresSyncService::openWithFallback(PostgresConfig config) {
    for (const CandidateHost &candidate : candidateHosts(config)) {
        try {
            const PgConnectOptions options = connectOptions(config, candidate.host, kDirectConnectTimeoutMs);
            co_return co_await PgConnection::open(options);
        } catch (const std::exception &e) {
            qDebug().noquote() << QStringLiteral("Koneksi PostgreSQL ke %1 gagal (%2), mencoba alternatif berikutnya...")
                                      .arg(candidate.host, QString::fromUtf8(e.what()));
        }
    }
    co_return std::unique_ptr<PgConnection>();
}

QCoro::Task<void> PostgresSyncService::ensureTablesExist(PgConnection &connection, QString schema) {
    // Quoted, so that no schema setting can change what a statement does.
    const QString s = PgConnection::quoteIdentifier(schema);
    const QString createSchema = QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1;").arg(s);
    const QString searchPath = QStringLiteral("SET search_path TO %1, public;").arg(s);
    const QString createNotes =
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1.muslim_notes (id VARCHAR(64) PRIMARY KEY, title VARCHAR(255) NOT "
                       "NULL, content TEXT, category VARCHAR(64) DEFAULT 'Umum', color_value BIGINT DEFAULT "
                       "4294967295, is_pinned BOOLEAN DEFAULT FALSE, user_email VARCHAR(160) DEFAULT NULL, created_at "
                       "TIMESTAMP WITH TIME ZONE DEFAULT CURRENT_TIMESTAMP, updated_at TIMESTAMP WITH TIME ZONE "
                       "DEFAULT CURRENT_TIMESTAMP, deleted_at TIMESTAMP WITH TIME ZONE NULL);")
            .arg(s);
    const QString addOwner =
        QStringLiteral("ALTER TABLE %1.muslim_notes ADD COLUMN IF NOT EXISTS user_email VARCHAR(160) DEFAULT NULL;").arg(s);
    // Indexes LOWER(user_email), the expression used in the WHERE clauses of the pull and the
    // tombstones; an index on the plain column would not serve them.
    const QString ownerIndex =
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_muslim_notes_user_email ON %1.muslim_notes (LOWER(user_email));")
            .arg(s);
    const QString createLog =
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1.user_zikir_log (id VARCHAR(64) PRIMARY KEY, zikir_id VARCHAR(64) "
                       "NOT NULL, count_completed INT DEFAULT 0, time_type VARCHAR(32) NOT NULL, log_date DATE NOT "
                       "NULL, user_email VARCHAR(160) DEFAULT NULL, completed_at TIMESTAMP WITH TIME ZONE DEFAULT "
                       "CURRENT_TIMESTAMP);")
            .arg(s);
    // The order matters: the schema must exist before its tables, and muslim_notes before its
    // column and index are added. Each CREATE uses IF NOT EXISTS, so running this at every sync
    // leaves existing tables and their rows alone.
    co_await connection.execute(createSchema);
    co_await connection.execute(searchPath);
    co_await connection.execute(createNotes);
    // Older tables lack the owner column; neither step may end the sync.
    try {
        // Both share one try block: if the column cannot be added, the index that depends on it is
        // not attempted.
        co_await connection.execute(addOwner);
        co_await connection.execute(ownerIndex);
    } catch (const PgError &) {
    }
    co_await connection.execute(createLog);
}

// Asks the local database only; no connection is opened.
QCoro::Task<bool> PostgresSyncService::hasPendingNotes(QString email) {
    const std::vector<NoteModel> pending = co_await database_.getPendingSyncNotes(email);
    co_return !pending.empty();
}

QCoro::Task<SyncResult> PostgresSyncService::performSync(PostgresConfig config, QString email) {
    // The SQL compares LOWER(user_email) with this value unchanged, and relayedNote compares
    // lower-cased owners with it. Without this step an e-mail typed with capitals would match no
    // rows.
    const QString account = email.trimmed().toLower();
    if (account.isEmpty())
        co_return SyncResult::failure(
            QStringLiteral("Silakan masuk ke akun terlebih dahulu untuk menyinkronkan catatan."), clock_.now());

    std::unique_ptr<PgConnection> connection = co_await openWithFallback(config);
    if (!connection)
        co_return co_await performHttpSyncRelay(account);

    // Carries the error text out of the handler, so that the connection can be closed and the
    // relay awaited after it.
    QString notice;
    try {
        const QString schema = config.schemaOrDefault();
        co_await ensureTablesExist(*connection, schema);
        // Quoted here once; the push and pull statements insert this name verbatim.
        const QString table = PgConnection::quoteIdentifier(schema) + QStringLiteral(".muslim_notes");
        // Upload first, so that local edits reach the cloud before its copy of the notes is read
        // back.
        const int pushed = co_await pushDirect(database_, *connection, table, account);
        const int pulled = co_await pullDirect(database_, *connection, table, account, clock_.now());
        if (connection->isOpen())
            co_await connection->close();
        co_return SyncResult{true, successMessage(account, pushed, pulled), pushed, pulled, clock_.now()};
    } catch (const std::exception &e) {
        notice = QString::fromUtf8(e.what());
    }
    // The relay does a complete sync of its own. Counts from the direct attempt are dropped, so
    // the result reports only what the relay handled, even if some notes were already uploaded.
    qDebug().noquote() << QStringLiteral("Direct PostgreSQL Sync Notice: %1 — mencoba relay HTTPS...").arg(notice);
    if (connection->isOpen())
        co_await connection->close();
    co_return co_await performHttpSyncRelay(account);
}

QCoro::Task<SyncResult> PostgresSyncService::performHttpSyncRelay(QString email) {
    // Taken once, outside the endpoint loop, so each endpoint gets the same body and the
    // settlement compares with exactly what was sent.
    const std::vector<PendingNote> pending = co_await database_.getPendingSyncSnapshot(email);
    const QByteArray body = relayBody(email, pending);
    // The callback captures pending, body and email by reference. That holds because the task is
    // awaited further down in this same coroutine, while those locals are still alive.
    auto relay = tryEndpoints(
        relayEndpoints(),
        [&](const Endpoint &endpoint) -> QCoro::Task<std::optional<SyncResult>> {
            HttpRequest request;
            request.method = "POST";
            request.url = QUrl(endpoint.url);
            request.headers = {{"Content-Type", "application/json; charset=utf-8"}};
            request.body = body;
            request.connectTimeoutMs = kRelayTimeoutMs;
            request.silenceTimeoutMs = kRelayTimeoutMs;
            const HttpResponse response = co_await http_.send(request);
            // An empty result marks this endpoint as unusable without raising an error; nothing
            // has been settled or stored locally at this point.
            if (response.status != 200)
                co_return std::nullopt;
            // Bad UTF-8 and bad JSON both throw here.
            const ordered_json answer = ordered_json::parse(response.body.begin(), response.body.end());
            if (!isSuccessAnswer(answer))
                co_return std::nullopt;

            std::vector<UploadedNote> uploaded;
            // Optional object from the id sent to the id the cloud stored. With {"a1": "b7"},
            // pending note a1 is settled with storedId b7 and the others keep their own id. The
            // loop runs over pending, so keys for notes that were not sent are ignored.
            const auto renamed = answer.find("renamed");
            for (const PendingNote &p : pending) {
                QString storedId = p.note.id;
                if (renamed != answer.end() && renamed->is_object()) {
                    const auto to = renamed->find(p.note.id.toStdString());
                    // A replacement that is not a string or is empty is ignored, so a note is not
                    // given an empty id.
                    if (to != renamed->end() && to->is_string() && !to->get<std::string>().empty())
                        storedId = QString::fromStdString(to->get<std::string>());
                }
                uploaded.push_back({p, storedId});
            }
            co_await database_.settleUploadedNotes(uploaded);

            std::vector<NoteModel> notes;
            const auto list = answer.find("notes");
            const QDateTime now = clock_.now();
            // An answer without a notes array still counts as success, with nothing pulled.
            if (list != answer.end() && list->is_array()) {
                for (const ordered_json &element : *list) {
                    if (std::optional<NoteModel> note = relayedNote(element, email, now))
                        notes.push_back(std::move(*note));
                }
            }
            const int pulled = co_await database_.storePulledNotes(std::move(notes));
            // A success answer is taken to cover the whole snapshot, deletions included.
            const int pushed = static_cast<int>(pending.size());
            co_return SyncResult{true, successMessage(email, pushed, pulled), pushed, pulled, clock_.now()};
        },
        [](const Endpoint &endpoint, const std::exception &e) {
            qDebug().noquote() << QStringLiteral("Relay %1 gagal: %2").arg(endpoint.url, QString::fromUtf8(e.what()));
        });
    const std::optional<SyncResult> synced = co_await std::move(relay);
    if (synced)
        co_return *synced;
    co_return SyncResult::failure(kRelayFailed, clock_.now());
}

QCoro::Task<ConnectionTestResult> PostgresSyncService::testConnectionDetailed(PostgresConfig config,
                                                                              std::function<void(QString)> progress) {
    const QString dev = devServerHost();
    const QString defaultHost = databaseHost();
    // One result gathers the failed attempts of both phases. The relay callback returns a copy of
    // it, so a success through the relay still lists the direct failures before it.
    ConnectionTestResult result;
    for (const CandidateHost &candidate : candidateHosts(config)) {
        report(progress, QStringLiteral("Mencoba koneksi ke PostgreSQL (%1:%2)...").arg(candidate.host).arg(config.port));
        std::unique_ptr<PgConnection> connection;
        QString error;
        // Set only when the probe query has returned a row, so a host that accepts the connection
        // but cannot run a query does not count as working.
        bool answered = false;
        try {
            const PgConnectOptions options = connectOptions(config, candidate.host, kTestTimeoutMs);
            connection = co_await PgConnection::open(options);
            const QString searchPath =
                QStringLiteral("SET search_path TO %1, public;").arg(PgConnection::quoteIdentifier(config.schema));
            // PostgreSQL accepts a search_path that names a schema which does not exist, so
            // passing this step does not show that the schema is there.
            co_await connection->execute(searchPath);
            const QString probe = QStringLiteral("SELECT 1 as connected");
            const PgResult rows = co_await connection->execute(probe);
            answered = !rows.rows.isEmpty();
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
        // Reached after success and failure alike. The pointer is declared outside the try block
        // so that a session whose query failed can still be closed here.
        if (connection && connection->isOpen())
            co_await connection->close();
        if (answered) {
            result.success = true;
            result.host = candidate.host;
            result.isLanFallback = candidate.isDevServer;
            // The host that answered, whichever candidate it was.
            result.message = candidate.isDevServer
                                 ? QStringLiteral("Terhubung ke database PostgreSQL via LAN IP (%1)").arg(candidate.host)
                                 : QStringLiteral("Terhubung langsung ke database PostgreSQL di %1").arg(candidate.host);
            co_return result;
        }
        if (!error.isEmpty()) {
            result.attempts.append(candidate.host + QStringLiteral(" direct error: ") + error);
            report(progress, QStringLiteral("Gagal ke %1 (%2), beralih ke alternatif...").arg(candidate.host, error));
        }
    }

    // Names the development server by its host with a LAN prefix and the others by their URL's
    // host, for progress lines only.
    auto label = [&dev](const Endpoint &endpoint) {
        return isDevServer(endpoint) ? QStringLiteral("LAN ") + dev : QUrl(endpoint.url).host();
    };
    auto relays = tryEndpoints(
        relayEndpoints(),
        [&](const Endpoint &endpoint) -> QCoro::Task<std::optional<ConnectionTestResult>> {
            report(progress, QStringLiteral("Mencoba API Relay ke %1...").arg(label(endpoint)));
            HttpRequest request;
            request.url = QUrl(endpoint.url);
            request.connectTimeoutMs = kTestTimeoutMs;
            request.silenceTimeoutMs = kTestTimeoutMs;
            const HttpResponse response = co_await http_.send(request);
            if (response.status != 200)
                co_return std::nullopt;
            // A body that is not JSON throws and is recorded by the error callback below; valid
            // JSON without success gives no value and adds no attempt.
            if (!isSuccessAnswer(ordered_json::parse(response.body.begin(), response.body.end())))
                co_return std::nullopt;
            const bool lan = isDevServer(endpoint);
            result.success = true;
            // Outside the LAN case, host gives the deployment's database host, while the message
            // names the web host that answered.
            result.host = lan ? dev : defaultHost;
            result.isLanFallback = lan;
            result.message = lan ? QStringLiteral("Terhubung via API Relay ke LAN IP (%1)").arg(dev)
                                 : QStringLiteral("Terhubung via API Relay ke %1").arg(QUrl(endpoint.url).host());
            co_return result;
        },
        [&](const Endpoint &endpoint, const std::exception &e) {
            const QString error = QString::fromUtf8(e.what());
            // An error without text adds neither an attempt nor a progress line, as in the direct
            // phase.
            if (error.isEmpty())
                return;
            result.attempts.append(endpoint.url + QStringLiteral(" error: ") + error);
            report(progress, QStringLiteral("Relay ke %1 gagal (%2)...").arg(label(endpoint), error));
        });
    const std::optional<ConnectionTestResult> relayed = co_await std::move(relays);
    if (relayed)
        co_return *relayed;
    // Reached when neither phase succeeded; attempts still holds the errors gathered along the
    // way.
    result.message = QStringLiteral("Gagal terhubung ke %1 maupun LAN IP %2.").arg(defaultHost, dev);
    co_return result;
}

} // namespace qalbenta
