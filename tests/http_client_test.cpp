/*
 * Runs the HTTP client against a scripted server on the loopback address and checks how an
 * exchange ends: as a response with status and body, or as an HttpError. The broad cases sit in
 * one table, where a set status means a response is due and an unset one means a failure. Separate
 * tests cover refused connections, unknown hosts, progress reports, certificate checks and the
 * environment during TLS start-up. Requests are asynchronous, so test::await turns their outcome
 * into a value or an exception. Servers, managers and clients are made afresh per exchange or
 * test, but the default TLS configuration is shared by the whole process and has to be put back.
 */
#include "platform/http_client.h"
#include "support/test_certificates.h"
#include "support/loopback_http_server.h"
#include "support/scoped_env.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QSslConfiguration>
#include <QTcpServer>

namespace qalbenta {
namespace {

using test::LoopbackHttpServer;
using test::ScriptedReply;

HttpRequest get(const QString &url) {
    HttpRequest request;
    request.url = QUrl(url);
    return request;
}

ScriptedReply withBody(QByteArray body) {
    ScriptedReply reply;
    reply.body = std::move(body);
    return reply;
}

// One scripted exchange. A case overrides only what it is about; the generous time-outs and the 64
// MiB limit otherwise stay out of its way.
struct ExchangeCase {
    const char *name = "";
    ScriptedReply reply;
    int connectTimeoutMs = 15000;
    int silenceTimeoutMs = 60000;
    qint64 maxBodyBytes = 64LL * 1024 * 1024;
    // Unset: the request must fail with HttpError.
    std::optional<int> status;
    QByteArray body;
};

std::vector<ExchangeCase> exchangeCases() {
    std::vector<ExchangeCase> cases;
    {
        ExchangeCase c;
        c.name = "error status is a response";
        c.reply = withBody("gone");
        c.reply.status = 404;
        c.status = 404;
        c.body = "gone";
        cases.push_back(c);
    }
    {
        // Qt files a 400 under its protocol errors; it is still an answer.
        ExchangeCase c;
        c.name = "bad request status is a response";
        c.reply = withBody("{\"status\":\"error\"}");
        c.reply.status = 400;
        c.status = 400;
        c.body = "{\"status\":\"error\"}";
        cases.push_back(c);
    }
    {
        ExchangeCase c;
        c.name = "declared length longer than the body";
        c.reply = withBody(QByteArray(2000, 'a'));
        // Only 2000 of the promised 4000 bytes arrive, so the exchange must fail rather than pass
        // off a cut body as whole.
        c.reply.declaredLength = 4000;
        cases.push_back(c);
    }
    {
        ExchangeCase c;
        c.name = "declared length shorter than the body";
        c.reply = withBody("0123456789");
        // The declared length wins: four of the ten bytes belong to the body, and the rest is not
        // handed over.
        c.reply.declaredLength = 4;
        c.status = 200;
        c.body = "0123";
        cases.push_back(c);
    }
    {
        ExchangeCase c;
        c.name = "no length, body ends at close";
        c.reply = withBody(QByteArray(3000, 'b'));
        // Without a length, the closing of the connection is the regular end of the body, so here
        // it must not count as a failure.
        c.reply.sendLength = false;
        c.status = 200;
        c.body = QByteArray(3000, 'b');
        cases.push_back(c);
    }
    {
        ExchangeCase c;
        c.name = "server never answers";
        c.reply = withBody("x");
        c.reply.neverAnswer = true;
        // The silence limit stays at 60 seconds, so only this shorter time-out can end the wait
        // inside the test's five-second bound.
        c.connectTimeoutMs = 300;
        cases.push_back(c);
    }
    {
        ExchangeCase c;
        c.name = "server falls silent mid-body";
        c.reply = withBody(QByteArray(5000, 'c'));
        c.reply.stallAfterBytes = 1000;
        // Bytes have already arrived when the server stalls, so it is the silence limit that has
        // to end this one.
        c.silenceTimeoutMs = 400;
        cases.push_back(c);
    }
    {
        // Longer in total than either time-out, but never silent for long.
        ExchangeCase c;
        c.name = "slow steady body";
        c.reply = withBody(QByteArray(1000, 'd'));
        // Ten chunks 100 ms apart take about a second, beyond both 400 ms limits, while a single
        // gap stays well under them.
        c.reply.chunkBytes = 100;
        c.reply.chunkDelayMs = 100;
        c.connectTimeoutMs = 400;
        c.silenceTimeoutMs = 400;
        c.status = 200;
        c.body = QByteArray(1000, 'd');
        cases.push_back(c);
    }
    {
        ExchangeCase c;
        c.name = "declared body over the limit";
        c.reply = withBody(QByteArray(2000, 'e'));
        // The declared 2000 bytes already exceed the limit of 1000.
        c.maxBodyBytes = 1000;
        cases.push_back(c);
    }
    {
        ExchangeCase c;
        c.name = "undeclared body over the limit";
        c.reply = withBody(QByteArray(5000, 'f'));
        // With no length to judge by, the limit has to be applied to what arrives: the third chunk
        // of 500 brings the total to 1500, past 1000.
        c.reply.sendLength = false;
        c.reply.chunkBytes = 500;
        c.maxBodyBytes = 1000;
        cases.push_back(c);
    }
    return cases;
}

TEST(HttpClientTest, ExchangesEndAsScripted) {
    for (const ExchangeCase &c : exchangeCases()) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        server.route(QStringLiteral("/r"), c.reply);
        QNetworkAccessManager manager;
        HttpClient client(&manager);
        HttpRequest request = get(server.url(QStringLiteral("/r")));
        request.connectTimeoutMs = c.connectTimeoutMs;
        request.silenceTimeoutMs = c.silenceTimeoutMs;
        request.maxBodyBytes = c.maxBodyBytes;
        QElapsedTimer clock;
        clock.start();
        if (c.status) {
            const HttpResponse response = test::await(client.send(request));
            EXPECT_EQ(response.status, *c.status);
            EXPECT_EQ(response.body, c.body);
            EXPECT_TRUE(response.complete());
        } else {
            EXPECT_THROW(test::await(client.send(request)), HttpError);
        }
        // Well below the default time-outs of 15 and 60 seconds, so a case whose shortened
        // time-out was ignored fails here even if it ends in the expected error.
        EXPECT_LT(clock.elapsed(), 5000);
    }
}

TEST(HttpClientTest, RefusedConnectionFails) {
    // Listening on port 0 makes the system pick a free port; once the probe is closed, nothing
    // listens there and a connection is refused.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    QNetworkAccessManager manager;
    HttpClient client(&manager);
    EXPECT_THROW(test::await(client.send(get(QStringLiteral("http://127.0.0.1:%1/").arg(port)))), HttpError);
}

// A machine without a network finds no host at all: the request fails, and
// nothing else does.
TEST(HttpClientTest, AHostThatIsNotFoundFails) {
    // The top-level name .invalid is reserved and does not resolve, so the outcome doesn't depend
    // on the machine's network.
    QNetworkAccessManager manager;
    HttpClient client(&manager);
    for (const char *url : {"http://tidak-ada.invalid/", "https://tidak-ada.invalid/data.json"})
        EXPECT_THROW(test::await(client.send(get(QString::fromLatin1(url)))), HttpError) << url;
}

TEST(HttpClientTest, ReportsProgressAgainstTheDeclaredLength) {
    struct Case {
        bool sendLength;
        // A total of -1 is how the callback says that the length is unknown.
        qint64 expectedTotal;
    };
    for (const Case c : {Case{true, 3000}, Case{false, -1}}) {
        SCOPED_TRACE(c.sendLength);
        LoopbackHttpServer server;
        ScriptedReply reply = withBody(QByteArray(3000, 'p'));
        reply.sendLength = c.sendLength;
        reply.chunkBytes = 1000;
        reply.chunkDelayMs = 50;
        server.route(QStringLiteral("/p"), reply);
        QNetworkAccessManager manager;
        HttpClient client(&manager);
        QList<QPair<qint64, qint64>> seen;
        test::await(client.send(get(server.url(QStringLiteral("/p"))),
                                [&seen](qint64 received, qint64 total) { seen.append({received, total}); }));
        // Chunks may be merged on the way, so only two reports are required of three chunks. The
        // assertion also guards the call to last() below.
        ASSERT_GE(seen.size(), 2);
        EXPECT_EQ(seen.last().first, 3000);
        for (qsizetype i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].second, c.expectedTotal);
            if (i > 0) {
                // Strictly greater: a report that brings no new bytes would fail.
                EXPECT_GT(seen[i].first, seen[i - 1].first);
            }
        }
    }
}

// The same server is refused while its certificate is unknown and accepted
// once it is trusted, so the refusal is the verification and nothing else.
TEST(HttpClientTest, VerifiesCertificates) {
    const QSslCertificate certificate(QByteArray(test::kLoopbackCertificate), QSsl::Pem);
    const QSslKey key(QByteArray(test::kLoopbackPrivateKey), QSsl::Ec, QSsl::Pem);
    ASSERT_FALSE(certificate.isNull());
    ASSERT_FALSE(key.isNull());
    LoopbackHttpServer server(certificate, key);
    server.route(QStringLiteral("/s"), withBody("secret"));
    // The default configuration is process-wide; this copy lets the end of the test withdraw the
    // added trust from later tests.
    const QSslConfiguration original = QSslConfiguration::defaultConfiguration();

    for (const bool trusted : {false, true}) {
        SCOPED_TRACE(trusted);
        QSslConfiguration config = original;
        if (trusted)
            config.addCaCertificate(certificate);
        QSslConfiguration::setDefaultConfiguration(config);
        // Made after the configuration is set, and anew for both rounds, so no connection from the
        // refused round carries over.
        QNetworkAccessManager manager;
        HttpClient client(&manager);
        const HttpRequest request = get(server.url(QStringLiteral("/s")));
        if (trusted) {
            EXPECT_EQ(test::await(client.send(request)).body, "secret");
        } else {
            EXPECT_THROW(test::await(client.send(request)), HttpError);
        }
    }
    QSslConfiguration::setDefaultConfiguration(original);
}

// The TLS back end loads on a worker as the first client is made, and reads
// the environment there; a test that sets its variables right after must
// not change it under that worker.
TEST(HttpClientTest, ATestMaySetItsEnvironmentWhileTheTlsBackEndLoads) {
    QNetworkAccessManager network;
    HttpClient http{&network};
    test::ScopedEnv env;
    // Four hundred additions force the environment to grow many times, which gives a clash with a
    // reader on another thread ample chance to show.
    for (int i = 0; i < 400; ++i)
        env.set(("QALBENTA_TEST_FILLER_" + std::to_string(i)).c_str(), QByteArray(64, 'x'));
    EXPECT_EQ(qgetenv("QALBENTA_TEST_FILLER_399"), QByteArray(64, 'x'));
}

} // namespace
} // namespace qalbenta
