#pragma once

#include "main/engine_services.h"

#include <QCborArray>
#include <QCborMap>
#include <QHash>
#include <QWidget>

#include <memory>
#include <vector>

namespace qalbenta::test {

// The host's side of the channels, as a test sees it: every call is kept and
// answered with true.
class RecordingChannel final : public MethodChannel {
public:
    explicit RecordingChannel(QString name) : name_(std::move(name)) {}
    [[nodiscard]] QString name() const override { return name_; }
    QCoro::Task<QCborValue> invokeMethod(QString method, QCborValue arguments) override {
        calls.push_back({method, arguments});
        co_return QCborValue(true);
    }
    void setMethodCallHandler(Handler handler) override { handler_ = std::move(handler); }

    struct Call {
        QString method;
        QCborValue arguments;
    };
    std::vector<Call> calls;

private:
    QString name_;
    Handler handler_;
};

// The engine as the application sees it, without a host window.
class TestEngine final : public EngineServices {
public:
    MethodChannel &channel(const QString &name) override {
        auto &slot = channels_[name];
        if (!slot)
            slot = std::make_shared<RecordingChannel>(name);
        return *slot;
    }
    [[nodiscard]] void *pluginService(const char *pluginName) const override {
        return services_.value(QString::fromLatin1(pluginName), nullptr);
    }
    // What a host's plug-in registration would publish.
    void publish(const char *pluginName, void *service) { services_.insert(QString::fromLatin1(pluginName), service); }
    [[nodiscard]] QString assetFolder() const override { return {}; }
    void setRootWidget(QWidget *root) override { root_ = root; }
    [[nodiscard]] QWidget *root() const { return root_; }

private:
    QHash<QString, std::shared_ptr<RecordingChannel>> channels_;
    QHash<QString, void *> services_;
    QWidget *root_ = nullptr;
};

} // namespace qalbenta::test
