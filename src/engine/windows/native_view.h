#pragma once

#include <QWidget>

#include <windows.h>

namespace qalbenta::engine {

// The view's window as the host sees it: a plain child window that the engine
// owns and the host moves into its own window. The toolkit's window lives
// inside it and never changes parent, so the toolkit never sees the move.
class NativeView {
public:
    explicit NativeView(QWidget *view);
    ~NativeView();
    NativeView(const NativeView &) = delete;
    NativeView &operator=(const NativeView &) = delete;

    [[nodiscard]] HWND handle() const { return container_; }
    // Back under the engine's own hidden window, before the host's goes.
    void detach();

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    HWND parking_ = nullptr;
    HWND container_ = nullptr;
    QWidget *view_;
};

// The effective DPI of a monitor; 96 when it cannot be read.
double monitorDpi(HMONITOR monitor);

} // namespace qalbenta::engine
