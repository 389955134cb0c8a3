/*
 * Puts the engine's view into a Win32 window and shows notifications as tray balloons. OnOpened
 * creates the controller, registers the plug-ins, sets up the channel and attaches the view; the
 * window appears with the first frame. Channel calls go to handler_, and showNotification adds the
 * tray icon when it is first needed. OnClosing and the destructor undo this in a fixed order:
 * icon, channel, controller. controller_ and trayIconAdded_ record what exists, so a repeated
 * teardown does nothing.
 */
#include "windows/engine_window.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace qalbenta::host {

namespace {

constexpr int kIconResource = 101;
// The record of the current layout, the one the notification area expects.
static_assert(sizeof(NOTIFYICONDATAW) == 976);

// Copies text into a fixed field, cut so that the terminator fits and no
// surrogate pair is split.
template <std::size_t N>
void CopyField(wchar_t (&field)[N], const std::string &utf8) {
    // A field of 128 units takes at most 127 of text. Clearing all of it first supplies the
    // terminator and leaves nothing of a longer earlier text.
    const std::u16string wide = TruncateUtf16(ConvertUtf8ToWide(utf8), N - 1);
    std::fill(std::begin(field), std::end(field), L'\0');
    std::copy(wide.begin(), wide.end(), field);
}

} // namespace

EngineWindow::EngineWindow(const EngineLibrary &engine, EngineProject project, PluginRegistration registerPlugins,
                           ShellApi shell)
    : Win32Window(engine.getDpiForMonitor), engine_(engine), project_(std::move(project)),
      registerPlugins_(registerPlugins), shell_(shell) {
    std::memset(&trayIcon_, 0, sizeof(trayIcon_));
}

EngineWindow::~EngineWindow() {
    // The base destructor can no longer reach OnClosing here.
    RemoveTrayIcon();
    channel_.reset();
    DestroyController();
}

bool EngineWindow::OnOpened() {
    if (!Win32Window::OnOpened())
        return false;
    const RECT client = ClientRect();
    DestroyController();
    const ProjectView project(project_);
    controller_ = engine_.viewControllerCreate(client.right - client.left, client.bottom - client.top, project.get());
    QeEngine *engine = controller_ ? engine_.viewControllerGetEngine(controller_) : nullptr;
    QeView *view = controller_ ? engine_.viewControllerGetView(controller_) : nullptr;
    if (!engine || !view)
        return false;
    registerPlugins_(engine_, engine);
    SetUpNotificationsChannel();
    AttachContent(reinterpret_cast<HWND>(engine_.viewGetNativeWindow(view)));
    // Registered before the redraw is requested, so that the frame it brings shows the window.
    engine_.engineSetNextFrameCallback(
        engine, [](void *self) { static_cast<EngineWindow *>(self)->ShowNormal(); }, this);
    engine_.viewControllerForceRedraw(controller_);
    return true;
}

void EngineWindow::OnClosing() {
    RemoveTrayIcon();
    // The channel stops listening while the messenger still exists.
    channel_.reset();
    DestroyController();
}

LRESULT EngineWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // The engine sees each message first while a controller exists; one it handles returns here
    // and never reaches the base class.
    if (controller_) {
        intptr_t result = 0;
        if (engine_.viewControllerHandleTopLevelWindowProc(controller_, reinterpret_cast<intptr_t>(window), message,
                                                           wparam, lparam, &result))
            return result;
    }
    if (message == WM_FONTCHANGE && controller_)
        engine_.engineReloadSystemFonts(engine_.viewControllerGetEngine(controller_));
    return Win32Window::HandleMessage(window, message, wparam, lparam);
}

void EngineWindow::SetUpNotificationsChannel() {
    QeMessenger *messenger = engine_.engineGetMessenger(engine_.viewControllerGetEngine(controller_));
    // Without this, the assignment below would build the new channel first and destroy the old
    // one, of the same name, after it.
    channel_.reset();
    channel_ = std::make_unique<MethodChannel>(MessengerApi{engine_.messengerSetCallback, engine_.messengerSendResponse},
                                               messenger, kNotificationsChannel);
    // The lambda owns result, and the handler gets only a reference that ends when the lambda
    // returns.
    channel_->setMethodCallHandler(
        [this](const MethodCall &call, MethodResult result) { HandleNotificationsCall(call, result); });
}

void EngineWindow::HandleNotificationsCall(const MethodCall &call, MethodResult &result) {
    handler_.handle(call, result);
}

void EngineWindow::showNotification(const std::string &title, const std::string &message) {
    ShowTrayNotification(title, message);
}

void EngineWindow::ShowTrayNotification(const std::string &title, const std::string &message) {
    HWND window = WindowHandle();
    if (!window)
        return;
    // A failed NIM_ADD leaves the flag false, so the next notification tries to add the icon
    // again.
    if (!trayIconAdded_) {
        // Everything from the callback message on starts from zero.
        auto *from = reinterpret_cast<unsigned char *>(&trayIcon_.uCallbackMessage);
        // The four fields before this one are set just below. In a 64-bit build they end at offset
        // 24, so 976 - 24 = 952 bytes are cleared.
        std::memset(from, 0, sizeof(trayIcon_) - static_cast<std::size_t>(from - reinterpret_cast<unsigned char *>(&trayIcon_)));
        trayIcon_.cbSize = sizeof(NOTIFYICONDATAW);
        trayIcon_.hWnd = window;
        trayIcon_.uID = kTrayIconId;
        trayIcon_.uFlags = NIF_ICON | NIF_TIP | NIF_INFO;
        trayIcon_.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconResource));
        if (!trayIcon_.hIcon)
            trayIcon_.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512)); // IDI_APPLICATION
        CopyField(trayIcon_.szTip, kTrayTooltip);
        trayIconAdded_ = shell_.notifyIcon(NIM_ADD, &trayIcon_) != FALSE;
    }
    // Only the balloon is marked valid now, so the icon and tooltip stay as they were added.
    trayIcon_.uFlags = NIF_INFO;
    trayIcon_.dwInfoFlags = NIIF_INFO;
    CopyField(trayIcon_.szInfoTitle, title);
    CopyField(trayIcon_.szInfo, message);
    shell_.notifyIcon(NIM_MODIFY, &trayIcon_);

    FLASHWINFO flash{};
    flash.cbSize = sizeof(flash);
    flash.hwnd = window;
    // Flashes the caption and the task-bar button until the window comes to the foreground; the
    // zero timeout below means the cursor's blink rate.
    flash.dwFlags = FLASHW_ALL | FLASHW_TIMERNOFG;
    flash.uCount = 3;
    flash.dwTimeout = 0;
    shell_.flashWindow(&flash);
}

void EngineWindow::RemoveTrayIcon() {
    if (!trayIconAdded_)
        return;
    // The shell finds the icon by the window and id still held in trayIcon_. Clearing the flag
    // afterwards lets a later notification add it anew.
    shell_.notifyIcon(NIM_DELETE, &trayIcon_);
    trayIconAdded_ = false;
}

void EngineWindow::DestroyController() {
    // The member is cleared before the call, so messages that arrive during destruction skip the
    // engine in HandleMessage and go to the base class.
    if (QeViewController *controller = std::exchange(controller_, nullptr))
        engine_.viewControllerDestroy(controller);
}

} // namespace qalbenta::host
