#pragma once

#include <qcoro/qcorotask.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>

namespace qalbenta {

class PgError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PgConnectOptions {
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password;
    // TLS with the certificate and host name verified; without it, no TLS.
    bool tls = false;
    // The authorities for TLS (PEM). Empty: the ones the process trusts.
    QString rootCertFile;
    int connectTimeoutMs = 5000;
    // A statement that gets no answer for this long fails and closes the
    // connection, so a stalled server cannot hold a sync for ever.
    int statementTimeoutMs = 30000;
};

// A text[] parameter, for a batch in one statement; an empty element is NULL.
struct PgTextArray {
    QList<std::optional<QString>> items;
};

// A bound parameter. The alternative decides the server type: NULL (left to
// the server), text, bigint, boolean, timestamp with time zone, text[].
using PgValue = std::variant<std::monostate, QString, qint64, bool, QDateTime, PgTextArray>;
using PgParams = QList<std::pair<QString, PgValue>>;

// One row by column position. NULL is an invalid QVariant; booleans, integers
// and timestamps (as UTC QDateTime) arrive typed, everything else as text.
using PgRow = QList<QVariant>;

struct PgResult {
    QList<PgRow> rows;
    // Rows inserted, updated or deleted by the statement.
    qint64 affected = 0;
};

// One PostgreSQL connection. Every network step runs on a worker thread and
// is awaited on the caller's loop; steps must be awaited one at a time.
class PgConnection {
public:
    ~PgConnection();
    PgConnection(const PgConnection &) = delete;
    PgConnection &operator=(const PgConnection &) = delete;

    // Throws PgError when the connection cannot be made in time.
    static QCoro::Task<std::unique_ptr<PgConnection>> open(PgConnectOptions options);

    // "@name" in the text becomes a typed parameter ($1, $2, ...), never
    // spliced; names inside quotes are left alone. Throws PgError.
    QCoro::Task<PgResult> execute(QString statement, PgParams params = {});

    [[nodiscard]] bool isOpen() const;
    QCoro::Task<void> close();

    // "name" with inner quotes doubled. Throws PgError on a NUL.
    [[nodiscard]] static QString quoteIdentifier(const QString &name);

    struct Inner;

private:
    explicit PgConnection(std::shared_ptr<Inner> inner);
    std::shared_ptr<Inner> inner_;
};

} // namespace qalbenta
