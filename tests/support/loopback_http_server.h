#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QTcpServer;
class QThread;

namespace qalbenta::test {

// One scripted answer. Every answer closes its connection when done.
struct ScriptedReply {
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    // The Content-Length to declare; unset declares the body's own size.
    std::optional<qint64> declaredLength;
    // Without a length the body ends when the connection closes.
    bool sendLength = true;
    // Wait before the status line.
    int delayMs = 0;
    // Read the request and never answer, keeping the connection open.
    bool neverAnswer = false;
    // Send this many body bytes, then fall silent with the connection open.
    qint64 stallAfterBytes = -1;
    // Dribble the body in pieces of this size, this far apart.
    int chunkBytes = 0;
    int chunkDelayMs = 0;
};

struct RecordedRequest {
    QByteArray method;
    QString path;
    // Header names in lower case.
    QMap<QByteArray, QByteArray> headers;
};

// An HTTP/1.1 server on 127.0.0.1 with a port of its own, answering each
// path from a script; unknown paths get 404. With a certificate and key it
// speaks TLS only. It listens and answers on a thread of its own, so that a
// client that blocks the test's thread (a player stopping its HTTP source)
// never waits on the thread that must answer it.
class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    LoopbackHttpServer(const QSslCertificate &certificate, const QSslKey &key);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer &) = delete;
    LoopbackHttpServer &operator=(const LoopbackHttpServer &) = delete;

    // "http://127.0.0.1:<port>" (or https).
    [[nodiscard]] QString origin() const;
    [[nodiscard]] QString url(const QString &path) const { return origin() + path; }
    [[nodiscard]] quint16 port() const { return port_; }

    void route(const QString &path, ScriptedReply reply);
    // The requests so far, as they stand at the call.
    [[nodiscard]] QList<RecordedRequest> requests() const;
    [[nodiscard]] int count(const QString &path) const;
    [[nodiscard]] QStringList paths() const;

private:
    class Serving;
    friend class Serving;

    void start(std::function<std::unique_ptr<QTcpServer>()> make);
    [[nodiscard]] ScriptedReply replyFor(const RecordedRequest &request);

    std::unique_ptr<QThread> thread_;
    Serving *serving_ = nullptr;
    bool tls_ = false;
    quint16 port_ = 0;
    mutable QMutex mutex_;
    QMap<QString, ScriptedReply> routes_;
    QList<RecordedRequest> requests_;
};

} // namespace qalbenta::test
