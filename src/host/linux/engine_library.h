#pragma once

#include <qalbenta/engine.h>

#include <string>

namespace qalbenta::host {

// The engine's entry points, found in the application library at run time.
struct EngineLibrary {
    decltype(&QeGetDpiForMonitor) getDpiForMonitor = nullptr;
    decltype(&QeViewControllerCreate) viewControllerCreate = nullptr;
    decltype(&QeViewControllerDestroy) viewControllerDestroy = nullptr;
    decltype(&QeViewControllerGetEngine) viewControllerGetEngine = nullptr;
    decltype(&QeViewControllerGetView) viewControllerGetView = nullptr;
    decltype(&QeViewControllerForceRedraw) viewControllerForceRedraw = nullptr;
    decltype(&QeViewGetNativeWindow) viewGetNativeWindow = nullptr;
    decltype(&QeEngineGetRegistrarForPlugin) engineGetRegistrarForPlugin = nullptr;
    decltype(&QeEngineGetMessenger) engineGetMessenger = nullptr;
    decltype(&QeEngineSetNextFrameCallback) engineSetNextFrameCallback = nullptr;
    decltype(&QeEngineReloadSystemFonts) engineReloadSystemFonts = nullptr;
    decltype(&QeMessengerSetCallback) messengerSetCallback = nullptr;
    decltype(&QeMessengerSendResponse) messengerSendResponse = nullptr;

    // Loads the library at path; on failure gives false and says why.
    bool load(const std::string &path, std::string &error);
};

} // namespace qalbenta::host
