#include "ui/pull_to_refresh.h"

#include "ui/controls.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>

namespace qalbenta {

using namespace ui;

namespace {

constexpr int kThreshold = 72; // pixels of pull that start a refresh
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
        p.drawArc(r.adjusted(8, 8, -8, -8), 90 * 16, -static_cast<int>(std::min(progress_, 1.0) * 300) * 16);
    }

private:
    double progress_ = 0;
    Spinner *spinner_;
};

PullToRefresh::PullToRefresh(QAbstractScrollArea *area, Refresh refresh)
    : QObject(area), area_(area), refresh_(std::move(refresh)) {
    indicator_ = new RefreshIndicator(area);
    area->viewport()->installEventFilter(this);
    area->installEventFilter(this);
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), area);
    f5->setContext(Qt::WindowShortcut);
    connect(f5, &QShortcut::activated, this, &PullToRefresh::refresh);
}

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
    const int y = static_cast<int>(std::min(pull, static_cast<double>(kThreshold)) * 0.6) - kSize / 2;
    indicator_->move((area_->width() - kSize) / 2, std::max(y, 0));
}

bool PullToRefresh::eventFilter(QObject *watched, QEvent *event) {
    if (watched == area_) {
        if (event->type() == QEvent::Resize && indicator_->isVisible())
            placeIndicator(running_ ? kThreshold : pull_);
        return false;
    }
    // What the content does not take reaches the viewport: a press on a
    // text or a card, not on a button.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        pressY_ = e->button() == Qt::LeftButton && area_->verticalScrollBar()->value() == 0 ? e->position().y() : -1;
        pull_ = 0;
        break;
    }
    case QEvent::MouseMove:
        if (pressY_ >= 0 && !running_) {
            pull_ = std::max(0.0, static_cast<QMouseEvent *>(event)->position().y() - pressY_);
            if (pull_ > 4) {
                indicator_->setProgress(pull_ / kThreshold);
                placeIndicator(pull_);
                indicator_->show();
                indicator_->raise();
            }
        }
        break;
    case QEvent::MouseButtonRelease: {
        const bool pulled = pressY_ >= 0 && pull_ >= kThreshold;
        pressY_ = -1;
        pull_ = 0;
        if (!running_)
            indicator_->hide();
        if (pulled)
            refresh();
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace qalbenta
