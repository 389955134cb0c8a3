#pragma once

#include <qcoro/qcorotask.h>

#include <QDebug>

#include <exception>

namespace qalbenta {

// Runs a task that nobody waits for; a failure ends in one log line.
inline QCoro::Task<void> launch(QCoro::Task<void> task, const char *what) {
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        qWarning().noquote() << what << e.what();
    }
}

} // namespace qalbenta
