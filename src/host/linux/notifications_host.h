#pragma once

#include "linux/engine_library.h"

#include <memory>

class QWidget;

namespace qalbenta::host {

// Answers the notifications channel with desktop notifications.
class NotificationsHost {
public:
    NotificationsHost(const EngineLibrary &library, QeEngine *engine, QWidget *window);
    ~NotificationsHost();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace qalbenta::host
