/*
 * Creates, serves and destroys a native top-level window. Open registers the shared window class
 * when needed and hands the object to CreateWindowExW; WindowProc keeps that pointer in the
 * window's user data and routes later messages to the virtual HandleMessage. Close and WM_DESTROY
 * can each set off the other, so window_ is cleared before either goes on. The object count and
 * the registration flag are shared without a lock, so the objects belong on one thread.
 */
#include "windows/win32_window.h"

#include <dwmapi.h>

#include <utility>

namespace qalbenta::host {

namespace {

constexpr int kIconResource = 101;
constexpr DWORD kImmersiveDarkMode = 20; // DWMWA_USE_IMMERSIVE_DARK_MODE; older SDKs lack the name

// Older systems lack it; then the title bar simply does not scale.
void EnableNonClientScaling(HWND window) {
    // Looked up at run time, because a direct import would keep the program from loading where the
    // function is missing.
    HMODULE user32 = LoadLibraryW(L"User32.dll");
    if (!user32)
        return;
    using Enable = BOOL(WINAPI *)(HWND);
    if (FARPROC found = GetProcAddress(user32, "EnableNonClientDpiScaling"))
        reinterpret_cast<Enable>(reinterpret_cast<void *>(found))(window);
    FreeLibrary(user32);
}

} // namespace

// Counts objects, not native windows, so the class stays registered while an object could still
// open one.
int Win32Window::liveWindows_ = 0;
bool Win32Window::classRegistered_ = false;

Win32Window::Win32Window(DpiLookup dpiForMonitor) : dpiForMonitor_(dpiForMonitor) { ++liveWindows_; }

Win32Window::~Win32Window() {
    // Lowered first, so that the last object's Close unregisters the class.
    --liveWindows_;
    // From a destructor this reaches only the base OnClosing, so a derived class has to do its own
    // closing in its own destructor.
    Close();
}

bool Win32Window::Open(const std::wstring &title, POINT origin, SIZE size) {
    Close();
    HINSTANCE module = GetModuleHandleW(nullptr);
    if (!classRegistered_) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = &Win32Window::WindowProc;
        wc.hInstance = module;
        wc.hIcon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
        wc.hIconSm = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        wc.lpszClassName = kClassName;
        RegisterClassExW(&wc);
        classRegistered_ = true;
    }

    HMONITOR monitor = MonitorFromPoint(origin, MONITOR_DEFAULTTONEAREST);
    // 96 DPI is scale 1. At 144 DPI the factor is 1.5: a size of 1280 by 720 becomes 1920 by 1080,
    // and an origin of 10,10 becomes 15,15.
    const double scale = dpiForMonitor_(reinterpret_cast<intptr_t>(monitor)) / 96.0;
    // The last argument comes back in WM_NCCREATE, before this call returns, so window_ is already
    // set when OnOpened runs.
    HWND window = CreateWindowExW(0, kClassName, title.c_str(), WS_OVERLAPPEDWINDOW,
                                  static_cast<int>(origin.x * scale), static_cast<int>(origin.y * scale),
                                  static_cast<int>(size.cx * scale), static_cast<int>(size.cy * scale), nullptr,
                                  nullptr, module, this);
    if (!window)
        return false;
    ApplySystemTheme(window);
    // When OnOpened refuses, the native window stays until the next Close or the destructor.
    return OnOpened();
}

void Win32Window::Close() {
    // Runs even when no window is open, and again from inside WM_DESTROY, so overrides must bear
    // repeated calls.
    OnClosing();
    // Emptied before DestroyWindow, whose WM_DESTROY calls Close again: the inner call finds null
    // and destroys nothing twice.
    if (HWND window = std::exchange(window_, nullptr))
        DestroyWindow(window);
    // Inside the window's own destroy message the class still has a window
    // and cannot go yet; the outer Close, after DestroyWindow, tries again.
    if (liveWindows_ == 0 && classRegistered_ && UnregisterClassW(kClassName, GetModuleHandleW(nullptr)))
        classRegistered_ = false;
}

void Win32Window::AttachContent(HWND child) {
    content_ = child;
    SetParent(child, window_);
    const RECT client = ClientRect();
    MoveWindow(child, client.left, client.top, client.right - client.left, client.bottom - client.top, TRUE);
    SetFocus(child);
}

// ShowWindow reports the earlier state, so true means the window was already visible, not that
// showing it worked.
bool Win32Window::ShowNormal() { return ShowWindow(window_, SW_SHOWNORMAL) != 0; }

void Win32Window::ApplySystemTheme(HWND window) {
    DWORD light = 0;
    DWORD bytes = sizeof(light);
    // A missing or unreadable value leaves the title bar as it is.
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &bytes) != ERROR_SUCCESS)
        return;
    const BOOL dark = light == 0 ? TRUE : FALSE;
    DwmSetWindowAttribute(window, kImmersiveDarkMode, &dark, sizeof(dark));
}

RECT Win32Window::ClientRect() const {
    RECT client{};
    GetClientRect(window_, &client);
    return client;
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_DESTROY:
        // Windows is already destroying the window, so Close must not find a handle here; it still
        // runs OnClosing.
        window_ = nullptr;
        Close();
        if (quitWhenClosed_)
            PostQuitMessage(0);
        return 0;
    case WM_DPICHANGED: {
        const auto *suggested = reinterpret_cast<const RECT *>(lparam);
        // The suggested rectangle is already scaled for the new DPI. A change of size brings
        // WM_SIZE, which refits the content.
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SIZE:
        if (content_) {
            const RECT client = ClientRect();
            MoveWindow(content_, client.left, client.top, client.right - client.left, client.bottom - client.top,
                       TRUE);
        }
        return 0;
    case WM_ACTIVATE:
        if (content_)
            SetFocus(content_);
        return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        ApplySystemTheme(window);
        return 0;
    default:
        // Uses the parameter, since window_ is already null for messages that follow WM_DESTROY.
        return DefWindowProcW(window, message, wparam, lparam);
    }
}

LRESULT CALLBACK Win32Window::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lparam);
        auto *self = static_cast<Win32Window *>(create->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        EnableNonClientScaling(window);
        self->window_ = window;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    // Null for messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO; those get the default
    // handling.
    if (auto *self = reinterpret_cast<Win32Window *>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        return self->HandleMessage(window, message, wparam, lparam);
    return DefWindowProcW(window, message, wparam, lparam);
}

} // namespace qalbenta::host
