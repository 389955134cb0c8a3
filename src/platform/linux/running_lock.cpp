// An advisory lock on an open file: the kernel drops it with the process, so
// a copy that died leaves nothing to clean up. The file is written without a
// sync to disk, which on a busy disk held up every start by as much as the
// disk's queue; nothing reads it back across a crash of the system.
#include "platform/running_lock.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qalbenta {

struct RunningLock::Hold {
    int fd = -1;
    ~Hold() {
        if (fd >= 0)
            ::close(fd);
    }
};

RunningLock::RunningLock(QString path) : path_(std::move(path)) {}

RunningLock::~RunningLock() = default;

RunningLock::Result RunningLock::tryTake() {
    if (hold_)
        return Result::Taken;
    const QByteArray name = QFile::encodeName(path_);
    auto hold = std::make_unique<Hold>();
    hold->fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (hold->fd < 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        return Result::Unusable;
    }
    if (::flock(hold->fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return Result::HeldElsewhere;
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        return Result::Unusable;
    }
    // The holder's process id, for whoever looks at the folder.
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
    if (::ftruncate(hold->fd, 0) == 0)
        (void)!::pwrite(hold->fd, pid.constData(), static_cast<size_t>(pid.size()), 0);
    hold_ = std::move(hold);
    return Result::Taken;
}

} // namespace qalbenta
