#include "engine/engine.h"

#include "engine/engine_channel.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <iostream>

#if defined(_WIN32)
#include "engine/windows/native_view.h"
#endif

namespace qalbenta::engine {
namespace {

// The toolkit's application object, when the host has not made one (a host
// without the toolkit). It goes with the last view controller, so that
// nothing of the toolkit is left for the process's own end.
bool ownsApplication = false;
int liveControllers = 0;

void ensureApplication() {
    if (QCoreApplication::instance())
        return;
    static char name[] = "Qalbenta";
#if defined(Q_OS_WIN)
    // Text through DirectWrite, whose font list and engine read every font
    // the system offers. The older list loads a font through calls whose
    // failure it does not check: a font without outlines (Wine offers the
    // Linux colour emoji font so) then crashed the program while it laid out
    // text, and gave garbage widths before that.
    static char platform[] = "-platform";
    static char directWrite[] = "windows:fontengine=directwrite";
    static int argc = 3;
    static char *argv[] = {name, platform, directWrite, nullptr};
#else
    static int argc = 1;
    static char *argv[] = {name, nullptr};
#endif
    new QApplication(argc, argv);
    ownsApplication = true;
    QApplication::setApplicationName(QStringLiteral("Qalbenta"));
    QApplication::setOrganizationName(QStringLiteral("q4tz"));
    // The host's window, not the toolkit's, decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
}

void releaseApplication() {
    if (liveControllers == 0 && ownsApplication) {
        ownsApplication = false;
        delete QCoreApplication::instance();
    }
}

QString resolve(const char *relative) {
    if (!relative)
        return {};
    const QString path = QString::fromUtf8(relative);
    return QDir::isAbsolutePath(path) ? path : QDir(QCoreApplication::applicationDirPath()).filePath(path);
}

} // namespace

EngineView::EngineView(QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void EngineView::setRoot(QWidget *root) {
    delete root_;
    root_ = root;
    layout()->addWidget(root);
}

Engine::Engine(int width, int height, const QeProject &project)
    : assetFolder_(resolve(project.assets_path)), view_(std::make_unique<EngineView>()) {
#if defined(_WIN32)
    // The host gives device pixels; the widget is laid out in the screen's scale.
    const qreal scale = view_->devicePixelRatioF();
    view_->resize(qRound(width / scale), qRound(height / scale));
    native_ = std::make_unique<NativeView>(view_.get());
#else
    view_->resize(width, height);
#endif
}

Engine::~Engine() {
#if defined(_WIN32)
    native_->detach();
#endif
    // The application's widgets go before the services they read.
    view_.reset();
}

intptr_t Engine::nativeWindow() const {
#if defined(_WIN32)
    return reinterpret_cast<intptr_t>(native_->handle());
#else
    return reinterpret_cast<intptr_t>(static_cast<QWidget *>(view_.get()));
#endif
}

void Engine::start() {
    // The entry runs on the loop, after the host has finished its set-up.
    QTimer::singleShot(0, view_.get(), [this] { runApplication(*this); });
}

MethodChannel &Engine::channel(const QString &name) {
    auto &slot = channels_[name];
    if (!slot)
        slot = std::make_unique<EngineChannel>(*this, name);
    return *slot;
}

void *Engine::pluginService(const char *pluginName) const {
    const auto it = services_.find(pluginName);
    return it == services_.end() ? nullptr : it->second;
}

void Engine::setRootWidget(QWidget *root) {
    view_->setRoot(root);
    rootShown_ = true;
    fireFrameCallbackWhenReady();
}

QeRegistrar *Engine::registrar(const char *pluginName) {
    auto &slot = registrars_[pluginName];
    if (!slot)
        slot = std::make_unique<QeRegistrar>(QeRegistrar{this, pluginName});
    return slot.get();
}

void Engine::publish(const QeRegistrar &registrar, void *service) { services_[registrar.pluginName] = service; }

void Engine::setNextFrameCallback(QeVoidCallback callback, void *userData) {
    frameCallback_ = callback;
    frameUserData_ = userData;
    fireFrameCallbackWhenReady();
}

void Engine::setHostCallback(const QString &channel, Callback callback) { hostCallbacks_.insert(channel, callback); }

void Engine::fireFrameCallbackWhenReady() {
    if (!rootShown_ || !frameCallback_)
        return;
    const QeVoidCallback callback = std::exchange(frameCallback_, nullptr);
    void *userData = frameUserData_;
    // The first frame is the laid-out root; the host shows its window with it.
    view_->ensurePolished();
    if (view_->layout())
        view_->layout()->activate();
    QTimer::singleShot(0, view_.get(), [callback, userData] { callback(userData); });
}

} // namespace qalbenta::engine

using qalbenta::engine::Engine;

struct QeViewController {
    std::unique_ptr<Engine> engine;
};

namespace {
Engine *engineOf(QeEngine *engine) { return reinterpret_cast<Engine *>(engine); }
} // namespace

extern "C" {

QE_EXPORT double QeGetDpiForMonitor(intptr_t monitor) {
#if defined(_WIN32)
    return qalbenta::engine::monitorDpi(reinterpret_cast<HMONITOR>(monitor));
#else
    (void)monitor;
    qalbenta::engine::ensureApplication();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
#endif
}

QE_EXPORT QeViewController *QeViewControllerCreate(int width, int height, const QeProject *project) {
    if (!project)
        return nullptr;
    qalbenta::engine::ensureApplication();
    // Our widgets paint themselves; what the style still draws (scroll bars,
    // focus frames) looks the same on every system. Chosen before the first
    // widget, so that no system style is ever loaded.
    QApplication::setStyle(QStringLiteral("Fusion"));
    ++qalbenta::engine::liveControllers;
    auto *controller = new QeViewController{std::make_unique<Engine>(width, height, *project)};
    controller->engine->start();
    return controller;
}

QE_EXPORT void QeViewControllerDestroy(QeViewController *controller) {
    if (!controller)
        return;
    delete controller;
    --qalbenta::engine::liveControllers;
    qalbenta::engine::releaseApplication();
}

QE_EXPORT QeEngine *QeViewControllerGetEngine(QeViewController *controller) {
    return controller ? reinterpret_cast<QeEngine *>(controller->engine.get()) : nullptr;
}

// The view handle is the engine itself: the view is what it embeds.
QE_EXPORT QeView *QeViewControllerGetView(QeViewController *controller) {
    return controller && controller->engine->view() ? reinterpret_cast<QeView *>(controller->engine.get()) : nullptr;
}

QE_EXPORT void QeViewControllerForceRedraw(QeViewController *controller) {
    if (controller)
        controller->engine->view()->update();
}

QE_EXPORT int QeViewControllerHandleTopLevelWindowProc(QeViewController *, intptr_t, unsigned int, uintptr_t,
                                                       intptr_t, intptr_t *) {
    // Qt receives its own window messages; nothing reaches the engine first.
    return 0;
}

QE_EXPORT intptr_t QeViewGetNativeWindow(QeView *view) {
    auto *engine = reinterpret_cast<Engine *>(view);
    return engine ? engine->nativeWindow() : 0;
}

QE_EXPORT QeRegistrar *QeEngineGetRegistrarForPlugin(QeEngine *engine, const char *plugin_name) {
    return engine && plugin_name ? engineOf(engine)->registrar(plugin_name) : nullptr;
}

QE_EXPORT QeMessenger *QeEngineGetMessenger(QeEngine *engine) { return reinterpret_cast<QeMessenger *>(engine); }

QE_EXPORT void QeEngineSetNextFrameCallback(QeEngine *engine, QeVoidCallback callback, void *user_data) {
    if (engine)
        engineOf(engine)->setNextFrameCallback(callback, user_data);
}

QE_EXPORT void QeEngineReloadSystemFonts(QeEngine *engine) {
    if (!engine)
        return;
    QEvent change(QEvent::ApplicationFontChange);
    QCoreApplication::sendEvent(engineOf(engine)->view(), &change);
}

QE_EXPORT void QeEngineResyncOutputStreams(void) {
    std::ios::sync_with_stdio(true);
    std::cout.clear();
    std::cerr.clear();
}

QE_EXPORT void QeMessengerSetCallback(QeMessenger *messenger, const char *channel, QeMessageCallback callback,
                                      void *user_data) {
    if (messenger && channel)
        reinterpret_cast<Engine *>(messenger)->setHostCallback(QString::fromUtf8(channel), {callback, user_data});
}

QE_EXPORT void QeRegistrarPublish(QeRegistrar *registrar, void *service) {
    if (registrar && registrar->engine)
        registrar->engine->publish(*registrar, service);
}

} // extern "C"
