#include "linux/engine_library.h"

#include <dlfcn.h>

namespace qalbenta::host {

bool EngineLibrary::load(const std::string &path, std::string &error) {
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        const char *why = dlerror();
        error = why ? why : "cannot be opened";
        return false;
    }
    bool complete = true;
    auto find = [&](auto &slot, const char *symbol) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(handle, symbol));
        if (!slot && complete) {
            complete = false;
            error = std::string("has no entry ") + symbol;
        }
    };
    find(getDpiForMonitor, "QeGetDpiForMonitor");
    find(viewControllerCreate, "QeViewControllerCreate");
    find(viewControllerDestroy, "QeViewControllerDestroy");
    find(viewControllerGetEngine, "QeViewControllerGetEngine");
    find(viewControllerGetView, "QeViewControllerGetView");
    find(viewControllerForceRedraw, "QeViewControllerForceRedraw");
    find(viewGetNativeWindow, "QeViewGetNativeWindow");
    find(engineGetRegistrarForPlugin, "QeEngineGetRegistrarForPlugin");
    find(engineGetMessenger, "QeEngineGetMessenger");
    find(engineSetNextFrameCallback, "QeEngineSetNextFrameCallback");
    find(engineReloadSystemFonts, "QeEngineReloadSystemFonts");
    find(messengerSetCallback, "QeMessengerSetCallback");
    find(messengerSendResponse, "QeMessengerSendResponse");
    if (!complete)
        dlclose(handle);
    // An opened library stays loaded for the life of the process.
    return complete;
}

} // namespace qalbenta::host
