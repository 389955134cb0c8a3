/*
 * Draws the whole tick from one number between 0 and 1, which is either set at once or eased there
 * over 200 milliseconds, with a repaint at each step.
 */
#include "ui/round_tick.h"

#include "ui/theme.h"

#include <QPainter>
#include <QPainterPath>

namespace qalbenta::ui {

RoundTick::RoundTick(QColor accent, QWidget *parent) : QWidget(parent), accent_(accent) {
    setFixedSize(24, 24);
    anim_.setDuration(200);
    connect(&anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        t_ = v.toDouble();
        update();
    });
}

void RoundTick::setDone(bool done, bool animated) {
    // A running ease would otherwise overwrite a value set at once.
    anim_.stop();
    if (!animated) {
        t_ = done ? 1 : 0;
        update();
        return;
    }
    // Starts from what is on show, so a change made at 0.6 goes back from 0.6 without a jump.
    anim_.setStartValue(t_);
    anim_.setEndValue(done ? 1.0 : 0.0);
    anim_.start();
}

void RoundTick::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor fill = accent_;
    fill.setAlphaF(t_);
    p.setBrush(fill);
    p.setPen(t_ > 0.5 ? Qt::NoPen : QPen(colors().textMuted, 2));
    p.drawEllipse(r);
    if (t_ > 0.5) {
        QPen tick(colors().onPrimary, 2.2);
        tick.setCapStyle(Qt::RoundCap);
        p.setPen(tick);
        QPainterPath path;
        path.moveTo(7, 12.5);
        path.lineTo(10.5, 16);
        path.lineTo(17, 8.5);
        p.drawPath(path);
    }
}

} // namespace qalbenta::ui
