/*
 * Lays out the option widgets in equal shares and paints the tray and the slot behind them.
 * setCurrent animates position_, a fractional index, and each step asks for a repaint; paintEvent
 * turns that index into a rectangle using the options' present geometry, so the slot also follows
 * a resize.
 */
#include "ui/segments.h"

#include <QBoxLayout>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace qalbenta::ui {

// The loop reads options_, since the parameter has been moved from.
Segments::Segments(std::vector<QWidget *> options, QWidget *parent) : QWidget(parent), options_(std::move(options)) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    for (QWidget *option : options_)
        layout->addWidget(option, 1);
}

void Segments::setCurrent(int index, ColorRole fill) {
    fill_ = fill;
    auto *slide = new QVariantAnimation(this);
    slide->setDuration(200);
    // Starting from position_ lets a slide begin wherever the slot stands now.
    slide->setStartValue(position_);
    slide->setEndValue(static_cast<double>(index));
    slide->setEasingCurve(QEasingCurve::InOutCubic);
    connect(slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        position_ = v.toDouble();
        update();
    });
    slide->start(QAbstractAnimation::DeleteWhenStopped);
    update();
}

void Segments::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    p.setPen(QPen(pal.border, 1));
    p.setBrush(pal.surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    if (options_.empty())
        return;
    // Between two options the slot stands part of the way from one to the other.
    const int last = static_cast<int>(options_.size()) - 1;
    // Capping at last - 1 keeps a neighbour to the right. With three options, position 1.25 gives
    // from 1, to 2, share 0.25; position 2 gives from 1, to 2, share 1, which is exactly the last
    // option. A single option gives 0, 0 and share 0.
    const int from = std::clamp(static_cast<int>(std::floor(position_)), 0, std::max(0, last - 1));
    const int to = std::min(from + 1, last);
    const double share = position_ - from;
    const QRect a = options_[static_cast<size_t>(from)]->geometry();
    const QRect b = options_[static_cast<size_t>(to)]->geometry();
    const QRectF slot(a.left() + (b.left() - a.left()) * share, a.top(), a.width(), a.height());
    p.setPen(Qt::NoPen);
    p.setBrush(pal.*fill_);
    p.drawRoundedRect(slot, 12, 12);
}

} // namespace qalbenta::ui
