#pragma once

// A real notification server (dunst) on a given bus and display, with a bus
// monitor beside it: what went over the wire is what counts.

#include <QDBusConnection>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace qalbenta::test {

// One Notify call as the monitor printed it, with the server's answer.
struct SeenNotify {
    QStringList arguments; // one simplified line each
    QString hints;         // the hints' lines joined
    QString answer;        // "uint32 N" once answered
    QString sender;        // the caller's unique bus name
    // The argument's text, without its type and quotes.
    [[nodiscard]] std::string text(int i) const;
    [[nodiscard]] std::string argument(int i) const { return arguments.value(i).toStdString(); }
};

class NotificationServer {
public:
    NotificationServer() = default;
    ~NotificationServer();
    NotificationServer(const NotificationServer &) = delete;
    NotificationServer &operator=(const NotificationServer &) = delete;

    // The tools it runs, so that a test can say which one is missing.
    static constexpr const char *kTools[] = {"dunst", "dbus-monitor"};

    // Empty when the monitor watches and dunst serves; otherwise what failed.
    QString start(const QString &busAddress, const QString &display);

    // A fresh server, as when the user's desktop replaces its own.
    QString startDunst(const QString &markup);

    // The test's own connection to the bus.
    QDBusConnection &connection() { return *connection_; }

    // Every Notify call seen so far, in order.
    QList<SeenNotify> notifies();

    // One of dunst's own counts, such as "displayedLength".
    uint dunstCount(const char *which);

private:
    QString monitorText();

    QTemporaryDir dir_;
    QProcessEnvironment environment_;
    QProcess dunst_, monitor_;
    QString monitorOutput_;
    std::unique_ptr<QDBusConnection> connection_;
};

} // namespace qalbenta::test
