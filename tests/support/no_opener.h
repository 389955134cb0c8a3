#pragma once

#include "platform/url_opener.h"

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <QFuture>
#include <QPromise>
#include <QTimer>

#include <memory>

namespace qalbenta::test {

// Answers as the desktop does: a while after it was asked, on a later turn
// of the loop.
inline QCoro::Task<LaunchResult> answerLater(LaunchResult result, int delayMs = 20) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> later = promise->future();
    QTimer::singleShot(delayMs, [promise] { promise->finish(); });
    co_await later;
    co_return result;
}

// A desktop with no handler for anything.
class NoOpener final : public UrlOpener {
public:
    QCoro::Task<LaunchResult> openUrl(QString) override {
        const LaunchResult answer{false, QStringLiteral("no handler")};
        co_return co_await answerLater(answer);
    }
    QCoro::Task<LaunchResult> startProgram(QString) override {
        const LaunchResult answer{false, QStringLiteral("not started")};
        co_return co_await answerLater(answer);
    }
};

} // namespace qalbenta::test
