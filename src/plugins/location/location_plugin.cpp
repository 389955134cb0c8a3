#include "plugins/publish.h"
#include "plugins/location/location_plugin.h"

#include <qalbenta/engine.h>

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QTimer>
#include <QtDebug>

#include <memory>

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

// Without its back end the service answers as a machine without a position
// source would: not enabled, denied, and an error for every request.
class LazyLocationService final : public LocationService {
public:
    bool isServiceEnabled() override { return backend() && backend()->isServiceEnabled(); }

    Permission checkPermission() override { return backend() ? backend()->checkPermission() : Permission::Denied; }

    Permission requestPermission() override {
        return backend() ? backend()->requestPermission() : Permission::Denied;
    }

    void lastKnownPosition(PositionCallback done) override {
        if (backend())
            backend()->lastKnownPosition(std::move(done));
        else
            unavailable(std::move(done));
    }

    void currentPosition(int timeoutMs, PositionCallback done) override {
        if (backend())
            backend()->currentPosition(timeoutMs, std::move(done));
        else
            unavailable(std::move(done));
    }

private:
    static void unavailable(PositionCallback done) {
        QTimer::singleShot(0, [done = std::move(done)] {
            done(std::nullopt, QStringLiteral("location is unavailable"));
        });
    }

    LocationService *backend() {
        if (!triedLoading_)
            load();
        return service_.get();
    }

    void load() {
        triedLoading_ = true;
#if defined(_WIN32)
        const QString file = QString::fromLatin1(kLocationBackendModule) + QStringLiteral(".dll");
#else
        const QString file = QString::fromLatin1(kLocationBackendModule) + QStringLiteral(".so");
#endif
        // Kept loaded for the life of the process.
        library_.setFileName(QDir(ownFolder()).filePath(file));
        if (!library_.load()) {
            qWarning().noquote() << "Location back end not loaded:" << library_.errorString();
            return;
        }
        auto create = reinterpret_cast<LocationBackendCreateFn>(library_.resolve(kLocationBackendCreateSymbol));
        if (!create) {
            qWarning().noquote() << "Location back end has no entry:" << library_.errorString();
            return;
        }
        service_.reset(create());
    }

    QLibrary library_;
    std::unique_ptr<LocationService> service_;
    bool triedLoading_ = false;
};

} // namespace
} // namespace qalbenta

extern "C" void QalbentaLocationPluginRegisterWithRegistrar(QeRegistrar *registrar) {
    // One service for the process; the engine never owns it.
    static qalbenta::LazyLocationService service;
    qalbenta::LocationService *published = &service;
    qalbenta::plugins::publishService(registrar, published);
}
