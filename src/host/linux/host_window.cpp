/*
 * Hosts the engine's view in a Qt window. open() scales the still hidden window, then onOpened()
 * creates the controller, registers the plug-ins, starts the notifications channel and puts the
 * view into the layout; the first frame's callback shows the window. onClosing() ends the channel,
 * takes the view out and destroys the controller. controller_ is null before opening and after
 * closing, and event() checks it before it calls the engine.
 */
#include "linux/host_window.h"

#include "common/plugins.h"
#include "linux/notifications_host.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace qalbenta::host {
namespace {

// Read as PNG by name: a reader left to guess the format asks every image
// plug-in first.
QIcon loadWindowIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QImageReader reader(QStringLiteral(":/qalbenta-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

HostWindow::HostWindow(const EngineLibrary &engine, std::vector<std::string> arguments)
    : engine_(engine), arguments_(std::move(arguments)) {
    // The window is a local variable in main(), so closing it must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // argv_ borrows the characters of arguments_, which must not change after this loop.
    for (const auto &a : arguments_)
        argv_.push_back(a.c_str());
}

HostWindow::~HostWindow() { onClosing(); }

bool HostWindow::open(const QString &title, QPoint origin, QSize size) {
    // Position and size are given for 96 dpi: at 120 dpi the scale is 1.25, so 1280x720 becomes
    // 1600x900 and an origin of 10 becomes 12, cut from 12.5.
    const double scale = engine_.getDpiForMonitor(0) / 96.0;
    setWindowTitle(title);
    move(static_cast<int>(origin.x() * scale), static_cast<int>(origin.y() * scale));
    resize(static_cast<int>(size.width() * scale), static_cast<int>(size.height() * scale));
    return onOpened();
}

bool HostWindow::onOpened() {
    const QeProject project{"data/app_assets", "data/icudtl.dat", "data/app.so", static_cast<int>(argv_.size()),
                            argv_.data()};
    if (controller_)
        engine_.viewControllerDestroy(controller_);
    controller_ = engine_.viewControllerCreate(width(), height(), &project);
    QeEngine *engine = controller_ ? engine_.viewControllerGetEngine(controller_) : nullptr;
    QeView *view = controller_ ? engine_.viewControllerGetView(controller_) : nullptr;
    if (!engine || !view)
        return false;
    RegisterNativePlugins(engine_, engine);
    notifications_ = std::make_unique<NotificationsHost>(engine_, engine, this);
    attachContent(reinterpret_cast<QWidget *>(engine_.viewGetNativeWindow(view)));
    engine_.engineSetNextFrameCallback(
        engine,
        [](void *self) {
            auto *window = static_cast<HostWindow *>(self);
            // Showing comes first: windowHandle() is null until the widget has a native window.
            window->showNormal();
            window->windowHandle()->installEventFilter(window);
        },
        this);
    engine_.viewControllerForceRedraw(controller_);
    return true;
}

void HostWindow::attachContent(QWidget *content) {
    layout()->addWidget(content);
    content->setFocus();
}

bool HostWindow::eventFilter(QObject *watched, QEvent *event) {
    // The icon's pictures are read once the first frame is on the screen:
    // the window manager shows its own for that moment, and the frame comes
    // sooner by the time they take.
    if (event->type() == QEvent::Expose && watched == windowHandle()) {
        // One Expose is enough, so the filter removes itself; the zero timer lets this event
        // finish first.
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { setWindowIcon(loadWindowIcon()); });
    }
    return QWidget::eventFilter(watched, event);
}

bool HostWindow::event(QEvent *event) {
    if (event->type() == QEvent::ApplicationFontChange && controller_)
        engine_.engineReloadSystemFonts(engine_.viewControllerGetEngine(controller_));
    if (event->type() == QEvent::Close) {
        onClosing();
        QApplication::quit();
    }
    return QWidget::event(event);
}

void HostWindow::onClosing() {
    // The channel uses the engine's messenger, so it goes before the controller. A second call,
    // from the destructor after a close, finds both pointers null and does nothing.
    notifications_.reset();
    if (controller_) {
        // The view belongs to the engine; take it out before the engine goes.
        QeViewController *controller = std::exchange(controller_, nullptr);
        if (QLayoutItem *item = layout()->takeAt(0)) {
            // takeAt() leaves the widget a child of this window, which would delete it along with
            // itself.
            if (QWidget *w = item->widget())
                w->setParent(nullptr);
            delete item;
        }
        engine_.viewControllerDestroy(controller);
    }
}

} // namespace qalbenta::host
