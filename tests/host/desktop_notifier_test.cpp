// The notifier against a real notification server (dunst) on a private
// session bus, watched by a bus monitor: what went over the wire is what
// counts, and the server's own count shows that alarms replace each other.
#include "linux/desktop_notifier.h"

#include "support/wait.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace qalbenta::host {
namespace {

const QString kServer = QStringLiteral("org.freedesktop.Notifications");

// One Notify call as the monitor printed it, with the server's answer.
struct SeenNotify {
    QStringList arguments; // one simplified line each
    QString hints;         // the hints' lines joined
    QString answer;        // "uint32 N" once answered
    // The argument's text, without its type and quotes.
    std::string text(int i) const {
        const QString line = arguments.value(i);
        return (line.startsWith(u"string \"") ? line.mid(8).chopped(1) : line).toStdString();
    }
    std::string argument(int i) const { return arguments.value(i).toStdString(); }
};

bool writeFile(const QString &path, const QByteArray &content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

bool readLine(QProcess &process, QString &line) {
    while (!process.canReadLine())
        if (!process.waitForReadyRead(10000))
            return false;
    line = QString::fromUtf8(process.readLine()).trimmed();
    return !line.isEmpty();
}

void stop(QProcess &process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

class NotificationServer {
public:
    ~NotificationServer() {
        for (QProcess *p : {&monitor_, &dunst_, &bus_, &xvfb_})
            stop(*p);
    }

    // Empty when it runs; otherwise what failed.
    QString start(const QString &xvfb) {
        if (!dir_.isValid())
            return QStringLiteral("no temporary folder");
        if (xvfb.isEmpty()) {
            display_ = qEnvironmentVariable("DISPLAY");
        } else {
            // Xvfb picks a free display itself and prints its number.
            xvfb_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                               QStringLiteral("800x600x24")});
            QString number;
            if (!readLine(xvfb_, number))
                return QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(xvfb_.readAllStandardError());
            display_ = u':' + number;
        }

        const QString config = dir_.filePath(QStringLiteral("bus.conf"));
        const QByteArray busConfig = "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                                     " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                     "<busconfig><type>session</type><listen>unix:dir=" +
                                     dir_.path().toUtf8() +
                                     "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                                     "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                     "<allow own=\"*\"/></policy></busconfig>\n";
        if (!writeFile(config, busConfig))
            return QStringLiteral("cannot write the bus configuration");
        bus_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config,
                                                   QStringLiteral("--print-address=1"), QStringLiteral("--nofork")});
        if (!readLine(bus_, address_))
            return QStringLiteral("dbus-daemon did not start: ") + QString::fromLocal8Bit(bus_.readAllStandardError());

        connection_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address_, QStringLiteral("qalbenta-notifier-test")));
        if (!connection_->isConnected())
            return QStringLiteral("cannot connect to the private bus");

        monitor_.setProcessEnvironment(environment());
        monitor_.start(QStringLiteral("dbus-monitor"),
                       {QStringLiteral("--address"), address_,
                        QStringLiteral("type='method_call',interface='org.freedesktop.Notifications'"),
                        QStringLiteral("type='method_return'")});
        // A connection gives up its name when it becomes a monitor.
        if (!test::waitUntil([this] { return monitorText().contains(u"member=NameLost"); }))
            return QStringLiteral("dbus-monitor did not start");
        return startDunst(QStringLiteral("full"));
    }

    // A fresh server, as when the user's desktop replaces its own.
    QString startDunst(const QString &markup) {
        stop(dunst_);
        if (!test::waitUntil([this] { return !connection_->interface()->isServiceRegistered(kServer); }))
            return QStringLiteral("the old server stayed");
        const QString config = dir_.filePath(QStringLiteral("dunstrc-") + markup);
        if (!writeFile(config, "[global]\n    markup = " + markup.toUtf8() + "\n    font = Monospace 8\n"))
            return QStringLiteral("cannot write the dunst configuration");
        dunst_.setProcessEnvironment(environment());
        dunst_.setProcessChannelMode(QProcess::MergedChannels);
        dunst_.start(QStringLiteral("dunst"), {QStringLiteral("-config"), config});
        if (!test::waitUntil([this] {
                return connection_->interface()->isServiceRegistered(kServer) ||
                       dunst_.state() == QProcess::NotRunning;
            }) ||
            dunst_.state() == QProcess::NotRunning)
            return QStringLiteral("dunst did not start: ") + QString::fromLocal8Bit(dunst_.readAll());
        return {};
    }

    QDBusConnection &connection() { return *connection_; }

    QList<SeenNotify> notifies() {
        QList<SeenNotify> seen;
        QMap<QString, qsizetype> bySerial;
        static const QRegularExpression serial(QStringLiteral(" serial=(\\d+)"));
        static const QRegularExpression replySerial(QStringLiteral(" reply_serial=(\\d+)"));
        qsizetype call = -1;   // the Notify whose arguments follow
        qsizetype answer = -1; // the Notify whose answer follows
        QStringList lines = monitorText().split(u'\n');
        lines.removeLast(); // a line still being written
        for (const QString &raw : lines) {
            if (!raw.startsWith(u' ')) {
                call = answer = -1;
                if (raw.startsWith(u"method call") && raw.contains(u"member=Notify")) {
                    call = seen.size();
                    bySerial[serial.match(raw).captured(1)] = call;
                    seen.append(SeenNotify());
                } else if (raw.startsWith(u"method return")) {
                    answer = bySerial.value(replySerial.match(raw).captured(1), -1);
                }
                continue;
            }
            const QString line = raw.simplified();
            if (answer >= 0) {
                seen[answer].answer = line;
                answer = -1;
            } else if (call >= 0) {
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

    uint dunstCount(const char *which) {
        QDBusMessage get = QDBusMessage::createMethodCall(kServer, QStringLiteral("/org/freedesktop/Notifications"),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get << QStringLiteral("org.dunstproject.cmd0") << QString::fromLatin1(which);
        const QDBusMessage reply = connection_->call(get);
        return reply.arguments().value(0).value<QDBusVariant>().variant().toUInt();
    }

private:
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return env;
    }

    QString monitorText() {
        monitorOutput_ += QString::fromUtf8(monitor_.readAllStandardOutput());
        return monitorOutput_;
    }

    QTemporaryDir dir_;
    QProcess xvfb_, bus_, dunst_, monitor_;
    QString display_, address_, monitorOutput_;
    std::unique_ptr<QDBusConnection> connection_;
};

TEST(DesktopNotifier, AlarmsReachARealNotificationServer) {
    for (const char *tool : {"dunst", "dbus-daemon", "dbus-monitor"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed: the notifier was not tried against a real server";
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty() && qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "neither Xvfb nor a display: the notifier was not tried against a real server";

    NotificationServer server;
    const QString failed = server.start(xvfb);
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();

    {
        DesktopNotifier notifier(server.connection());
        int attention = 0;
        notifier.setAttentionRequest([&attention] { ++attention; });
        const auto answered = [&server](qsizetype count) {
            return test::waitUntil([&server, count] {
                const auto seen = server.notifies();
                return seen.size() == count && seen.last().answer.startsWith(u"uint32 ");
            });
        };

        notifier.showNotification("Waktunya Ibadah", "Mari tunaikan ibadah tepat waktu.");
        ASSERT_TRUE(answered(1));
        notifier.showNotification("Isya \xf0\x9f\x95\x8c", "Isya & <b>Subuh</b> > 5");
        ASSERT_TRUE(answered(2));

        const QList<SeenNotify> seen = server.notifies();
        EXPECT_EQ(seen[0].text(0), "Qalbenta");
        EXPECT_EQ(seen[0].argument(1), "uint32 0");
        EXPECT_EQ(seen[0].text(2), "qalbenta");
        EXPECT_EQ(seen[0].text(3), "Waktunya Ibadah");
        EXPECT_EQ(seen[0].text(4), "Mari tunaikan ibadah tepat waktu.");
        EXPECT_EQ(seen[0].argument(9), "int32 -1");
        for (const SeenNotify &n : seen) {
            EXPECT_TRUE(n.hints.contains(u"string \"urgency\" variant byte 2")) << n.hints.toStdString();
            EXPECT_TRUE(n.hints.contains(u"string \"desktop-entry\" variant string \"qalbenta\""))
                << n.hints.toStdString();
            EXPECT_TRUE(n.answer.startsWith(u"uint32 ")) << n.answer.toStdString();
        }
        // The second replaces the first, and this server reads markup.
        EXPECT_EQ(seen[1].argument(1), seen[0].answer.toStdString());
        EXPECT_EQ(seen[1].text(3), "Isya \xf0\x9f\x95\x8c");
        EXPECT_EQ(seen[1].text(4), "Isya &amp; &lt;b&gt;Subuh&lt;/b&gt; &gt; 5");
        EXPECT_EQ(server.dunstCount("displayedLength") + server.dunstCount("waitingLength"), 1u);
        EXPECT_EQ(attention, 2);

        // A server that shows text as it is gets the text as it is.
        const QString restarted = server.startDunst(QStringLiteral("no"));
        ASSERT_TRUE(restarted.isEmpty()) << restarted.toStdString();
        notifier.showNotification("Subuh", "Subuh & Dhuha");
        ASSERT_TRUE(answered(3));
        EXPECT_EQ(server.notifies()[2].text(4), "Subuh & Dhuha");
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("qalbenta-notifier-test"));
}

} // namespace
} // namespace qalbenta::host
