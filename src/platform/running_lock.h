#pragma once

#include <QString>

#include <memory>

namespace qalbenta {

// The running copy's hold on its data folder: a lock file that the system
// frees when the process ends, however it ends.
class RunningLock {
public:
    enum class Result { Taken, HeldElsewhere, Unusable };

    explicit RunningLock(QString path);
    ~RunningLock();
    RunningLock(const RunningLock &) = delete;
    RunningLock &operator=(const RunningLock &) = delete;

    Result tryTake();
    // Why the last tryTake gave Unusable.
    [[nodiscard]] QString error() const { return error_; }

private:
    struct Hold;
    QString path_;
    QString error_;
    std::unique_ptr<Hold> hold_;
};

} // namespace qalbenta
