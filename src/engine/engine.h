/*
 * Ties one embedded application to its host: the view to show, the plug-in services, the message
 * channels and the host's callbacks. One Engine stands behind the C handles for engine, view and
 * messenger, which are its address cast to other types. The application reaches it through
 * EngineServices, the host through the C functions.
 */
#pragma once

#include "main/engine_services.h"

#include <qalbenta/engine.h>

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <map>
#include <memory>
#include <string>

namespace qalbenta::engine {
class Engine;
}

// A plug-in's handle on the engine that registers it.
struct QeRegistrar {
    qalbenta::engine::Engine *engine;
    std::string pluginName;
};

namespace qalbenta::engine {

class EngineChannel;
class NativeView;

// The view the host embeds: it holds the application's root widget.
class EngineView : public QWidget {
    Q_OBJECT
public:
    explicit EngineView(QWidget *parent = nullptr);
    void setRoot(QWidget *root);
    [[nodiscard]] QWidget *root() const { return root_; }

private:
    // Turns null if the widget is destroyed elsewhere, so setRoot does not delete it a second
    // time.
    QPointer<QWidget> root_;
};

struct Callback {
    QeMessageCallback function = nullptr;
    void *userData = nullptr;
};

class Engine final : public EngineServices {
public:
    Engine(int width, int height, const QeProject &project);
    ~Engine() override;

    void start();
    [[nodiscard]] EngineView *view() const { return view_.get(); }
    // What the host embeds: the view's widget on Linux, a window handle on Windows.
    [[nodiscard]] intptr_t nativeWindow() const;

    // EngineServices
    MethodChannel &channel(const QString &name) override;
    [[nodiscard]] void *pluginService(const char *pluginName) const override;
    [[nodiscard]] QString assetFolder() const override { return assetFolder_; }
    void setRootWidget(QWidget *root) override;

    // The C side.
    QeRegistrar *registrar(const char *pluginName);
    void publish(const QeRegistrar &registrar, void *service);
    void setNextFrameCallback(QeVoidCallback callback, void *userData);
    void setHostCallback(const QString &channel, Callback callback);
    // An unknown channel gives a Callback with a null function, which EngineChannel answers as not
    // implemented.
    [[nodiscard]] Callback hostCallback(const QString &channel) const { return hostCallbacks_.value(channel); }

private:
    // Called both when a root is set and when a callback is set, since either may come first. It
    // clears the callback as it fires, so each registration runs at most once.
    void fireFrameCallbackWhenReady();

    QString assetFolder_;
    std::unique_ptr<EngineView> view_;
#if defined(_WIN32)
    std::unique_ptr<NativeView> native_;
#endif
    std::map<std::string, std::unique_ptr<QeRegistrar>> registrars_;
    std::map<std::string, void *> services_;
    QHash<QString, Callback> hostCallbacks_;
    // Held by pointer, so a reference returned by channel() stays valid until the engine is
    // destroyed.
    std::map<QString, std::unique_ptr<EngineChannel>> channels_;
    QeVoidCallback frameCallback_ = nullptr;
    void *frameUserData_ = nullptr;
    bool rootShown_ = false;
};

} // namespace qalbenta::engine
