#include "linux/notifications_host.h"

#include "common/method_channel.h"
#include "common/notifications.h"
#include "linux/desktop_notifier.h"

#include <QApplication>
#include <QDBusConnection>
#include <QPointer>
#include <QWidget>

namespace qalbenta::host {

struct NotificationsHost::Parts {
    Parts(const EngineLibrary &lib, QeEngine *engine)
        : channel{MessengerApi{lib.messengerSetCallback, lib.messengerSendResponse}, lib.engineGetMessenger(engine),
                  kNotificationsChannel} {}
    DesktopNotifier notifier{QDBusConnection::sessionBus()};
    NotificationsHandler handler{notifier};
    // Declared last, so that it stops listening first.
    MethodChannel channel;
};

NotificationsHost::NotificationsHost(const EngineLibrary &library, QeEngine *engine, QWidget *window)
    : parts_(std::make_unique<Parts>(library, engine)) {
    QPointer<QWidget> main = window;
    // The task-bar button asks for attention, as the Windows host flashes it.
    parts_->notifier.setAttentionRequest([main] {
        if (main)
            QApplication::alert(main);
    });
    parts_->handler.attach(parts_->channel);
}

NotificationsHost::~NotificationsHost() = default;

} // namespace qalbenta::host
