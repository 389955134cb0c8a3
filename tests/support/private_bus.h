#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace qalbenta::test {

// A session bus of the test's own, so that no test ever talks to the user's
// desktop. It ends with the object.
class PrivateBus {
public:
    PrivateBus() = default;
    ~PrivateBus();
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    // Empty on success, else why the bus did not start. A bus that ends with
    // the process is never stopped by this object: libraries that keep a
    // connection to it (GLib's ends the process when its bus goes away) may
    // hold it to the very end.
    QString start(bool endsWithProcess = false);
    [[nodiscard]] const QString &address() const { return address_; }

private:
    QTemporaryDir dir_;
    // Left to the end of the process when it ends with it: QProcess would
    // stop it on destruction.
    QProcess *daemon_ = new QProcess;
    QString address_;
    bool endsWithProcess_ = false;
};

} // namespace qalbenta::test
