#pragma once

#include <qcoro/qcorotask.h>

#include <QString>

namespace qalbenta {

// How a hand-off to the system ended. The error is fit for the log: it never
// holds the URL, which may carry a sign-in's secrets.
struct LaunchResult {
    bool ok = false;
    QString error;
};

// Hands URLs to the desktop's default handler and starts programs, never
// through a command interpreter. The system takes a while to find a handler,
// so both are waited for on the event loop.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // The URL travels as text, byte for byte: parsing it into a QUrl would
    // re-encode parts of a sign-in query. Fails when no handler took it.
    virtual QCoro::Task<LaunchResult> openUrl(QString url) = 0;
    // Starts the program at path with no arguments, without waiting for it to end.
    virtual QCoro::Task<LaunchResult> startProgram(QString path) = 0;
};

// The system's own. On Linux xdg-open, whose exit status tells whether a
// handler took the URL; on Windows the shell, on a thread of its own.
class DesktopUrlOpener final : public UrlOpener {
public:
    // How long xdg-open is waited for. One still running then is running the
    // handler itself (as on a desktop without a tool of its own, where it
    // waits for the browser to close), so the user sees the URL open.
    static constexpr int kHandOffBoundMs = 5000;

    QCoro::Task<LaunchResult> openUrl(QString url) override;
    QCoro::Task<LaunchResult> startProgram(QString path) override;
};

} // namespace qalbenta
