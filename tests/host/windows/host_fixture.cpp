#include "host_fixture.h"

#include "windows/engine_loader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace qalbenta::host::test {

namespace {

HMODULE StubModule() {
    static HMODULE module = [] {
        // Loaded first by the loader under test, so both see one copy.
        (void)StubEngine();
        return GetModuleHandleW((ProgramFolder() + L"\\data\\app.so").c_str());
    }();
    return module;
}

template <typename T>
T Entry(const char *name) {
    // Throwing names the absent entry at once, where a null pointer would only fail at its first
    // call.
    FARPROC found = GetProcAddress(StubModule(), name);
    if (!found)
        throw std::runtime_error(std::string("the stand-in lacks ") + name);
    return reinterpret_cast<T>(reinterpret_cast<void *>(found));
}

BOOL WINAPI RecordNotifyIcon(DWORD message, PNOTIFYICONDATAW data) {
    ShellCall call;
    call.message = message;
    // Copies the structure, since the caller's data need not outlive the call.
    call.icon = *data;
    call.controllerAlive = Stub().controllerAlive() != 0;
    RecordingShell::calls.push_back(call);
    return message == NIM_ADD ? RecordingShell::addResult : TRUE;
}

BOOL WINAPI RecordFlash(PFLASHWINFO info) {
    ShellCall call;
    call.message = ~DWORD{0};
    call.flash = *info;
    RecordingShell::calls.push_back(call);
    return TRUE;
}

} // namespace

const EngineLibrary &StubEngine() {
    static EngineLibrary library = [] {
        EngineLibrary loaded;
        std::string error;
        if (!LoadEngineLibrary(ProgramFolder() + L"\\data\\app.so", loaded, error))
            throw std::runtime_error("the stand-in engine " + error);
        return loaded;
    }();
    return library;
}

const StubControls &Stub() {
    static StubControls controls{Entry<decltype(StubControls::send)>("QeStubSend"),
                                 Entry<decltype(StubControls::controllerAlive)>("QeStubControllerAlive"),
                                 Entry<decltype(StubControls::registrarNames)>("QeStubRegistrarNames"),
                                 Entry<decltype(StubControls::edit)>("QeStubEdit"),
                                 Entry<decltype(StubControls::offeredMessages)>("QeStubOfferedMessages")};
    return controls;
}

bool PumpUntil(const std::function<bool()> &done) {
    const ULONGLONG end = GetTickCount64() + 5000;
    while (!done()) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Asked again after the queue is drained, so a condition met by the last message counts
        // even when the time is up.
        if (done())
            return true;
        if (GetTickCount64() > end)
            return false;
        // Sleeps until a message arrives, but for 20 ms at most, so a condition that changes
        // without a message is noticed too.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return true;
}

std::vector<ShellCall> RecordingShell::calls;
BOOL RecordingShell::addResult = TRUE;

void RecordingShell::Reset() {
    calls.clear();
    addResult = TRUE;
}

ShellApi RecordingShell::Api() { return ShellApi{&RecordNotifyIcon, &RecordFlash}; }

ScopedEnv::ScopedEnv(const char *name, const std::string &value) : name_(name) {
    // The old value is copied before the change, as the pointer may not survive _putenv_s.
    const char *old = std::getenv(name);
    had_ = old != nullptr;
    if (had_)
        old_ = old;
    _putenv_s(name, value.c_str());
}

// An empty value makes _putenv_s remove the variable, which restores one that was not set before.
ScopedEnv::~ScopedEnv() { _putenv_s(name_.c_str(), had_ ? old_.c_str() : ""); }

} // namespace qalbenta::host::test
