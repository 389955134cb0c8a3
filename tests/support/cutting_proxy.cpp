/*
 * Relays bytes between each accepted client and its own connection to the target, and breaks them
 * all on demand. Everything runs in socket signals on the event loop. One byte count covers both
 * directions and all connections, and a cut falls due against it.
 */
#include "support/cutting_proxy.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <stdexcept>

namespace qalbenta::test {

CuttingProxy::CuttingProxy(QString targetHost, quint16 targetPort)
    : targetHost_(std::move(targetHost)), targetPort_(targetPort), listener_(new QTcpServer(this)) {
    QObject::connect(listener_, &QTcpServer::pendingConnectionAvailable, this, [this] {
        // One signal may stand for several waiting clients, so the queue is drained.
        while (QTcpSocket *client = listener_->nextPendingConnection())
            accept(client);
    });
    // Port 0 lets the system pick a free port, which port() then reports.
    if (!listener_->listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("proxy cannot listen: " + listener_->errorString().toStdString());
}

CuttingProxy::~CuttingProxy() { cutAll(); }

quint16 CuttingProxy::port() const { return listener_->serverPort(); }

// Turns a relative count into a total: with 100 passed, 50 cuts at 150. After 0, the next forward
// cuts.
void CuttingProxy::cutAfterBytes(qint64 bytes) { cutAt_ = bytes < 0 ? -1 : passed_ + bytes; }

void CuttingProxy::cutAll() {
    const QList<Pair> open = pairs_;
    pairs_.clear();
    for (const Pair &p : open) {
        for (QTcpSocket *s : {p.client.data(), p.server.data()}) {
            if (s) {
                // Detached first, as abort emits disconnected, which would run closeBoth.
                s->disconnect(this);
                s->abort();
                // Deferred, because a cut may start inside this socket's own readyRead.
                s->deleteLater();
            }
        }
    }
    // Counts cuts, even with nothing open.
    ++cuts_;
}

void CuttingProxy::accept(QTcpSocket *client) {
    client->setParent(this);
    // Small messages go at once, as they would without the proxy.
    client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    auto *server = new QTcpSocket(this);
    pairs_.append(Pair{client, server});
    // What the client sends before the server is reached waits in its buffer.
    QObject::connect(server, &QTcpSocket::connected, this, [this, client, server] {
        server->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        forward(client, server);
    });
    QObject::connect(client, &QTcpSocket::readyRead, this, [this, client, server] {
        if (server->state() == QAbstractSocket::ConnectedState)
            forward(client, server);
    });
    QObject::connect(server, &QTcpSocket::readyRead, this, [this, client, server] { forward(server, client); });
    auto closeBoth = [client, server] {
        for (QTcpSocket *s : {client, server}) {
            s->disconnectFromHost();
            s->deleteLater();
        }
    };
    QObject::connect(client, &QTcpSocket::disconnected, this, closeBoth);
    QObject::connect(server, &QTcpSocket::disconnected, this, closeBoth);
    // A refused connection never emits disconnected, so errors must close the client too.
    QObject::connect(server, &QTcpSocket::errorOccurred, this, closeBoth);
    server->connectToHost(targetHost_, targetPort_);
}

void CuttingProxy::forward(QTcpSocket *from, QTcpSocket *to) {
    QByteArray data = from->readAll();
    // With 90 passed and a cut at 100, a block of 30 sends 10 and drops 20.
    if (cutAt_ >= 0 && passed_ + data.size() >= cutAt_) {
        // Let through what fits, then cut in the middle of the exchange.
        to->write(data.left(cutAt_ - passed_));
        // abort discards unsent data, so push it out first.
        to->flush();
        passed_ = cutAt_;
        // Disarmed, so later connections pass freely.
        cutAt_ = -1;
        cutAll();
        return;
    }
    passed_ += data.size();
    to->write(data);
}

} // namespace qalbenta::test
