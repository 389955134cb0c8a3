#include "core/services/notification_service.h"

#include <QCborMap>
#include <QDebug>

#include <exception>

namespace qalbenta {
namespace {

void logFailure(const char *prefix, const std::exception &error) {
    qWarning().noquote() << QString::fromUtf8(prefix) + QString::fromUtf8(error.what());
}

// The text form of a value from the host, as the sign-in service reads it.
QString textOf(const QCborValue &value) {
    switch (value.type()) {
    case QCborValue::String:
        return value.toString();
    case QCborValue::Integer:
        return QString::number(value.toInteger());
    case QCborValue::Double:
        return QString::number(value.toDouble());
    case QCborValue::True:
        return QStringLiteral("true");
    case QCborValue::False:
        return QStringLiteral("false");
    case QCborValue::Null:
    case QCborValue::Undefined:
        return {};
    default:
        return value.toDiagnosticNotation();
    }
}

} // namespace

NotificationService::NotificationService(MethodChannel &channel, UrlOpener &opener)
    : channel_(channel), opener_(opener) {}

NotificationService::~NotificationService() {
    if (initialized_)
        channel_.setMethodCallHandler({});
}

QCoro::Task<void> NotificationService::init() {
    if (initialized_)
        co_return;
    // Set before the first wait: a failed start is not retried, and a second
    // call during the wait returns at once.
    initialized_ = true;
    channel_.setMethodCallHandler(
        [this](const QString &method, const QCborValue &arguments) { return handleHostCall(method, arguments); });

    const LifeToken alive = lifetime_.token();
    MethodChannel &channel = channel_;
    try {
        const QString ask = QStringLiteral("hasNotificationPermission");
        const QCborValue granted = co_await channel.invokeMethod(ask, {});
        if (!alive || granted.isTrue())
            co_return;
        if (!granted.isFalse() && !granted.isNull() && !granted.isUndefined())
            throw ChannelError(ChannelError::Kind::Decode,
                               "permission reply is not a truth value: " + granted.toDiagnosticNotation().toStdString());
        const QString request = QStringLiteral("requestNotificationPermission");
        co_await channel.invokeMethod(request, {});
    } catch (const std::exception &e) {
        logFailure("Error initializing notification permission: ", e);
    }
}

QCoro::Task<bool> NotificationService::showNotification(int id, QString title, QString message, QString soundType) {
    // Alarms play their sound in the application, never in the host.
    QCborMap arguments;
    arguments.insert(QStringLiteral("id"), id);
    arguments.insert(QStringLiteral("title"), title);
    arguments.insert(QStringLiteral("message"), message);
    arguments.insert(QStringLiteral("soundType"), soundType);
    arguments.insert(QStringLiteral("playNativeSound"), false);
    MethodChannel &channel = channel_;
    try {
        const QString method = QStringLiteral("showNotification");
        co_await channel.invokeMethod(method, arguments);
        co_return true;
    } catch (const std::exception &e) {
        logFailure("Error displaying notification: ", e);
    }
    co_return false;
}

QCoro::Task<void> NotificationService::stopAlarmSound() {
    MethodChannel &channel = channel_;
    try {
        const QString method = QStringLiteral("stopAlarmSound");
        co_await channel.invokeMethod(method, {});
    } catch (const std::exception &e) {
        logFailure("Error stopping native alarm sound: ", e);
    }
}

QCoro::Task<bool> NotificationService::isBatteryOptimizationIgnored() { co_return true; }

QCoro::Task<std::optional<NotificationService::AuthDeepLink>> NotificationService::consumePendingAuthDeepLink() {
    co_return std::nullopt;
}

QCoro::Task<bool> NotificationService::openBrowserUrl(QString url) {
    UrlOpener &opener = opener_;
    const LaunchResult opened = co_await opener.openUrl(url);
    if (opened.ok)
        co_return true;
    // The URL itself stays out of the log: a sign-in link carries secrets.
    qWarning().noquote() << QStringLiteral("Error launching url on Windows: ") + opened.error;
    co_return false;
}

QCoro::Task<bool> NotificationService::installApk(QString path) {
    UrlOpener &opener = opener_;
    const LaunchResult started = co_await opener.startProgram(path);
    if (started.ok)
        co_return true;
    qWarning().noquote() << QStringLiteral("Error launching Windows installer: ") + started.error;
    co_return false;
}

QCborValue NotificationService::handleHostCall(const QString &method, const QCborValue &arguments) const {
    if (method == QLatin1String("onAuthDeepLink") && arguments.isMap() && authDeepLinkHandler_) {
        AuthDeepLink link;
        for (const auto &[key, value] : arguments.toMap())
            link.insert(textOf(key), textOf(value));
        // A copy, because the handler may clear itself when the sign-in ends.
        const AuthDeepLinkHandler handler = authDeepLinkHandler_;
        handler(link);
    }
    return QCborValue(nullptr);
}

} // namespace qalbenta
