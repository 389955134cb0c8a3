#include "engine/windows/native_view.h"

#include <QVariant>

#include <shellscalingapi.h>

namespace qalbenta::engine {
namespace {

const wchar_t kContainerClass[] = L"QalbentaEngineView";

HINSTANCE ownModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ownModule), &module);
    return module;
}

} // namespace

NativeView::NativeView(QWidget *view) : view_(view) {
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &NativeView::procedure;
        windowClass.hInstance = ownModule();
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.lpszClassName = kContainerClass;
        return RegisterClassW(&windowClass) != 0;
    }();
    if (!registered)
        return;
    const QSize size = view->size();
    // The container needs a parent until the host takes it: a hidden window of ours.
    parking_ = CreateWindowExW(0, kContainerClass, L"", WS_POPUP, 0, 0, size.width(), size.height(), nullptr,
                               nullptr, ownModule(), nullptr);
    container_ = CreateWindowExW(0, kContainerClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                 size.width(), size.height(), parking_, nullptr, ownModule(), nullptr);
    if (!container_)
        return;
    SetWindowLongPtrW(parking_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(container_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    view->setWindowFlags(Qt::FramelessWindowHint);
    view->setProperty("_q_embedded_native_parent_handle", QVariant::fromValue(reinterpret_cast<WId>(container_)));
    view->winId();
    view->move(0, 0);
    view->show();
}

NativeView::~NativeView() {
    if (container_)
        DestroyWindow(container_);
    if (parking_)
        DestroyWindow(parking_);
}

void NativeView::detach() {
    if (container_ && parking_ && GetParent(container_) != parking_)
        SetParent(container_, parking_);
}

LRESULT CALLBACK NativeView::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto *self = reinterpret_cast<NativeView *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // A request to close every window of the program is for the host's
    // window; the hidden one of ours stays until the engine goes.
    if (self && window == self->parking_ && message == WM_CLOSE)
        return 0;
    if (self && window == self->container_) {
        switch (message) {
        case WM_SIZE:
            // The toolkit's window follows the container, in device pixels.
            if (HWND inner = GetWindow(window, GW_CHILD))
                MoveWindow(inner, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE);
            return 0;
        case WM_SETFOCUS:
            if (HWND inner = GetWindow(window, GW_CHILD))
                SetFocus(inner);
            return 0;
        case WM_ERASEBKGND:
            return 1; // the view paints every pixel
        default:
            break;
        }
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

double monitorDpi(HMONITOR monitor) {
    UINT x = 0;
    UINT y = 0;
    if (monitor && SUCCEEDED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &x, &y)) && x > 0)
        return x;
    return 96.0;
}

} // namespace qalbenta::engine
