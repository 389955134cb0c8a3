/*
 * Reads the test cluster's settings from the environment and talks to it over blocking libpq
 * sessions. fromEnvironment() yields the settings a PgSession connects with, and the session holds
 * one connection from its constructor to its destructor. exec(), one() and dropSchema() all go
 * through query(), so a failed statement throws std::runtime_error from any of them.
 */
#include "support/pg_test_server.h"

#include <libpq-fe.h>

#include <QAtomicInt>
#include <QCoreApplication>
#include <QRandomGenerator>

#include <stdexcept>

namespace qalbenta::test {

std::optional<PgTestServer> PgTestServer::fromEnvironment(QString *missing) {
    // The order matters: the values are read back by position below.
    const char *keys[] = {"QALBENTA_TEST_PG_HOST",     "QALBENTA_TEST_PG_PORT",     "QALBENTA_TEST_PG_USER",
                          "QALBENTA_TEST_PG_PASSWORD", "QALBENTA_TEST_PG_DATABASE", "QALBENTA_TEST_CA_DIR"};
    QStringList values;
    for (const char *key : keys) {
        const QString value = qEnvironmentVariable(key);
        // A variable set to an empty string counts as missing. The search stops there, so one name
        // is reported.
        if (value.isEmpty()) {
            if (missing)
                *missing = QString::fromLatin1(key);
            return std::nullopt;
        }
        values << value;
    }
    PgTestServer s;
    s.host = values[0];
    s.port = values[1].toInt();
    s.user = values[2];
    s.password = values[3];
    s.database = values[4];
    s.caDir = values[5];
    return s;
}

bool PgTestServer::required() { return qEnvironmentVariable("QALBENTA_REQUIRE_PG") == QLatin1String("1"); }

// Gives names like t_4711_0_52873. The process id separates parallel runs, the counter separates
// calls within a process, and the random part helps when a process id is reused.
QString freshSchemaName() {
    static QAtomicInt counter;
    return QStringLiteral("t_%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(counter.fetchAndAddRelaxed(1))
        .arg(QRandomGenerator::global()->generate() % 1000000);
}

PgSession::PgSession(const PgTestServer &server) {
    // Named locals keep the UTF-8 bytes alive while libpq reads the pointers below.
    const QByteArray host = server.host.toUtf8(), port = QByteArray::number(server.port), db = server.database.toUtf8(),
                     user = server.user.toUtf8(), password = server.password.toUtf8();
    const char *keys[] = {"host", "port", "dbname", "user", "password", "sslmode", "options", nullptr};
    // Pairs with keys by index, and both end in null. The UTC setting keeps timestamps with time
    // zone from depending on the server's own zone when read as text.
    const char *values[] = {host.constData(), port.constData(), db.constData(), user.constData(),
                            password.constData(), "disable", "-c TimeZone=UTC", nullptr};
    // The 0 has the database name taken literally, not expanded as a connection string.
    conn_ = PQconnectdbParams(keys, values, 0);
    // Drops server notices, which libpq would otherwise print to stderr, such as the one for
    // dropping a schema that does not exist.
    if (PQstatus(conn_) == CONNECTION_OK)
        PQsetNoticeProcessor(conn_, [](void *, const char *) {}, nullptr);
    if (PQstatus(conn_) != CONNECTION_OK) {
        // The text belongs to the connection, so it is copied before PQfinish(). The destructor
        // does not run after this throw, so the connection is released here.
        const std::string message = PQerrorMessage(conn_);
        PQfinish(conn_);
        conn_ = nullptr;
        throw std::runtime_error("test session: " + message);
    }
}

PgSession::~PgSession() {
    if (conn_)
        PQfinish(conn_);
}

std::vector<QStringList> PgSession::query(const QString &statement, const QStringList &parameters) {
    std::vector<QByteArray> bytes;
    std::vector<const char *> values;
    for (const QString &p : parameters)
        bytes.push_back(p.toUtf8());
    // A null QString is sent as SQL NULL, an empty one as empty text.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        values.push_back(parameters[static_cast<qsizetype>(i)].isNull() ? nullptr : bytes[i].constData());
    const QByteArray text = statement.toUtf8();
    // The server infers the parameter types and returns text. This call accepts a single
    // statement, not several joined by semicolons.
    PGresult *result = PQexecParams(conn_, text.constData(), static_cast<int>(values.size()), nullptr, values.data(),
                                    nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    // A command without rows also succeeds and gives an empty list.
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        const std::string message = PQresultErrorMessage(result);
        PQclear(result);
        throw std::runtime_error("test session: " + message);
    }
    std::vector<QStringList> rows;
    for (int r = 0; r < PQntuples(result); ++r) {
        QStringList row;
        for (int c = 0; c < PQnfields(result); ++c)
            row << (PQgetisnull(result, r, c) ? QString()
                                              : QString::fromUtf8(PQgetvalue(result, r, c), PQgetlength(result, r, c)));
        rows.push_back(row);
    }
    PQclear(result);
    return rows;
}

// Nothing means there was no row or no column; a NULL in the first column comes back as a null
// QString inside the optional.
std::optional<QString> PgSession::one(const QString &statement, const QStringList &parameters) {
    const auto rows = query(statement, parameters);
    if (rows.empty() || rows.front().isEmpty())
        return std::nullopt;
    return rows.front().front();
}

void PgSession::dropSchema(const QString &schema) {
    QString quoted = schema;
    // A schema name cannot be a $1 parameter, so it is quoted into the text with inner quotes
    // doubled: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    exec(QStringLiteral("DROP SCHEMA IF EXISTS \"%1\" CASCADE").arg(quoted));
}

} // namespace qalbenta::test
