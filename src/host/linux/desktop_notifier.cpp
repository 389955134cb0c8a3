#include "linux/desktop_notifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace qalbenta::host {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

QDBusMessage callOf(const QString &method) { return QDBusMessage::createMethodCall(kService, kPath, kInterface, method); }

// A server with body markup would read "<b>" or "&amp;" in an alarm's text
// as markup; the text is meant as written.
QString escapeMarkup(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'&')
            out += QStringLiteral("&amp;");
        else if (c == u'<')
            out += QStringLiteral("&lt;");
        else if (c == u'>')
            out += QStringLiteral("&gt;");
        else
            out += c;
    }
    return out;
}

} // namespace

DesktopNotifier::DesktopNotifier(QDBusConnection connection) : connection_(std::move(connection)) {}

void DesktopNotifier::showNotification(const std::string &title, const std::string &message) {
    const QString summary = QString::fromStdString(title);
    const QString body = QString::fromStdString(message);
    // Escaping is right only where the server reads markup, and a server
    // may be replaced while we run, so ask it each time: alarms are rare.
    auto *watcher = new QDBusPendingCallWatcher(connection_.asyncCall(callOf(QStringLiteral("GetCapabilities"))),
                                                &replies_);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &replies_,
                     [this, summary, body](QDBusPendingCallWatcher *finished) {
                         finished->deleteLater();
                         const QDBusPendingReply<QStringList> capabilities = *finished;
                         // Without an answer assume markup: escaped text then reads right on most servers.
                         const bool markup = capabilities.isError() ||
                                             capabilities.value().contains(QStringLiteral("body-markup"));
                         notify(summary, markup ? escapeMarkup(body) : body);
                     });
    if (attention_)
        attention_();
}

void DesktopNotifier::notify(const QString &title, const QString &body) {
    QDBusMessage call = callOf(QStringLiteral("Notify"));
    const QVariantMap hints{
        {QStringLiteral("urgency"), QVariant::fromValue(static_cast<uchar>(2))}, // critical: it is an alarm
        {QStringLiteral("desktop-entry"), QStringLiteral("qalbenta")},
    };
    call << QStringLiteral("Qalbenta") << lastId_ << QStringLiteral("qalbenta") << title << body << QStringList()
         << hints << -1;
    auto *watcher = new QDBusPendingCallWatcher(connection_.asyncCall(call), &replies_);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &replies_, [this](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        const QDBusPendingReply<uint> reply = *finished;
        if (reply.isError())
            qWarning("Qalbenta: the notification server refused the notification: %s",
                     qPrintable(reply.error().message()));
        else
            lastId_ = reply.value();
    });
}

} // namespace qalbenta::host
