#pragma once

#include "platform/lifetime.h"
#include "platform/method_channel.h"
#include "platform/url_opener.h"

#include <qcoro/qcorotask.h>

#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace qalbenta {

// The application's bridge to the desktop host: notification permission at
// start, notifications for worship alarms, stopping a native alarm sound, the
// slot a sign-in link from the host arrives in, and launching URLs and
// installers. No operation throws; each logs its failure and gives its
// neutral result.
class NotificationService {
public:
    using AuthDeepLink = QMap<QString, QString>;
    using AuthDeepLinkHandler = std::function<void(const AuthDeepLink &)>;

    static constexpr auto kChannelName = "com.harmandiloq.zikir/notifications";

    NotificationService(MethodChannel &channel, UrlOpener &opener);
    ~NotificationService();
    NotificationService(const NotificationService &) = delete;
    NotificationService &operator=(const NotificationService &) = delete;

    // Asks for permission once per run; a second call completes at once.
    QCoro::Task<void> init();
    // True when the host accepted the call, whatever it answered.
    QCoro::Task<bool> showNotification(int id, QString title, QString message, QString soundType);
    QCoro::Task<void> stopAlarmSound();
    // The desktop has no battery optimisation.
    QCoro::Task<bool> isBatteryOptimizationIgnored();
    // The desktop never holds a pending sign-in link.
    QCoro::Task<std::optional<AuthDeepLink>> consumePendingAuthDeepLink();
    // Both wait for the system's answer: true once the URL was handed to its
    // handler, or the program started.
    QCoro::Task<bool> openBrowserUrl(QString url);
    QCoro::Task<bool> installApk(QString path);

    // Set by the sign-in service for a browser sign-in; an empty one clears it.
    void setAuthDeepLinkHandler(AuthDeepLinkHandler handler) { authDeepLinkHandler_ = std::move(handler); }

private:
    QCborValue handleHostCall(const QString &method, const QCborValue &arguments) const;

    MethodChannel &channel_;
    UrlOpener &opener_;
    bool initialized_ = false;
    AuthDeepLinkHandler authDeepLinkHandler_;
    Lifetime lifetime_;
};

} // namespace qalbenta
