// The stand-in web service itself, over real HTTP and TLS, with the relay on
// a real PostgreSQL server.
#include "standin.h"

#include "platform/tls_trust.h"
#include "support/pg_test_server.h"
#include "support/wait.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QCryptographicHash>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>

namespace qalbenta {
namespace {

using nlohmann::ordered_json;

// The outcome of one request, copied out of the Qt reply so that it outlives it. A status of 0
// means that no HTTP status line arrived.
struct Fetched {
    int status = 0;
    QByteArray body;
    // Empty when the exchange finished; else the network error.
    QString error;
    // Parsing with exceptions switched off turns a malformed body into a discarded value. The
    // parse itself then passes quietly, and the first value() or at() on the result throws.
    [[nodiscard]] ordered_json json() const { return ordered_json::parse(body.toStdString(), nullptr, false); }
};

// Sends one request and blocks, running the event loop inside waitUntil, until it ends. HTTP error
// statuses are ordinary results here; error is kept for exchanges that broke off.
Fetched fetch(const QByteArray &method, const QString &url, const QByteArray &body = {},
              const QByteArray &type = "application/json; charset=utf-8", int timeoutMs = 10000) {
    // A manager for each call means that no cookies and no kept-alive connections pass from one
    // request to the next.
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(timeoutMs);
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, type);
    QNetworkReply *reply = manager.sendCustomRequest(request, method, body);
    // The wait allows five seconds more than the transfer timeout, so Qt's own abort comes first
    // and is reported as a network error. With timeoutMs at 1000 a silent server ends the request
    // after about 1 s, and the wait would give up at 6 s.
    const bool finished = test::waitUntil([reply] { return reply->isFinished(); }, timeoutMs + 5000);
    Fetched out;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An aborted reply is already closed, and reading a closed device yields only a warning.
    if (reply->isOpen())
        out.body = reply->readAll();
    // Qt sets reply->error() for statuses such as 404 or 500 too, so the error code alone does not
    // show a broken exchange. A 500 with its full body leaves error empty, no status at all fills
    // it, and after a status only a closed connection or a cancelled transfer does.
    if (!finished)
        out.error = QStringLiteral("no answer");
    else if (reply->error() != QNetworkReply::NoError && out.status == 0)
        out.error = reply->errorString();
    else if (reply->error() == QNetworkReply::RemoteHostClosedError ||
             reply->error() == QNetworkReply::OperationCanceledError)
        out.error = reply->errorString();
    delete reply;
    return out;
}

// A missing message key gives an empty string, so a search for an expected word fails as a normal
// expectation. A body that is no JSON object throws instead.
std::string message(const Fetched &f) { return f.json().value("message", std::string()); }

// Gives each test its own StandIn with a fresh schema and installer directory. Service and test
// share a process, so the clock and the mail sink are plain members that the service reaches
// through captured lambdas.
class StandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        QALBENTA_PG_SERVER_OR_SKIP(server);
        pg = server;
        ASSERT_TRUE(trustAuthorityFile(pg->caFile()));
        ASSERT_TRUE(installers.isValid());
        StandInOptions options;
        // The web service presents the database server's own certificate and key. fetch() sets up
        // no trust itself, so its https calls depend on the authority registered above.
        options.certificateFile = pg->caDir + QStringLiteral("/server.pem");
        options.keyFile = pg->caDir + QStringLiteral("/server.key");
        options.caFile = pg->caFile();
        options.database = {pg->host, pg->port, pg->database, pg->user, pg->password, pg->caFile()};
        // A schema of its own, so no run sees another's notes.
        options.schema = schema = test::freshSchemaName();
        // The directory is empty at this point. The manifest test writes its file once the service
        // is running, so it passes only if the service looks in the directory after start-up.
        options.installerDir = installers.path();
        options.version = QStringLiteral("1.2.22");
        options.buildNumber = 26;
        options.changelog = {QStringLiteral("Sinkronisasi lebih cepat")};
        // Codes end up in mails in the order they were sent, so after a second request the newest
        // code is mails[1].
        options.mailSink = [this](const QString &email, const QString &code) { mails.append({email, code}); };
        // Returns the member's present value at every call, so a test moves the service's time by
        // assigning to now.
        options.now = [this] { return now; };
        service.emplace(options);
    }

    void TearDown() override {
        // The service goes before its schema does, so that it cannot be at work on tables that are
        // being dropped.
        service.reset();
        // TearDown also runs after SetUp has stopped early, when pg or schema may not be set yet
        // and there is nothing to drop.
        if (pg && !schema.isEmpty())
            test::PgSession(*pg).dropSchema(schema);
    }

    // B's rows as the database holds them, update times included.
    std::vector<QStringList> rowsOf(const QString &email) {
        // An identifier cannot be a bound parameter, so the schema name is put into the text while
        // the address is bound. Only the column side is lowered: callers must pass the address in
        // lower case. The order by id lets two snapshots be compared with ==.
        return test::PgSession(*pg).query(QStringLiteral("SELECT id, title, deleted_at IS NULL, updated_at FROM \"%1\""
                                                         ".muslim_notes WHERE LOWER(user_email) = $1 ORDER BY id")
                                              .arg(schema),
                                          {email});
    }

    QString https(const QString &path) const { return service->httpsOrigin() + path; }
    QString http(const QString &path) const { return service->httpOrigin() + path; }

    Fetched auth(const QString &action, const ordered_json &body) {
        return fetch("POST", https(QStringLiteral("/api/auth_session.php?action=") + action),
                     QByteArray::fromStdString(body.dump()));
    }
    Fetched poll(const QString &session) {
        return fetch("GET", https(QStringLiteral("/api/auth_session.php?action=poll&session=") + session));
    }
    // The account is named by the outer email, not by the notes. An empty vector becomes the array
    // [], which makes the call a plain pull of what the account holds.
    Fetched sync(const QString &url, const QString &email, const std::vector<ordered_json> &notes) {
        const ordered_json body{{"email", email.toStdString()}, {"notes", ordered_json(notes)}};
        return fetch("POST", url, QByteArray::fromStdString(body.dump()));
    }
    // The colour is the largest unsigned 32-bit value, 4294967295, which a signed 32-bit column or
    // variable could not hold. The empty user_email leaves it to the relay to fill in the owner.
    static ordered_json note(const char *id, const char *title, const char *state = "pending_insert") {
        return {{"id", id},           {"title", title},      {"content", "isi"}, {"category", "Umum"},
                {"color_value", 4294967295LL}, {"is_pinned", false}, {"user_email", ""}, {"syncStatus", state}};
    }
    // Keyed by id, so the order of the notes in the answer does not matter. An answer without a
    // notes array makes at() throw, so a refusal cannot pass as an empty account.
    static QMap<QString, QString> titles(const Fetched &answer) {
        QMap<QString, QString> out;
        // The loop runs over a reference into this value; looping over answer.json().at("notes")
        // directly would leave it pointing into a destroyed temporary.
        const ordered_json body = answer.json();
        for (const ordered_json &n : body.at("notes"))
            out.insert(QString::fromStdString(n.at("id")), QString::fromStdString(n.at("title")));
        return out;
    }

    std::optional<test::PgTestServer> pg;
    QString schema;
    QTemporaryDir installers;
    QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
    QList<QPair<QString, QString>> mails;
    // Declared last and so destroyed first, while the clock and the mail list used by its
    // callbacks still exist.
    std::optional<StandIn> service;
};

// Follows one sign-in along the three ways a client can learn of it: the poll, the typed code and
// the callback link.
TEST_F(StandInTest, BridgeSignsTheSessionInForPollCodeAndCallback) {
    const QString session = QStringLiteral("mob_1767000000000_123456");
    // A session that nobody has signed in yet answers pending rather than an error, so a client
    // may start polling before the form is sent.
    EXPECT_EQ(poll(session).json().value("status", ""), "pending");

    // What the page echoes is escaped.
    const Fetched form = fetch("GET", https(QStringLiteral("/auth_bridge.html?session=%1&port=5555&platform=%3Cscript%3E")
                                                .arg(session)));
    ASSERT_EQ(form.status, 200);
    EXPECT_TRUE(form.body.contains("&lt;script&gt;"));
    EXPECT_FALSE(form.body.contains("<script>"));

    const QByteArray fields = "session=" + session.toLatin1() +
                              "&port=5555&platform=desktop&email=+Siti%40Example.com+&name=Siti+%3Cb%3E%26+Co";
    const Fetched done = fetch("POST", https(QStringLiteral("/auth_bridge.html")), fields,
                               "application/x-www-form-urlencoded");
    ASSERT_EQ(done.status, 200);
    // Looks for "<b>&" because the page's own markup might contain a plain <b>.
    EXPECT_FALSE(done.body.contains("<b>&"));
    // The link is encoded twice: each value is percent-encoded for the URL, then the separators
    // become &amp; for the HTML attribute. An & inside the name is therefore %26 and cannot be
    // taken for a separator.
    EXPECT_TRUE(done.body.contains("http://127.0.0.1:5555/callback?email=siti%40example.com&amp;name=Siti%20%3Cb%3E%26%20Co"
                                   "&amp;avatar=&amp;session=" + session.toLatin1()));
    const QRegularExpressionMatch shown =
        QRegularExpression(QStringLiteral("class=\"code\">(\\d{6})<")).match(QString::fromUtf8(done.body));
    ASSERT_TRUE(shown.hasMatch());

    // JSON needs no HTML escaping, so the poll gives the name back exactly as it was typed.
    const ordered_json polled = poll(session).json();
    EXPECT_EQ(polled.value("status", ""), "success");
    EXPECT_EQ(polled.value("email", ""), "siti@example.com");
    EXPECT_EQ(polled.value("name", ""), "Siti <b>& Co");
    EXPECT_EQ(poll(QStringLiteral("mob_1767000000000_999999")).json().value("status", ""), "pending");

    // No session or address goes along with the code: it alone identifies the sign-in.
    const ordered_json code{{"code", shown.captured(1).toStdString()}};
    const Fetched verified = auth(QStringLiteral("verify"), code);
    EXPECT_EQ(verified.json().value("email", ""), "siti@example.com");
    // A code counts once; the refusal carries the words that stop the client.
    const Fetched again = auth(QStringLiteral("verify"), code);
    EXPECT_NE(again.json().value("status", ""), "success");
    EXPECT_NE(message(again).find("kadaluarsa"), std::string::npos);

    // Without a listener port the page sends the browser nowhere.
    const Fetched portless = fetch("POST", https(QStringLiteral("/auth_bridge.html")),
                                   "session=mob_2_100000&port=0&email=a%40b.co", "application/x-www-form-urlencoded");
    EXPECT_EQ(portless.status, 200);
    EXPECT_FALSE(portless.body.contains("/callback"));

    // A run of wrong guesses withdraws the open code.
    const QString open = QRegularExpression(QStringLiteral("class=\"code\">(\\d{6})<"))
                             .match(QString::fromUtf8(portless.body))
                             .captured(1);
    // captured(1) is empty when nothing matched. Without this check the last verify would send an
    // empty code, be refused, and prove nothing.
    ASSERT_FALSE(open.isEmpty());
    for (int guess = 0; guess < 20; ++guess) {
        // Padding with nines gives twenty different guesses: 0 becomes 999990 and 19 becomes
        // 999919. Should one equal the open code it is left out, because sending it would use the
        // code up and the final refusal would have another cause.
        const QString wrong = QString::number(guess).rightJustified(6, QLatin1Char('9'));
        if (wrong != open)
            auth(QStringLiteral("verify"), {{"code", wrong.toStdString()}});
    }
    EXPECT_NE(auth(QStringLiteral("verify"), {{"code", open.toStdString()}}).json().value("status", ""), "success");
}

// Takes three codes for one address to three ends: spent by wrong guesses, accepted, and expired.
TEST_F(StandInTest, EmailedCodeHasLimitedTriesAndExpires) {
    const Fetched invalid = auth(QStringLiteral("send_otp"), {{"email", "bukan-email"}, {"name", ""}});
    EXPECT_NE(message(invalid).find("alamat email"), std::string::npos);
    EXPECT_TRUE(mails.isEmpty());

    // The leading space and the capitals must be gone from the address that the mail sink
    // receives, and verify_otp is then called with that normalised form.
    const ordered_json to{{"email", " Umar@Example.com"}, {"name", "Umar"}};
    ASSERT_EQ(auth(QStringLiteral("send_otp"), to).json().value("status", ""), "success");
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].first, QStringLiteral("umar@example.com"));
    const QString code = mails[0].second;
    // Picks a guess that is sure to differ from the code sent, even if that code happens to be
    // 000000.
    const std::string wrong = code == QLatin1String("000000") ? "111111" : "000000";

    // The wording changes on the last permitted try: earlier misses speak of the "Kode OTP", the
    // final one of "percobaan".
    for (int attempt = 1; attempt <= StandIn::otpTries; ++attempt) {
        const std::string text =
            message(auth(QStringLiteral("verify_otp"), {{"email", "umar@example.com"}, {"code", wrong}, {"name", ""}}));
        SCOPED_TRACE(text);
        EXPECT_NE(text.find(attempt < StandIn::otpTries ? "Kode OTP" : "percobaan"), std::string::npos);
    }
    // The tries are spent: even the right code no longer counts.
    const ordered_json right{{"email", "umar@example.com"}, {"code", code.toStdString()}, {"name", "Umar"}};
    EXPECT_NE(auth(QStringLiteral("verify_otp"), right).json().value("status", ""), "success");

    // Asking again issues a new code with new tries, so running out of them does not lock the
    // address.
    auth(QStringLiteral("send_otp"), to);
    ASSERT_EQ(mails.size(), 2);
    ordered_json fresh = right;
    fresh["code"] = mails[1].second.toStdString();
    const ordered_json accepted = auth(QStringLiteral("verify_otp"), fresh).json();
    EXPECT_EQ(accepted.value("status", ""), "success");
    EXPECT_EQ(accepted.value("email", ""), "umar@example.com");
    EXPECT_EQ(accepted.value("name", ""), "Umar");

    auth(QStringLiteral("send_otp"), to);
    ASSERT_EQ(mails.size(), 3);
    fresh["code"] = mails[2].second.toStdString();
    // The third code has not been tried yet, so its refusal can come only from its age. Moving the
    // clock by 11 minutes takes it past its lifetime without any waiting.
    now = now.addSecs(11 * 60);
    EXPECT_NE(message(auth(QStringLiteral("verify_otp"), fresh)).find("kadaluarsa"), std::string::npos);
}

TEST_F(StandInTest, RelayNeverTouchesAnotherAccountsRows) {
    const QString relay = https(QStringLiteral("/api/sync.php"));
    // B writes through the plain port and A through the TLS one. The clash over ids below arises
    // only because both lead to the same table.
    const QString devRelay = http(QStringLiteral("/qalbenta/api/sync.php"));
    EXPECT_EQ(fetch("GET", relay).json().value("status", ""), "success");

    ASSERT_EQ(sync(devRelay, QStringLiteral("b@example.com"),
                   {note("shared", "milik B"), note("b-only", "juga milik B")})
                  .status,
              200);

    const std::vector<QStringList> before = rowsOf(QStringLiteral("b@example.com"));
    // Two empty snapshots would also compare equal later, so the rows must be there first.
    ASSERT_EQ(before.size(), 2u);

    // A sends B's ids: an edit of one and a deletion of the other.
    const Fetched a = sync(relay, QStringLiteral(" A@Example.com"),
                           {note("shared", "milik A", "pending_sync"), note("a-1", "catatan A"),
                            note("b-only", "", "pending_delete")});
    ASSERT_EQ(a.status, 200) << a.body.toStdString();
    const ordered_json answer = a.json();
    // The id "shared" is already taken by B, so A's note is kept under a new id, and renamed maps
    // the old id to it for the client to follow.
    ASSERT_TRUE(answer.at("renamed").contains("shared"));
    const QString renamed = QString::fromStdString(answer.at("renamed").at("shared"));
    EXPECT_NE(renamed, QStringLiteral("shared"));
    // The deletion of b-only finds no row of A's. It is passed over without an error and without a
    // rename.
    EXPECT_EQ(answer.at("renamed").size(), 1u);
    // The inner parentheses keep the commas of the braced list from being read as separate macro
    // arguments.
    EXPECT_EQ(titles(a), (QMap<QString, QString>{{renamed, QStringLiteral("milik A")},
                                                 {QStringLiteral("a-1"), QStringLiteral("catatan A")}}));
    for (const ordered_json &n : answer.at("notes")) {
        EXPECT_EQ(n.at("user_email"), "a@example.com");
        EXPECT_TRUE(QDateTime::fromString(QString::fromStdString(n.at("created_at")), Qt::ISODateWithMs).isValid());
        EXPECT_TRUE(n.at("color_value").is_number_integer());
    }

    // updated_at is part of each row, so even a rewrite with identical text would show up here.
    EXPECT_EQ(rowsOf(QStringLiteral("b@example.com")), before);
    const Fetched b = sync(relay, QStringLiteral("b@example.com"), std::vector<ordered_json>{});
    EXPECT_EQ(titles(b), (QMap<QString, QString>{{QStringLiteral("shared"), QStringLiteral("milik B")},
                                                 {QStringLiteral("b-only"), QStringLiteral("juga milik B")}}));

    // A's own deletion leaves a tombstone that is no longer pulled.
    const Fetched deleted = sync(relay, QStringLiteral("a@example.com"), {note("a-1", "", "pending_delete")});
    EXPECT_EQ(titles(deleted).keys(), QStringList{renamed});

    // A malformed note is refused whole, and nothing of the request lands.
    ordered_json bad = note("a-2", "warna salah");
    bad["color_value"] = "merah";
    // The valid a-3 comes before the bad note and would stay behind if notes were stored one by
    // one. The pull that follows still lists nothing but the renamed note.
    EXPECT_EQ(sync(relay, QStringLiteral("a@example.com"), {note("a-3", "baik"), bad}).status, 400);
    EXPECT_EQ(titles(sync(relay, QStringLiteral("a@example.com"), std::vector<ordered_json>{})).keys(), QStringList{renamed});
}

TEST_F(StandInTest, StatisticsCountPings) {
    // Reading the figures is not a visit: this GET comes before the three pings, and the total
    // below is still exactly 3.
    const ordered_json first = fetch("GET", https(QStringLiteral("/api/stats.php?t=1"))).json();
    EXPECT_EQ(first.value("status", ""), "success");
    EXPECT_EQ(first.at("data").at("total_visits"), 0);

    for (const char *platform : {"windows", "android", "windows"})
        fetch("POST", http(QStringLiteral("/qalbenta/api/stats.php")),
              QByteArray::fromStdString(ordered_json{{"platform", platform}, {"page", "home"}}.dump()));
    // The body is valid JSON but not an object. It is refused, and the totals below show that it
    // was not counted.
    EXPECT_EQ(fetch("POST", https(QStringLiteral("/api/stats.php")), "[1]").status, 400);

    const ordered_json data = fetch("GET", https(QStringLiteral("/api/stats.php?t=2"))).json().at("data");
    EXPECT_EQ(data.at("total_visits"), 3);
    EXPECT_EQ(data.at("today_visits"), 3);
    // ordered_json keeps the keys in the order received, so comparing the text also checks that
    // windows comes before android.
    EXPECT_EQ(data.at("platforms").dump(), R"({"windows":2,"android":1})");
    EXPECT_EQ(data.at("popular_features").at(0).at("key"), "home");
    EXPECT_EQ(data.at("popular_features").at(0).at("count"), 3);
    EXPECT_EQ(data.at("daily_history").back().at("visits"), 3);
}

TEST_F(StandInTest, ManifestNamesTheInstallerItServes) {
    // 1536 * 1024 is 1572864 bytes, and divided by 1048576 that gives the "1.5 MB" expected below.
    QByteArray apk(1536 * 1024, '\0');
    for (char &c : apk)
        c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    QFile file(installers.filePath(QStringLiteral("Qalbenta.apk")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(apk);
    // Closing flushes the file, so the size and the hash are taken from all of its bytes.
    file.close();

    for (const QString &url : {https(QStringLiteral("/version.json")), http(QStringLiteral("/qalbenta/version.json"))}) {
        SCOPED_TRACE(url.toStdString());
        const ordered_json m = fetch("GET", url).json();
        EXPECT_EQ(m.at("version"), "1.2.22");
        EXPECT_EQ(m.at("buildNumber"), 26);
        EXPECT_EQ(m.at("apkSizeBytes"), apk.size());
        EXPECT_EQ(m.at("apkSize"), "1.5 MB");
        EXPECT_EQ(m.at("changelog").dump(), R"(["Sinkronisasi lebih cepat"])");
        EXPECT_EQ(m.at("sha256"), QCryptographicHash::hash(apk, QCryptographicHash::Sha256).toHex().toStdString());
        // The download follows the address given in the manifest, so each of the two manifests
        // must name one that works from here.
        const Fetched download = fetch("GET", QString::fromStdString(m.at("apkUrl")));
        EXPECT_EQ(download.status, 200);
        // On a mismatch EXPECT_EQ would print both bodies of 1.5 MB.
        EXPECT_TRUE(download.body == apk);
    }
    EXPECT_EQ(fetch("GET", https(QStringLiteral("/client/other.apk"))).status, 404);
    // Decoded, the last part reads ../version.json, which from /client leads to a path that is
    // served. It must still answer 404.
    EXPECT_EQ(fetch("GET", https(QStringLiteral("/client/%2E%2E%2Fversion.json"))).status, 404);
}

TEST_F(StandInTest, FaultsSpoilTheirPathAndLift) {
    const QString path = QStringLiteral("/api/sync.php");
    // status and the fault's body are compared only where fails is false; for the rest it is
    // enough that fetch() reports an error.
    struct Case {
        const char *name;
        StandInFault fault;
        int status;
        bool fails;
    };
    StandInFault status;
    status.status = 500;
    status.body = R"({"status":"error"})";
    StandInFault raw;
    raw.body = "{\"status\": \"succ";
    StandInFault cut = raw;
    // Only 16 bytes follow the promise of 4096, so the client goes on waiting for the rest and the
    // exchange ends in an error despite its 200.
    cut.declaredLength = 4096;
    StandInFault close;
    close.kind = StandInFault::Kind::Close;
    StandInFault stall;
    stall.kind = StandInFault::Kind::Stall;
    const Case cases[] = {
        {"status", status, 500, false}, {"raw body", raw, 200, false}, {"cut short", cut, 200, true},
        {"closed", close, 0, true},     {"stalled", stall, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service->setFault(path, c.fault);
        // The short timeout is what ends the stalled case; the default would hold the test up for
        // ten seconds.
        const Fetched spoilt = fetch("GET", https(path), {}, {}, 1000);
        EXPECT_EQ(!spoilt.error.isEmpty(), c.fails) << spoilt.error.toStdString();
        if (!c.fails) {
            EXPECT_EQ(spoilt.status, c.status);
            EXPECT_EQ(spoilt.body, c.fault.body);
        }
        service->clearFaults();
        EXPECT_EQ(fetch("GET", https(path)).json().value("status", ""), "success");
    }

    // A fault with a count lifts by itself, and every request is counted.
    const int before = service->requestCount(path);
    StandInFault twice = status;
    twice.times = 2;
    service->setFault(path, twice);
    for (const int expected : {500, 500, 200})
        EXPECT_EQ(fetch("GET", https(path)).status, expected);
    // Counted from before, because the cases above have already asked for this path. Requests
    // answered by a fault count as well.
    EXPECT_EQ(service->requestCount(path), before + 3);

    // A fault kept to the plain port leaves the TLS one alone.
    StandInFault plainOnly = status;
    plainOnly.on = StandInFault::Port::Http;
    service->setFault(QStringLiteral("/qalbenta/api/sync.php"), plainOnly);
    EXPECT_EQ(fetch("GET", http(QStringLiteral("/qalbenta/api/sync.php"))).status, 500);
    // Same path while the fault is still set: only the port tells this request from the one above.
    EXPECT_EQ(fetch("GET", https(QStringLiteral("/qalbenta/api/sync.php"))).status, 200);
    service->clearFaults();
    EXPECT_EQ(fetch("GET", http(QStringLiteral("/qalbenta/api/sync.php"))).status, 200);
}

} // namespace
} // namespace qalbenta
