/*
 * Runs PostgreSQL sessions over libpq without blocking the event loop. Connecting, executing and
 * closing each become a job on a small thread pool, and the calling coroutine awaits a future that
 * also carries the job's exception. The jobs share the connection state, whose mutex admits one of
 * them at a time to the libpq handle. A statement has its named parameters numbered, its values
 * bound as text and its text results decoded into variants. A lost connection or a passed deadline
 * closes the handle, and later statements on it throw.
 */
#include "platform/pg_client.h"

#include "platform/pg_library.h"
#include "platform/socket_wait.h"

#include <qcoro/qcorofuture.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFuture>
#include <QHash>
#include <QPromise>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStringList>
#include <QTemporaryDir>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace qalbenta {

// Shared between the PgConnection and its jobs. A job holds its own reference, so destroying the
// PgConnection during a statement leaves the handle alive until that job is done.
struct PgConnection::Inner {
    std::mutex mutex;
    PGconn *conn = nullptr;
    // Atomic because isOpen reads it without the mutex, which a running statement holds until its
    // answer is complete.
    std::atomic<bool> open{false};
    int statementTimeoutMs = 30000;

    ~Inner() { finish(); }
    // Caller holds the mutex, or is the last owner.
    void finish() {
        open = false;
        if (conn) {
            pgLibrary().finish(conn);
            conn = nullptr;
        }
    }
};

namespace {

// Types by their fixed server ids.
constexpr Oid kBool = 16;
constexpr Oid kInt8 = 20;
constexpr Oid kInt2 = 21;
constexpr Oid kInt4 = 23;
constexpr Oid kText = 25;
constexpr Oid kOid = 26;
constexpr Oid kFloat4 = 700;
constexpr Oid kFloat8 = 701;
constexpr Oid kTimestamp = 1114;
constexpr Oid kTimestampTz = 1184;
constexpr Oid kTextArray = 1009;

// Blocking libpq calls would hold the event loop; they get threads of their own.
QThreadPool &pool() {
    // All connections share these four threads. A job that waits for a connection's mutex occupies
    // one as well, and further jobs queue.
    static QThreadPool threads;
    threads.setMaxThreadCount(4);
    return threads;
}

// Runs the job on the pool and hands its value or its exception to the returned future, where
// co_await rethrows it. The promise is shared because the job outlives this call.
template <typename T> QFuture<T> offLoop(std::function<T()> job) {
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    pool().start([promise, job = std::move(job)] {
        try {
            if constexpr (std::is_void_v<T>)
                job();
            else
                promise->addResult(job());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        // Needed on both paths: the awaiting coroutine resumes only when the future is finished.
        promise->finish();
    });
    return future;
}

// One line: libpq breaks its messages over lines with a hint indented below.
QString trimmedMessage(const char *message) { return QString::fromUtf8(message).simplified(); }

// The authorities this process trusts, for libpq, which reads only files.
// A new file whenever the set changes, so a connect under way keeps its own.
QString trustedAuthoritiesFile() {
    // These statics have no lock, so calls have to stay on one thread; open makes them before its
    // job starts. The folder and its files last until the program exits.
    static QTemporaryDir dir;
    static QByteArray written;
    static QString path;
    QList<QSslCertificate> all = QSslConfiguration::systemCaCertificates();
    all += QSslConfiguration::defaultConfiguration().caCertificates();
    QByteArray pem;
    for (const QSslCertificate &c : all)
        pem += c.toPem();
    if (pem == written && !path.isEmpty())
        return path;
    static int generation = 0;
    QFile out(dir.filePath(QStringLiteral("authorities-%1.pem").arg(++generation)));
    // On failure the remembered set and path stay as they were, so the next call tries again. The
    // empty result makes open refuse a TLS connection.
    if (!dir.isValid() || !out.open(QIODevice::WriteOnly) || out.write(pem) != pem.size())
        return {};
    out.close();
    written = pem;
    path = out.fileName();
    return path;
}

// Never negative, because poll takes a negative time-out as waiting without end.
int remainingMs(const QDeadlineTimer &deadline) { return static_cast<int>(std::max<qint64>(0, deadline.remainingTime())); }

// "@name" outside quotes and comments becomes "$n"; the same name keeps its number.
std::pair<QString, QStringList> bindNamedParameters(const QString &statement) {
    QString out;
    QStringList names;
    // A batch names thousands of values; a scan per name would be quadratic.
    QHash<QString, qsizetype> numbers;
    out.reserve(statement.size());
    const qsizetype n = statement.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = statement[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n) {
                if (statement[j] == c) {
                    // A doubled quote is part of the literal, so 'it''s @x' is copied as a whole
                    // and @x inside it stays text.
                    if (j + 1 < n && statement[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // Without a closing quote j equals n; mid stops at the end of the text and the loop
            // ends.
            out += statement.mid(i, j + 1 - i);
            i = j + 1;
            continue;
        }
        // Comments are copied unread, since an apostrophe in one would otherwise open a literal
        // and hide the parameters after it. The newline is left for the next round.
        if (c == QLatin1Char('-') && i + 1 < n && statement[i + 1] == QLatin1Char('-')) {
            const qsizetype end = statement.indexOf(QLatin1Char('\n'), i);
            const qsizetype stop = end < 0 ? n : end;
            out += statement.mid(i, stop - i);
            i = stop;
            continue;
        }
        // A name starts with a letter or underscore, so operators such as @> pass through
        // unchanged.
        if (c == QLatin1Char('@') && i + 1 < n && (statement[i + 1].isLetter() || statement[i + 1] == QLatin1Char('_'))) {
            qsizetype j = i + 1;
            while (j < n && (statement[j].isLetterOrNumber() || statement[j] == QLatin1Char('_')))
                ++j;
            const QString name = statement.mid(i + 1, j - i - 1);
            const auto known = numbers.constFind(name);
            qsizetype index = known == numbers.constEnd() ? -1 : *known;
            if (index < 0) {
                names.append(name);
                index = names.size() - 1;
                numbers.insert(name, index);
            }
            out += QLatin1Char('$') + QString::number(index + 1);
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return {out, names};
}

// One parameter as libpq takes it. Empty text is an empty string, while no text at all is SQL
// NULL.
struct BoundValue {
    Oid type = 0;
    std::optional<QByteArray> text;
};

BoundValue bind(const PgValue &value) {
    struct Visitor {
        // Type 0 lets the server infer the parameter's type from the statement, as a bare NULL has
        // none of its own.
        BoundValue operator()(std::monostate) const { return {0, std::nullopt}; }
        BoundValue operator()(const QString &s) const {
            // libpq takes text up to the first NUL, which would cut it silently.
            if (s.contains(QChar(0)))
                throw PgError("text parameter holds a NUL character");
            return {kText, s.toUtf8()};
        }
        BoundValue operator()(qint64 v) const { return {kInt8, QByteArray::number(v)}; }
        BoundValue operator()(bool v) const { return {kBool, v ? QByteArrayLiteral("t") : QByteArrayLiteral("f")}; }
        BoundValue operator()(const QDateTime &t) const {
            // An invalid date and time is sent as NULL, but keeps its type.
            if (!t.isValid())
                return {kTimestampTz, std::nullopt};
            // Converted to UTC first, so the fixed Z is true: 07:12 at +02:00 is sent as 05:12
            // with Z. Fractions go no finer than milliseconds.
            return {kTimestampTz, t.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'")).toUtf8()};
        }
        // The array's text form: every element quoted, so no element can be
        // read as a delimiter, a brace or NULL.
        BoundValue operator()(const PgTextArray &array) const {
            // The items a"b and null give {"a\"b",NULL}, where the unquoted NULL is the null
            // element; a text item reading NULL is quoted and stays text. An empty array gives {}.
            QString text = QStringLiteral("{");
            for (qsizetype i = 0; i < array.items.size(); ++i) {
                if (i > 0)
                    text += QLatin1Char(',');
                const std::optional<QString> &item = array.items[i];
                if (!item) {
                    text += QStringLiteral("NULL");
                    continue;
                }
                if (item->contains(QChar(0)))
                    throw PgError("text parameter holds a NUL character");
                text += QLatin1Char('"');
                for (const QChar c : *item) {
                    if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
                        text += QLatin1Char('\\');
                    text += c;
                }
                text += QLatin1Char('"');
            }
            text += QLatin1Char('}');
            return {kTextArray, text.toUtf8()};
        }
    };
    return std::visit(Visitor{}, value);
}

// The session runs in UTC with ISO dates, so the text is "2026-03-01 05:12:33.25+00":
// a year of four digits or more, the time, an optional fraction and an optional
// zone of hours with optional minutes and seconds. Read by hand: a pull reads
// two of these per note.
QDateTime parseTimestamp(const QString &text, bool withZone) {
    // The index i moves through the text once, and the helpers below advance it. Text that does
    // not fit the form, such as "infinity", gives an invalid QDateTime.
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Only ASCII digits count, because the code subtracts '0' to get their value; QChar's own test
    // also accepts digits of other scripts.
    auto isDigit = [&](qsizetype at) { return at < n && text[at] >= QLatin1Char('0') && text[at] <= QLatin1Char('9'); };
    auto number = [&](qsizetype count, int &out) {
        out = 0;
        for (qsizetype k = 0; k < count; ++k) {
            if (!isDigit(i))
                return false;
            out = out * 10 + (text[i++].unicode() - '0');
        }
        return true;
    };
    auto expect = [&](char c) { return i < n && text[i++] == QLatin1Char(c); };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    const qsizetype yearStart = i;
    // Stopping at nine digits keeps the year within an int; a tenth digit then fails the test for
    // the hyphen.
    while (isDigit(i) && i - yearStart < 9)
        year = year * 10 + (text[i++].unicode() - '0');
    if (i - yearStart < 4 || !expect('-') || !number(2, month) || !expect('-') || !number(2, day))
        return {};
    if (i >= n || (text[i] != QLatin1Char(' ') && text[i] != QLatin1Char('T')))
        return {};
    ++i;
    if (!number(2, hour) || !expect(':') || !number(2, minute) || !expect(':') || !number(2, second))
        return {};
    int millis = 0;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        if (!isDigit(i))
            return {};
        // The first three digits become milliseconds and the rest are skipped: ".25" gives 2 * 100
        // + 5 * 10 = 250, and ".123456" gives 123.
        for (int k = 0; isDigit(i); ++k, ++i)
            if (k < 3)
                millis += (text[i].unicode() - '0') * (k == 0 ? 100 : k == 1 ? 10 : 1);
    }
    int offset = 0;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        const bool west = text[i++] == QLatin1Char('-');
        int parts[3] = {0, 0, 0};
        if (!number(2, parts[0]))
            return {};
        for (int k = 1; k < 3 && i < n; ++k) {
            if (text[i] == QLatin1Char(':'))
                ++i;
            if (!number(2, parts[k]))
                return {};
        }
        // Seconds east of UTC: "+05:30" gives 5 * 3600 + 30 * 60 = 19800, and "-03" gives -10800.
        offset = parts[0] * 3600 + parts[1] * 60 + parts[2];
        if (west)
            offset = -offset;
    }
    // Leftover text, such as the BC the server adds to early years, makes the value invalid
    // instead of being dropped.
    if (i != n)
        return {};
    // The digits are first taken as UTC and then moved by the offset: 05:12:33 at +05:30 becomes
    // 23:42:33 of the day before. Without a zone column the offset is ignored.
    const QDateTime at(QDate(year, month, day), QTime(hour, minute, second, millis), Qt::UTC);
    return at.isValid() ? at.addSecs(withZone ? -offset : 0) : QDateTime();
}

QVariant decode(const PGresult *result, int row, int column) {
    // Has to be asked first, since libpq returns an empty string for NULL too. NULL becomes an
    // invalid QVariant, distinct from empty text.
    if (pgLibrary().getisnull(result, row, column))
        return {};
    const char *raw = pgLibrary().getvalue(result, row, column);
    const QString text = QString::fromUtf8(raw, pgLibrary().getlength(result, row, column));
    // Relies on the text format execute asks for. Types not listed, numeric and arrays among them,
    // come back as the server's text.
    switch (pgLibrary().ftype(result, column)) {
    case kBool: return QVariant(text == QLatin1String("t"));
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: return QVariant(text.toLongLong());
    case kFloat4:
    case kFloat8: return QVariant(text.toDouble());
    case kTimestamp: return QVariant(parseTimestamp(text, false));
    case kTimestampTz: return QVariant(parseTimestamp(text, true));
    default: return QVariant(text);
    }
}

} // namespace

PgConnection::PgConnection(std::shared_ptr<Inner> inner) : inner_(std::move(inner)) {}

PgConnection::~PgConnection() = default;

// Doubles inner quotes and wraps the name, so a"b becomes "a""b". In this form bindNamedParameters
// copies it unread, even with an @ inside.
QString PgConnection::quoteIdentifier(const QString &name) {
    if (name.contains(QChar(0)))
        throw PgError("identifier holds a NUL character");
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool PgConnection::isOpen() const { return inner_ && inner_->open; }

QCoro::Task<std::unique_ptr<PgConnection>> PgConnection::open(PgConnectOptions options) {
    // Read on the loop: Qt's TLS settings belong to it.
    const QString authorities =
        options.tls ? (options.rootCertFile.isEmpty() ? trustedAuthoritiesFile() : options.rootCertFile) : QString();
    auto inner = std::make_shared<Inner>();
    inner->statementTimeoutMs = options.statementTimeoutMs;
    // The job captures copies, so it needs nothing from the coroutine's frame while it runs on the
    // pool.
    auto opened = offLoop<void>([inner, options, authorities] {
        const int timeoutMs = std::max(1, options.connectTimeoutMs);
        std::vector<std::pair<QByteArray, QByteArray>> settings{
            {"host", options.host.toUtf8()},
            {"port", QByteArray::number(options.port)},
            {"dbname", options.database.toUtf8()},
            {"user", options.user.toUtf8()},
            {"password", options.password.toUtf8()},
            {"sslmode", options.tls ? QByteArrayLiteral("verify-full") : QByteArrayLiteral("disable")},
            {"gssencmode", "disable"},
            {"connect_timeout", QByteArray::number(std::max(2, (timeoutMs + 999) / 1000))},
            {"client_encoding", "UTF8"},
            {"options", "-c TimeZone=UTC -c DateStyle=ISO"},
            {"application_name", "qalbenta"},
        };
        if (options.tls) {
            if (authorities.isEmpty())
                throw PgError("no certificate authority to verify the server with");
            settings.emplace_back("sslrootcert", QFile::encodeName(authorities));
        }
        // These arrays only borrow the bytes in settings, which has to stay alive until
        // connectStartParams returns.
        std::vector<const char *> keys;
        std::vector<const char *> values;
        for (const auto &[key, value] : settings) {
            keys.push_back(key.constData());
            values.push_back(value.constData());
        }
        // libpq finds the end of the list by a null keyword.
        keys.push_back(nullptr);
        values.push_back(nullptr);

        if (const QString &missing = pgLibrary().error; !missing.isEmpty())
            throw PgError(missing.toStdString());
        std::lock_guard lock(inner->mutex);
        // The final 0 turns off expansion, so the database name is taken literally and never read
        // as a connection string.
        inner->conn = pgLibrary().connectStartParams(keys.data(), values.data(), 0);
        if (!inner->conn)
            throw PgError("out of memory");
        if (pgLibrary().status(inner->conn) == CONNECTION_BAD) {
            // The message is copied before finish, which frees the handle and the text with it. A
            // handle in the bad state still has to be finished.
            const QString message = trimmedMessage(pgLibrary().errorMessage(inner->conn));
            inner->finish();
            throw PgError(message.toStdString());
        }
        // One deadline covers all polling rounds together, because libpq leaves the timing of an
        // asynchronous connect to its caller.
        QDeadlineTimer deadline(timeoutMs);
        // libpq asks that the first wait be for writing, as if connectPoll had just requested it.
        PostgresPollingStatusType status = PGRES_POLLING_WRITING;
        while (status != PGRES_POLLING_OK) {
            if (status == PGRES_POLLING_FAILED) {
                const QString message = trimmedMessage(pgLibrary().errorMessage(inner->conn));
                inner->finish();
                throw PgError(message.toStdString());
            }
            // The socket is asked for anew each round, as libpq may change it when it tries
            // another address of the host.
            if (!waitForSocket(pgLibrary().socket(inner->conn), status == PGRES_POLLING_WRITING, remainingMs(deadline))) {
                inner->finish();
                throw PgError(QStringLiteral("no connection within %1 ms").arg(timeoutMs).toStdString());
            }
            status = pgLibrary().connectPoll(inner->conn);
        }
        // Server notices ("already exists, skipping") are not ours to print.
        pgLibrary().setNoticeProcessor(inner->conn, [](void *, const char *) {}, nullptr);
        // Keeps sending from blocking inside libpq, where the statement's deadline could not reach
        // it.
        if (pgLibrary().setnonblocking(inner->conn, 1) != 0) {
            inner->finish();
            throw PgError("cannot switch the connection to non-blocking mode");
        }
        // Set last, so isOpen never reports a connection that is still being set up.
        inner->open = true;
    });
    co_await opened;
    co_return std::unique_ptr<PgConnection>(new PgConnection(inner));
}

QCoro::Task<PgResult> PgConnection::execute(QString statement, PgParams params) {
    auto inner = inner_;
    auto done = offLoop<PgResult>([inner, statement, params]() -> PgResult {
        // Held for the whole exchange: statements on one connection run one after another, and
        // close waits for the one under way.
        std::lock_guard lock(inner->mutex);
        if (!inner->conn || !inner->open)
            throw PgError("the connection is closed");
        const auto [text, names] = bindNamedParameters(statement);
        // The first value given for a name counts.
        QHash<QString, qsizetype> given;
        given.reserve(params.size());
        // Filled from the back so that the earliest entry overwrites the others: with x = 1 and
        // then x = 2, index 0 is inserted last and 1 is bound. Values the statement does not name
        // are ignored.
        for (qsizetype i = params.size() - 1; i >= 0; --i)
            given.insert(params[i].first, i);
        std::vector<BoundValue> bound;
        bound.reserve(names.size());
        for (const QString &name : names) {
            const auto found = given.constFind(name);
            // Thrown before anything is sent, so the connection remains usable.
            if (found == given.constEnd())
                throw PgError(("no value for parameter @" + name).toStdString());
            bound.push_back(bind(params[*found].second));
        }
        std::vector<Oid> types;
        std::vector<const char *> values;
        for (const BoundValue &b : bound) {
            types.push_back(b.type);
            // The pointers borrow from bound, which must not change until the query is handed to
            // libpq. A null pointer stands for SQL NULL.
            values.push_back(b.text ? b.text->constData() : nullptr);
        }
        const QByteArray command = text.toUtf8();
        PGconn *conn = inner->conn;
        // A dead or silent server ends the connection, not just the statement.
        auto fail = [&inner](const QString &message) -> PgError {
            inner->finish();
            return PgError(message.toStdString());
        };
        // Without lengths and formats the parameters count as text, and the last 0 asks for text
        // results. This call accepts a single SQL command, not several joined by semicolons.
        if (!pgLibrary().sendQueryParams(conn, command.constData(), static_cast<int>(values.size()), types.data(), values.data(),
                               nullptr, nullptr, 0))
            throw fail(trimmedMessage(pgLibrary().errorMessage(conn)));
        // Sending and receiving share this deadline. Once it passes, the handle is closed, as a
        // late answer would otherwise be read as the next statement's.
        QDeadlineTimer deadline(inner->statementTimeoutMs);
        const QString silent = QStringLiteral("no answer from the server within %1 ms").arg(inner->statementTimeoutMs);
        for (;;) {
            // Zero means all is sent; a positive value means the socket took only part, and the
            // rest needs another round.
            const int flushed = pgLibrary().flush(conn);
            if (flushed == 0)
                break;
            if (flushed < 0)
                throw fail(trimmedMessage(pgLibrary().errorMessage(conn)));
            if (!waitForSocket(pgLibrary().socket(conn), true, remainingMs(deadline)))
                throw fail(silent);
        }
        PgResult out;
        std::optional<QString> error;
        for (;;) {
            // getResult would block while libpq is busy, so input is read under the deadline until
            // a result is complete.
            while (pgLibrary().isBusy(conn)) {
                if (!waitForSocket(pgLibrary().socket(conn), false, remainingMs(deadline)))
                    throw fail(silent);
                if (!pgLibrary().consumeInput(conn))
                    throw fail(trimmedMessage(pgLibrary().errorMessage(conn)));
            }
            // Results are read until null even after an error, since libpq accepts no new command
            // before that.
            PGresult *result = pgLibrary().getResult(conn);
            if (!result)
                break;
            const ExecStatusType status = pgLibrary().resultStatus(result);
            if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
                const int rows = pgLibrary().ntuples(result);
                const int columns = pgLibrary().nfields(result);
                for (int r = 0; r < rows; ++r) {
                    PgRow row;
                    row.reserve(columns);
                    for (int c = 0; c < columns; ++c)
                        row.append(decode(result, r, c));
                    out.rows.append(std::move(row));
                }
                // Commands without a row count give an empty string, which adds 0.
                out.affected += QByteArray(pgLibrary().cmdTuples(result)).toLongLong();
            } else if (!error) {
                // Only the first error is kept; it is thrown after the remaining results are read.
                error = trimmedMessage(pgLibrary().resultErrorMessage(result));
            }
            pgLibrary().clear(result);
        }
        // Checked before the plain error, so a session the server ended is closed here, with the
        // server's own message preferred.
        if (pgLibrary().status(conn) == CONNECTION_BAD)
            throw fail(error.value_or(trimmedMessage(pgLibrary().errorMessage(conn))));
        // The statement failed but the session lives, so the connection stays open for the next
        // one.
        if (error)
            throw PgError(error->toStdString());
        return out;
    });
    co_return co_await done;
}

// Closing twice does no harm, as finish skips a handle that is already gone.
QCoro::Task<void> PgConnection::close() {
    auto inner = inner_;
    auto done = offLoop<void>([inner] {
        std::lock_guard lock(inner->mutex);
        inner->finish();
    });
    co_await done;
}

} // namespace qalbenta
