// The view is a native child of the host's plain Win32 window, and the host
// runs its own message loop.
#include "main/host_window.h"

#include <QWidget>

#include <windows.h>

namespace qalbenta {

void bringToFront(QWidget *inside) {
    // The nearest native window, without making the widget one of its own.
    HWND top = GetAncestor(reinterpret_cast<HWND>(inside->effectiveWinId()), GA_ROOT);
    if (!top)
        return;
    if (IsIconic(top))
        ShowWindow(top, SW_RESTORE);
    SetForegroundWindow(top);
}

void endProgram() { PostQuitMessage(0); }

} // namespace qalbenta
