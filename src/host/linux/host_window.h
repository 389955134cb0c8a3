#pragma once

#include "linux/engine_library.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qalbenta::host {

class NotificationsHost;

// The top-level window: it owns the engine's view controller and the
// notifications channel, and shows itself with the engine's first frame.
class HostWindow : public QWidget {
    Q_OBJECT
public:
    HostWindow(const EngineLibrary &engine, std::vector<std::string> arguments);
    ~HostWindow() override;

    // Creates the native window, the engine and its view; false when either
    // cannot be made.
    bool open(const QString &title, QPoint origin, QSize size);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool onOpened();
    void attachContent(QWidget *content);
    void onClosing();

    const EngineLibrary &engine_;
    std::vector<std::string> arguments_;
    std::vector<const char *> argv_;
    QeViewController *controller_ = nullptr;
    std::unique_ptr<NotificationsHost> notifications_;
};

} // namespace qalbenta::host
