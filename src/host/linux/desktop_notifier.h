#pragma once

// Notifications through the desktop's notification server on D-Bus.

#include "common/notifications.h"

#include <QDBusConnection>
#include <QObject>

#include <cstdint>
#include <functional>

namespace qalbenta::host {

class DesktopNotifier : public TrayNotifier {
public:
    explicit DesktopNotifier(QDBusConnection connection);

    // Runs after every notification request: the host raises or alerts its
    // window there, as a task-bar button flashes elsewhere.
    void setAttentionRequest(std::function<void()> request) { attention_ = std::move(request); }

    void showNotification(const std::string &title, const std::string &message) override;

private:
    void notify(const QString &title, const QString &body);

    QDBusConnection connection_;
    std::function<void()> attention_;
    // Each alarm replaces the one before, so that they do not pile up.
    std::uint32_t lastId_ = 0;
    // Ends the pending replies' callbacks together with this object.
    QObject replies_;
};

} // namespace qalbenta::host
