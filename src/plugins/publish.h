#pragma once

#include <qalbenta/engine.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace qalbenta::plugins {

// A plug-in is registered before it could link against the engine, which the
// host loads at run time; it finds the engine's publish entry then.
inline bool publishService(QeRegistrar *registrar, void *service) {
#if defined(_WIN32)
    auto publish = reinterpret_cast<decltype(&QeRegistrarPublish)>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"app.so"), "QeRegistrarPublish")));
#else
    auto publish = reinterpret_cast<decltype(&QeRegistrarPublish)>(dlsym(RTLD_DEFAULT, "QeRegistrarPublish"));
#endif
    if (!publish || !registrar)
        return false;
    publish(registrar, service);
    return true;
}

} // namespace qalbenta::plugins
