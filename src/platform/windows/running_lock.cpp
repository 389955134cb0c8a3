// The toolkit's lock file: opened without sharing, so the system frees it
// with the process, and a stale one names a process that is gone.
#include "platform/running_lock.h"

#include <QLockFile>

namespace qalbenta {

struct RunningLock::Hold {
    explicit Hold(const QString &path) : file(path) { file.setStaleLockTime(0); }
    QLockFile file;
};

RunningLock::RunningLock(QString path) : path_(std::move(path)) {}

RunningLock::~RunningLock() = default;

RunningLock::Result RunningLock::tryTake() {
    if (!hold_)
        hold_ = std::make_unique<Hold>(path_);
    if (hold_->file.isLocked() || hold_->file.tryLock(0))
        return Result::Taken;
    if (hold_->file.error() == QLockFile::LockFailedError)
        return Result::HeldElsewhere;
    error_ = QStringLiteral("lock error %1").arg(static_cast<int>(hold_->file.error()));
    return Result::Unusable;
}

} // namespace qalbenta
