#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;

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
// speaks TLS only.
class LoopbackHttpServer : public QObject {
public:
    LoopbackHttpServer();
    LoopbackHttpServer(const QSslCertificate &certificate, const QSslKey &key);
    ~LoopbackHttpServer() override;

    // "http://127.0.0.1:<port>" (or https).
    [[nodiscard]] QString origin() const;
    [[nodiscard]] QString url(const QString &path) const { return origin() + path; }
    [[nodiscard]] quint16 port() const;

    void route(const QString &path, ScriptedReply reply);
    [[nodiscard]] const QList<RecordedRequest> &requests() const { return requests_; }
    [[nodiscard]] int count(const QString &path) const;
    [[nodiscard]] QStringList paths() const;

private:
    void listen();
    void accept(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QByteArray &head);

    std::unique_ptr<QTcpServer> server_;
    bool tls_ = false;
    QMap<QString, ScriptedReply> routes_;
    QList<RecordedRequest> requests_;
};

} // namespace qalbenta::test
