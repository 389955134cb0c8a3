#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace qalbenta {

// The cloud database the relay writes to. TLS is always on and verifies the
// server's certificate and host name against caFile.
struct StandInDatabase {
    QString host = QStringLiteral("127.0.0.1");
    int port = 5432;
    QString database = QStringLiteral("postgres");
    QString user;
    QString password;
    QString caFile;
};

struct StandInOptions {
    // PEM files of the HTTPS port.
    QString certificateFile;
    QString keyFile;
    // The authority clients must trust to reach the HTTPS port; handed on
    // in the deployment variables.
    QString caFile;
    StandInDatabase database;
    QString schema = QStringLiteral("sch_qalbenta");

    // The installer, served under /client/<installerFile>.
    QString installerDir;
    QString installerFile = QStringLiteral("Qalbenta.apk");
    // The update manifest's values.
    QString version = QStringLiteral("1.2.21");
    int buildNumber = 25;
    QString title = QStringLiteral("Pembaruan Qalbenta");
    QStringList changelog;

    // Receives each e-mailed code; without one, sending a code fails.
    std::function<void(const QString &email, const QString &code)> mailSink;
    // Codes expire by this clock.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
};

// A scripted misbehaviour for one request path, as the client asked for it
// (with or without the "/qalbenta" prefix, without the query). Several set
// for one path take their turns in the order they were set.
struct StandInFault {
    enum class Kind {
        Answer, // this status and raw body instead of the real answer
        Stall,  // read the request and never answer, the connection kept open
        Close,  // close the connection without a word
    };
    enum class Port { Any, Https, Http };
    Kind kind = Kind::Answer;
    int status = 200;
    QByteArray body;
    // A Content-Length above the body's size cuts the answer short.
    std::optional<qint64> declaredLength;
    Port on = Port::Any;
    // How many requests it spoils before it lifts; -1 for all of them.
    int times = -1;
};

// The makers' web service, spoken over real HTTP and TLS on loopback: sign-in
// sessions and e-mailed codes, the sync relay, statistics, the update
// manifest and the installer. Runs on the caller's event loop.
class StandIn : public QObject {
public:
    // Throws std::runtime_error when a port cannot be opened or the
    // certificate or key cannot be read.
    explicit StandIn(StandInOptions options, QObject *parent = nullptr);

    // An e-mailed code takes this many wrong tries; codes live this long.
    static constexpr int otpTries = 5;
    static constexpr int codeMinutes = 10;
    ~StandIn() override;

    [[nodiscard]] quint16 httpsPort() const;
    [[nodiscard]] quint16 httpPort() const;
    // "https://127.0.0.1:<port>" and "http://127.0.0.1:<port>".
    [[nodiscard]] QString httpsOrigin() const;
    [[nodiscard]] QString httpOrigin() const;

    // The program's deployment variables that point every role here, in a
    // fixed order (QALBENTA_PRIMARY_WEB_HOST first).
    [[nodiscard]] QList<QPair<QByteArray, QByteArray>> deploymentVariables() const;

    void setFault(const QString &path, StandInFault fault);
    void clearFaults();
    // Requests seen for a path as the client asked for it, faulted ones too.
    [[nodiscard]] int requestCount(const QString &path) const;

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace qalbenta
