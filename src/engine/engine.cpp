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

namespace qalbenta::engine {
namespace {

// The toolkit's application object: the host may have made it already.
void ensureApplication() {
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "Qalbenta";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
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
    view_->resize(width, height);
}

Engine::~Engine() {
    // The application's widgets go before the services they read.
    view_.reset();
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

QE_EXPORT double QeGetDpiForMonitor(intptr_t) {
    qalbenta::engine::ensureApplication();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

QE_EXPORT QeViewController *QeViewControllerCreate(int width, int height, const QeProject *project) {
    if (!project)
        return nullptr;
    qalbenta::engine::ensureApplication();
    auto *controller = new QeViewController{std::make_unique<Engine>(width, height, *project)};
    controller->engine->start();
    return controller;
}

QE_EXPORT void QeViewControllerDestroy(QeViewController *controller) { delete controller; }

QE_EXPORT QeEngine *QeViewControllerGetEngine(QeViewController *controller) {
    return controller ? reinterpret_cast<QeEngine *>(controller->engine.get()) : nullptr;
}

QE_EXPORT QeView *QeViewControllerGetView(QeViewController *controller) {
    return controller ? reinterpret_cast<QeView *>(controller->engine->view()) : nullptr;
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
    auto *widget = reinterpret_cast<qalbenta::engine::EngineView *>(view);
#if defined(_WIN32)
    return widget ? static_cast<intptr_t>(widget->winId()) : 0;
#else
    return reinterpret_cast<intptr_t>(static_cast<QWidget *>(widget));
#endif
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
