/*
 * Signs a user in with a Google account, either through the system browser or with six-digit codes
 * checked by a server. The browser path keeps one active session, whose result can come from a
 * loopback HTTP callback, a deep link or a poll of the server; the first to arrive settles a
 * shared pending result, and startGoogleSignIn wakes on it. The code path posts JSON to a list of
 * endpoints until one accepts or the code itself is refused. Starting a session cancels the one
 * before, so a coroutine that has been suspended compares its own session pointer with
 * activeCompleter_ and checks its life token before it touches members.
 */
#include "core/services/google_auth_service.h"

#include "core/utils/endpoint_loop.h"
#include "core/utils/launch.h"
#include "platform/clock.h"
#include "platform/deployment.h"
#include "platform/http_client.h"

#include <nlohmann/json.hpp>
#include <qcoro/qcorofuture.h>

#include <QDebug>
#include <QFuture>
#include <QHostAddress>
#include <QPointer>
#include <QPromise>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <utility>

namespace qalbenta {

using Json = nlohmann::ordered_json;

// The pending result of one browser session; settled once.
struct GoogleAuthService::Pending {
    Pending() { promise.start(); }
    // The first caller wins: callback, deep link, poll, time limit and cancel can all end up here,
    // and a later value is dropped. An empty value means the session ended without an account.
    void settle(std::optional<GoogleAuthResult> value) {
        if (settled)
            return;
        // The flag and the result are in place before finish(), because the waiter reads the
        // result once the promise is finished.
        settled = true;
        result = std::move(value);
        promise.finish();
    }
    // Carries only the signal that the session is over; the account itself is in result.
    QPromise<void> promise;
    std::optional<GoogleAuthResult> result;
    bool settled = false;
    // Set by the time limit alone. An expired and a cancelled session both leave result empty, so
    // this is what tells them apart in the log.
    bool timedOut = false;
};

// What the browser is to be sent and, for an accepted callback, the account that ends the session.
// Returning both lets answerCallback stay const and leaves the order of sending and settling to
// serveConnection.
struct GoogleAuthService::CallbackAnswer {
    QByteArray bytes;
    std::optional<GoogleAuthResult> completes;
};

namespace {

const QString kLog = QStringLiteral("[GoogleAuthService] ");
const QString kExampleGmail = QStringLiteral("nama.anda@gmail.com");
const QString kBrowserFailure = QStringLiteral("Gagal membuka browser sistem.");
// A success that names no usable account is the server's fault, not the
// code's: it carries no refusal word, so the next endpoint is tried.
const QString kNoAccount = QStringLiteral("Jawaban server tidak memuat akun Gmail yang sah.");

// The callback listener only ever sees one short GET from a browser.
constexpr qsizetype kMaxRequestBytes = 16 * 1024;
// Time a peer has, from being accepted, to deliver a whole request before it gets a 408.
constexpr int kRequestDeadlineMs = 5000;
// Time a peer has to take its answer before the socket is aborted.
constexpr int kLingerMs = 2000;
// Sockets outlive the listener that accepted them, so connections left from an earlier session
// still count towards this.
constexpr int kMaxConnections = 16;
constexpr qint64 kMaxAnswerBytes = 1024 * 1024;

// The code requests and the browser poll both go through this same list.
QList<Endpoint> authEndpoints() {
    return Deployment::endpoints({
        {DeploymentKey::PrimaryWebHost, "/api/auth_session.php"},
        {DeploymentKey::SecondWebHost, "/api/auth_session.php"},
        {DeploymentKey::DevServer, "/qalbenta/api/auth_session.php"},
    });
}

// Answers are strict UTF-8 JSON; anything else is a failed endpoint.
Json parseAnswer(const QByteArray &body) {
    // The text is decoded only to learn whether the bytes are valid; the parser below reads the
    // raw body. decode() is lazy and the conversion to QString is what runs it, so hasError()
    // means nothing until that variable has been built.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(body);
    if (decoder.hasError())
        throw AuthError(QStringLiteral("Jawaban server bukan teks UTF-8 yang sah."));
    // Parser errors become an AuthError, so that postCode reports a readable text instead of the
    // library's own message.
    try {
        return Json::parse(body.begin(), body.end());
    } catch (const Json::exception &) {
        throw AuthError(QStringLiteral("Jawaban server tidak dapat dibaca."));
    }
}

// The shape of a server answer is not taken for granted: an array, a missing key and a value such
// as {"status": 1} all read as absent, and none of them throws.
std::optional<QString> textAt(const Json &object, const char *key) {
    if (!object.is_object())
        return std::nullopt;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    return QString::fromStdString(found->get<std::string>());
}

bool isSuccess(const Json &answer) {
    return textAt(answer, "status") == QStringLiteral("success");
}

std::optional<QString> usableEmail(const QString &raw) {
    const QString email = raw.trimmed().toLower();
    if (email.isEmpty() || !email.contains(QLatin1Char('@')))
        return std::nullopt;
    return email;
}

std::optional<QString> emailIn(const Json &answer) {
    const std::optional<QString> raw = textAt(answer, "email");
    return raw ? usableEmail(*raw) : std::nullopt;
}

// A name of blanks counts as missing, so the result has a name to show even when the server sends
// none.
QString nameIn(const Json &answer, const QString &fallbackEmail) {
    const QString name = textAt(answer, "name").value_or(QString()).trimmed();
    return name.isEmpty() ? GoogleAuthService::formatNameFromEmail(fallbackEmail) : name;
}

// The points in which the three code requests differ; postCode does the rest the same way for
// each.
struct CodeOperation {
    const char *action;
    int connectTimeoutMs;
    // Stands in when a failed answer has no message, and then goes through the refusal words like
    // any other text. The one for "verify" contains "kadaluarsa" and so stops the loop; the one
    // for "send_otp" holds neither of its words, so the next endpoint is tried.
    QString defaultFailure;
    QStringList refusalWords;
    // Thrown only when no answer came and no attempt left an error text.
    QString connectionText;
    bool needsAccount;
};

// A plain, case-sensitive search for part of a text. The wording of the server's messages
// therefore steers the endpoint loop, and a reworded message may need new refusal words.
bool refuses(const QString &failure, const QStringList &words) {
    for (const QString &w : words) {
        if (failure.contains(w))
            return true;
    }
    return false;
}

// One endpoint after another until one accepts; a refusal of the code
// itself stops the loop, since another host would refuse it too.
QCoro::Task<Json> postCode(HttpClient &http, CodeOperation operation, Json body) {
    // Serialized once, as each endpoint is sent the same bytes.
    const QByteArray payload = QByteArray::fromStdString(body.dump());
    std::optional<QString> lastError;
    // The captured references point into this coroutine's own frame, which stays alive while it
    // awaits the loop below.
    auto attempt = [&](const Endpoint &endpoint) -> QCoro::Task<std::optional<Json>> {
        HttpRequest request;
        request.method = "POST";
        request.url = QUrl(endpoint.url + QStringLiteral("?action=") + QLatin1String(operation.action));
        request.headers = {{"content-type", "application/json; charset=utf-8"}};
        request.body = payload;
        request.connectTimeoutMs = operation.connectTimeoutMs;
        request.maxBodyBytes = kMaxAnswerBytes;
        const HttpResponse response = co_await http.send(std::move(request));
        const Json answer = parseAnswer(response.body);
        if (response.status == 200 && isSuccess(answer)) {
            // This test is what lets verifyWith6DigitCode and verifyGmailOtp dereference emailIn()
            // on the returned answer without checking it again.
            if (!operation.needsAccount || emailIn(answer))
                co_return answer;
            throw AuthError(kNoAccount);
        }
        const QString message = textAt(answer, "message").value_or(QString());
        throw AuthError(message.isEmpty() ? operation.defaultFailure : message);
    };
    std::optional<QString> refused;
    // Sorts failures into two kinds. A refusal is stored and the true stops the loop; anything
    // else, such as a network error or an unreadable answer, is only remembered while the next
    // endpoint gets its turn.
    auto onFailure = [&](const Endpoint &, const std::exception &e) {
        const auto *refusal = dynamic_cast<const AuthError *>(&e);
        const QString failure = refusal ? refusal->message() : QString::fromUtf8(e.what());
        if (refuses(failure, operation.refusalWords)) {
            refused = failure;
            return true;
        }
        lastError = failure;
        return false;
    };
    auto loop = tryEndpoints(authEndpoints(), std::move(attempt), std::move(onFailure));
    const std::optional<Json> answer = co_await std::move(loop);
    // A refusal ends the loop without an answer, so it is looked at first. Otherwise the last
    // failure is what the user sees: if three endpoints fail in turn, the text comes from the
    // third.
    if (refused)
        throw AuthError(*refused);
    if (answer)
        co_return *answer;
    throw AuthError(lastError.value_or(operation.connectionText));
}

QByteArray httpAnswer(int status, const char *reason, const QList<QPair<QByteArray, QByteArray>> &headers,
                      const QByteArray &body) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    for (const auto &[name, value] : headers)
        out += name + ": " + value + "\r\n";
    // The length is taken from the encoded bytes, not from characters, so a page with non-ASCII
    // text is still announced correctly. Each connection carries one exchange, hence the close.
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    return out + body;
}

QByteArray plainAnswer(int status, const char *reason) {
    return httpAnswer(status, reason, {{"Content-Type", "text/plain; charset=utf-8"}}, reason);
}

const QList<QPair<QByteArray, QByteArray>> kPageHeaders = {
    {"Content-Type", "text/html; charset=utf-8"},
    {"Access-Control-Allow-Origin", "*"},
    {"Access-Control-Allow-Methods", "GET, OPTIONS"},
};

// The address comes out of the callback's query, so it is escaped before it enters the page: "<b>"
// is shown as text and not read as a tag. The template goes through arg(), where a percent sign
// followed by a digit is a placeholder; keep that in mind when editing the styles.
QByteArray successPage(const QString &email) {
    const QString page =
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Login Berhasil</title></head>"
                       "<body style=\"font-family: sans-serif; text-align: center; padding: 40px; "
                       "background: #f0fdf4; color: #166534;\">"
                       "<h2>Alhamdulillah, Login Berhasil!</h2>"
                       "<p>Akun <b>%1</b> telah terverifikasi resmi oleh Google.</p>"
                       "<p>Aplikasi Qalbenta otomatis terhubung. Anda dapat kembali ke aplikasi sekarang.</p>"
                       "<script>setTimeout(function () { window.close(); }, 2000);</script>"
                       "</body></html>\n")
            .arg(email.toHtmlEscaped());
    return page.toUtf8();
}

QByteArray rejectedPage() {
    return QByteArrayLiteral(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Sesi Tidak Valid</title></head>"
        "<body style=\"font-family: sans-serif; text-align: center; padding: 40px; "
        "background: #f8fafc; color: #334155;\">"
        "<h2>Sesi masuk tidak valid atau telah berakhir.</h2>"
        "<p>Kembali ke aplikasi Qalbenta dan mulai masuk sekali lagi.</p>"
        "</body></html>\n");
}

// "METHOD /target HTTP/1.x": anything else is not a request we can read.
bool readRequestLine(QByteArray line, QByteArray *method, QByteArray *target) {
    if (line.endsWith('\r'))
        line.chop(1);
    // Split at single spaces, so "GET /callback?x=1 HTTP/1.1" gives the three parts wanted, while
    // a doubled space gives a fourth, empty part and is refused.
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 3 || parts[0].isEmpty() || parts[0].size() > 16 || !parts[2].startsWith("HTTP/1."))
        return false;
    for (const char c : parts[0]) {
        if (c < 'A' || c > 'Z')
            return false;
    }
    // "*" is the target form of a server-wide OPTIONS request; with another method it ends as a
    // 404 in answerCallback.
    if (!parts[1].startsWith('/') && parts[1] != "*")
        return false;
    *method = parts[0];
    *target = parts[1];
    return true;
}

} // namespace

GoogleAuthService::GoogleAuthService(HttpClient &http, NotificationService &notifications, const Clock &clock)
    : http_(http), notifications_(notifications), clock_(clock) {}

// The deep link handler holds a pointer to this object, so it is removed first. Settling then
// releases a startGoogleSignIn that is still waiting. Without a session there is no handler to
// remove, since cancelActiveSession clears both together.
GoogleAuthService::~GoogleAuthService() {
    if (activeCompleter_) {
        notifications_.setAuthDeepLinkHandler({});
        activeCompleter_->settle(std::nullopt);
    }
}

// A settled session may stay in activeCompleter_ for a moment, until startGoogleSignIn wakes and
// clears it; it no longer counts as active.
bool GoogleAuthService::hasActiveSession() const {
    return activeCompleter_ && !activeCompleter_->settled;
}

QString GoogleAuthService::makeSessionId(qint64 epochMs) {
    // The id is what proves a callback belongs to this session, so its
    // random part comes from the system's secure source.
    const quint32 random = QRandomGenerator::system()->bounded(899999U) + 100000U;
    // bounded() leaves out its upper limit, so the random part runs from 100000 to 999998 and has
    // six digits every time, as in "mob_1700000000000_482913".
    return QStringLiteral("mob_%1_%2").arg(epochMs).arg(random);
}

QString GoogleAuthService::formatNameFromEmail(const QString &email) {
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    QString local = at >= 0 ? email.left(at) : email;
    static const QRegularExpression separators(QStringLiteral("[._+\\-]+"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    local.replace(separators, QStringLiteral(" "));
    QStringList words = local.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("Sahabat Qalbenta");
    for (QString &w : words)
        w = w.size() == 1 ? w.toUpper() : w.left(1).toUpper() + w.mid(1);
    return words.join(QLatin1Char(' '));
}

bool GoogleAuthService::isValidEmail(const QString &email) {
    static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    return pattern.match(email).hasMatch();
}

QCoro::Task<std::optional<GoogleAuthResult>>
GoogleAuthService::startGoogleSignIn(std::function<void(QString)> onError) {
    // Taken before the first suspension, because the service may be destroyed during any co_await
    // below; after each one the token is checked before a member is used.
    const LifeToken alive = lifetime_.token();
    co_await cancelActiveSession();
    if (!alive)
        co_return std::nullopt;

    // Shared with the member and the time limit's handler. It outlives a cancel, and comparing
    // pointers later shows whether this session is still the current one.
    auto session = std::make_shared<Pending>();
    activeCompleter_ = session;
    activeSessionId_ = makeSessionId(clock_.now().toMSecsSinceEpoch());
    // Zero when no listener could be opened. The session goes on regardless, because the deep link
    // and the poll do not need the port.
    const quint16 port = openListener();
    notifications_.setAuthDeepLinkHandler([this](const NotificationService::AuthDeepLink &link) { onDeepLink(link); });

    const QString origin = Deployment::origin(DeploymentKey::SecondWebHost);
    const QString tail = QStringLiteral("port=%1&platform=desktop").arg(port);
    bool opened = false;
    if (origin.isEmpty()) {
        qWarning().noquote() << kLog + QStringLiteral("No host is set for the sign-in bridge page");
    } else {
        const QString url =
            origin + QStringLiteral("/auth_bridge.html?session=") + activeSessionId_ + QLatin1Char('&') + tail;
        // The session id stays out of the log: it is what a callback proves itself with.
        qInfo().noquote() << kLog + QStringLiteral("Membuka URL otentikasi resmi: ") + origin +
                                 QStringLiteral("/auth_bridge.html?") + tail;
        opened = co_await notifications_.openBrowserUrl(url);
        if (!alive)
            co_return std::nullopt;
    }
    // A browser that did not open is reported but does not end the session; the wait goes on until
    // a result, a cancel or the time limit.
    if (!opened && onError)
        onError(kBrowserFailure);

    // Stays null when the session ended early and no timer was made, in which case the delete
    // further down does nothing.
    QPointer<QTimer> limit;
    // The session may have ended while the browser was being opened.
    if (activeCompleter_ == session && !session->settled) {
        pollTimer_ = new QTimer(&context_);
        pollTimer_->setInterval(kPollIntervalMs);
        // A tick may come while an earlier poll is still waiting for its answer; isPolling_ keeps
        // the two from overlapping.
        QObject::connect(pollTimer_, &QTimer::timeout, &context_,
                         [this] { launch(checkActiveSessionNow(), "[GoogleAuthService] Poll failed:"); });
        pollTimer_->start();
        limit = new QTimer(&context_);
        limit->setSingleShot(true);
        // Holds the session and not the service. If a result came first, timedOut stays false and
        // settle() changes nothing.
        QObject::connect(limit, &QTimer::timeout, &context_, [session] {
            session->timedOut = !session->settled;
            session->settle(std::nullopt);
        });
        limit->start(kSessionLimitMs);
    }

    std::optional<GoogleAuthResult> result;
    try {
        // If the session was settled before this point the future is already finished, and the
        // wait ends straight away.
        const QFuture<void> settled = session->promise.future();
        co_await settled;
        if (!alive)
            co_return std::nullopt;
        if (session->timedOut)
            qInfo().noquote() << kLog + QStringLiteral("Timeout menunggu callback Google");
        result = session->result;
    } catch (const std::exception &e) {
        if (!alive)
            co_return std::nullopt;
        qWarning().noquote() << kLog + QStringLiteral("Error sesi otentikasi Google: ") + QString::fromUtf8(e.what());
        result.reset();
    }
    // The limit belongs to this one sign-in; left alone, it would live on in context_ until it
    // fired.
    delete limit.data();
    // A newer session may have taken over; it is not ours to end.
    if (activeCompleter_ == session)
        co_await cancelActiveSession();
    co_return result;
}

// Takes a session down completely: timer, id, handler, waiter and listener. It does no harm when
// there is none, which is why startGoogleSignIn can call it before every new session.
QCoro::Task<void> GoogleAuthService::cancelActiveSession() {
    if (pollTimer_) {
        pollTimer_->stop();
        pollTimer_->deleteLater();
        pollTimer_ = nullptr;
    }
    activeSessionId_.clear();
    // A poll still in flight for the old session will not reset this flag, since it finds another
    // session in place; left set, it would block the next session's polls.
    isPolling_ = false;
    notifications_.setAuthDeepLinkHandler({});
    // The member is emptied before the waiter is released, so code that runs because of the settle
    // no longer finds this session as the active one.
    if (const std::shared_ptr<Pending> session = std::exchange(activeCompleter_, nullptr))
        session->settle(std::nullopt);
    closeListener();
    co_return;
}

// Only settles. Timer, handler and listener are cleared afterwards by startGoogleSignIn, when it
// wakes on the result.
void GoogleAuthService::completeActiveSession(const GoogleAuthResult &result) {
    if (activeCompleter_)
        activeCompleter_->settle(result);
}

// The gate for callbacks and deep links. A session takes one result: a callback page loaded a
// second time fails here, because the session is already settled.
bool GoogleAuthService::accepts(const QString &session, const QString &email) const {
    return hasActiveSession() && !activeSessionId_.isEmpty() && session == activeSessionId_ && usableEmail(email);
}

// A link that does not match leaves the session waiting and prompts a check at once, instead of at
// the next timer tick.
void GoogleAuthService::onDeepLink(const NotificationService::AuthDeepLink &link) {
    const QString email = link.value(QStringLiteral("email")).trimmed().toLower();
    const QString name = link.value(QStringLiteral("name")).trimmed();
    if (accepts(link.value(QStringLiteral("session")), email)) {
        completeActiveSession({email, name.isEmpty() ? formatNameFromEmail(email) : name});
        return;
    }
    launch(checkActiveSessionNow(), "[GoogleAuthService] Poll failed:");
}

// One pass over the two sources that have to be asked: first a deep link kept by the notification
// service, then the server. The token and the session are taken up front to be compared after each
// wait.
QCoro::Task<void> GoogleAuthService::checkActiveSessionNow() {
    const LifeToken alive = lifetime_.token();
    const std::shared_ptr<Pending> session = activeCompleter_;
    if (!session || session->settled)
        co_return;
    try {
        const std::optional<NotificationService::AuthDeepLink> link =
            co_await notifications_.consumePendingAuthDeepLink();
        if (!alive)
            co_return;
        // The session may have been replaced during the wait, and then the link must not settle it
        // or be held against the new id.
        if (link && activeCompleter_ == session) {
            const std::optional<QString> email = usableEmail(link->value(QStringLiteral("email")));
            if (email && link->value(QStringLiteral("session")) == activeSessionId_) {
                const QString name = link->value(QStringLiteral("name")).trimmed();
                session->settle(GoogleAuthResult{*email, name.isEmpty() ? formatNameFromEmail(*email) : name});
                co_return;
            }
        }
    } catch (const std::exception &) {
        if (!alive)
            co_return;
    }
    // Checked again after the wait. Nothing suspends between this test and setting the flag, so
    // two passes cannot both get through.
    if (activeCompleter_ != session || activeSessionId_.isEmpty() || isPolling_)
        co_return;
    isPolling_ = true;
    const QString query =
        QStringLiteral("?action=poll&session=") + QString::fromLatin1(QUrl::toPercentEncoding(activeSessionId_));
    // A readable answer ends the pass, whatever it says; any failure moves on.
    auto pass = tryEndpoints(
        authEndpoints(),
        [&](const Endpoint &endpoint) -> QCoro::Task<std::optional<Json>> {
            HttpRequest request;
            request.url = QUrl(endpoint.url + query);
            request.connectTimeoutMs = 5000;
            request.maxBodyBytes = kMaxAnswerBytes;
            const HttpResponse response = co_await http_.send(std::move(request));
            // An empty result sends the loop on to the next endpoint, as does an exception from
            // the request or from parseAnswer.
            if (response.status != 200)
                co_return std::nullopt;
            Json answer = parseAnswer(response.body);
            if (!answer.is_object())
                co_return std::nullopt;
            co_return answer;
        },
        [](const Endpoint &, const std::exception &) {}, alive);
    const std::optional<Json> answer = co_await std::move(pass);
    if (!alive)
        co_return;
    // A readable answer without success, or one that names no account, leaves the session waiting
    // for the next tick. If the session was ended meanwhile, settle() ignores the late result.
    if (answer && isSuccess(*answer)) {
        if (const std::optional<QString> email = emailIn(*answer))
            session->settle(GoogleAuthResult{*email, nameIn(*answer, *email)});
    }
    // A newer session's pass may be running; its flag is not ours.
    if (activeCompleter_ == session)
        isPolling_ = false;
}

QCoro::Task<GoogleAuthResult> GoogleAuthService::verifyWith6DigitCode(QString code) {
    const QString trimmed = code.trimmed();
    if (trimmed.size() != 6)
        throw AuthError(QStringLiteral("Kode konfirmasi harus 6 digit angka."));
    // The service may be gone by the time the server answers. The caller still gets its result,
    // which is held locally; only the step that touches the session is skipped.
    const LifeToken alive = lifetime_.token();
    const CodeOperation operation{"verify",
                                  10000,
                                  QStringLiteral("Kode verifikasi tidak valid atau telah kadaluarsa."),
                                  {QStringLiteral("Kode konfirmasi"), QStringLiteral("kadaluarsa")},
                                  QStringLiteral("Gagal terhubung ke server verifikasi."),
                                  true};
    Json body = {{"code", trimmed.toStdString()}};
    const Json answer = co_await postCode(http_, operation, std::move(body));
    const QString email = *emailIn(answer);
    const GoogleAuthResult result{email, nameIn(answer, email)};
    // The browser session waiting for this same sign-in ends with it.
    if (alive)
        completeActiveSession(result);
    co_return result;
}

// Asks the server to mail a code and gives the text to show: the server's own message or, without
// one, a sentence naming the address.
QCoro::Task<QString> GoogleAuthService::requestGmailOtp(QString email, QString name) {
    const QString address = email.trimmed().toLower();
    if (address.isEmpty() || !isValidEmail(address))
        throw AuthError(QStringLiteral("Masukkan alamat email Gmail yang valid (contoh: ") + kExampleGmail +
                        QStringLiteral(")."));
    const QString sender = name.trimmed().isEmpty() ? formatNameFromEmail(address) : name.trimmed();
    // No account is required in this answer, because sending a code signs nobody in yet.
    const CodeOperation operation{"send_otp",
                                  15000,
                                  QStringLiteral("Gagal mengirim kode OTP."),
                                  {QStringLiteral("alamat email"), QStringLiteral("Gagal mengirim email OTP")},
                                  QStringLiteral("Tidak dapat terhubung ke server. Periksa koneksi internet Anda."),
                                  false};
    Json body = {{"email", address.toStdString()}, {"name", sender.toStdString()}};
    const Json answer = co_await postCode(http_, operation, std::move(body));
    const QString message = textAt(answer, "message").value_or(QString());
    co_return message.isEmpty() ? QStringLiteral("Kode OTP 6-digit telah dikirim ke ") + address + QLatin1Char('.')
                                : message;
}

// Unlike verifyWith6DigitCode, this does not end a waiting browser session. The address in the
// result is the one the server confirmed; the typed one serves only to derive a name when the
// answer has none.
QCoro::Task<GoogleAuthResult> GoogleAuthService::verifyGmailOtp(QString email, QString code, QString name) {
    const QString trimmed = code.trimmed();
    if (trimmed.size() != 6)
        throw AuthError(QStringLiteral("Masukkan 6 digit angka kode OTP dari email Anda."));
    const QString address = email.trimmed().toLower();
    const CodeOperation operation{"verify_otp",
                                  12000,
                                  QStringLiteral("Kode OTP salah atau telah kadaluarsa."),
                                  {QStringLiteral("Kode OTP"), QStringLiteral("percobaan")},
                                  QStringLiteral("Gagal memverifikasi kode OTP. Periksa koneksi internet Anda."),
                                  true};
    Json body = {
        {"email", address.toStdString()}, {"code", trimmed.toStdString()}, {"name", name.trimmed().toStdString()}};
    const Json answer = co_await postCode(http_, operation, std::move(body));
    co_return GoogleAuthResult{*emailIn(answer), nameIn(answer, address)};
}

quint16 GoogleAuthService::openListener() {
    auto *server = new QTcpServer(&context_);
    // Port 0 lets the system pick a free port, and the loopback address keeps the listener out of
    // reach of other machines.
    if (!server->listen(QHostAddress::LocalHost, 0)) {
        qWarning().noquote() << kLog + QStringLiteral("Loopback bind skipped (menggunakan deep link & polling): ") +
                                    server->errorString();
        delete server;
        return 0;
    }
    QObject::connect(server, &QTcpServer::acceptError, &context_, [server](QAbstractSocket::SocketError) {
        qWarning().noquote() << kLog + QStringLiteral("Loopback server notice: ") + server->errorString();
    });
    QObject::connect(server, &QTcpServer::pendingConnectionAvailable, &context_, [this, server] {
        // Takes whatever is waiting, so connections that arrived together are served in one go.
        while (QTcpSocket *socket = server->nextPendingConnection())
            serveConnection(socket);
    });
    callbackServer_ = server;
    return server->serverPort();
}

// Stops new connections only. Accepted sockets were moved to context_, so an answer still being
// written survives the server's deletion.
void GoogleAuthService::closeListener() {
    if (!callbackServer_)
        return;
    callbackServer_->close();
    callbackServer_->deleteLater();
    callbackServer_ = nullptr;
}

// Handles one request on one socket: bytes are gathered until the header is whole, one answer is
// written, and the socket deletes itself once disconnected. The deadline timer covers both a slow
// request and a slow reader.
void GoogleAuthService::serveConnection(QTcpSocket *socket) {
    // Answers being written outlive the listener's close.
    socket->setParent(&context_);
    QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    // Tested before the counter goes up and before its decrement is connected, so a refused socket
    // leaves the count untouched.
    if (*openConnections_ >= kMaxConnections) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    ++*openConnections_;
    // Captures the counter and not the service, so a socket destroyed while the service is being
    // torn down touches no member of it.
    QObject::connect(socket, &QObject::destroyed, [count = openConnections_] { --*count; });

    // Shared by the handlers below; answered makes sure that a connection gets a single answer.
    struct Exchange {
        QByteArray buffer;
        bool answered = false;
    };
    auto exchange = std::make_shared<Exchange>();
    // First it limits the wait for the request; respond() then restarts it with the shorter grace
    // period. As a child of the socket it goes when the socket does.
    auto *deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    // A peer that does not read its answer is cut off after a grace period.
    auto respond = [socket, exchange, deadline](const QByteArray &bytes) {
        exchange->answered = true;
        // Unread bytes at the close would reset the connection and lose the answer.
        socket->readAll();
        socket->write(bytes);
        // Closes only after the bytes just written have gone out, which is why a peer that stops
        // reading needs the timer.
        socket->disconnectFromHost();
        deadline->start(kLingerMs);
    };
    // A silent peer passes here twice: after 5000 ms it is sent the 408, and 2000 ms later, if
    // still connected, it is aborted.
    QObject::connect(deadline, &QTimer::timeout, socket, [socket, exchange, respond] {
        if (exchange->answered)
            socket->abort();
        else
            respond(plainAnswer(408, "Request Timeout"));
    });
    deadline->start(kRequestDeadlineMs);

    QObject::connect(socket, &QIODevice::readyRead, socket, [this, socket, exchange, respond] {
        if (exchange->answered) {
            socket->readAll();
            return;
        }
        // Reads at most one byte past the limit. A buffer of exactly 16384 bytes may still be
        // completed, while one of 16385 without a blank line is known to be too long and gets the
        // 431.
        exchange->buffer += socket->read(kMaxRequestBytes + 1 - exchange->buffer.size());
        QByteArray method;
        QByteArray target;
        // The request line is judged as soon as it is whole, so that
        // garbage is turned away without waiting for the rest.
        const qsizetype lineEnd = exchange->buffer.indexOf('\n');
        // Runs on each new piece of data, which also fills method and target again. A whole
        // request contains a line end, so both are set by the time answerCallback needs them.
        if (lineEnd >= 0 && !readRequestLine(exchange->buffer.left(lineEnd), &method, &target)) {
            respond(plainAnswer(400, "Bad Request"));
            return;
        }
        // Bare line feeds are accepted as well as the standard CR LF pairs.
        const bool whole = exchange->buffer.contains("\r\n\r\n") || exchange->buffer.contains("\n\n");
        if (!whole) {
            if (exchange->buffer.size() > kMaxRequestBytes)
                respond(plainAnswer(431, "Request Header Fields Too Large"));
            return;
        }
        const CallbackAnswer answer = answerCallback(method, target);
        // The page is handed to the socket before the session is settled, since settling leads to
        // the listener being closed.
        respond(answer.bytes);
        if (answer.completes)
            completeActiveSession(*answer.completes);
    });
}

// Decides what a request gets without changing any state; the caller settles the session if an
// account comes back.
GoogleAuthService::CallbackAnswer GoogleAuthService::answerCallback(const QByteArray &method,
                                                                    const QByteArray &target) const {
    // A browser's preflight carries no session to check, so it is answered for any path and never
    // completes a sign-in.
    if (method == "OPTIONS") {
        return {httpAnswer(200, "OK",
                           {{"Access-Control-Allow-Origin", "*"},
                            {"Access-Control-Allow-Methods", "GET, OPTIONS"},
                            {"Access-Control-Allow-Headers", "Content-Type"}},
                           {}),
                std::nullopt};
    }
    const QUrl url = QUrl::fromEncoded(target);
    if (url.path() != QLatin1String("/callback"))
        return {plainAnswer(404, "Not Found"), std::nullopt};
    const QUrlQuery query(url);
    const QString email = query.queryItemValue(QStringLiteral("email"), QUrl::FullyDecoded).trimmed().toLower();
    const QString name = query.hasQueryItem(QStringLiteral("name"))
                             ? query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded).trimmed()
                             : formatNameFromEmail(email);
    const QString session = query.queryItemValue(QStringLiteral("session"), QUrl::FullyDecoded);
    // A page that says "signed in" for a sign-in that did not happen would
    // mislead the user.
    if (!accepts(session, email))
        return {httpAnswer(400, "Bad Request", kPageHeaders, rejectedPage()), std::nullopt};
    return {httpAnswer(200, "OK", kPageHeaders, successPage(email)), GoogleAuthResult{email, name}};
}

} // namespace qalbenta
