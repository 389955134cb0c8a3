#include "support/loopback_http_server.h"

#include <gtest/gtest.h>

#include <QTcpSocket>

#include <chrono>
#include <future>
#include <thread>

namespace qalbenta {
namespace {

using test::LoopbackHttpServer;
using test::ScriptedReply;

// A player's source reads on a thread of its own while the test's thread
// waits for it (stopping the player): the recording must still come, since
// the test's thread serves nothing while it waits.
TEST(LoopbackHttpServerTest, AnswersWhileTheTestsThreadWaitsOnTheReader) {
    LoopbackHttpServer server;
    ScriptedReply reply;
    reply.body = QByteArray(64 * 1024, 'a');
    server.route(QStringLiteral("/audio/7.mp3"), reply);
    const quint16 port = server.port();

    std::promise<QByteArray> received;
    std::thread reader([port, &received] {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        QByteArray data;
        if (socket.waitForConnected(5000)) {
            socket.write("GET /audio/7.mp3 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            socket.waitForBytesWritten(5000);
            while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
                data += socket.readAll();
            data += socket.readAll();
        }
        received.set_value(data);
    });
    std::future<QByteArray> answer = received.get_future();
    // Blocked, as a player's stop blocks: no event of this thread is served.
    const bool done = answer.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    reader.join();
    ASSERT_TRUE(done);
    const QByteArray data = answer.get();
    EXPECT_TRUE(data.startsWith("HTTP/1.1 200 OK\r\n")) << data.left(40).toStdString();
    EXPECT_TRUE(data.endsWith(reply.body));
    EXPECT_EQ(server.count(QStringLiteral("/audio/7.mp3")), 1);
}

} // namespace
} // namespace qalbenta
