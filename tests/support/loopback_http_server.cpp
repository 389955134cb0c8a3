/*
 * Serves scripted HTTP replies from a background thread, so tests can fetch from a real socket.
 * The constructors return once the port is bound, or throw. For each connection, accept() gathers
 * bytes up to the blank line, then answer() parses them, has replyFor() record the request and
 * pick a reply, and writes it from timers on the server's thread. The test's thread shares routes_
 * and requests_ with that thread, so both are touched under mutex_; port_ is set before
 * construction ends.
 */
#include "support/loopback_http_server.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <stdexcept>

namespace qalbenta::test {
namespace {

QByteArray reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// Writes the body piece by piece, then closes unless told to stall.
void sendBody(QTcpSocket *socket, const ScriptedReply &reply, qint64 offset) {
    // A stall point past the end is cut to the body's size: 300 in a 1000-byte body stops at 300,
    // 5000 stops at 1000.
    const qint64 limit = reply.stallAfterBytes >= 0 ? std::min<qint64>(reply.stallAfterBytes, reply.body.size())
                                                    : reply.body.size();
    // Without a chunk size the rest goes out in one piece. A 10-byte body in chunks of 4 is
    // written up to 4, then 8, then 10.
    const qint64 piece = reply.chunkBytes > 0 ? reply.chunkBytes : limit - offset;
    const qint64 end = std::min(limit, offset + piece);
    if (end > offset)
        socket->write(reply.body.mid(offset, end - offset));
    if (end < limit) {
        // The socket is the timer's context, so its deletion cancels the remaining pieces. The
        // reply is captured by value because the caller's reference is gone when the timer fires.
        QTimer::singleShot(reply.chunkDelayMs, socket, [socket, reply, end] { sendBody(socket, reply, end); });
        return;
    }
    // disconnectFromHost() flushes pending bytes before closing. A stall of 0 or more leaves the
    // socket open even when the whole body went out.
    if (reply.stallAfterBytes < 0)
        socket->disconnectFromHost();
}

} // namespace

// The listening socket and its connections, on the server's thread.
class LoopbackHttpServer::Serving : public QObject {
public:
    explicit Serving(LoopbackHttpServer &owner) : owner_(owner) {}

    // An error, or nothing once it listens.
    QString listen(std::unique_ptr<QTcpServer> server) {
        server_ = server.release();
        server_->setParent(this);
        // This signal comes once a connection is queued, which for TLS is after the handshake. The
        // loop drains the queue, as several may be waiting.
        QObject::connect(server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *socket = server_->nextPendingConnection())
                accept(socket);
        });
        // Port 0 lets the system pick a free port, so parallel tests do not collide.
        return server_->listen(QHostAddress::LocalHost, 0) ? QString() : server_->errorString();
    }
    [[nodiscard]] quint16 port() const { return server_->serverPort(); }

private:
    void accept(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QByteArray &head);

    LoopbackHttpServer &owner_;
    QTcpServer *server_ = nullptr;
};

LoopbackHttpServer::LoopbackHttpServer() {
    start([] { return std::make_unique<QTcpServer>(); });
}

LoopbackHttpServer::LoopbackHttpServer(const QSslCertificate &certificate, const QSslKey &key) : tls_(true) {
    start([certificate, key]() -> std::unique_ptr<QTcpServer> {
        auto server = std::make_unique<QSslServer>();
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(certificate);
        config.setPrivateKey(key);
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        server->setSslConfiguration(config);
        return server;
    });
}

// Runs make() on the new thread, so that the server belongs to the same thread as the Serving
// object that becomes its parent.
void LoopbackHttpServer::start(std::function<std::unique_ptr<QTcpServer>()> make) {
    thread_ = std::make_unique<QThread>();
    thread_->setObjectName(QStringLiteral("loopback-http"));
    // Created without a parent, since Qt refuses to move an object that has one to another thread.
    serving_ = new Serving(*this);
    serving_->moveToThread(thread_.get());
    // What lives on the thread is deleted there once its loop has ended.
    QObject::connect(thread_.get(), &QThread::finished, serving_, &QObject::deleteLater);
    thread_->start();
    QString error;
    // Blocks until the lambda has run, which keeps the captured locals alive and makes port_
    // readable afterwards.
    QMetaObject::invokeMethod(
        serving_,
        [this, &error, &make] {
            error = serving_->listen(make());
            port_ = serving_->port();
        },
        Qt::BlockingQueuedConnection);
    // A throwing constructor skips the destructor, and destroying a running QThread aborts the
    // program, so the thread is stopped here first.
    if (!error.isEmpty()) {
        thread_->quit();
        thread_->wait();
        throw std::runtime_error("loopback server cannot listen: " + error.toStdString());
    }
}

// Waiting for the thread ends its use of the routes, requests and mutex before these members are
// destroyed.
LoopbackHttpServer::~LoopbackHttpServer() {
    thread_->quit();
    thread_->wait();
}

QString LoopbackHttpServer::origin() const {
    return QStringLiteral("%1://127.0.0.1:%2").arg(tls_ ? QStringLiteral("https") : QStringLiteral("http")).arg(port_);
}

void LoopbackHttpServer::route(const QString &path, ScriptedReply reply) {
    const QMutexLocker lock(&mutex_);
    // A second call for the same path replaces its reply for later requests.
    routes_.insert(path, std::move(reply));
}

QList<RecordedRequest> LoopbackHttpServer::requests() const {
    const QMutexLocker lock(&mutex_);
    return requests_;
}

int LoopbackHttpServer::count(const QString &path) const {
    const QMutexLocker lock(&mutex_);
    int n = 0;
    for (const RecordedRequest &r : requests_)
        n += r.path == path ? 1 : 0;
    return n;
}

QStringList LoopbackHttpServer::paths() const {
    const QMutexLocker lock(&mutex_);
    QStringList list;
    for (const RecordedRequest &r : requests_)
        list << r.path;
    return list;
}

// Records the request before any byte of the answer is sent, so a client that has its reply will
// find the request listed. Requests that end in 404 or get no answer are recorded too.
ScriptedReply LoopbackHttpServer::replyFor(const RecordedRequest &request) {
    const QMutexLocker lock(&mutex_);
    requests_.append(request);
    ScriptedReply missing;
    missing.status = 404;
    missing.body = "not found";
    return routes_.value(request.path, missing);
}

void LoopbackHttpServer::Serving::accept(QTcpSocket *socket) {
    socket->setParent(this);
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
        *buffer += socket->readAll();
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        // The head may arrive over several reads. The property limits a connection to one answer;
        // later bytes, such as a request body, do not trigger another.
        if (end < 0 || socket->property("answered").toBool())
            return;
        socket->setProperty("answered", true);
        answer(socket, buffer->left(end));
    });
    // Deletion is deferred because the socket is still emitting this signal.
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

void LoopbackHttpServer::Serving::answer(QTcpSocket *socket, const QByteArray &head) {
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    RecordedRequest request;
    request.method = first.value(0);
    // The query is dropped and percent escapes are decoded: "/a%20b?x=1" matches the route "/a b".
    request.path = QUrl(QString::fromLatin1(first.value(1))).path();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Lines without a header name are skipped. The first colon splits, and a repeated header
        // keeps its last value.
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const ScriptedReply reply = owner_.replyFor(request);
    if (reply.neverAnswer)
        return;
    QTimer::singleShot(reply.delayMs, socket, [socket, reply, head = request.method == "HEAD"] {
        QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
        for (const auto &[name, value] : reply.headers)
            out += name + ": " + value + "\r\n";
        // A declared length may differ from the body: declaring 1000 for 400 bytes shows the
        // client a transfer cut short.
        if (reply.sendLength)
            out += "Content-Length: " + QByteArray::number(reply.declaredLength.value_or(reply.body.size())) + "\r\n";
        out += "Connection: close\r\n\r\n";
        socket->write(out);
        // HEAD gets the same headers, length included, but no body, and closes even if a stall is
        // scripted.
        if (head)
            socket->disconnectFromHost();
        else
            sendBody(socket, reply, 0);
    });
}

} // namespace qalbenta::test
