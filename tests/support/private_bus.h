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

    // Empty on success, else why the bus did not start.
    QString start();
    [[nodiscard]] const QString &address() const { return address_; }

private:
    QTemporaryDir dir_;
    QProcess daemon_;
    QString address_;
};

} // namespace qalbenta::test
