#include "linux/notifications_host.h"

namespace qalbenta::host {

struct NotificationsHost::Parts {};

NotificationsHost::NotificationsHost(const EngineLibrary &, QeEngine *, QWidget *) : parts_(std::make_unique<Parts>()) {}
NotificationsHost::~NotificationsHost() = default;

} // namespace qalbenta::host
