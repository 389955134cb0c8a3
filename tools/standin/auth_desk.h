#pragma once

#include "standin.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>

namespace qalbenta::standin {

// An answer of the auth-session endpoint: its status and JSON object.
struct AuthAnswer {
    int status = 200;
    nlohmann::ordered_json body;
};

// A page of the sign-in bridge.
struct BridgePage {
    int status = 200;
    QByteArray html;
};

// Browser sessions and e-mailed codes. The identity is the e-mail alone, so
// the bridge page simply asks for it.
class AuthDesk {
public:
    using MailSink = std::function<void(const QString &email, const QString &code)>;
    using Now = std::function<QDateTime()>;
    AuthDesk(MailSink mail, Now now);

    AuthAnswer poll(const QString &session);
    AuthAnswer verify(const nlohmann::ordered_json &request);
    AuthAnswer sendOtp(const nlohmann::ordered_json &request);
    AuthAnswer verifyOtp(const nlohmann::ordered_json &request);

    // GET shows the form; POST (a form body) signs the session in, shows the
    // confirmation code and sends the browser back to the program's listener.
    BridgePage bridgeForm(const QString &session, const QString &port, const QString &platform) const;
    BridgePage bridgeSubmit(const QByteArray &formBody);

    static constexpr int codeMinutes = StandIn::codeMinutes;
    static constexpr int otpTries = StandIn::otpTries;
    // Wrong bridge codes in a row before every open code is withdrawn.
    static constexpr int bridgeGuesses = 20;

private:
    struct Session {
        QString email;
        QString name;
        QString code;
        QDateTime expires;
    };
    struct Otp {
        QString code;
        QDateTime expires;
        int triesLeft = otpTries;
    };
    void forgetExpired();

    MailSink mail_;
    Now now_;
    QHash<QString, Session> sessions_;
    QHash<QString, Otp> otps_;
    int wrongBridgeCodes_ = 0;
};

// HTML text with &, <, >, " and ' escaped.
QString escapeHtml(const QString &text);

} // namespace qalbenta::standin
