/*
 * Runs one asynchronous refresh at a time, started by F5, a call to refresh() or a pull from the
 * top of the content. The mouse handlers measure the pull and move the badge; on release, a long
 * enough pull calls refresh(), which hands the task to runRefresh, and that calls finish()
 * afterwards. While running_ is set, pulls are ignored and further refresh() calls return at once.
 */
#include "views/prayer/refresh_area.h"

#include "ui/controls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QShortcut>
#include <QTimerEvent>

namespace qalbenta {

using namespace ui;

namespace {

constexpr int kThreshold = 72; // pixels of pull that start a refresh
constexpr int kSize = 40;

} // namespace

// A round badge whose arc grows with the pull and spins while refreshing.
class RefreshIndicator : public QWidget {
public:
    explicit RefreshIndicator(QWidget *parent) : QWidget(parent) {
        setFixedSize(kSize, kSize);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleName(QStringLiteral("Memperbarui"));
        hide();
    }
    void setProgress(double p) {
        progress_ = p;
        update();
    }
    // timer_ doubles as the spinning flag, zero meaning at rest, so a repeated call does not start
    // a second timer.
    void setSpinning(bool spinning) {
        if (spinning && !timer_)
            timer_ = startTimer(16);
        if (!spinning && timer_) {
            killTimer(timer_);
            timer_ = 0;
        }
    }

protected:
    void timerEvent(QTimerEvent *) override {
        angle_ = (angle_ + 9) % 360;
        update();
    }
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
        p.setPen(QPen(c.primaryText, 2.5, Qt::SolidLine, Qt::RoundCap));
        // drawArc counts in sixteenths of a degree, counterclockwise from three o'clock, so the
        // minus signs make the arc run clockwise. A pull of 36 pixels is progress 0.5 and draws
        // 150° from the top.
        const QRectF arc = r.adjusted(8, 8, -8, -8);
        if (timer_)
            p.drawArc(arc, -angle_ * 16, 270 * 16);
        else
            p.drawArc(arc, 90 * 16, -static_cast<int>(std::min(progress_, 1.0) * 300) * 16);
    }

private:
    double progress_ = 0;
    int angle_ = 0;
    int timer_ = 0;
};

// Both parameters are taken by value so that they live in the coroutine's frame. The area may be
// destroyed while the task is awaited; the QPointer then reads null and finish() is skipped. A
// std::exception is logged and the badge still goes away.
QCoro::Task<void> runRefresh(QPointer<RefreshArea> area, QCoro::Task<void> task) {
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        qWarning().noquote() << "Refresh failed:" << e.what();
    }
    if (area)
        area->finish();
}

RefreshArea::RefreshArea(QWidget *content, Refresh refresh, QWidget *parent)
    : QScrollArea(parent), refresh_(std::move(refresh)) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new ScrollBar);
    verticalScrollBar()->setSingleStep(40);
    setWidgetResizable(true);
    setWidget(content);
    viewport()->setAutoFillBackground(false);
    // setWidget turns on the content's background filling, so this has to come after it.
    content->setAutoFillBackground(false);
    // A child of the area, not of the content, so it does not scroll away.
    indicator_ = new RefreshIndicator(this);
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    f5->setContext(Qt::WindowShortcut);
    connect(f5, &QShortcut::activated, this, &RefreshArea::refresh);
}

void RefreshArea::refresh() {
    if (running_)
        return;
    // Set before the task starts, because a task that completes at once calls finish() before
    // runRefresh returns.
    running_ = true;
    placeIndicator(kThreshold);
    indicator_->setSpinning(true);
    indicator_->show();
    indicator_->raise();
    runRefresh(this, refresh_());
}

void RefreshArea::finish() {
    running_ = false;
    indicator_->setSpinning(false);
    indicator_->hide();
}

void RefreshArea::placeIndicator(double pull) {
    // The badge moves 0.6 pixels per pixel of pull: 20 gives -8, held at 0 below, and 72 or more
    // gives 23.
    const int y = static_cast<int>(std::min(pull, static_cast<double>(kThreshold)) * 0.6) - kSize / 2;
    indicator_->move((width() - kSize) / 2, std::max(y, 0));
}

void RefreshArea::resizeEvent(QResizeEvent *event) {
    QScrollArea::resizeEvent(event);
    if (indicator_->isVisible())
        placeIndicator(running_ ? kThreshold : pull_);
}

void RefreshArea::mousePressEvent(QMouseEvent *event) {
    // -1 means that no pull can grow from this press: another button, or content not at its top.
    pressY_ = event->button() == Qt::LeftButton && verticalScrollBar()->value() == 0
                  ? static_cast<int>(event->position().y())
                  : -1;
    pull_ = 0;
    QScrollArea::mousePressEvent(event);
}

void RefreshArea::mouseMoveEvent(QMouseEvent *event) {
    if (pressY_ >= 0 && !running_) {
        pull_ = std::max(0.0, event->position().y() - pressY_);
        if (pull_ > 4) {
            indicator_->setProgress(pull_ / kThreshold);
            placeIndicator(pull_);
            indicator_->show();
            indicator_->raise();
        }
    }
    QScrollArea::mouseMoveEvent(event);
}

void RefreshArea::mouseReleaseEvent(QMouseEvent *event) {
    // Decided before the reset below clears both values; a pull of exactly 72 pixels counts.
    const bool pulled = pressY_ >= 0 && pull_ >= kThreshold;
    pressY_ = -1;
    pull_ = 0;
    if (!running_)
        indicator_->hide();
    if (pulled)
        refresh();
    QScrollArea::mouseReleaseEvent(event);
}

} // namespace qalbenta
