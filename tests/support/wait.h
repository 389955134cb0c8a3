#pragma once

#include <qcoro/qcorotask.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace qalbenta::test {

// Runs the event loop until the condition holds; false after the deadline.
// Tests wait for conditions, never for a fixed time.
inline bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

template <typename T> struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
};

template <typename T> QCoro::Task<void> drive(QCoro::Task<T> task, Outcome<T> *out) {
    try {
        out->value.emplace(co_await std::move(task));
    } catch (...) {
        out->error = std::current_exception();
    }
    out->done = true;
}

inline QCoro::Task<void> driveVoid(QCoro::Task<void> task, Outcome<bool> *out) {
    try {
        co_await std::move(task);
        out->value = true;
    } catch (...) {
        out->error = std::current_exception();
    }
    out->done = true;
}

// Drives a task to its end on the event loop and gives its value. The
// outcome lives on the heap, so a task that overruns cannot write into a
// finished test's stack.
template <typename T> T await(QCoro::Task<T> task, int timeoutMs = 20000) {
    auto *out = new Outcome<T>;
    auto running = drive(std::move(task), out);
    if (!waitUntil([out] { return out->done; }, timeoutMs))
        throw std::runtime_error("task did not finish in time");
    std::unique_ptr<Outcome<T>> owned(out);
    if (owned->error)
        std::rethrow_exception(owned->error);
    return std::move(*owned->value);
}

inline void await(QCoro::Task<void> task, int timeoutMs = 20000) {
    auto *out = new Outcome<bool>;
    auto running = driveVoid(std::move(task), out);
    if (!waitUntil([out] { return out->done; }, timeoutMs))
        throw std::runtime_error("task did not finish in time");
    std::unique_ptr<Outcome<bool>> owned(out);
    if (owned->error)
        std::rethrow_exception(owned->error);
}

} // namespace qalbenta::test
