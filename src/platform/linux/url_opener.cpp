/*
 * Opens URLs through xdg-open and starts programs detached, reporting either as a LaunchResult.
 * For a URL, three events compete to settle one shared promise: the helper ends, it fails to
 * start, or the time bound passes. The coroutine waits for whichever comes first.
 */
#include "platform/url_opener.h"

#include <qcoro/qcorofuture.h>

#include <QFuture>
#include <QProcess>
#include <QPromise>
#include <QTimer>

#include <memory>

namespace qalbenta {
namespace {

// xdg-open's exit codes.
QString whyNot(int code) {
    switch (code) {
    case 3:
        return QStringLiteral("xdg-open found no application for the URL (status 3)");
    case 4:
        return QStringLiteral("the desktop could not open the URL (xdg-open status 4)");
    default:
        return QStringLiteral("xdg-open ended with status %1").arg(code);
    }
}

} // namespace

QCoro::Task<LaunchResult> DesktopUrlOpener::openUrl(QString url) {
    if (url.isEmpty())
        co_return LaunchResult{false, QStringLiteral("the URL is empty")};

    auto outcome = std::make_shared<QPromise<LaunchResult>>();
    outcome->start();
    const QFuture<LaunchResult> answered = outcome->future();
    // The first result wins. A helper that ends after the bound calls this again, and the finished
    // promise then ignores it.
    auto settle = [outcome](const LaunchResult &result) {
        if (outcome->future().isFinished())
            return;
        outcome->addResult(result);
        outcome->finish();
    };

    // An argument list, not a command line: no shell ever sees the URL. The
    // helper owns itself, because it may outlast the wait; it is never ended
    // by us, since it may be running the user's browser.
    auto *helper = new QProcess;
    helper->setProgram(QStringLiteral("xdg-open"));
    helper->setArguments({url});
    helper->setStandardInputFile(QProcess::nullDevice());
    helper->setStandardOutputFile(QProcess::nullDevice());
    // Its messages repeat the URL.
    helper->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(helper, &QProcess::finished, helper, [helper, settle](int code, QProcess::ExitStatus status) {
        if (status == QProcess::CrashExit)
            settle({false, QStringLiteral("xdg-open crashed")});
        else
            settle(code == 0 ? LaunchResult{true, {}} : LaunchResult{false, whyNot(code)});
        helper->deleteLater();
    });
    // A crash is reported here and through finished as well, so only a failed start, which
    // finished never follows, is settled and cleaned up here.
    QObject::connect(helper, &QProcess::errorOccurred, helper, [helper, settle](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        settle({false, QStringLiteral("xdg-open could not be started: ") + helper->errorString()});
        helper->deleteLater();
    });
    // A helper still running at the bound counts as success. With the helper as context, the timer
    // does nothing once the helper is deleted.
    QTimer::singleShot(kHandOffBoundMs, helper, [settle] { settle({true, {}}); });
    helper->start();
    co_return co_await answered;
}

// Success means only that the program started; it runs detached, so its exit code is never seen.
QCoro::Task<LaunchResult> DesktopUrlOpener::startProgram(QString path) {
    if (path.isEmpty())
        co_return LaunchResult{false, QStringLiteral("no program was given")};
    QProcess starter;
    starter.setProgram(path);
    starter.setStandardInputFile(QProcess::nullDevice());
    if (starter.startDetached())
        co_return LaunchResult{true, {}};
    co_return LaunchResult{false, path + QStringLiteral(": ") + starter.errorString()};
}

} // namespace qalbenta
