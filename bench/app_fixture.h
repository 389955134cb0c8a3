#pragma once

// The real root window for benchmarks: a private home, nothing that leaves
// this machine, and an engine without a host window.
#include "main/engine_services.h"
#include "main/qalbenta_app.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace qalbenta::bench {

class AnsweringChannel final : public MethodChannel {
public:
    explicit AnsweringChannel(QString name) : name_(std::move(name)) {}
    [[nodiscard]] QString name() const override { return name_; }
    QCoro::Task<QCborValue> invokeMethod(QString, QCborValue) override { co_return QCborValue(true); }
    void setMethodCallHandler(Handler) override {}

private:
    QString name_;
};

class BenchEngine final : public EngineServices {
public:
    MethodChannel &channel(const QString &name) override {
        auto &slot = channels_[name];
        if (!slot)
            slot = std::make_shared<AnsweringChannel>(name);
        return *slot;
    }
    [[nodiscard]] void *pluginService(const char *) const override { return nullptr; }
    // The shipped assets beside the program, as the host finds them.
    [[nodiscard]] QString assetFolder() const override {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/data/app_assets");
    }
    void setRootWidget(QWidget *) override {}

private:
    QHash<QString, std::shared_ptr<AnsweringChannel>> channels_;
};

// The root shown at a size, in a home of its own that lives as long as it.
struct BenchApp {
    explicit BenchApp(QSize size = {1280, 720}) {
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DOCUMENTS_DIR", (home.path() + QStringLiteral("/Documents")).toUtf8());
        qputenv("QALBENTA_THEME", "light");
        // Nothing leaves this machine while it is measured.
        qputenv("QALBENTA_IP_LOCATION_HOST", "http://127.0.0.1:9");
        qputenv("QALBENTA_HOLIDAY_HOST", "http://127.0.0.1:9");
        app = std::make_unique<QalbentaApp>(engine);
        app->resize(size);
        app->show();
    }
    QTemporaryDir home;
    BenchEngine engine;
    std::unique_ptr<QalbentaApp> app;
};

template <typename W = QWidget> W *find(QWidget *root, const std::function<bool(W *)> &match) {
    for (W *w : root->findChildren<W *>())
        if (match(w))
            return w;
    return nullptr;
}

// The first visible widget of that type and accessible name.
template <typename W = QWidget> W *findNamed(QWidget *root, const QString &name) {
    return find<W>(root, [&name](W *w) { return w->accessibleName() == name && w->isVisible(); });
}

// Runs the loop until the condition holds; false after the deadline.
inline bool waitFor(const std::function<bool()> &condition, int timeoutMs = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

inline double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const auto rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(v.size())));
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

} // namespace qalbenta::bench
