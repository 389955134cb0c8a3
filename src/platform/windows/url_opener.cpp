#include "platform/url_opener.h"

#include <qcoro/qcorofuture.h>

#include <QDir>
#include <QFuture>
#include <QPromise>

#include <memory>
#include <string>
#include <thread>

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

namespace qalbenta {
namespace {

QString systemMessage(DWORD code) {
    wchar_t *text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    const QString message =
        length ? QString::fromWCharArray(text, static_cast<qsizetype>(length)).trimmed() : QString();
    LocalFree(text);
    return message.isEmpty() ? QStringLiteral("error %1").arg(code)
                             : QStringLiteral("error %1: %2").arg(code).arg(message);
}

// The shell looks for the handler, may talk to it over DDE (which wants a
// single-threaded apartment) and, told not to return early, blocks meanwhile.
LaunchResult shellExecute(const std::wstring &file, const wchar_t *fileClass) {
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    if (fileClass) {
        info.fMask |= SEE_MASK_CLASSNAME;
        info.lpClass = fileClass;
    }
    info.lpFile = file.c_str();
    info.nShow = SW_SHOWNORMAL;
    const bool done = ShellExecuteExW(&info) && reinterpret_cast<INT_PTR>(info.hInstApp) > 32;
    const DWORD error = done ? 0 : GetLastError();
    if (SUCCEEDED(com))
        CoUninitialize();
    if (done)
        return {true, {}};
    return {false, systemMessage(error)};
}

// On a thread of its own, so that the event loop goes on while the shell works.
QCoro::Task<LaunchResult> shellExecuteAside(std::wstring file, const wchar_t *fileClass) {
    auto outcome = std::make_shared<QPromise<LaunchResult>>();
    outcome->start();
    const QFuture<LaunchResult> answered = outcome->future();
    std::thread([outcome, file = std::move(file), fileClass] {
        outcome->addResult(shellExecute(file, fileClass));
        outcome->finish();
    }).detach();
    co_return co_await answered;
}

} // namespace

QCoro::Task<LaunchResult> DesktopUrlOpener::openUrl(QString url) {
    if (url.isEmpty())
        co_return LaunchResult{false, QStringLiteral("the URL is empty")};
    std::wstring file = url.toStdWString();
    co_return co_await shellExecuteAside(std::move(file), nullptr);
}

// As a program whatever its name ends in (the update's download is named
// .apk), and through the shell, which asks for elevation when the installer
// needs it where a plain process start would fail.
QCoro::Task<LaunchResult> DesktopUrlOpener::startProgram(QString path) {
    if (path.isEmpty())
        co_return LaunchResult{false, QStringLiteral("no program was given")};
    const QString native = QDir::toNativeSeparators(path);
    std::wstring file = native.toStdWString();
    LaunchResult result = co_await shellExecuteAside(std::move(file), L"exefile");
    if (!result.ok)
        result.error = native + QStringLiteral(": ") + result.error;
    co_return result;
}

} // namespace qalbenta
