#pragma once

#include <windows.h>

namespace qalbenta::host {

using GetMessageFn = BOOL(WINAPI *)(LPMSG message, HWND window, UINT first, UINT last);

// A failing retrieval is retried, but not for ever: this many failures in a
// row end the loop.
inline constexpr int kMaxMessageFailures = 100;

// Runs until the quit message: its exit code is 0. When retrieval keeps
// failing, writes a line on stderr and gives 1.
int RunMessageLoop(GetMessageFn getMessage = &GetMessageW);

} // namespace qalbenta::host
