#pragma once

// What the Windows host tests share: the stand-in engine, loaded as the
// program loads the real one, a message pump, and a recording shell.

#include "common/engine_library.h"
#include "windows/tray.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace qalbenta::host::test {

// The stand-in engine beside the test program; loaded once.
const EngineLibrary &StubEngine();

// The stand-in's own test entries.
struct StubControls {
    int (*send)(const char *channel, const uint8_t *message, size_t size, uint8_t *reply, size_t capacity);
    int (*controllerAlive)();
    const char *(*registrarNames)();
    intptr_t (*edit)();
    int (*offeredMessages)();
};
const StubControls &Stub();

// Dispatches messages until done() holds or a few seconds pass.
bool PumpUntil(const std::function<bool()> &done);

// One call into the notification area or the task bar.
struct ShellCall {
    DWORD message = 0; // NIM_*, or ~0 for a flash
    NOTIFYICONDATAW icon{};
    FLASHWINFO flash{};
    bool controllerAlive = false; // whether the engine still ran at the call
};

// A shell that records every call and answers NIM_ADD with addResult.
struct RecordingShell {
    static std::vector<ShellCall> calls;
    static BOOL addResult;
    static void Reset();
    static ShellApi Api();
};

// Sets an environment variable for the test's life, restoring it after.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const std::string &value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    std::string name_;
    std::string old_;
    bool had_;
};

} // namespace qalbenta::host::test
