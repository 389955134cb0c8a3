#pragma once

#include "platform/location_service.h"

#if defined(_WIN32)
#  define QALBENTA_PLUGIN_EXPORT __declspec(dllexport)
#else
#  define QALBENTA_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

typedef struct QeRegistrar QeRegistrar;

// Publishes the location service. The service loads the back-end module,
// which brings in the positioning stack, at its first use.
extern "C" QALBENTA_PLUGIN_EXPORT void QalbentaLocationPluginRegisterWithRegistrar(QeRegistrar *registrar);

namespace qalbenta {

// The back-end module's one export; the caller owns the service.
using LocationBackendCreateFn = LocationService *(*)();
inline constexpr const char *kLocationBackendCreateSymbol = "qalbenta_location_backend_create";
inline constexpr const char *kLocationBackendModule = "qalbenta_location_backend";

} // namespace qalbenta
