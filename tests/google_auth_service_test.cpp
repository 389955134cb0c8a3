#include "core/services/google_auth_service.h"
#include "core/services/notification_service.h"
#include "platform/http_client.h"
#include "support/log_capture.h"
#include "support/loopback_http_server.h"
#include "support/no_opener.h"
#include "support/scoped_env.h"
#include "support/test_clock.h"
#include "support/wait.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QCborMap>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

#include <memory>

namespace qalbenta {
namespace {

using test::LogCapture;

using test::LoopbackHttpServer;
using test::ScriptedReply;
using test::waitUntil;

// The development server serves the script under an extra "/qalbenta" prefix. Routes and counts
// have to use the path that belongs to the role, or a request is counted as zero.
const QString kAuthPath = QStringLiteral("/api/auth_session.php");
const QString kDevAuthPath = QStringLiteral("/qalbenta/api/auth_session.php");

// The host side of the notifications channel: it grants permission and keeps
// the handler, so a test can deliver a deep link the way a host would.
class HostChannel final : public MethodChannel {
public:
    // Filled through setMethodCallHandler. DeepLinkAndBridgeCode calls it without a check, so the
    // registration has to be over by the end of SetUp.
    Handler handler;
    [[nodiscard]] QString name() const override { return QString::fromLatin1(NotificationService::kChannelName); }
    QCoro::Task<QCborValue> invokeMethod(QString, QCborValue) override { co_return QCborValue(true); }
    void setMethodCallHandler(Handler h) override { handler = std::move(h); }
};

// Notes the URL at once but reports the outcome later through answerLater, so a test can see the
// opened URL while the service is still waiting to hear whether the hand-off worked.
class RecordingOpener final : public UrlOpener {
public:
    bool succeeds = true;
    QStringList opened;
    QCoro::Task<LaunchResult> openUrl(QString url) override {
        opened << url;
        // The answer is fixed before the coroutine suspends; changing succeeds afterwards affects
        // later calls, not one already under way.
        const LaunchResult answer{succeeds, succeeds ? QString() : QStringLiteral("no handler")};
        co_return co_await test::answerLater(answer);
    }
    QCoro::Task<LaunchResult> startProgram(QString) override {
        co_return LaunchResult{false, QStringLiteral("not started")};
    }
};

// One POST recorded whole, body included, answered with a fixed JSON text.
class RecordingEndpoint {
public:
    // The slots capture this, so the object has to stay where it was built. buffer_ is shared by
    // the connections and not cleared, which is why a test makes a new endpoint for its next
    // request.
    explicit RecordingEndpoint(QByteArray answer) : answer_(std::move(answer)) {
        QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, [this] {
            while (QTcpSocket *socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QIODevice::readyRead, socket, [this, socket] {
                    // readyRead may come with any part of the request, so bytes pile up here and
                    // the checks below start again from the whole buffer each time.
                    buffer_ += socket->readAll();
                    const qsizetype end = buffer_.indexOf("\r\n\r\n");
                    if (end < 0)
                        return;
                    static const QRegularExpression length(QStringLiteral("(?i)content-length:\\s*(\\d+)"));
                    const auto m = length.match(QString::fromLatin1(buffer_.left(end)));
                    // A request without Content-Length counts as having no body and is answered as
                    // soon as its header ends.
                    const qsizetype want = m.hasMatch() ? m.captured(1).toLongLong() : 0;
                    // The 4 is the length of the blank-line mark. With the mark at 100 and a
                    // length of 50, the buffer must hold 154 bytes before the request counts as
                    // complete.
                    if (buffer_.size() - end - 4 < want)
                        return;
                    // Both fields are set before the reply is written, so a client that has its
                    // answer can rely on finding them filled.
                    head = buffer_.left(end);
                    body = buffer_.mid(end + 4, want);
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(answer_.size()) +
                                  "\r\nConnection: close\r\n\r\n" + answer_);
                    // disconnectFromHost lets the pending reply go out before closing; abort would
                    // drop it.
                    socket->disconnectFromHost();
                });
            }
        });
        // Port 0 lets the system pick a free port, so several endpoints can live side by side.
        // origin() reads the chosen port, hence the listen in the constructor.
        server_.listen(QHostAddress::LocalHost, 0);
    }
    [[nodiscard]] QByteArray origin() const { return "http://127.0.0.1:" + QByteArray::number(server_.serverPort()); }
    QByteArray head;
    QByteArray body;

private:
    QTcpServer server_;
    QByteArray answer_;
    QByteArray buffer_;
};

// Sends raw bytes to a port and gives all that comes back before the
// connection closes.
QByteArray exchange(quint16 port, const QByteArray &request) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // The marker differs from the empty reply of a peer that accepts and then closes. Tests
    // compare against it to prove that the listener is gone.
    if (!socket.waitForConnected(3000))
        return "(no connection)";
    socket.write(request);
    QByteArray reply;
    // Bytes are gathered inside the condition, so each check drains the socket before looking at
    // its state. A server that keeps the connection open costs the full ten seconds.
    waitUntil(
        [&] {
            reply += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        10000);
    // Picks up what arrived after the last check. After a time-out the caller gets the part
    // received so far, without an error.
    return reply + socket.readAll();
}

// The target goes into the request line as it stands, so callers must percent-encode it
// themselves.
QByteArray get(quint16 port, const QByteArray &target) {
    return exchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

int statusOf(const QByteArray &reply) {
    // In "HTTP/1.1 404 Not Found" the version takes positions 0 to 7 and the space 8, so the code
    // is the three characters from 9. An empty reply or "(no connection)" gives 0, which matches
    // no expected status.
    return reply.mid(9, 3).toInt();
}

// Sets status and body and leaves the other fields, such as delayMs, at their defaults. The body
// is not checked, so broken JSON and HTML can be scripted with it too.
ScriptedReply json(int status, const char *body) {
    ScriptedReply r;
    r.status = status;
    r.body = body;
    return r;
}

// Turns a stored exception into text that can be compared. Another exception type gets the "other
// error: " prefix, so it cannot pass for an AuthError with the same message. The pointer must not
// be null, as rethrow_exception requires.
std::string what(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const AuthError &e) {
        return e.message().toStdString();
    } catch (const std::exception &e) {
        return std::string("other error: ") + e.what();
    }
}

// Drives a task to its end and gives the text of the AuthError it raised.
template <typename T> std::string failureOf(QCoro::Task<T> task) {
    // The task's value is dropped. A task that succeeds yields "(no error)", so a missing failure
    // shows up as a plain text mismatch.
    try {
        test::await(std::move(task));
    } catch (...) {
        return what(std::current_exception());
    }
    return "(no error)";
}

// Holds the service with everything it talks to, plus at most one sign-in in signIn and running. A
// test that needs two at once has to move the first pair out before it calls start() again.
class GoogleAuthServiceTest : public ::testing::Test {
protected:
    // The service is a member and thus already built when these variables are set. The tests count
    // on it reading them when it makes a request, and some change them halfway through.
    void SetUp() override {
        env.set("QALBENTA_PRIMARY_WEB_HOST", primary.origin().toUtf8());
        env.set("QALBENTA_SECOND_WEB_HOST", second.origin().toUtf8());
        env.set("QALBENTA_DEV_SERVER", dev.origin().toUtf8());
        test::await(notifications.init());
        clock.at = QDateTime::fromMSecsSinceEpoch(1767000000123);
    }
    // Ends a sign-in the test left open, then waits for its task to finish while the members it
    // uses still exist. signIn is null in tests that did not call start(), and cancelling without
    // a session has to be harmless there.
    void TearDown() override {
        test::await(service.cancelActiveSession());
        if (signIn)
            waitUntil([&] { return signIn->done; });
    }

    // Starts a browser sign-in without waiting for it.
    void start() {
        // Without the clearing, the wait below would be satisfied by the URL of an earlier start,
        // and openedSession() could return the old id.
        opener.opened.clear();
        // This destroys the previous outcome, so its task must be done or the pointer moved away
        // first; otherwise that task would still write into it.
        signIn = std::make_unique<test::Outcome<std::optional<GoogleAuthResult>>>();
        running = test::drive(service.startGoogleSignIn([this](const QString &e) { errors << e; }), signIn.get());
        // Waits for the URL and for the active session, since a test needs both before it acts. A
        // failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_TRUE(waitUntil([&] { return !opener.opened.isEmpty() && service.hasActiveSession(); }));
    }
    // last() needs a non-empty list, so this and openedPort() are valid after start().
    [[nodiscard]] QString openedSession() const {
        return QUrlQuery(QUrl(opener.opened.last())).queryItemValue(QStringLiteral("session"));
    }
    [[nodiscard]] quint16 openedPort() const {
        // toUShort gives 0 for a missing, malformed or too large number, which the callback test
        // rules out with its check against 0.
        return QUrlQuery(QUrl(opener.opened.last())).queryItemValue(QStringLiteral("port")).toUShort();
    }
    // Sums the fixture's own three servers over the whole test. Setting a new route does not reset
    // the counts, so expected totals grow from step to step.
    [[nodiscard]] int authRequests() const {
        return primary.count(kAuthPath) + second.count(kAuthPath) + dev.count(kDevAuthPath);
    }

    // Declaration order matters: http needs manager, notifications needs channel and opener, and
    // service needs http, notifications and clock. Destruction runs backwards, so running and
    // signIn go before the service they depend on.
    LoopbackHttpServer primary;
    LoopbackHttpServer second;
    LoopbackHttpServer dev;
    test::ScopedEnv env;
    QNetworkAccessManager manager;
    HttpClient http{&manager};
    HostChannel channel;
    RecordingOpener opener;
    NotificationService notifications{channel, opener};
    test::TestClock clock;
    GoogleAuthService service{http, notifications, clock};
    QStringList errors;
    std::unique_ptr<test::Outcome<std::optional<GoogleAuthResult>>> signIn;
    QCoro::Task<void> running;
};

TEST(GoogleAuthNameTest, NameFromTheLocalPart) {
    // The rows fix the rule: the part before "@" is split at ".", "_", "-" and "+", empty pieces
    // are dropped and the first letter of each piece is raised. "siti--nurHALIZA" gives "siti", ""
    // and "nurHALIZA", so "Siti NurHALIZA" with the other capitals kept. When no piece is left,
    // the fallback name is used.
    const std::pair<const char *, const char *> cases[] = {
        {"ahmad.fauzi_2024@gmail.com", "Ahmad Fauzi 2024"},
        {"a@gmail.com", "A"},
        {"._-+@gmail.com", "Sahabat Qalbenta"},
        {"", "Sahabat Qalbenta"},
        {"siti--nurHALIZA@x.y", "Siti NurHALIZA"},
        {"no-at-sign", "No At Sign"},
        {"budi@ex.ample_part", "Budi"},
    };
    for (const auto &[email, name] : cases)
        EXPECT_EQ(GoogleAuthService::formatNameFromEmail(QString::fromUtf8(email)), QString::fromUtf8(name)) << email;
}

TEST(GoogleAuthSessionIdTest, FormAndUniqueness) {
    static const QRegularExpression form(QStringLiteral("^mob_1767000000123_(\\d{6})$"));
    QSet<QString> seen;
    for (int i = 0; i < 20; ++i) {
        const QString id = GoogleAuthService::makeSessionId(1767000000123);
        const auto m = form.match(id);
        ASSERT_TRUE(m.hasMatch()) << id.toStdString();
        const int random = m.captured(1).toInt();
        // The pattern alone would accept 000000 to 999999. These bounds also rule out a leading
        // zero and the value 999999.
        EXPECT_GE(random, 100000);
        EXPECT_LE(random, 999998);
        // The set swallows duplicates, so its final size equals the number of draws only if no id
        // came twice.
        seen.insert(id);
    }
    // Twenty draws in the same millisecond still give twenty ids.
    EXPECT_EQ(seen.size(), 20);
}

TEST_F(GoogleAuthServiceTest, LocalChecksSendNothing) {
    // Seven characters with the blanks but five without them, so the refusal shows that the length
    // is checked after trimming.
    EXPECT_EQ(failureOf(service.verifyWith6DigitCode(QStringLiteral(" 12345 "))),
              "Kode konfirmasi harus 6 digit angka.");
    EXPECT_EQ(failureOf(service.verifyGmailOtp(QStringLiteral("a@b.co"), QStringLiteral("1234567"))),
              "Masukkan 6 digit angka kode OTP dari email Anda.");
    // The rows cover empty and blank input, no "@", a domain without a dot, a blank inside the
    // address and a doubled "@".
    for (const char *bad : {"", "  ", "ali", "ali@gmail", "ali @gmail.com", "a@@b.co"})
        EXPECT_EQ(failureOf(service.requestGmailOtp(QString::fromUtf8(bad))),
                  "Masukkan alamat email Gmail yang valid (contoh: nama.anda@gmail.com).")
            << bad;
    // Zero requests prove that the failures above were raised before any endpoint was contacted.
    EXPECT_EQ(authRequests(), 0);
}

// Each row scripts the three endpoints and names what the caller sees and
// which endpoints were asked.
struct LoopCase {
    // Printed when the row fails, so it states the rule the row stands for.
    const char *name;
    ScriptedReply primary, second, dev;
    // Either the text of the error or "email|name" on success, so one comparison serves both
    // outcomes.
    std::string expected;
    // The endpoints are asked in the order primary, second, development, so the total tells where
    // the loop stopped: 1 means the primary settled it, 3 that the loop reached the last.
    int asked;
};

TEST_F(GoogleAuthServiceTest, VerifyCodeEndpointLoop) {
    const ScriptedReply ok = json(200, R"({"status":"success","email":" Ali@Gmail.com ","name":"","avatar":"x"})");
    // In rows that should stop early, the later endpoints would succeed, so going on too far
    // changes both the text and the count. In the broken UTF-8 row the hex escape ends at "@"
    // because that is not a hex digit; a letter from a to f there would become part of it.
    const LoopCase cases[] = {
        {"a refusal without a message stops at the first endpoint", json(422, "{}"), ok, ok,
         "Kode verifikasi tidak valid atau telah kadaluarsa.", 1},
        {"a message without a refusal word moves on; the last failure is shown",
         json(422, R"({"message":"Server sedang sibuk"})"), json(500, "<html>oops</html>"),
         json(503, R"({"status":"error","message":"Coba lagi nanti"})"), "Coba lagi nanti", 3},
        {"a success without an e-mail is a failure, never an empty account",
         json(200, R"({"status":"success","name":"Ali"})"), json(200, R"({"status":"success","email":""})"),
         json(200, R"({"status":"success","email":42})"), "Jawaban server tidak memuat akun Gmail yang sah.", 3},
        {"broken UTF-8 and an e-mail of the wrong type move on to a good endpoint",
         json(200, "{\"status\":\"success\",\"email\":\"a\xff@b.c\"}"),
         json(200, R"({"status":"success","email":["a@b.c"],"name":7})"), ok, "ali@gmail.com|Ali", 3},
        {"a status and a message of the wrong type are a refusal without a message",
         json(200, R"({"status":true,"message":5})"), ok, ok, "Kode verifikasi tidak valid atau telah kadaluarsa.", 1},
    };
    for (const LoopCase &c : cases) {
        // New servers for each row start their counts at zero, so requests from an earlier row
        // cannot leak into the total.
        LoopbackHttpServer p, s, d;
        p.route(kAuthPath, c.primary);
        s.route(kAuthPath, c.second);
        d.route(kDevAuthPath, c.dev);
        test::ScopedEnv local;
        local.set("QALBENTA_PRIMARY_WEB_HOST", p.origin().toUtf8());
        local.set("QALBENTA_SECOND_WEB_HOST", s.origin().toUtf8());
        local.set("QALBENTA_DEV_SERVER", d.origin().toUtf8());
        std::string seen;
        try {
            // Letters are sent too: the check counts characters only.
            const GoogleAuthResult r = test::await(service.verifyWith6DigitCode(QStringLiteral(" abcdef ")));
            seen = (r.email + QLatin1Char('|') + r.name).toStdString();
        } catch (...) {
            // Any exception ends up as text here, so one failing row is reported by name and the
            // remaining rows still run.
            seen = what(std::current_exception());
        }
        EXPECT_EQ(seen, c.expected) << c.name;
        EXPECT_EQ(p.count(kAuthPath) + s.count(kAuthPath) + d.count(kDevAuthPath), c.asked) << c.name;
    }
}

TEST_F(GoogleAuthServiceTest, RefusalWordsPerOperation) {
    // The default send failure holds no refusal word, so it moves on; the
    // service's own refusal stops.
    primary.route(kAuthPath, json(422, R"({"status":"error"})"));
    // This message is a refusal, while the primary's bare error one line up is not. The
    // development server would answer with success, so the count of 2 shows that the loop stopped
    // here.
    second.route(kAuthPath, json(422, R"({"message":"Gagal mengirim email OTP: kuota habis"})"));
    dev.route(kDevAuthPath, json(200, R"({"status":"success"})"));
    EXPECT_EQ(failureOf(service.requestGmailOtp(QStringLiteral("ali@gmail.com"))),
              "Gagal mengirim email OTP: kuota habis");
    EXPECT_EQ(authRequests(), 2);

    // The new route replaces the primary's answer. This refusal stops at the first endpoint, which
    // adds one request to the two before and makes 3.
    primary.route(kAuthPath, json(429, R"({"message":"Terlalu banyak percobaan."})"));
    EXPECT_EQ(failureOf(service.verifyGmailOtp(QStringLiteral("ali@gmail.com"), QStringLiteral("123456"))),
              "Terlalu banyak percobaan.");
    EXPECT_EQ(authRequests(), 3);

    // No endpoint configured at all: the operation's connection text.
    test::ScopedEnv none;
    // An empty value counts as no endpoint, so the loop has nothing to ask and no server message
    // to show.
    for (const char *key : {"QALBENTA_PRIMARY_WEB_HOST", "QALBENTA_SECOND_WEB_HOST", "QALBENTA_DEV_SERVER"})
        none.set(key, "");
    EXPECT_EQ(failureOf(service.verifyWith6DigitCode(QStringLiteral("123456"))),
              "Gagal terhubung ke server verifikasi.");
}

TEST_F(GoogleAuthServiceTest, SendAndVerifyMailedCode) {
    // An unset role is skipped: only the development server is asked.
    test::ScopedEnv only;
    only.set("QALBENTA_PRIMARY_WEB_HOST", "");
    only.set("QALBENTA_SECOND_WEB_HOST", "");
    RecordingEndpoint send(R"({"status":"success"})");
    only.set("QALBENTA_DEV_SERVER", send.origin());
    // Address and name both need cleaning: the address is trimmed and lowered, and the blank name
    // is replaced by one formed from the address, as the recorded body below shows.
    EXPECT_EQ(test::await(service.requestGmailOtp(QStringLiteral("  Ali.Akbar@Gmail.COM "), QStringLiteral("  "))),
              QStringLiteral("Kode OTP 6-digit telah dikirim ke ali.akbar@gmail.com."));
    EXPECT_TRUE(send.head.startsWith("POST /qalbenta/api/auth_session.php?action=send_otp HTTP/1.1"));
    EXPECT_TRUE(send.head.toLower().contains("content-type: application/json; charset=utf-8"));
    // Parsing both sides keeps key order and spacing out of the comparison.
    EXPECT_EQ(nlohmann::json::parse(send.body.toStdString()),
              nlohmann::json({{"email", "ali.akbar@gmail.com"}, {"name", "Ali Akbar"}}));

    // A second endpoint, since the first one's buffer still holds the earlier request. The blank
    // name in this answer makes the service form one from the address.
    RecordingEndpoint verify(R"({"status":"success","email":"ALI.AKBAR@gmail.com","name":"  "})");
    only.set("QALBENTA_DEV_SERVER", verify.origin());
    const GoogleAuthResult result =
        test::await(service.verifyGmailOtp(QStringLiteral(" Ali.Akbar@Gmail.COM"), QStringLiteral(" 654321 ")));
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(result, (GoogleAuthResult{QStringLiteral("ali.akbar@gmail.com"), QStringLiteral("Ali Akbar")}));
    // Here the name is sent empty because the caller gave none; the sending step above fills in a
    // formed name instead.
    EXPECT_EQ(nlohmann::json::parse(verify.body.toStdString()),
              nlohmann::json({{"email", "ali.akbar@gmail.com"}, {"code", "654321"}, {"name", ""}}));
}

TEST_F(GoogleAuthServiceTest, CallbackCompletesTheSession) {
    // Has to exist before start(), because the log line checked at the end is written while the
    // browser URL is opened.
    LogCapture log;
    start();
    const QString session = openedSession();
    const quint16 port = openedPort();
    // The bridge page is taken from the second host, not from the primary.
    EXPECT_TRUE(opener.opened.last().startsWith(second.origin() + QStringLiteral("/auth_bridge.html?session=mob_")));
    EXPECT_TRUE(opener.opened.last().endsWith(QStringLiteral("&port=%1&platform=desktop").arg(port)));
    ASSERT_NE(port, 0);

    const QByteArray reply =
        get(port, "/callback?email=%3Cb%3EAli%40Gmail.com&name=%20Ali%20&avatar=x&session=" + session.toLatin1());
    EXPECT_EQ(statusOf(reply), 200);
    EXPECT_TRUE(reply.contains("Content-Type: text/html; charset=utf-8"));
    EXPECT_TRUE(reply.contains("Access-Control-Allow-Origin: *"));
    EXPECT_TRUE(reply.contains("<title>Login Berhasil</title>"));
    EXPECT_TRUE(reply.contains("Akun <b>&lt;b&gt;ali@gmail.com</b> telah terverifikasi resmi oleh Google."));
    ASSERT_TRUE(waitUntil([&] { return signIn->done; }));
    // There are two levels to check: the outer value is set when the task returned without an
    // exception, the inner one when the sign-in produced an account.
    ASSERT_TRUE(signIn->value && *signIn->value);
    EXPECT_EQ(**signIn->value, (GoogleAuthResult{QStringLiteral("<b>ali@gmail.com"), QStringLiteral("Ali")}));
    EXPECT_TRUE(errors.isEmpty());

    // The service is idle again and the listener is gone.
    EXPECT_FALSE(service.hasActiveSession());
    EXPECT_EQ(get(port, "/callback"), QByteArray("(no connection)"));
    // The session id lets a callback complete the sign-in, so it must stay out of the log. The
    // check after the loop shows that the opening was logged at all; over an empty log this loop
    // would pass without proving anything.
    for (const QString &line : LogCapture::lines())
        EXPECT_FALSE(line.contains(session)) << line.toStdString();
    EXPECT_TRUE(LogCapture::lines().join('\n').contains(QStringLiteral("Membuka URL otentikasi resmi: ")));
}

TEST_F(GoogleAuthServiceTest, RejectedCallbacksGetNoSuccessPage) {
    start();
    const QByteArray session = openedSession().toLatin1();
    const quint16 port = openedPort();
    // The rows lack the session, carry a foreign one, leave the address empty or leave out its
    // "@". The last two use the right session, so the address alone must cause the refusal.
    const QByteArray rejected[] = {
        "/callback?email=ali@gmail.com&name=Ali",
        "/callback?email=ali@gmail.com&session=mob_1_123456",
        "/callback?email=&session=" + session,
        "/callback?email=ali.gmail.com&session=" + session,
    };
    for (const QByteArray &target : rejected) {
        const QByteArray reply = get(port, target);
        EXPECT_EQ(statusOf(reply), 400) << target.toStdString();
        EXPECT_TRUE(reply.contains("Sesi masuk tidak valid atau telah berakhir.")) << target.toStdString();
        EXPECT_FALSE(reply.contains("Login Berhasil")) << target.toStdString();
    }
    // A refused callback must not use up the session; the real one may still come.
    EXPECT_TRUE(service.hasActiveSession());
    EXPECT_FALSE(signIn->done);

    // The path is arbitrary: OPTIONS is answered before the path matters, whereas the GET below
    // gets 404 for an unknown one.
    const QByteArray options = exchange(port, "OPTIONS /anything HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(statusOf(options), 200);
    for (const char *header : {"Access-Control-Allow-Origin: *", "Access-Control-Allow-Methods: GET, OPTIONS",
                               "Access-Control-Allow-Headers: Content-Type"})
        EXPECT_TRUE(options.contains(header)) << header;
    const QByteArray missing = get(port, "/favicon.ico");
    EXPECT_EQ(statusOf(missing), 404);
    EXPECT_TRUE(missing.endsWith("\r\n\r\nNot Found"));
}

TEST_F(GoogleAuthServiceTest, GarbageNeverStopsTheListener) {
    start();
    const quint16 port = openedPort();
    // The length is given because the data holds zero bytes; without it the string would end at
    // the first of them, after four bytes.
    EXPECT_EQ(statusOf(exchange(port, QByteArray("\x16\x03\x01\x02\x00\x01\x00\n", 8))), 400);
    EXPECT_EQ(statusOf(exchange(port, "hello there\r\n\r\n")), 400);
    // 40005 bytes with no line end, so the listener has to give up on size, as it cannot wait for
    // a complete request.
    EXPECT_EQ(statusOf(exchange(port, "GET /" + QByteArray(40000, 'a'))), 431);
    {
        // Cut short: the peer goes away in the middle of its request.
        QTcpSocket cut;
        cut.connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(cut.waitForConnected(3000));
        cut.write("GET /callback?email=a");
        // flush hands the bytes to the system first, since abort discards whatever is still in the
        // write buffer.
        cut.flush();
        cut.abort();
    }
    // A slow peer holds its connection; the listener still serves others and
    // cuts the slow one off with a time-out.
    QTcpSocket slow;
    slow.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(slow.waitForConnected(3000));
    // The blank line that ends the header is missing, so this request stays open until the
    // listener's own time limit.
    slow.write("GET /callback HTTP/1.1\r\n");
    EXPECT_EQ(statusOf(get(port, "/elsewhere")), 404);
    QByteArray late;
    // The wait must be longer than the listener's limit for slow peers; raising that limit towards
    // 15 seconds would make this fail.
    EXPECT_TRUE(waitUntil(
        [&] {
            late += slow.readAll();
            return slow.state() == QAbstractSocket::UnconnectedState;
        },
        15000));
    EXPECT_EQ(statusOf(late + slow.readAll()), 408);
    EXPECT_TRUE(service.hasActiveSession());
}

TEST_F(GoogleAuthServiceTest, PollPasses) {
    start();
    // Status 500 tries the next endpoint; a 200 object that is not a success
    // ends the pass there.
    primary.route(kAuthPath, json(500, R"({"status":"success","email":"x@y.z"})"));
    second.route(kAuthPath, json(200, R"({"status":"pending"})"));
    dev.route(kDevAuthPath, json(200, R"({"status":"success","email":"x@y.z"})"));
    test::await(service.checkActiveSessionNow());
    EXPECT_EQ(primary.count(kAuthPath), 1);
    EXPECT_EQ(second.count(kAuthPath), 1);
    EXPECT_EQ(dev.count(kDevAuthPath), 0);

    // An e-mail without "@" completes nothing.
    primary.route(kAuthPath, json(200, R"({"status":"success","email":"nobody"})"));
    test::await(service.checkActiveSessionNow());
    EXPECT_TRUE(service.hasActiveSession());

    // A pass already running makes a second one return at once.
    ScriptedReply slow = json(200, R"({"status":"success","email":" Siti@Mail.ID ","name":"Siti"})");
    // The delay keeps the first pass in flight while the second is called below.
    slow.delayMs = 300;
    primary.route(kAuthPath, slow);
    const int before = primary.count(kAuthPath);
    // On the heap so that a failed ASSERT below, which returns before the delete, does not take
    // the outcome away from a pass that is still running.
    auto *first = new test::Outcome<bool>;
    auto pass = test::driveVoid(service.checkActiveSessionNow(), first);
    test::await(service.checkActiveSessionNow());
    ASSERT_TRUE(waitUntil([&] { return first->done; }));
    delete first;
    // One request for two calls: the second pass returned without asking an endpoint.
    EXPECT_EQ(primary.count(kAuthPath), before + 1);
    ASSERT_TRUE(waitUntil([&] { return signIn->done; }));
    EXPECT_EQ(**signIn->value, (GoogleAuthResult{QStringLiteral("siti@mail.id"), QStringLiteral("Siti")}));
}

TEST_F(GoogleAuthServiceTest, DeepLinkAndBridgeCode) {
    start();
    const QString session = openedSession();
    // Calls the registered handler directly, with the method name and map a host would send.
    auto deliver = [&](QCborMap link) { channel.handler(QStringLiteral("onAuthDeepLink"), link); };
    // A link for another session only asks the service once more.
    deliver({{QStringLiteral("email"), QStringLiteral("a@b.c")}, {QStringLiteral("session"), QStringLiteral("other")}});
    EXPECT_TRUE(waitUntil([&] { return primary.count(kAuthPath) == 1; }));
    EXPECT_TRUE(service.hasActiveSession());

    // The bridge code ends the waiting browser session with the same account.
    primary.route(kAuthPath, json(200, R"({"status":"success","email":"umar@gmail.com"})"));
    const GoogleAuthResult code = test::await(service.verifyWith6DigitCode(QStringLiteral("749201")));
    EXPECT_EQ(code, (GoogleAuthResult{QStringLiteral("umar@gmail.com"), QStringLiteral("Umar")}));
    ASSERT_TRUE(waitUntil([&] { return signIn->done; }));
    EXPECT_EQ(**signIn->value, code);

    // A matching deep link completes a new session, with the name from the address.
    start();
    // The name is blank, so it is formed from the address: "umar.faruq" gives "Umar Faruq".
    // openedSession() now returns the id of the second start, as start() cleared the list.
    deliver({{QStringLiteral("email"), QStringLiteral(" Umar.Faruq@Gmail.com")},
             {QStringLiteral("name"), QStringLiteral(" ")},
             {QStringLiteral("session"), openedSession()}});
    ASSERT_TRUE(waitUntil([&] { return signIn->done; }));
    EXPECT_EQ(**signIn->value,
              (GoogleAuthResult{QStringLiteral("umar.faruq@gmail.com"), QStringLiteral("Umar Faruq")}));
}

TEST_F(GoogleAuthServiceTest, SecondStartEndsTheFirst) {
    opener.succeeds = false;
    start();
    // Moving the unique_ptr leaves the outcome at its address, so the first task can still write
    // to it while start() fills the members anew.
    auto first = std::move(signIn);
    auto firstRun = std::move(running);
    start();
    ASSERT_TRUE(waitUntil([&] { return first->done; }));
    // Accepts a task that ended without a value as well as one that returned an empty result; what
    // counts is that no account came out.
    EXPECT_FALSE(first->value && *first->value);
    // The opener reported failure, yet the session stays open: a browser that did not start is
    // told to the caller and does not end the sign-in.
    EXPECT_TRUE(service.hasActiveSession());
    // Each start hears of its own failed hand-off, once the desktop answers.
    EXPECT_TRUE(waitUntil([&] { return errors.size() == 2; }));
    EXPECT_EQ(errors, QStringList(2, QStringLiteral("Gagal membuka browser sistem.")));

    // Cancelling gives none and closes the listener.
    const quint16 port = openedPort();
    test::await(service.cancelActiveSession());
    ASSERT_TRUE(waitUntil([&] { return signIn->done; }));
    // Stricter than for the replaced start: the outer value is dereferenced, so a cancelled
    // sign-in has to return normally with an empty result.
    EXPECT_FALSE(*signIn->value);
    EXPECT_EQ(get(port, "/callback"), QByteArray("(no connection)"));
}

} // namespace
} // namespace qalbenta
