/*
 * Carries a sign-in from a browser page or an e-mailed code to a JSON answer, with no account
 * store behind it. On the browser path, bridgeSubmit stores a session with its own code; the
 * program then learns of it through poll, by session id, or through verify, by the typed code. On
 * the e-mail path, sendOtp stores a code under the address and verifyOtp uses it up. Both tables
 * live in memory and hold expiry times that only forgetExpired looks at, so it has to run before a
 * lookup can be relied on.
 */
#include "auth_desk.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace qalbenta::standin {
namespace {

using nlohmann::ordered_json;

const QRegularExpression &emailPattern() {
    static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    return pattern;
}

// The id becomes a key in sessions_ and is written into the page and the callback address, so
// callers check it before using it. An empty id fails, since the pattern needs at least one
// character.
bool validSession(const QString &id) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    return pattern.match(id).hasMatch();
}

// Six digits from the system's secure source.
QString newCode() {
    // The bound is exclusive, giving 0 to 999999. Padding keeps the length at six, which verify
    // and verifyOtp insist on: 42 becomes "000042".
    return QString::number(QRandomGenerator::system()->bounded(1000000)).rightJustified(6, QLatin1Char('0'));
}

// Compares without stopping at the first difference, so timing tells nothing.
bool sameCode(const QString &a, const QString &b) {
    // The loop below indexes both strings by the length of a, so unequal lengths must leave here.
    if (a.size() != b.size())
        return false;
    ushort diff = 0;
    // XOR leaves a bit set wherever two characters differ, and OR keeps it to the end: '5' against
    // '4' gives 1, so diff can't return to 0.
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= a[i].unicode() ^ b[i].unicode();
    return diff == 0;
}

// A body that is not an object, a missing key and a value that is not a string all read as empty
// text, so callers need no separate type checks and their own length or pattern tests refuse it.
QString textOf(const ordered_json &request, const char *key) {
    if (!request.is_object())
        return {};
    const auto it = request.find(key);
    return it != request.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

AuthAnswer refusal(const QString &message, int status = 400) {
    return {status, ordered_json{{"status", "error"}, {"message", message.toStdString()}}};
}

// Shared by poll, verify and verifyOtp, so the client gets the same fields whichever way it signed
// in.
AuthAnswer signedIn(const QString &email, const QString &name) {
    return {200, ordered_json{{"status", "success"}, {"email", email.toStdString()}, {"name", name.toStdString()},
                              {"avatar", ""}}};
}

// Only the title is escaped here. body and head go in as markup, so callers must escape any value
// they put into them.
QByteArray page(const QString &title, const QString &body, const QString &head = {}) {
    return (QStringLiteral("<!DOCTYPE html>\n<html lang=\"id\"><head><meta charset=\"utf-8\">"
                           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">") +
            head + QStringLiteral("<title>") + escapeHtml(title) +
            QStringLiteral("</title><style>body{font-family:sans-serif;max-width:28em;margin:3em auto;padding:0 1em;"
                           "color:#1f2a24}label{display:block;margin-top:1em}input{width:100%;padding:.5em;"
                           "font-size:1em;box-sizing:border-box}button{margin-top:1.5em;padding:.6em 1.4em;"
                           "font-size:1em}.code{font-size:2.2em;letter-spacing:.2em;font-weight:bold}"
                           ".error{color:#9b1c1c}</style></head><body>") +
            body + QStringLiteral("</body></html>\n"))
        .toUtf8();
}

// session, port and platform travel as hidden fields, so the POST brings back what the GET was
// opened with. Each value is escaped because it sits inside a quoted attribute, where a bare quote
// would end it.
QString form(const QString &session, const QString &port, const QString &platform, const QString &email,
             const QString &name, const QString &error) {
    QString html = QStringLiteral("<h2>Masuk ke Qalbenta</h2>");
    if (!error.isEmpty())
        html += QStringLiteral("<p class=\"error\">") + escapeHtml(error) + QStringLiteral("</p>");
    html += QStringLiteral("<form method=\"post\" action=\"/auth_bridge.html\">"
                           "<input type=\"hidden\" name=\"session\" value=\"") +
            escapeHtml(session) + QStringLiteral("\"><input type=\"hidden\" name=\"port\" value=\"") +
            escapeHtml(port) + QStringLiteral("\"><input type=\"hidden\" name=\"platform\" value=\"") +
            escapeHtml(platform) +
            QStringLiteral("\"><label for=\"email\">Email</label>"
                           "<input id=\"email\" name=\"email\" type=\"email\" required value=\"") +
            escapeHtml(email) +
            QStringLiteral("\"><label for=\"name\">Nama</label><input id=\"name\" name=\"name\" type=\"text\" value=\"") +
            escapeHtml(name) + QStringLiteral("\"><button type=\"submit\">Masuk</button></form>");
    return html;
}

// A port the program's loopback listener may hold; 0 for none.
int listenerPort(const QString &text) {
    bool ok = false;
    // Text that is not a number clears ok; the range test then drops numbers no port can have, so
    // "8080" gives 8080 while "70000" and "abc" give 0.
    const int port = text.toInt(&ok);
    return ok && port > 0 && port <= 65535 ? port : 0;
}

// Keeps a value from breaking the query it is put into: "a&b" becomes "a%26b". The result is plain
// ASCII, so reading it as Latin-1 loses nothing.
QString encoded(const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

} // namespace

QString escapeHtml(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Each input character is looked at once, so the "&" of an entity just written is not
        // escaped again.
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '\'': out += QStringLiteral("&#39;"); break;
        default: out += c;
        }
    }
    return out;
}

AuthDesk::AuthDesk(MailSink mail, Now now) : mail_(std::move(mail)), now_(std::move(now)) {}

// An entry ends at its expiry moment, not after it. erase hands back the next iterator, so the
// loop header must not advance as well.
void AuthDesk::forgetExpired() {
    const QDateTime now = now_();
    for (auto it = sessions_.begin(); it != sessions_.end();)
        it = it->expires <= now ? sessions_.erase(it) : std::next(it);
    for (auto it = otps_.begin(); it != otps_.end();)
        it = it->expires <= now ? otps_.erase(it) : std::next(it);
}

AuthAnswer AuthDesk::poll(const QString &session) {
    if (!validSession(session))
        return refusal(QStringLiteral("Sesi tidak valid."));
    forgetExpired();
    const auto it = sessions_.constFind(session);
    // Waiting is a normal state and answers 200 with "pending"; an unknown session and an expired
    // one look the same here.
    if (it == sessions_.constEnd())
        return {200, ordered_json{{"status", "pending"}, {"message", "Menunggu login di browser..."}}};
    return signedIn(it->email, it->name);
}

AuthAnswer AuthDesk::verify(const ordered_json &request) {
    const QString code = textOf(request, "code").trimmed();
    if (code.size() != 6)
        return refusal(QStringLiteral("Kode konfirmasi harus 6 digit angka."));
    forgetExpired();
    // Every session is compared, whichever matches.
    Session *found = nullptr;
    // An empty code marks a session whose code was used or withdrawn. found points into sessions_,
    // so nothing may be inserted or erased until its last use.
    for (Session &s : sessions_) {
        if (!s.code.isEmpty() && sameCode(s.code, code))
            found = &s;
    }
    if (!found) {
        // Six digits are few: a run of guesses costs every open code.
        if (++wrongBridgeCodes_ >= bridgeGuesses) {
            // The count is shared by all sessions and starts afresh after the withdrawal. The
            // sessions themselves stay, so poll still answers for them.
            wrongBridgeCodes_ = 0;
            for (Session &s : sessions_)
                s.code.clear();
        }
        return refusal(QStringLiteral("Kode konfirmasi tidak dikenal atau telah kadaluarsa."));
    }
    wrongBridgeCodes_ = 0;
    // The code works once, while the session remains for poll until it expires.
    found->code.clear();
    return signedIn(found->email, found->name);
}

AuthAnswer AuthDesk::sendOtp(const ordered_json &request) {
    const QString email = textOf(request, "email").trimmed().toLower();
    if (!emailPattern().match(email).hasMatch() || email.size() > 160)
        return refusal(QStringLiteral("Masukkan alamat email yang valid."));
    // Calling an empty std::function would throw, so this is settled before a code is stored.
    if (!mail_)
        return refusal(QStringLiteral("Gagal mengirim email OTP: layanan surat tidak tersedia."), 503);
    forgetExpired();
    Otp otp;
    otp.code = newCode();
    otp.expires = now_().addSecs(codeMinutes * 60);
    // Replaces an earlier code for the same address: only the newest one works, with a full set of
    // tries.
    otps_.insert(email, otp);
    mail_(email, otp.code);
    return {200, ordered_json{{"status", "success"},
                              {"message", ("Kode OTP 6-digit telah dikirim ke " + email + ".").toStdString()}}};
}

AuthAnswer AuthDesk::verifyOtp(const ordered_json &request) {
    const QString email = textOf(request, "email").trimmed().toLower();
    const QString code = textOf(request, "code").trimmed();
    const QString name = textOf(request, "name").trimmed();
    if (code.size() != 6)
        return refusal(QStringLiteral("Masukkan 6 digit angka kode OTP dari email Anda."));
    forgetExpired();
    const auto it = otps_.find(email);
    if (it == otps_.end())
        return refusal(QStringLiteral("Kode OTP tidak ditemukan atau telah kadaluarsa. Minta kode baru."));
    if (!sameCode(it->code, code)) {
        // The count drops before the test: with one try left, a wrong code brings it to 0 and
        // removes the entry, so a later attempt finds no code at all. From 3 it drops to 2, and
        // the message below reports 2.
        if (--it->triesLeft <= 0) {
            otps_.erase(it);
            return refusal(QStringLiteral("Kode OTP salah dan batas percobaan habis. Minta kode baru."), 429);
        }
        return refusal(QStringLiteral("Kode OTP salah. Sisa percobaan: %1.").arg(it->triesLeft));
    }
    // A right code is used up at once. The answer is built from local copies, not from the erased
    // entry.
    otps_.erase(it);
    return signedIn(email, name);
}

BridgePage AuthDesk::bridgeForm(const QString &session, const QString &port, const QString &platform) const {
    if (!validSession(session))
        return {400, page(QStringLiteral("Sesi tidak valid"),
                          QStringLiteral("<h2>Sesi tidak valid</h2><p>Mulai masuk lagi dari aplikasi.</p>"))};
    return {200, page(QStringLiteral("Masuk ke Qalbenta"), form(session, port, platform, {}, {}, {}))};
}

BridgePage AuthDesk::bridgeSubmit(const QByteArray &formBody) {
    // Forms write a space as "+", which QUrlQuery leaves alone.
    QByteArray body = formBody;
    // This must come before decoding: a real plus arrives as "%2B" and survives, so "a+b%2Bc"
    // reads as "a b+c".
    body.replace('+', "%20");
    const QUrlQuery fields(QString::fromUtf8(body));
    const auto field = [&](const char *key) {
        return fields.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    };
    const QString session = field("session");
    const QString port = field("port");
    const QString platform = field("platform");
    const QString email = field("email").trimmed().toLower();
    const QString name = field("name").trimmed();
    if (!validSession(session))
        return bridgeForm(session, port, platform);
    // The form comes back with what was typed, so the user corrects the address without losing the
    // session or port.
    if (!emailPattern().match(email).hasMatch() || email.size() > 160 || name.size() > 160)
        return {400, page(QStringLiteral("Masuk ke Qalbenta"),
                          form(session, port, platform, email, name, QStringLiteral("Alamat email tidak valid.")))};
    forgetExpired();
    Session s;
    s.email = email;
    s.name = name;
    // The code must point at one session only.
    for (bool taken = true; taken;) {
        s.code = newCode();
        taken = false;
        for (const Session &other : std::as_const(sessions_))
            taken = taken || other.code == s.code;
    }
    s.expires = now_().addSecs(codeMinutes * 60);
    // Submitting again for the same session replaces its entry, and with it the earlier code.
    sessions_.insert(session, s);

    QString html = QStringLiteral("<h2>Berhasil masuk</h2><p>Masuk sebagai <b>") + escapeHtml(email) +
                   QStringLiteral("</b>.</p><p>Kode konfirmasi Anda:</p><p class=\"code\">") + escapeHtml(s.code) +
                   QStringLiteral("</p><p>Bila aplikasi belum terhubung sendiri, ketik kode ini di aplikasi.</p>");
    QString head;
    if (const int listener = listenerPort(port); listener > 0) {
        // The three texts are filled in by one arg call on purpose. An encoded address holds
        // sequences such as "%40", which a further arg call could take for a placeholder.
        const QString back = QStringLiteral("http://127.0.0.1:%1/callback?email=%2&name=%3&avatar=&session=%4")
                                 .arg(listener)
                                 .arg(encoded(email), encoded(name), encoded(session));
        // At once: the program's poll would otherwise finish the sign-in and
        // close its listener before the browser comes back.
        head = QStringLiteral("<meta http-equiv=\"refresh\" content=\"0;url=") + escapeHtml(back) +
               QStringLiteral("\">");
        html += QStringLiteral("<p><a id=\"back\" href=\"") + escapeHtml(back) +
                QStringLiteral("\">Kembali ke aplikasi</a></p>");
    }
    return {200, page(QStringLiteral("Berhasil masuk"), html, head)};
}

} // namespace qalbenta::standin
