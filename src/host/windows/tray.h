#pragma once

#include <windows.h>
#include <shellapi.h>

namespace qalbenta::host {

// The two system calls behind a balloon, replaceable so that tests can
// record what the notification area and the task bar would receive.
struct ShellApi {
    BOOL(WINAPI *notifyIcon)(DWORD message, PNOTIFYICONDATAW data) = nullptr;
    BOOL(WINAPI *flashWindow)(PFLASHWINFO info) = nullptr;
};

// The system's own functions.
ShellApi SystemShell();

inline constexpr UINT kTrayIconId = 1001;

} // namespace qalbenta::host
