#pragma once

#include "common/engine_library.h"
#include "common/method_channel.h"
#include "common/notifications.h"
#include "windows/engine_project.h"
#include "windows/tray.h"
#include "windows/win32_window.h"

#include <memory>
#include <string>

namespace qalbenta::host {

// The top-level window around the engine's view. It owns the view
// controller, the notifications channel and the notification-area icon.
class EngineWindow : public Win32Window, private TrayNotifier {
public:
    using PluginRegistration = void (*)(const EngineLibrary &library, QeEngine *engine);

    EngineWindow(const EngineLibrary &engine, EngineProject project, PluginRegistration registerPlugins,
                 ShellApi shell = SystemShell());
    ~EngineWindow() override;

    // Shows one balloon from the tray icon, adding the icon on first use.
    void ShowTrayNotification(const std::string &title, const std::string &message);

    void HandleNotificationsCall(const MethodCall &call, MethodResult &result);

protected:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
    bool OnOpened() override;
    void OnClosing() override;

private:
    void SetUpNotificationsChannel();
    void showNotification(const std::string &title, const std::string &message) override;
    void RemoveTrayIcon();
    void DestroyController();

    const EngineLibrary &engine_;
    EngineProject project_;
    PluginRegistration registerPlugins_;
    ShellApi shell_;
    QeViewController *controller_ = nullptr;
    std::unique_ptr<MethodChannel> channel_;
    NotificationsHandler handler_{*this};
    NOTIFYICONDATAW trayIcon_;
    bool trayIconAdded_ = false;
};

} // namespace qalbenta::host
