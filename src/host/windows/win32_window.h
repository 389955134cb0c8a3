#pragma once

#include <windows.h>

#include <string>

namespace qalbenta::host {

// A top-level window: one class registration for the process, creation
// scaled to the monitor's DPI, a title bar that follows the app theme, and
// messages handed to virtual handlers.
class Win32Window {
public:
    // The monitor's DPI; the engine knows it best.
    using DpiLookup = double (*)(intptr_t monitor);

    explicit Win32Window(DpiLookup dpiForMonitor);
    virtual ~Win32Window();
    Win32Window(const Win32Window &) = delete;
    Win32Window &operator=(const Win32Window &) = delete;

    // Origin and size in 96-DPI units. Creates the window hidden; true when it
    // exists and OnOpened agreed.
    bool Open(const std::wstring &title, POINT origin, SIZE size);
    // Destroys the native window, if any.
    void Close();
    // Makes child the content filling the client area.
    void AttachContent(HWND child);
    void SetQuitWhenClosed(bool quitWhenClosed) { quitWhenClosed_ = quitWhenClosed; }
    bool ShowNormal();
    static void ApplySystemTheme(HWND window);
    [[nodiscard]] RECT ClientRect() const;
    [[nodiscard]] HWND WindowHandle() const { return window_; }

    static constexpr const wchar_t *kClassName = L"QalbentaWindow";

protected:
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    virtual bool OnOpened() { return true; }
    virtual void OnClosing() {}

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    bool quitWhenClosed_ = false;
    HWND window_ = nullptr;
    HWND content_ = nullptr;
    DpiLookup dpiForMonitor_;

    static int liveWindows_;
    static bool classRegistered_;
};

} // namespace qalbenta::host
