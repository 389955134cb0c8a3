// The host and the application share one toolkit: the view's window is the
// host's.
#include "main/host_window.h"

#include <QCoreApplication>
#include <QWidget>

namespace qalbenta {

void bringToFront(QWidget *inside) {
    QWidget *window = inside->window();
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

void endProgram() { QCoreApplication::exit(0); }

} // namespace qalbenta
