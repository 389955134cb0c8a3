#pragma once

#include "main/engine_services.h"

#include <qcoro/qcorotask.h>

#include <QWidget>

#include <memory>

namespace qalbenta {

class Clock;

// The root: it creates and wires the long-lived state objects and services,
// follows the desktop's light or dark setting, and holds the navigation
// shell inside the one layer stack.
class QalbentaApp : public QWidget {
    Q_OBJECT
public:
    // clock is the system's unless one is given (tests move it).
    explicit QalbentaApp(EngineServices &engine, const Clock *clock = nullptr, QWidget *parent = nullptr);
    ~QalbentaApp() override;

    // Asks the host for notification permission; never fails.
    QCoro::Task<void> initNotifications();

    struct Services;
    [[nodiscard]] Services &services() { return *services_; }

private:
    std::unique_ptr<Services> services_;
};

} // namespace qalbenta
