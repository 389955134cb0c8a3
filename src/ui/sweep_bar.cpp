/*
 * Animates a stripe across a rounded bar: the timer runs between show and hide, each tick advances
 * phase_, and paintEvent derives the stripe's place from it.
 */
#include "ui/sweep_bar.h"

#include "ui/theme.h"

#include <QPainter>

namespace qalbenta::ui {

namespace {
// The stripe crosses the bar in this many steps, one each 30 ms.
constexpr int kSteps = 140;
} // namespace

SweepBar::SweepBar(int thickness, QWidget *parent) : QWidget(parent) {
    setFixedHeight(thickness);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SweepBar::showEvent(QShowEvent *) {
    // Timer ids are never 0, so 0 stands for no timer; the test keeps a second one from replacing
    // an id still to be killed.
    if (!timer_)
        timer_ = startTimer(30);
}

void SweepBar::hideEvent(QHideEvent *) {
    if (timer_)
        killTimer(timer_);
    timer_ = 0;
}

void SweepBar::timerEvent(QTimerEvent *) {
    // Steps of 2 wrap after 70 ticks, about 2.1 seconds.
    phase_ = (phase_ + 2) % kSteps;
    update();
}

void SweepBar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = height() / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(colors().idleTint);
    p.drawRoundedRect(rect(), radius, radius);
    const double w = width() * 0.35;
    // At width 200 the stripe is 70 wide and runs from -70 at phase 0, through 65 at phase 70,
    // towards 200, so the wrap happens out of sight.
    const double x = (width() + w) * (phase_ / double(kSteps)) - w;
    p.setClipRect(rect());
    p.setBrush(colors().primary);
    p.drawRoundedRect(QRectF(x, 0, w, height()), radius, radius);
}

} // namespace qalbenta::ui
