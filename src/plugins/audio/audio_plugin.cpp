#include "plugins/publish.h"
#include "plugins/audio/audio_plugin.h"

#include <qalbenta/engine.h>

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QtDebug>

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <dlfcn.h>
#endif

namespace qalbenta {
namespace {

const char kAnchor = 0;

// The back end sits beside this library, wherever the program was unpacked.
QString ownFolder() {
#if defined(_WIN32)
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&kAnchor), &module))
        return {};
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
    return QFileInfo(QString::fromWCharArray(path, static_cast<int>(n))).absolutePath();
#else
    Dl_info info{};
    if (dladdr(&kAnchor, &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
#endif
}

class LazyAudioBackend final : public AudioBackend {
public:
    void setAssetFolder(const QString &folder) override { assetFolder_ = folder; }

    std::unique_ptr<AudioPlayer> createPlayer() override {
        if (!create_ && !triedLoading_)
            load();
        if (!create_)
            return nullptr;
        return std::unique_ptr<AudioPlayer>(create_(&assetFolder_));
    }

private:
    void load() {
        triedLoading_ = true;
#if defined(_WIN32)
        const QString file = QString::fromLatin1(kAudioBackendModule) + QStringLiteral(".dll");
#else
        const QString file = QString::fromLatin1(kAudioBackendModule) + QStringLiteral(".so");
#endif
        // Kept loaded for the life of the process: players made by it may
        // live until the very end.
        library_.setFileName(QDir(ownFolder()).filePath(file));
        if (!library_.load()) {
            qWarning().noquote() << "Audio back end not loaded:" << library_.errorString();
            return;
        }
        create_ = reinterpret_cast<AudioBackendCreateFn>(library_.resolve(kAudioBackendCreateSymbol));
        if (!create_)
            qWarning().noquote() << "Audio back end has no entry:" << library_.errorString();
    }

    QString assetFolder_;
    QLibrary library_;
    AudioBackendCreateFn create_ = nullptr;
    bool triedLoading_ = false;
};

} // namespace
} // namespace qalbenta

extern "C" void QalbentaAudioPluginRegisterWithRegistrar(QeRegistrar *registrar) {
    // One service for the process; the engine never owns it.
    static qalbenta::LazyAudioBackend backend;
    qalbenta::AudioBackend *service = &backend;
    qalbenta::plugins::publishService(registrar, service);
}
