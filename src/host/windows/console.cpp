/*
 * Gives the process its own console, which fails when it already has one, and then reopens stdout
 * and stderr on that console's output.
 */
#include "windows/console.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace qalbenta::host {

bool AttachDebugConsole() {
    if (!AllocConsole())
        return false;
    FILE *stream = nullptr;
    if (_wfreopen_s(&stream, L"CONOUT$", L"w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    if (_wfreopen_s(&stream, L"CONOUT$", L"w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
    return true;
}

} // namespace qalbenta::host
