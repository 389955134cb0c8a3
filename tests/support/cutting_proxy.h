#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpServer;
class QTcpSocket;

namespace qalbenta::test {

// A TCP proxy on 127.0.0.1 in front of one server, on the test's event loop,
// that can cut every connection through it: now, or once a given number of
// bytes has passed in either direction (a cut in mid-exchange).
class CuttingProxy : public QObject {
public:
    CuttingProxy(QString targetHost, quint16 targetPort);
    ~CuttingProxy() override;

    [[nodiscard]] quint16 port() const;
    // Aborts both ends of every open connection.
    void cutAll();
    // Cuts everything when the bytes passed (counted from now) reach this; -1 never.
    void cutAfterBytes(qint64 bytes);
    [[nodiscard]] int cuts() const { return cuts_; }
    [[nodiscard]] qint64 bytesPassed() const { return passed_; }

private:
    struct Pair {
        QPointer<QTcpSocket> client;
        QPointer<QTcpSocket> server;
    };
    void accept(QTcpSocket *client);
    void forward(QTcpSocket *from, QTcpSocket *to);

    QString targetHost_;
    quint16 targetPort_;
    QTcpServer *listener_;
    QList<Pair> pairs_;
    qint64 passed_ = 0;
    qint64 cutAt_ = -1;
    int cuts_ = 0;
};

} // namespace qalbenta::test
