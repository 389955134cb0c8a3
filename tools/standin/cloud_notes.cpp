/*
 * Applies an account's pending note changes to a PostgreSQL table over libpq and returns the notes
 * that remain. sync checks the whole request first, then connects, makes sure the tables exist,
 * and runs the changes and the final read in one transaction. One connection is kept between calls
 * and shared by the methods; drop closes it and forgets that the tables were checked, so the next
 * connect starts clean. Failures travel as exceptions, BadRequest for the input and
 * std::runtime_error for the database, and reachable turns them into false.
 */
#include "cloud_notes.h"

#include <libpq-fe.h>

#include <QRandomGenerator>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qalbenta::standin {
namespace {

using nlohmann::ordered_json;
using Param = std::optional<std::string>;

// Lets unique_ptr release a result with PQclear, so it is freed when a later step throws too.
struct ResultDeleter {
    void operator()(PGresult *r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// A schema name can't be sent as a query parameter, so it is quoted into the SQL text. An inner
// double quote is doubled: a"b becomes "a""b".
std::string quoteIdentifier(const QString &name) {
    std::string out = "\"";
    for (const char c : name.toStdString()) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

// libpq's connection string has its own quoting, where a backslash goes before a quote or a
// backslash: o'k becomes 'o\'k'. Without it, a space or quote in a password would end the value
// early.
std::string conninfoValue(const QString &value) {
    std::string out = "'";
    for (const char c : value.toStdString()) {
        if (c == '\'' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '\'';
}

// A missing key and a JSON null both mean the fallback; any other type that is not text is refused
// instead of converted. The note must already be known to be an object.
QString textOr(const ordered_json &note, const char *key, const QString &fallback) {
    const auto it = note.find(key);
    if (it == note.end() || it->is_null())
        return fallback;
    if (!it->is_string())
        throw BadRequest(std::string("\"") + key + "\" is not text");
    return QString::fromStdString(it->get<std::string>());
}

// A fresh id for a note whose id another account already holds.
QString freshId(const QString &id) {
    const quint64 a = QRandomGenerator::system()->generate64();
    // Cutting the old id to 40 characters leaves room for the dash and 16 hex digits: 57 at most,
    // within the 64 of the id column. Padding keeps small numbers at full width.
    return id.left(40) + QLatin1Char('-') + QString::number(a, 16).rightJustified(16, QLatin1Char('0'));
}

} // namespace

// quotedSchema_ is built from the member schema_, since the parameter may have been moved from.
// That depends on schema_ being declared before it in the class.
CloudNotes::CloudNotes(StandInDatabase database, QString schema)
    : database_(std::move(database)), schema_(schema.isEmpty() ? QStringLiteral("sch_qalbenta") : std::move(schema)),
      quotedSchema_(quoteIdentifier(schema_)) {}

CloudNotes::~CloudNotes() { drop(); }

// May be called repeatedly, as the pointer is cleared. tablesReady_ goes with the connection, so
// the tables are checked again on the next one.
void CloudNotes::drop() {
    if (connection_)
        PQfinish(connection_);
    connection_ = nullptr;
    tablesReady_ = false;
}

void CloudNotes::connect() {
    // PQstatus reports the last state libpq saw and does not ask the server, so a lost server
    // shows up only when a statement fails.
    if (connection_ && PQstatus(connection_) == CONNECTION_OK)
        return;
    drop();
    // verify-full has libpq check both the certificate chain and the host name, against the CA
    // file given here. The port is a number and needs no quoting.
    const std::string conninfo = "host=" + conninfoValue(database_.host) + " port=" + std::to_string(database_.port) +
                                 " dbname=" + conninfoValue(database_.database) +
                                 " user=" + conninfoValue(database_.user) +
                                 " password=" + conninfoValue(database_.password) +
                                 " sslmode=verify-full sslrootcert=" + conninfoValue(database_.caFile) +
                                 " connect_timeout=5 application_name=qalbenta_standin";
    connection_ = PQconnectdb(conninfo.c_str());
    if (PQstatus(connection_) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before drop frees it. A failed
        // attempt still leaves an object that has to be closed.
        const std::string error = PQerrorMessage(connection_);
        drop();
        throw std::runtime_error("database connection failed: " + error);
    }
    // "already exists, skipping" and the like are no news here.
    PQsetNoticeProcessor(connection_, [](void *, const char *) {}, nullptr);
}

namespace {

// Sends one statement with its values apart from the SQL text, so they need no quoting. An empty
// Param becomes a null pointer, which libpq sends as SQL NULL. The pointers borrow from params,
// which outlives the call.
Result run(pg_conn *connection, const std::string &sql, const std::vector<Param> &params = {}) {
    std::vector<const char *> values;
    values.reserve(params.size());
    for (const Param &p : params)
        values.push_back(p ? p->c_str() : nullptr);
    Result result(PQexecParams(connection, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                               nullptr, nullptr, 0));
    // The result is already owned at this point, so throwing on a bad status does not leak it.
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(PQerrorMessage(connection));
    return result;
}

} // namespace

void CloudNotes::ensureTables() {
    if (tablesReady_)
        return;
    const std::string &s = quotedSchema_;
    // Order matters: the schema comes before its tables, and the added column before the index
    // that uses it. The ALTER serves a table that already existed without user_email.
    const std::vector<std::string> statements = {
        "CREATE SCHEMA IF NOT EXISTS " + s,
        "CREATE TABLE IF NOT EXISTS " + s +
            ".muslim_notes (id VARCHAR(64) PRIMARY KEY, title VARCHAR(255) NOT NULL, content TEXT, "
            "category VARCHAR(64) DEFAULT 'Umum', color_value BIGINT DEFAULT 4294967295, "
            "is_pinned BOOLEAN DEFAULT FALSE, user_email VARCHAR(160) DEFAULT NULL, "
            "created_at TIMESTAMP WITH TIME ZONE DEFAULT CURRENT_TIMESTAMP, "
            "updated_at TIMESTAMP WITH TIME ZONE DEFAULT CURRENT_TIMESTAMP, deleted_at TIMESTAMP WITH TIME ZONE NULL)",
        "ALTER TABLE " + s + ".muslim_notes ADD COLUMN IF NOT EXISTS user_email VARCHAR(160) DEFAULT NULL",
        "CREATE INDEX IF NOT EXISTS idx_muslim_notes_user_email ON " + s + ".muslim_notes (LOWER(user_email))",
        "CREATE TABLE IF NOT EXISTS " + s +
            ".user_zikir_log (id VARCHAR(64) PRIMARY KEY, zikir_id VARCHAR(64) NOT NULL, count_completed INT DEFAULT 0, "
            "time_type VARCHAR(32) NOT NULL, log_date DATE NOT NULL, user_email VARCHAR(160) DEFAULT NULL, "
            "completed_at TIMESTAMP WITH TIME ZONE DEFAULT CURRENT_TIMESTAMP)",
    };
    // A client creating the same schema at the same moment can make one
    // statement collide; the second round then finds everything there.
    for (int round = 0;; ++round) {
        try {
            for (const std::string &sql : statements)
                run(connection_, sql);
            break;
        } catch (const std::runtime_error &) {
            // Only a first failure on a live connection earns another round; a second failure or a
            // lost connection goes to the caller.
            if (round > 0 || PQstatus(connection_) != CONNECTION_OK)
                throw;
        }
    }
    // Set only once all statements have passed, so a failed setup is tried again on the next call.
    tablesReady_ = true;
}

bool CloudNotes::reachable(QString *error) {
    try {
        connect();
        ensureTables();
        // With an open connection and checked tables, the two calls above do nothing, so this is
        // the statement that really asks the server.
        run(connection_, "SELECT 1");
        return true;
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        // Discards a connection found dead; one that merely had a failing statement is kept.
        if (connection_ && PQstatus(connection_) != CONNECTION_OK)
            drop();
        return false;
    }
}

CloudNotes::Outcome CloudNotes::sync(const QString &email, const ordered_json &notes) {
    struct Pending {
        QString id, title, content, category;
        // Used when the key is absent or null, and equal to the column's default. The value is too
        // large for a signed 32-bit integer.
        qint64 color = 4294967295LL;
        bool pinned = false;
        bool remove = false;
    };
    // Everything is checked before the first statement, so a bad note
    // changes nothing.
    std::vector<Pending> pending;
    // An empty list is fine: nothing is changed and the call simply reads the account's notes.
    for (const ordered_json &note : notes) {
        if (!note.is_object())
            throw BadRequest("a note is not an object");
        Pending p;
        p.id = textOr(note, "id", {});
        // The limit matches the id column, so an overlong id is reported as a bad request and not
        // as a database failure.
        if (p.id.isEmpty() || p.id.size() > 64)
            throw BadRequest("a note id is missing or too long");
        p.title = textOr(note, "title", {});
        p.content = textOr(note, "content", {});
        p.category = textOr(note, "category", QStringLiteral("Umum"));
        if (const auto it = note.find("color_value"); it != note.end() && !it->is_null()) {
            if (!it->is_number_integer())
                throw BadRequest("\"color_value\" is not an integer");
            p.color = it->get<qint64>();
        }
        if (const auto it = note.find("is_pinned"); it != note.end() && !it->is_null()) {
            if (!it->is_boolean())
                throw BadRequest("\"is_pinned\" is not a truth value");
            p.pinned = it->get<bool>();
        }
        // A missing state reads as empty text and is refused below, so a note without "syncStatus"
        // is never stored by default.
        const QString state = textOr(note, "syncStatus", {});
        if (state == QLatin1String("pending_delete"))
            p.remove = true;
        else if (state != QLatin1String("pending_insert") && state != QLatin1String("pending_sync"))
            throw BadRequest("unknown \"syncStatus\"");
        pending.push_back(std::move(p));
    }

    // The tables are set up before BEGIN, because a failed statement inside a transaction would
    // block the retry in ensureTables.
    connect();
    ensureTables();
    const std::string &s = quotedSchema_;
    // The address must arrive in lower case: the SQL compares LOWER(user_email) with it unchanged,
    // so a capital letter here would match no row.
    const std::string owner = email.toStdString();
    Outcome outcome;
    try {
        run(connection_, "BEGIN");
        for (const Pending &p : pending) {
            if (p.remove) {
                // Only the account's own row becomes a tombstone.
                run(connection_,
                    "UPDATE " + s + ".muslim_notes SET deleted_at = CURRENT_TIMESTAMP, updated_at = CURRENT_TIMESTAMP "
                    "WHERE id = $1 AND LOWER(user_email) = $2",
                    {p.id.toStdString(), owner});
                // An id that matches no row of the account changes nothing and is not an error.
                continue;
            }
            // The order follows $1 to $7 in both inserts below. All values go as text and the
            // server converts them to the column types.
            const std::vector<Param> values = {p.id.toStdString(), p.title.toStdString(), p.content.toStdString(),
                                               p.category.toStdString(), std::to_string(p.color),
                                               p.pinned ? "true" : "false", owner};
            // The WHERE keeps the upsert off a row of another account (or of
            // none): such an id is stored anew below instead.
            const Result upsert = run(
                connection_,
                "INSERT INTO " + s + ".muslim_notes AS n (id, title, content, category, color_value, is_pinned, "
                "user_email, created_at, updated_at, deleted_at) VALUES ($1, $2, $3, $4, $5, $6, $7, "
                "CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, NULL) ON CONFLICT (id) DO UPDATE SET title = EXCLUDED.title, "
                "content = EXCLUDED.content, category = EXCLUDED.category, color_value = EXCLUDED.color_value, "
                "is_pinned = EXCLUDED.is_pinned, user_email = EXCLUDED.user_email, updated_at = EXCLUDED.updated_at, "
                "deleted_at = NULL WHERE LOWER(n.user_email) = $7",
                values);
            // PQcmdTuples gives the row count as text: "1" after an insert or an update of the
            // account's own row, "0" when the WHERE held the update back.
            if (std::string(PQcmdTuples(upsert.get())) != "0")
                continue;
            // DO NOTHING reports a taken id as "0" without failing the transaction, so the loop
            // can simply draw another.
            for (;;) {
                std::vector<Param> renamed = values;
                const QString id = freshId(p.id);
                renamed[0] = id.toStdString();
                const Result insert = run(connection_,
                                          "INSERT INTO " + s + ".muslim_notes (id, title, content, category, "
                                          "color_value, is_pinned, user_email) VALUES ($1, $2, $3, $4, $5, $6, $7) "
                                          "ON CONFLICT (id) DO NOTHING",
                                          renamed);
                if (std::string(PQcmdTuples(insert.get())) != "0") {
                    // Keyed by the id the client sent, so it can find its own copy: "n1" might map
                    // to "n1-00000000000000ff".
                    outcome.renamed[p.id.toStdString()] = id.toStdString();
                    break;
                }
            }
        }
        // The double quotes make to_char print T and Z as they are, giving a time part like
        // T03:04:05.678Z. The Z holds true because the query converts to UTC first.
        const char *iso = "'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"'";
        // Read inside the transaction, so the answer includes the changes just made.
        // CURRENT_TIMESTAMP stays fixed within a transaction, so notes added together share
        // created_at and id settles their order.
        const Result rows = run(connection_,
                                "SELECT id, title, content, category, color_value, is_pinned, "
                                "to_char(created_at AT TIME ZONE 'UTC', " + std::string(iso) + "), "
                                "to_char(updated_at AT TIME ZONE 'UTC', " + iso + "), user_email FROM " + s +
                                ".muslim_notes WHERE deleted_at IS NULL AND LOWER(user_email) = $1 "
                                "ORDER BY created_at, id",
                                {owner});
        // The rows are already in the client's memory, so they can be read after the commit.
        run(connection_, "COMMIT");
        // PQgetvalue gives an empty string for NULL, so the null test is what keeps the two apart
        // in the answer.
        const auto text = [&](int row, int column) -> ordered_json {
            if (PQgetisnull(rows.get(), row, column))
                return nullptr;
            return std::string(PQgetvalue(rows.get(), row, column));
        };
        for (int row = 0; row < PQntuples(rows.get()); ++row) {
            ordered_json note = ordered_json::object();
            note["id"] = text(row, 0);
            // Column numbers follow the SELECT list, where user_email comes last; changing that
            // list means changing these indexes.
            note["user_email"] = text(row, 8);
            note["title"] = text(row, 1);
            note["content"] = text(row, 2);
            note["category"] = text(row, 3);
            note["color_value"] = PQgetisnull(rows.get(), row, 4)
                                      ? ordered_json(nullptr)
                                      : ordered_json(std::stoll(PQgetvalue(rows.get(), row, 4)));
            // In text format a boolean arrives as "t" or "f"; NULL counts as not pinned.
            note["is_pinned"] = !PQgetisnull(rows.get(), row, 5) && PQgetvalue(rows.get(), row, 5)[0] == 't';
            note["created_at"] = text(row, 6);
            note["updated_at"] = text(row, 7);
            outcome.notes.push_back(std::move(note));
        }
    } catch (...) {
        // A live connection is rolled back so that it can be used again; a dead one is closed.
        // PQexec is called directly because run could throw and replace the error being handled.
        if (PQstatus(connection_) == CONNECTION_OK)
            PQclear(PQexec(connection_, "ROLLBACK"));
        else
            drop();
        throw;
    }
    return outcome;
}

} // namespace qalbenta::standin
