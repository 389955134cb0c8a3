#pragma once

#include <qalbenta/engine.h>

#include <functional>
#include <string>

namespace qalbenta::host {

// The engine's entry points, found in the application library at run time.
// Each host opens the library its own way and resolves the table with it.
struct EngineLibrary {
    decltype(&QeGetDpiForMonitor) getDpiForMonitor = nullptr;
    decltype(&QeViewControllerCreate) viewControllerCreate = nullptr;
    decltype(&QeViewControllerDestroy) viewControllerDestroy = nullptr;
    decltype(&QeViewControllerGetEngine) viewControllerGetEngine = nullptr;
    decltype(&QeViewControllerGetView) viewControllerGetView = nullptr;
    decltype(&QeViewControllerForceRedraw) viewControllerForceRedraw = nullptr;
    decltype(&QeViewControllerHandleTopLevelWindowProc) viewControllerHandleTopLevelWindowProc = nullptr;
    decltype(&QeViewGetNativeWindow) viewGetNativeWindow = nullptr;
    decltype(&QeEngineGetRegistrarForPlugin) engineGetRegistrarForPlugin = nullptr;
    decltype(&QeEngineGetMessenger) engineGetMessenger = nullptr;
    decltype(&QeEngineSetNextFrameCallback) engineSetNextFrameCallback = nullptr;
    decltype(&QeEngineReloadSystemFonts) engineReloadSystemFonts = nullptr;
    decltype(&QeEngineResyncOutputStreams) engineResyncOutputStreams = nullptr;
    decltype(&QeMessengerSetCallback) messengerSetCallback = nullptr;
    decltype(&QeMessengerSendResponse) messengerSendResponse = nullptr;

    // The address of an exported symbol, or null.
    using Lookup = std::function<void *(const char *symbol)>;

    // Fills every entry through lookup; false, naming the first missing
    // entry, when the library lacks one.
    bool resolve(const Lookup &lookup, std::string &error);
};

} // namespace qalbenta::host
