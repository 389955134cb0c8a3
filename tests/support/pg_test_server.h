#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <string>
#include <vector>

struct pg_conn;

namespace qalbenta::test {

// The private PostgreSQL cluster the test run started, read from the
// QALBENTA_TEST_PG_* and QALBENTA_TEST_CA_DIR variables.
struct PgTestServer {
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString database;
    QString caDir;

    [[nodiscard]] QString caFile() const { return caDir + QStringLiteral("/ca.pem"); }

    // Nothing, with the reason, when a variable is missing.
    static std::optional<PgTestServer> fromEnvironment(QString *missing = nullptr);
    // Whether the run insists on the cluster (QALBENTA_REQUIRE_PG=1).
    static bool required();
};

// A schema name no other test uses, in this run or a parallel one.
QString freshSchemaName();

// A plain blocking session of the test's own, to set up and look at the
// server behind the code under test. Parameters are text ($1, $2, ...).
class PgSession {
public:
    explicit PgSession(const PgTestServer &server);
    ~PgSession();
    PgSession(const PgSession &) = delete;
    PgSession &operator=(const PgSession &) = delete;

    // Rows as text by column position; NULL is a null QString. Throws on error.
    std::vector<QStringList> query(const QString &statement, const QStringList &parameters = {});
    void exec(const QString &statement, const QStringList &parameters = {}) { query(statement, parameters); }
    // The first column of the first row, or nothing.
    std::optional<QString> one(const QString &statement, const QStringList &parameters = {});
    void dropSchema(const QString &schema);

private:
    pg_conn *conn_ = nullptr;
};

} // namespace qalbenta::test

// Gives `server` (a PgTestServer) or ends the test: a failure when the run
// requires the cluster, else a skip that says why.
#define QALBENTA_PG_SERVER_OR_SKIP(server)                                                                             \
    QString server##Missing;                                                                                           \
    const auto server##Found = ::qalbenta::test::PgTestServer::fromEnvironment(&server##Missing);                      \
    if (!server##Found) {                                                                                              \
        if (::qalbenta::test::PgTestServer::required())                                                                \
            FAIL() << "PostgreSQL is required (QALBENTA_REQUIRE_PG=1) but " << server##Missing.toStdString()          \
                   << " is not set";                                                                                   \
        GTEST_SKIP() << "no test PostgreSQL: " << server##Missing.toStdString() << " is not set";                   \
    }                                                                                                                  \
    const ::qalbenta::test::PgTestServer &server = *server##Found
