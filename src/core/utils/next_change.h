#pragma once

#include "core/utils/change_notifier.h"

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <QFuture>
#include <QPromise>

#include <memory>

namespace qalbenta {

// Completes after the notifier's next announcement, or once it is gone; the
// caller asks its own LifeToken after. Not the signal awaited directly: that
// awaiter posts one call per emission and is freed by the first, so a second
// announcement on the same turn of the loop ran into freed memory.
inline QCoro::Task<void> nextChange(ChangeNotifier *notifier) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const QFuture<void> done = promise->future();
    const auto finish = [promise] {
        if (!promise->future().isFinished())
            promise->finish();
    };
    const QMetaObject::Connection changed = QObject::connect(notifier, &ChangeNotifier::changed, finish);
    const QMetaObject::Connection gone = QObject::connect(notifier, &QObject::destroyed, finish);
    co_await done;
    QObject::disconnect(changed);
    QObject::disconnect(gone);
}

} // namespace qalbenta
