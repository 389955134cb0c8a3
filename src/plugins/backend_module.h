#pragma once

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QtDebug>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace qalbenta::plugins {
namespace {

// One per plug-in library: its address names the library it lives in.
const char kModuleAnchor = 0;

// The folder of the plug-in library this is compiled into.
inline QString ownFolder() {
#if defined(_WIN32)
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&kModuleAnchor), &module))
        return {};
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
    return QFileInfo(QString::fromWCharArray(path, static_cast<int>(n))).absolutePath();
#else
    Dl_info info{};
    if (dladdr(&kModuleAnchor, &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
#endif
}

} // namespace

// A plug-in's back end: a module beside the plug-in, loaded at first use and
// kept for the life of the process, since what it makes may live to the end.
class BackendModule {
public:
    // what names the back end in the log ("Audio", "Location").
    BackendModule(const char *what, const char *baseName, const char *createSymbol)
        : what_(what), baseName_(baseName), createSymbol_(createSymbol) {}

    // The module's create entry, or null when it cannot be loaded.
    template <typename Fn> Fn create() {
        if (!tried_) {
            tried_ = true;
            load();
        }
        return reinterpret_cast<Fn>(entry_);
    }

private:
    void load() {
#if defined(_WIN32)
        const QString file = QString::fromLatin1(baseName_) + QStringLiteral(".dll");
#else
        const QString file = QString::fromLatin1(baseName_) + QStringLiteral(".so");
#endif
        library_.setFileName(QDir(ownFolder()).filePath(file));
        if (!library_.load()) {
            qWarning().noquote() << what_ << "back end not loaded:" << library_.errorString();
            return;
        }
        entry_ = library_.resolve(createSymbol_);
        if (!entry_)
            qWarning().noquote() << what_ << "back end has no entry:" << library_.errorString();
    }

    const char *what_;
    const char *baseName_;
    const char *createSymbol_;
    QLibrary library_;
    QFunctionPointer entry_ = nullptr;
    bool tried_ = false;
};

} // namespace qalbenta::plugins
