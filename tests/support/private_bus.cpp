/*
 * Runs a dbus-daemon on a configuration written into a temporary folder, then keeps the address
 * that the daemon prints. A failing step in start() returns its reason at once, and an empty
 * string means that the address is ready. The flag given to start() decides whether the destructor
 * kills the daemon or leaves it to the kernel.
 */
#include "support/private_bus.h"

#include <QFile>

#include <csignal>
#include <sys/prctl.h>

namespace qalbenta::test {

PrivateBus::~PrivateBus() {
    // The kernel ends a daemon that ends with the process.
    if (endsWithProcess_)
        return;
    if (daemon_->state() != QProcess::NotRunning) {
        daemon_->kill();
        daemon_->waitForFinished(2000);
    }
    delete daemon_;
}

QString PrivateBus::start(bool endsWithProcess) {
    endsWithProcess_ = endsWithProcess;
    // Set before the daemon starts, because the modifier runs in the child between fork and exec.
    if (endsWithProcess)
        daemon_->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    if (!dir_.isValid())
        return QStringLiteral("no temporary folder");
    const QString config = dir_.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write the bus configuration");
    file.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig><type>session</type><listen>unix:dir=" +
               dir_.path().toUtf8() +
               "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
               "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
               "<allow own=\"*\"/></policy></busconfig>\n");
    file.close();
    daemon_->start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=") + config, QStringLiteral("--print-address=1"),
                   QStringLiteral("--nofork")});
    if (!daemon_->waitForStarted(5000))
        return QStringLiteral("dbus-daemon is not installed");
    // One read may bring part of a line, so this waits until a whole one is there; the five
    // seconds count anew for each wait.
    while (!daemon_->canReadLine()) {
        if (!daemon_->waitForReadyRead(5000))
            return QStringLiteral("dbus-daemon did not start: ") + QString::fromLocal8Bit(daemon_->readAllStandardError());
    }
    address_ = QString::fromUtf8(daemon_->readLine()).trimmed();
    return {};
}

} // namespace qalbenta::test
