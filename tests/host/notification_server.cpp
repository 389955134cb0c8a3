/*
 * Runs dunst and dbus-monitor as child processes on a test's bus and turns the monitor's text into
 * a list of Notify calls with their answers. start has to succeed first: it prepares the
 * environment and the bus connection that startDunst and dunstCount rely on. startDunst can then
 * be called again to swap the server while the monitor keeps running, so the collected text spans
 * the old server and the new one. notifies parses that whole text afresh at each call.
 */
#include "notification_server.h"

#include "program_fixture.h"
#include "support/wait.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

namespace qalbenta::test {
namespace {

const QString kServer = QStringLiteral("org.freedesktop.Notifications");

bool writeFile(const QString &path, const QByteArray &content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

// The line string "Isya" loses its first eight characters and its closing quote and gives Isya.
// Other types, such as uint32 0, come back whole, and an index past the end gives an empty text.
std::string SeenNotify::text(int i) const {
    const QString line = arguments.value(i);
    return (line.startsWith(u"string \"") ? line.mid(8).chopped(1) : line).toStdString();
}

NotificationServer::~NotificationServer() {
    stopProcess(monitor_);
    stopProcess(dunst_);
    if (connection_) {
        const QString name = connection_->name();
        connection_.reset();
        // Qt holds its own reference under this name, so dropping ours does not close the
        // connection. The name has to be read before the reset.
        QDBusConnection::disconnectFromBus(name);
    }
}

QString NotificationServer::start(const QString &busAddress, const QString &display) {
    if (!dir_.isValid())
        return QStringLiteral("no temporary folder");
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert(QStringLiteral("DISPLAY"), display);
    environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    environment_.remove(QStringLiteral("WAYLAND_DISPLAY"));

    // Qt hands back an existing connection for a known name, so the address in the name keeps
    // servers on different buses apart.
    connection_ = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(busAddress, QStringLiteral("qalbenta-notification-server-") + busAddress));
    if (!connection_->isConnected())
        return QStringLiteral("cannot connect to the bus");

    monitor_.setProcessEnvironment(environment_);
    monitor_.start(QStringLiteral("dbus-monitor"),
                   {QStringLiteral("--address"), busAddress,
                    QStringLiteral("type='method_call',interface='org.freedesktop.Notifications'"),
                    QStringLiteral("type='method_return'")});
    // A connection gives up its name when it becomes a monitor.
    if (!waitUntil([this] { return monitorText().contains(u"member=NameLost"); }))
        return QStringLiteral("dbus-monitor did not start");
    return startDunst(QStringLiteral("full"));
}

QString NotificationServer::startDunst(const QString &markup) {
    stopProcess(dunst_);
    // The old server must have left the bus first, or the wait below would take its registration
    // for the new server's.
    if (!waitUntil([this] { return !connection_->interface()->isServiceRegistered(kServer); }))
        return QStringLiteral("the old server stayed");
    const QString config = dir_.filePath(QStringLiteral("dunstrc-") + markup);
    if (!writeFile(config, "[global]\n    markup = " + markup.toUtf8() + "\n    font = Monospace 8\n"))
        return QStringLiteral("cannot write the dunst configuration");
    dunst_.setProcessEnvironment(environment_);
    dunst_.setProcessChannelMode(QProcess::MergedChannels);
    dunst_.start(QStringLiteral("dunst"), {QStringLiteral("-config"), config});
    // Watching the process too ends the wait as soon as dunst exits, with its output in the
    // message, instead of running into the timeout.
    if (!waitUntil([this] {
            return connection_->interface()->isServiceRegistered(kServer) || dunst_.state() == QProcess::NotRunning;
        }) ||
        dunst_.state() == QProcess::NotRunning)
        return QStringLiteral("dunst did not start: ") + QString::fromLocal8Bit(dunst_.readAll());
    return {};
}

QList<SeenNotify> NotificationServer::notifies() {
    QList<SeenNotify> seen;
    QMap<QString, qsizetype> bySerial;
    // The leading space matters: without it the pattern would also match inside reply_serial.
    static const QRegularExpression serial(QStringLiteral(" serial=(\\d+)"));
    static const QRegularExpression replySerial(QStringLiteral(" reply_serial=(\\d+)"));
    static const QRegularExpression sender(QStringLiteral(" sender=(\\S+)"));
    qsizetype call = -1;   // the Notify whose arguments follow
    qsizetype answer = -1; // the Notify whose answer follows
    QStringList lines = monitorText().split(u'\n');
    // split yields at least one piece even for empty text, so there is one to remove. An
    // unfinished line is read in full at a later call.
    lines.removeLast(); // a line still being written
    for (const QString &raw : lines) {
        if (!raw.startsWith(u' ')) {
            call = answer = -1;
            if (raw.startsWith(u"method call") && raw.contains(u"member=Notify")) {
                call = seen.size();
                // Serials are the sender's own: two callers may share one.
                bySerial[sender.match(raw).captured(1) + u' ' + serial.match(raw).captured(1)] = call;
                seen.append(SeenNotify{{}, {}, {}, sender.match(raw).captured(1)});
            } else if (raw.startsWith(u"method return")) {
                static const QRegularExpression destination(QStringLiteral(" destination=(\\S+)"));
                answer =
                    bySerial.value(destination.match(raw).captured(1) + u' ' + replySerial.match(raw).captured(1), -1);
            }
            continue;
        }
        const QString line = raw.simplified();
        if (answer >= 0) {
            seen[answer].answer = line;
            answer = -1;
        } else if (call >= 0) {
            // Five plain arguments, two lines for the brackets around the actions and the opening
            // bracket of the hints make eight. Lines inside the actions come at a count of six and
            // are dropped.
            SeenNotify &n = seen[call];
            // Arguments are indented by three spaces, what they hold by more.
            if (!raw.startsWith(u"    "))
                n.arguments.append(line);
            else if (n.arguments.size() == 8) // inside the hints, after an empty list of actions
                n.hints += line + u' ';
        }
    }
    return seen;
}

uint NotificationServer::dunstCount(const char *which) {
    QDBusMessage get =
        QDBusMessage::createMethodCall(kServer, QStringLiteral("/org/freedesktop/Notifications"),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.dunstproject.cmd0") << QString::fromLatin1(which);
    const QDBusMessage reply = connection_->call(get);
    // An error reply holds no variant, so a failed call gives 0, the same as a true count of zero.
    return reply.arguments().value(0).value<QDBusVariant>().variant().toUInt();
}

QString NotificationServer::monitorText() {
    // Reading empties the process's buffer, so the text is gathered here for later calls.
    monitorOutput_ += QString::fromUtf8(monitor_.readAllStandardOutput());
    return monitorOutput_;
}

} // namespace qalbenta::test
