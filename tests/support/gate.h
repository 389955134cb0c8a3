#pragma once

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <QFuture>
#include <QPromise>

#include <memory>

namespace qalbenta::test {

// Holds a coroutine until the test opens it. Each opening lets through
// those already waiting; later waits hold again until the next one.
class Gate {
public:
    Gate() { renew(); }

    QCoro::Task<void> wait() {
        QFuture<void> future = promise_->future();
        co_await future;
    }

    void open() {
        std::shared_ptr<QPromise<void>> opened = promise_;
        renew();
        opened->finish();
    }

private:
    void renew() {
        promise_ = std::make_shared<QPromise<void>>();
        promise_->start();
    }

    std::shared_ptr<QPromise<void>> promise_;
};

} // namespace qalbenta::test
