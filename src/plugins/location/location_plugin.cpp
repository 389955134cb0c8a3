/*
 * Registers a location service that forwards its calls to a back end loaded at first use. The
 * calls share one accessor, backend(), which loads the module, creates the service and keeps it.
 * While that accessor returns null, each call gives its fallback instead, so callers need not know
 * whether a back end exists.
 */
#include "plugins/location/location_plugin.h"

#include "plugins/backend_module.h"
#include "plugins/publish.h"

#include <qalbenta/engine.h>

#include <QTimer>

#include <memory>


namespace qalbenta {
namespace {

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
    // Answers through a zero timer, so the callback does not run inside the caller's own call. The
    // timer needs a running event loop in this thread.
    static void unavailable(PositionCallback done) {
        QTimer::singleShot(0, [done = std::move(done)] {
            done(std::nullopt, QStringLiteral("location is unavailable"));
        });
    }

    // The module is loaded once at most, but while its create function returns null it is asked
    // again at the next call. After a success the same object serves from then on.
    LocationService *backend() {
        if (!service_) {
            if (auto create = module_.create<LocationBackendCreateFn>())
                service_.reset(create());
        }
        return service_.get();
    }

    // Declared before service_, so the service, whose code is in the module, is destroyed first.
    plugins::BackendModule module_{"Location", kLocationBackendModule, kLocationBackendCreateSymbol};
    std::unique_ptr<LocationService> service_;
};

} // namespace
} // namespace qalbenta

extern "C" void QalbentaLocationPluginRegisterWithRegistrar(QeRegistrar *registrar) {
    // One service for the process; the engine never owns it.
    static qalbenta::LazyLocationService service;
    qalbenta::LocationService *published = &service;
    qalbenta::plugins::publishService(registrar, published);
}
