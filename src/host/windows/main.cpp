// The Windows program: a window around the engine, which runs the
// application library data\app.so from beside this program.
#include "common/notifications.h"
#include "common/plugins.h"
#include "windows/arguments.h"
#include "windows/console.h"
#include "windows/engine_loader.h"
#include "windows/engine_window.h"
#include "windows/message_loop.h"

#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <memory>

namespace host = qalbenta::host;

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    bool ownConsole = false;
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent())
        ownConsole = host::AttachDebugConsole();

    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    // The full path, so that no other folder's app.so is ever picked up.
    const std::wstring library = host::ProgramFolder() + L"\\data\\app.so";
    host::EngineLibrary engine;
    std::string error;
    if (!host::LoadEngineLibrary(library, engine, error)) {
        std::fprintf(stderr, "Qalbenta: cannot start the application library %s: %s\n",
                     host::ConvertWideToUtf8(library.c_str()).c_str(), error.c_str());
        CoUninitialize();
        return 1;
    }
    if (ownConsole)
        engine.engineResyncOutputStreams();

    host::EngineProject project = host::MakeEngineProject("data");
    project.arguments = host::CommandLineArgumentsUtf8();

    auto window = std::make_unique<host::EngineWindow>(engine, std::move(project), &host::RegisterNativePlugins);
    if (!window->Open(L"Qalbenta - Sahabat Zikir Pagi Petang, Doa & Alarm Ibadah", POINT{10, 10}, SIZE{1280, 720})) {
        std::fprintf(stderr, "Qalbenta: the window or the engine's view could not be created\n");
        window.reset();
        CoUninitialize();
        return 1;
    }
    window->SetQuitWhenClosed(true);
    const int code = host::RunMessageLoop();
    CoUninitialize();
    window.reset();
    // Everything is saved and closed by now. The libraries' own ends at the
    // process's exit run after the system has stopped their threads, and one
    // of them now and then waits for a lock that a stopped thread held, so
    // the process would never end: it ends here, with its code.
    std::fflush(stdout);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(code));
    return code;
}
