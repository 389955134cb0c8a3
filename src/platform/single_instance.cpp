#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace qalbenta {
namespace {

const QByteArray kShow = "show\n";

QString userName() {
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME");
    return name;
}

QString channelName(const QString &dataDir) {
    QString canonical = QFileInfo(dataDir).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(QDir(dataDir).absolutePath());
#ifdef Q_OS_WIN
    canonical = canonical.toLower();
#endif
    const QByteArray key = QCryptographicHash::hash((userName() + u'\n' + canonical).toUtf8(),
                                                    QCryptographicHash::Sha256)
                               .toHex()
                               .left(24);
    return QStringLiteral("qalbenta-") + QString::fromLatin1(key);
}

} // namespace

SingleInstance::SingleInstance(const QString &dataDir, QObject *parent)
    : QObject(parent), serverName_(channelName(dataDir)),
      lock_(QDir(dataDir).filePath(QStringLiteral("running.lock"))) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim() {
    switch (lock_.tryTake()) {
    case RunningLock::Result::Taken: break;
    case RunningLock::Result::HeldElsewhere: return false;
    case RunningLock::Result::Unusable:
        // A data folder where no lock can be written: the copy runs, and
        // the folder's own failures are reported where they occur.
        qWarning().noquote() << "Error taking the running-copy lock:" << lock_.error();
        return true;
    }
    // The lock is ours, so any socket left under the name is a dead copy's.
    QLocalServer::removeServer(serverName_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
    if (!server_->listen(serverName_))
        qWarning() << "Error listening for later starts: " << server_->errorString();
    return true;
}

void SingleInstance::onConnection() {
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        const auto drain = [this, socket] {
            while (socket->canReadLine())
                if (socket->readLine() == kShow)
                    emit showRequested();
        };
        connect(socket, &QLocalSocket::readyRead, this, drain);
        // The later copy ends as soon as it has written; what it wrote may be
        // read only at the disconnection.
        connect(socket, &QLocalSocket::disconnected, this, drain);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The later copy needs this process's id to hand over the foreground.
        socket->write(QByteArray::number(QCoreApplication::applicationPid()) + '\n');
    }
}

bool SingleInstance::askRunningCopyToShow(int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    // The running copy may still be starting and not yet listening.
    for (;;) {
        socket.connectToServer(serverName_);
        if (socket.waitForConnected(int(qMax<qint64>(deadline.remainingTime(), 1))))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    while (!socket.canReadLine())
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 1))))
            return false;
    bool ok = false;
    const qint64 pid = socket.readLine().trimmed().toLongLong(&ok);
    if (ok)
        allowForeground(pid);
    socket.write(kShow);
    if (!socket.waitForBytesWritten(int(qMax<qint64>(deadline.remainingTime(), 1))))
        return false;
    socket.disconnectFromServer();
    return true;
}

} // namespace qalbenta
