#pragma once

#include "core/services/notification_service.h"
#include "platform/lifetime.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace qalbenta {

class Clock;
class HttpClient;

// A signed-in identity: the account is its e-mail address alone.
struct GoogleAuthResult {
    QString email; // trimmed, lower case
    QString name;
    friend bool operator==(const GoogleAuthResult &, const GoogleAuthResult &) = default;
};

// A failed sign-in step; the text is meant for the user.
class AuthError : public std::runtime_error {
public:
    explicit AuthError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    [[nodiscard]] const QString &message() const { return message_; }

private:
    QString message_;
};

// Brings an identity from the web sign-in into the application: the browser
// sign-in (learnt by polling, by the browser's redirect to a loopback
// listener, or by a deep link from the host), the code the bridge page shows,
// and the code mailed to an address. No token is ever held.
class GoogleAuthService {
public:
    static constexpr int kPollIntervalMs = 2500;
    static constexpr int kSessionLimitMs = 300 * 1000;

    GoogleAuthService(HttpClient &http, NotificationService &notifications, const Clock &clock);
    ~GoogleAuthService();
    GoogleAuthService(const GoogleAuthService &) = delete;
    GoogleAuthService &operator=(const GoogleAuthService &) = delete;

    // None when the session was cancelled, timed out or failed; never throws.
    QCoro::Task<std::optional<GoogleAuthResult>> startGoogleSignIn(std::function<void(QString)> onError);
    // One poll pass for the active session; a pass already running wins.
    QCoro::Task<void> checkActiveSessionNow();
    // These three throw AuthError.
    QCoro::Task<GoogleAuthResult> verifyWith6DigitCode(QString code);
    QCoro::Task<QString> requestGmailOtp(QString email, QString name = {});
    QCoro::Task<GoogleAuthResult> verifyGmailOtp(QString email, QString code, QString name = {});
    QCoro::Task<void> cancelActiveSession();

    [[nodiscard]] static QString formatNameFromEmail(const QString &email);
    // Something, "@", something with a dot, and no blanks.
    [[nodiscard]] static bool isValidEmail(const QString &email);
    // "mob_", the time in milliseconds, "_", six random digits.
    [[nodiscard]] static QString makeSessionId(qint64 epochMs);

    [[nodiscard]] bool hasActiveSession() const;

private:
    struct Pending;

    void completeActiveSession(const GoogleAuthResult &result);
    quint16 openListener();
    void closeListener();
    void onDeepLink(const NotificationService::AuthDeepLink &link);
    // Whether a callback or deep link names the active session with a usable address.
    [[nodiscard]] bool accepts(const QString &session, const QString &email) const;
    void serveConnection(QTcpSocket *socket);
    struct CallbackAnswer;
    CallbackAnswer answerCallback(const QByteArray &method, const QByteArray &target) const;

    HttpClient &http_;
    NotificationService &notifications_;
    const Clock &clock_;
    // Parent of the timers, the listener and its connections.
    QObject context_;
    QTcpServer *callbackServer_ = nullptr;
    QTimer *pollTimer_ = nullptr;
    std::shared_ptr<Pending> activeCompleter_;
    QString activeSessionId_;
    bool isPolling_ = false;
    std::shared_ptr<int> openConnections_ = std::make_shared<int>(0);
    Lifetime lifetime_;
};

} // namespace qalbenta
