#include "common/engine_library.h"

#include <type_traits>

namespace qalbenta::host {

bool EngineLibrary::resolve(const Lookup &lookup, std::string &error) {
    bool complete = true;
    auto find = [&](auto &slot, const char *symbol) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(lookup(symbol));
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
    find(viewControllerHandleTopLevelWindowProc, "QeViewControllerHandleTopLevelWindowProc");
    find(viewGetNativeWindow, "QeViewGetNativeWindow");
    find(engineGetRegistrarForPlugin, "QeEngineGetRegistrarForPlugin");
    find(engineGetMessenger, "QeEngineGetMessenger");
    find(engineSetNextFrameCallback, "QeEngineSetNextFrameCallback");
    find(engineReloadSystemFonts, "QeEngineReloadSystemFonts");
    find(engineResyncOutputStreams, "QeEngineResyncOutputStreams");
    find(messengerSetCallback, "QeMessengerSetCallback");
    find(messengerSendResponse, "QeMessengerSendResponse");
    return complete;
}

} // namespace qalbenta::host
