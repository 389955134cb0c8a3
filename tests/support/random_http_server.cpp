/*
 * Accepts loopback connections, gathers each request until its head is complete, then hands the
 * socket to answer(), which picks one of five behaviours. The delay, the choice and the garbage
 * come from one seeded generator, so the order in which requests arrive decides which answer each
 * gets. Replies go out from a timer, so several connections can be pending at once.
 */
#include "support/random_http_server.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <stdexcept>

namespace qalbenta::test {

RandomHttpServer::RandomHttpServer(quint32 seed) : server_(std::make_unique<QTcpServer>()), rng_(seed) {
    QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *socket = server_->nextPendingConnection()) {
            socket->setParent(this);
            // Shared with the handler, because a request head may arrive over several reads.
            auto head = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, head] {
                *head += socket->readAll();
                // The property lets a connection be answered once: bytes after the head, such as a
                // request body, must not draw a second answer.
                if (socket->property("answered").toBool() || !head->contains("\r\n\r\n"))
                    return;
                socket->setProperty("answered", true);
                answer(socket);
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    // Port 0 lets the system pick a free one, which port() then reports.
    if (!server_->listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("loopback server cannot listen: " + server_->errorString().toStdString());
}

RandomHttpServer::~RandomHttpServer() = default;

quint16 RandomHttpServer::port() const {
    return server_->serverPort();
}

QString RandomHttpServer::origin() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void RandomHttpServer::answer(QTcpSocket *socket) {
    ++requests_;
    // Drawn before the choice, so the silent case uses up a number too. The range is 0 to 399 ms.
    const int delay = static_cast<int>(rng_.bounded(400));
    QByteArray out;
    switch (rng_.bounded(5)) {
    case 0:
        out = "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\nConnection: close\r\n\r\noops!";
        break;
    case 1: {
        QByteArray junk(static_cast<int>(rng_.bounded(1, 2048)), Qt::Uninitialized);
        for (char &c : junk)
            c = static_cast<char>(rng_.bounded(256));
        // Half the time not even a status line.
        out = rng_.bounded(2) ? junk
                              : "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                    QByteArray::number(junk.size()) + "\r\nConnection: close\r\n\r\n" + junk;
        break;
    }
    case 2:
        // Silent, the connection left open until the client gives up.
        return;
    case 3:
        // Promises 100000 bytes and sends 1000, so the client sees the connection close with 99000
        // missing.
        out = "HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\nContent-Length: 100000\r\nConnection: close\r\n\r\n" +
              QByteArray(1000, '\xff');
        break;
    default:
        out = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
        break;
    }
    // The client may hang up during the delay, and the socket then deletes itself; the guard turns
    // null instead of dangling.
    QPointer<QTcpSocket> guard = socket;
    QTimer::singleShot(delay, this, [guard, out] {
        if (!guard)
            return;
        guard->write(out);
        guard->disconnectFromHost();
    });
}

} // namespace qalbenta::test
