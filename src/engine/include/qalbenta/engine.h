/* The engine embedding: the only part of the application that a host knows.
 *
 * A host loads the application library, creates a view controller from a
 * project, registers its native plug-ins with the engine, answers method
 * channels through the messenger, and shows its window at the engine's first
 * frame. The same header serves the Linux and the Windows host. */
#ifndef QALBENTA_ENGINE_H
#define QALBENTA_ENGINE_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#  if defined(QALBENTA_ENGINE_BUILD)
#    define QE_EXPORT __declspec(dllexport)
#  else
#    define QE_EXPORT __declspec(dllimport)
#  endif
#else
#  define QE_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Paths are relative to the folder of the host program. */
typedef struct QeProject {
    const char *assets_path;
    const char *icu_data_path;
    const char *aot_library_path;
    int entrypoint_argc;
    const char *const *entrypoint_argv;
} QeProject;

typedef struct QeViewController QeViewController;
typedef struct QeEngine QeEngine;
typedef struct QeView QeView;
typedef struct QeMessenger QeMessenger;
typedef struct QeRegistrar QeRegistrar;
typedef struct QeResponseHandle QeResponseHandle;

typedef void (*QeVoidCallback)(void *user_data);

/* One message on a channel. The response handle is answered exactly once
 * with QeMessengerSendResponse; an empty answer means "not implemented". */
typedef void (*QeMessageCallback)(QeMessenger *messenger, const char *channel, const uint8_t *message,
                                  size_t message_size, QeResponseHandle *response, void *user_data);

/* DPI of a monitor (an HMONITOR on Windows, ignored elsewhere). */
QE_EXPORT double QeGetDpiForMonitor(intptr_t monitor);

/* Creates the engine, loads the application and schedules its entry on the
 * event loop. Returns NULL when the application cannot be started. */
QE_EXPORT QeViewController *QeViewControllerCreate(int width, int height, const QeProject *project);
QE_EXPORT void QeViewControllerDestroy(QeViewController *controller);
QE_EXPORT QeEngine *QeViewControllerGetEngine(QeViewController *controller);
QE_EXPORT QeView *QeViewControllerGetView(QeViewController *controller);
QE_EXPORT void QeViewControllerForceRedraw(QeViewController *controller);

/* Offers a top-level window message (Windows); returns 1 when the engine
 * handled it and wrote its result. */
QE_EXPORT int QeViewControllerHandleTopLevelWindowProc(QeViewController *controller, intptr_t window,
                                                       unsigned int message, uintptr_t wparam, intptr_t lparam,
                                                       intptr_t *result);

/* The view's native window: an HWND on Windows; on Linux, where host and
 * engine share one window toolkit, the address of the view's widget. */
QE_EXPORT intptr_t QeViewGetNativeWindow(QeView *view);

QE_EXPORT QeRegistrar *QeEngineGetRegistrarForPlugin(QeEngine *engine, const char *plugin_name);
QE_EXPORT QeMessenger *QeEngineGetMessenger(QeEngine *engine);
QE_EXPORT void QeEngineSetNextFrameCallback(QeEngine *engine, QeVoidCallback callback, void *user_data);
QE_EXPORT void QeEngineReloadSystemFonts(QeEngine *engine);
/* After a console is attached, the engine's output streams follow it. */
QE_EXPORT void QeEngineResyncOutputStreams(void);

QE_EXPORT void QeMessengerSetCallback(QeMessenger *messenger, const char *channel, QeMessageCallback callback,
                                      void *user_data);
QE_EXPORT int QeMessengerSendResponse(QeMessenger *messenger, QeResponseHandle *response, const uint8_t *data,
                                      size_t data_size);

/* A plug-in publishes one service object: a pointer to the platform
 * interface named by its plug-in name. The engine never owns it. */
QE_EXPORT void QeRegistrarPublish(QeRegistrar *registrar, void *service);

#ifdef __cplusplus
}
#endif

#endif
