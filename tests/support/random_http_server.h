#pragma once

#include <QObject>
#include <QRandomGenerator>
#include <QString>

#include <memory>

class QTcpServer;
class QTcpSocket;

namespace qalbenta::test {

// An HTTP server on 127.0.0.1 that answers every path badly, each time at
// random from its seed: a server error, garbage, silence with the connection
// held open, a body cut short, or a slow empty object.
class RandomHttpServer : public QObject {
public:
    explicit RandomHttpServer(quint32 seed);
    ~RandomHttpServer() override;

    [[nodiscard]] QString origin() const;
    [[nodiscard]] quint16 port() const;
    [[nodiscard]] int requestCount() const { return requests_; }

private:
    void answer(QTcpSocket *socket);

    std::unique_ptr<QTcpServer> server_;
    QRandomGenerator rng_;
    int requests_ = 0;
};

} // namespace qalbenta::test
