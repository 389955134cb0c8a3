#pragma once

// What a screen reader does on the desktop, in small: the accessibility bus
// started beside a session bus, and a client that walks the applications on
// it over AT-SPI, finds controls by name and role, calls their actions and
// reads their names and states back.

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace qalbenta::test {

// One accessible object: the bus name of its application and its path.
struct Accessible {
    QString service;
    QString path;
    [[nodiscard]] bool valid() const { return !service.isEmpty(); }
    bool operator==(const Accessible &) const = default;
};

// The states a test reads, by their numbers in AT-SPI.
enum class State { Checked = 4, Enabled = 8, Focused = 12, Selected = 23, Showing = 25, Visible = 30, Checkable = 41 };

class ScreenReader {
public:
    ScreenReader() = default;
    ~ScreenReader();
    ScreenReader(const ScreenReader &) = delete;
    ScreenReader &operator=(const ScreenReader &) = delete;

    // The tools it runs, so that a test can say which one is missing.
    static QString launcher();

    // Starts the accessibility bus for that session bus and joins it, as a
    // screen reader does at login. Empty on success, else what failed.
    QString start(const QString &sessionBus, const QString &display);

    // The application that process registered, once it has; invalid when it
    // did not within the time.
    Accessible application(qint64 pid, int timeoutMs = 20000);

    std::vector<Accessible> children(const Accessible &a);
    QString name(const Accessible &a);
    // The role's name, such as "page tab", "check box" or "push button".
    QString role(const Accessible &a);
    bool has(const Accessible &a, State s);
    QStringList actions(const Accessible &a);
    // Calls the action of that name; false when it has none or it failed.
    bool act(const Accessible &a, const QString &action);

    // Every visible object under root (depth first) that the test accepts.
    // Hidden parts of the window (the other tabs, closed pages) are skipped
    // whole, as a reader skips them.
    std::vector<Accessible> findAll(const Accessible &root, const std::function<bool(const Accessible &)> &accept);
    // The first visible object under root with that name and, when given,
    // that role; invalid when there is none.
    Accessible find(const Accessible &root, const QString &name, const QString &role = {});
    // The same, waited for.
    Accessible waitFor(const Accessible &root, const QString &name, const QString &role = {}, int timeoutMs = 10000);

private:
    QDBusMessage call(const Accessible &a, const char *interface, const char *method, const QVariantList &args = {});

    QProcess launcher_;
    std::unique_ptr<QDBusConnection> session_, bus_;
};

} // namespace qalbenta::test
