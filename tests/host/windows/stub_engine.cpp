// A stand-in engine: plain Win32, exporting the engine's interface. Its view
// is a child window holding one EDIT control; its "first frame" comes from a
// posted message, so the window can be seen hidden before it.
#include "stub_engine.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

// Holds at most one waiting callback; the view's procedure clears it before running it, so each
// one set fires once.
struct QeEngine {
    QeVoidCallback nextFrame = nullptr;
    void *nextFrameData = nullptr;
};
struct QeView {
    HWND window = nullptr;
    HWND edit = nullptr;
};
// The engine and the view are members, so the pointers handed out for them are valid exactly as
// long as the controller.
struct QeViewController {
    QeEngine engine;
    QeView view;
    bool hasView = true;
};
// Messenger and registrar carry no state: callers only pass their addresses back.
struct QeMessenger {};
struct QeRegistrar {};
struct QeResponseHandle {
    std::string bytes;
    bool answered = false;
};

namespace {

constexpr UINT kFrameMessage = WM_APP + 1;
constexpr const wchar_t *kViewClass = L"QalbentaStubView";

// The controller created last, or null once it is destroyed. The view's procedure and the test
// entries reach the engine through it, so one live controller at a time is assumed.
QeViewController *gController = nullptr;
QeMessenger gMessenger;
QeRegistrar gRegistrar;
std::string gRegistrarNames;
int gOffered = 0;
bool gCloseAfterFrame = false;
// A popup that is never shown and parents new views, because a WS_CHILD window cannot be created
// without a parent.
HWND gParking = nullptr;

struct Listener {
    QeMessageCallback callback;
    void *userData;
};
std::map<std::string, Listener> gListeners;

// A variable that is unset and one that is empty give the same result.
std::string env(const char *name) {
    const char *value = std::getenv(name);
    return value ? value : "";
}

LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // A frame message that finds no waiting callback does nothing.
    if (message == kFrameMessage && gController && gController->engine.nextFrame) {
        const QeVoidCallback callback = gController->engine.nextFrame;
        // Cleared before the call, so a callback that asks for another frame does not have its new
        // request wiped.
        gController->engine.nextFrame = nullptr;
        callback(gController->engine.nextFrameData);
        if (gCloseAfterFrame)
            PostMessageW(GetAncestor(window, GA_ROOT), WM_CLOSE, 0, 0);
        return 0;
    }
    if (message == WM_SIZE && gController && gController->view.edit)
        MoveWindow(gController->view.edit, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE);
    if (message == WM_SETFOCUS && gController && gController->view.edit) {
        // The view keeps no focus for itself, so typed characters go to the edit control.
        SetFocus(gController->view.edit);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

void recordArguments(const QeProject *project) {
    // Wide, as the path may hold letters beyond the code page.
    wchar_t path[1024];
    std::wstring name(kStubRecord, kStubRecord + std::strlen(kStubRecord));
    const DWORD length = GetEnvironmentVariableW(name.c_str(), path, 1024);
    // 0 means that no record is wanted. For a path that does not fit, the call returns the size it
    // needs, so 1024 or more means the buffer holds no usable path.
    if (length == 0 || length >= 1024)
        return;
    if (FILE *file = _wfopen(path, L"wb")) {
        std::fprintf(file, "%s|%s|%s\n", project->assets_path, project->icu_data_path, project->aot_library_path);
        for (int i = 0; i < project->entrypoint_argc; ++i)
            std::fprintf(file, "%s\n", project->entrypoint_argv[i]);
        std::fclose(file);
    }
}

} // namespace

extern "C" {

// Ignores the monitor and reads the variable anew at each call; without it the answer is 96, which
// means no scaling.
QE_EXPORT double QeGetDpiForMonitor(intptr_t) {
    const std::string dpi = env(kStubDpi);
    return dpi.empty() ? 96.0 : std::atof(dpi.c_str());
}

QE_EXPORT QeViewController *QeViewControllerCreate(int width, int height, const QeProject *project) {
    const std::string fail = env(kStubFail);
    // Stops before any window or global is touched, so a failed creation leaves nothing behind.
    if (fail == "create")
        return nullptr;
    recordArguments(project);
    gCloseAfterFrame = !env(kStubCloseAfterFrame).empty();
    auto *controller = new QeViewController;
    // The windows are created in this case as well; only QeViewControllerGetView hides them.
    controller->hasView = fail != "view";
    HINSTANCE module = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &ViewProc;
    wc.hInstance = module;
    wc.lpszClassName = kViewClass;
    RegisterClassExW(&wc); // a second registration fails harmlessly
    if (!gParking)
        gParking = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, module, nullptr);
    // Created visible, yet unseen until the host moves it out of the hidden parking window.
    controller->view.window = CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, gParking,
                                              nullptr, module, nullptr);
    controller->view.edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, width, height,
                                            controller->view.window, nullptr, module, nullptr);
    // Stored last, so the size messages sent while the windows are being created do not reach a
    // half-built controller.
    gController = controller;
    return controller;
}

QE_EXPORT void QeViewControllerDestroy(QeViewController *controller) {
    // Forgotten first, so messages sent while the window is being destroyed find no controller to
    // use.
    if (controller == gController)
        gController = nullptr;
    DestroyWindow(controller->view.window);
    // From here on QeStubSend reports every channel as having no listener.
    gListeners.clear();
    delete controller;
}

QE_EXPORT QeEngine *QeViewControllerGetEngine(QeViewController *controller) { return &controller->engine; }
QE_EXPORT QeView *QeViewControllerGetView(QeViewController *controller) {
    return controller->hasView ? &controller->view : nullptr;
}
QE_EXPORT void QeViewControllerForceRedraw(QeViewController *controller) {
    // Posted, not sent: the frame comes only once the host pumps messages, after this call has
    // returned.
    PostMessageW(controller->view.window, kFrameMessage, 0, 0);
}

QE_EXPORT int QeViewControllerHandleTopLevelWindowProc(QeViewController *, intptr_t, unsigned int, uintptr_t,
                                                       intptr_t, intptr_t *) {
    ++gOffered;
    // 0 tells the host that the message was not handled, so its own processing goes on.
    return 0;
}

QE_EXPORT intptr_t QeViewGetNativeWindow(QeView *view) { return reinterpret_cast<intptr_t>(view->window); }

QE_EXPORT QeRegistrar *QeEngineGetRegistrarForPlugin(QeEngine *, const char *name) {
    if (!gRegistrarNames.empty())
        gRegistrarNames += ",";
    gRegistrarNames += name;
    return &gRegistrar;
}
QE_EXPORT QeMessenger *QeEngineGetMessenger(QeEngine *) { return &gMessenger; }
QE_EXPORT void QeEngineSetNextFrameCallback(QeEngine *engine, QeVoidCallback callback, void *userData) {
    engine->nextFrame = callback;
    engine->nextFrameData = userData;
}
QE_EXPORT void QeEngineReloadSystemFonts(QeEngine *) {}
QE_EXPORT void QeEngineResyncOutputStreams(void) {}

// A second callback on a channel replaces the first, and a null one removes the listener.
QE_EXPORT void QeMessengerSetCallback(QeMessenger *, const char *channel, QeMessageCallback callback,
                                      void *userData) {
    if (callback)
        gListeners[channel] = Listener{callback, userData};
    else
        gListeners.erase(channel);
}

QE_EXPORT int QeMessengerSendResponse(QeMessenger *, QeResponseHandle *response, const uint8_t *data,
                                      size_t size) {
    // Copies the bytes, so the listener's buffer may go away once this returns.
    response->bytes.assign(reinterpret_cast<const char *>(data), size);
    response->answered = true;
    return 1;
}

QE_EXPORT void QeRegistrarPublish(QeRegistrar *, void *) {}

// Calls the listener directly and returns the length of the reply, cut to the capacity, or -1
// without a listener. A listener that gives no answer yields 0, just like an empty reply.
QE_EXPORT int QeStubSend(const char *channel, const uint8_t *message, size_t size, uint8_t *reply, size_t capacity) {
    const auto found = gListeners.find(channel);
    if (found == gListeners.end())
        return -1;
    // Lives only for this call, so the listener must answer before it returns and must not keep
    // the handle.
    QeResponseHandle response;
    found->second.callback(&gMessenger, channel, message, size, &response, found->second.userData);
    const size_t length = response.bytes.size() < capacity ? response.bytes.size() : capacity;
    std::memcpy(reply, response.bytes.data(), length);
    return static_cast<int>(length);
}

QE_EXPORT int QeStubControllerAlive(void) { return gController ? 1 : 0; }
// The pointer is good only until the next registrar is asked for, as the string may then move.
QE_EXPORT const char *QeStubRegistrarNames(void) { return gRegistrarNames.c_str(); }
QE_EXPORT intptr_t QeStubEdit(void) { return gController ? reinterpret_cast<intptr_t>(gController->view.edit) : 0; }
QE_EXPORT int QeStubOfferedMessages(void) { return gOffered; }

} // extern "C"
