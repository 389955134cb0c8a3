/*
 * Turns a mouse drag that starts at the top of a scroll area into a refresh. A filter on the whole
 * application sees presses, moves and releases before the widgets do; those inside the viewport go
 * to one state machine, which decides whether the drag is a pull, keeps its events from the
 * content once it is, and refreshes on release if it was long enough. F5 enters at the same
 * refresh(), where a flag lets one run go on at a time. The run is a coroutine that clears the
 * flag when the work ends or fails.
 */
#include "ui/pull_to_refresh.h"

#include "ui/controls.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QDebug>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>

#include <algorithm>
#include <cmath>

namespace qalbenta {

using namespace ui;

namespace {

constexpr int kThreshold = 72; // pixels of pull that start a refresh
constexpr int kSlop = 8;       // movement before a press is a pull or not
constexpr int kSize = 40;

} // namespace

// A round badge whose arc grows with the pull, and spins while refreshing.
class RefreshIndicator : public QWidget {
public:
    explicit RefreshIndicator(QWidget *parent) : QWidget(parent), spinner_(new Spinner(24, this)) {
        setFixedSize(kSize, kSize);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleName(QStringLiteral("Memperbarui"));
        spinner_->move((kSize - spinner_->width()) / 2, (kSize - spinner_->height()) / 2);
        spinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
        spinner_->hide();
        hide();
    }
    void setProgress(double p) {
        progress_ = p;
        update();
    }
    void setSpinning(bool spinning) {
        spinner_->setVisible(spinning);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const Palette &c = colors();
        const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
        p.setPen(Qt::NoPen);
        p.setBrush(c.shadow);
        p.drawEllipse(r.translated(0, 1.5));
        p.setBrush(c.surface);
        p.setPen(QPen(c.border, 1));
        p.drawEllipse(r);
        if (spinner_->isVisibleTo(this))
            return;
        p.setPen(QPen(c.primaryText, 2.5, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree from three o'clock, so this starts at the top
        // and, being negative, runs clockwise: a pull of 36 is half the threshold and draws 150
        // degrees, a full one 300.
        p.drawArc(r.adjusted(8, 8, -8, -8), 90 * 16, -static_cast<int>(std::min(progress_, 1.0) * 300) * 16);
    }

private:
    double progress_ = 0;
    Spinner *spinner_;
};

PullToRefresh::PullToRefresh(QAbstractScrollArea *area, Refresh refresh)
    : QObject(area), area_(area), refresh_(std::move(refresh)) {
    indicator_ = new RefreshIndicator(area);
    area->installEventFilter(this);
    // The content's widgets take their presses before the viewport would
    // see them; the pull watches them on their way in.
    qApp->installEventFilter(this);
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), area);
    f5->setContext(Qt::WindowShortcut);
    connect(f5, &QShortcut::activated, this, &PullToRefresh::refresh);
}

// Static and given a guarded pointer, since the area may be destroyed while the task is suspended;
// the parameters live in the coroutine's frame.
QCoro::Task<void> PullToRefresh::run(QPointer<PullToRefresh> self, QCoro::Task<void> task) {
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        qWarning().noquote() << "Refresh failed:" << e.what();
    }
    if (self)
        self->finish();
}

void PullToRefresh::refresh() {
    if (running_)
        return;
    // The flag and badge are set before the task starts, because one that ends without suspending
    // reaches finish() before run() returns.
    running_ = true;
    placeIndicator(kThreshold);
    indicator_->setSpinning(true);
    indicator_->show();
    indicator_->raise();
    run(this, refresh_());
}

void PullToRefresh::finish() {
    running_ = false;
    indicator_->setSpinning(false);
    indicator_->hide();
}

void PullToRefresh::placeIndicator(double pull) {
    // A pull of 36 gives 21 - 20 = 1 and one of 72 gives 43 - 20 = 23, where the badge stops;
    // under 35 it stays at the top edge.
    const int y = static_cast<int>(std::min(pull, static_cast<double>(kThreshold)) * 0.6) - kSize / 2;
    indicator_->move((area_->width() - kSize) / 2, std::max(y, 0));
}

bool PullToRefresh::pullsFrom(const QWidget *widget) const {
    const QWidget *viewport = area_->viewport();
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w == viewport)
            return true;
        // Text and sliders have drags of their own.
        if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w) ||
            qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QAbstractSlider *>(w))
            return false;
    }
    return false;
}

bool PullToRefresh::eventFilter(QObject *watched, QEvent *event) {
    if (watched == area_) {
        if (event->type() == QEvent::Resize && indicator_->isVisible())
            placeIndicator(running_ ? kThreshold : pull_);
        return false;
    }
    // The filter sees the whole application's events, so the type is tested before the cast and
    // the climb through the parents.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto *target = qobject_cast<QWidget *>(watched);
    if (!target || !pullsFrom(target))
        return false;
    return mouse(target, static_cast<QMouseEvent *>(event));
}

bool PullToRefresh::mouse(QWidget *target, QMouseEvent *event) {
    // An event the widget under the pointer does not take climbs to its
    // parent: handle it once.
    if (event->type() == lastType_ && event->timestamp() == lastStamp_)
        return pulling_;
    lastType_ = event->type();
    lastStamp_ = event->timestamp();
    const QPointF at = event->globalPosition();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pulling_ = false;
        pull_ = 0;
        pressY_ = event->button() == Qt::LeftButton && area_->verticalScrollBar()->value() == 0 ? at.y() : -1;
        pressX_ = at.x();
        // The press still reaches the control, as it may yet be a plain click.
        return false;
    case QEvent::MouseMove: {
        if (pressY_ < 0 || running_)
            return pulling_;
        const double dy = at.y() - pressY_;
        const double dx = at.x() - pressX_;
        if (!pulling_) {
            // Moving 3 across and 7 down is still undecided; 3 and 9 starts a pull; 10 and 10
            // gives up until the next press.
            if (std::max(std::abs(dx), std::abs(dy)) < kSlop)
                return false;
            // Sideways first, or up: a swipe or a scroll, not a pull.
            if (dy <= std::abs(dx)) {
                pressY_ = -1;
                return false;
            }
            pulling_ = true;
            // The control under the press is not clicked by its release.
            for (QWidget *w = target; w && w != area_->viewport(); w = w->parentWidget()) {
                if (auto *button = qobject_cast<QAbstractButton *>(w))
                    button->setDown(false);
            }
        }
        // Dragging back up shrinks the pull, so a release short of the threshold abandons it; it
        // does not go below zero.
        pull_ = std::max(0.0, dy);
        indicator_->setProgress(pull_ / kThreshold);
        placeIndicator(pull_);
        indicator_->show();
        indicator_->raise();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // Read before the reset below; a pull of 71 refreshes nothing, yet its release is still
        // swallowed.
        const bool pulled = pulling_ && pressY_ >= 0 && pull_ >= kThreshold;
        const bool swallow = pulling_;
        pressY_ = -1;
        pull_ = 0;
        pulling_ = false;
        // A refresh begun by F5 during the drag keeps its badge.
        if (!running_)
            indicator_->hide();
        if (pulled)
            refresh();
        return swallow;
    }
    default:
        return false;
    }
}

} // namespace qalbenta
