#include "ui/brand_card.h"

#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace qalbenta::ui {

void paintBrandCard(QPainter &p, const QRect &rect, BrandCardState state) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &c = colors();
    const QRectF r = QRectF(rect).adjusted(0, 0, 0, -3);
    QPainterPath shape;
    shape.addRoundedRect(r, 20, 20);
    p.fillPath(shape.translated(0, 3), c.shadow);
    QLinearGradient fill(r.topLeft(), r.bottomRight());
    fill.setColorAt(0, state.pressed ? c.primary.darker(115) : c.primary);
    fill.setColorAt(1, c.primary.darker(150));
    p.fillPath(shape, fill);
    paintLargeGlyph(p, QRectF(r.right() - r.height(), r.top() + r.height() * 0.15, r.height(), r.height()),
                    Icon::Mosque, static_cast<int>(r.height()), withAlpha(c.onPrimary, state.hovered ? 26 : 18), r, 20);
    p.setPen(QPen(withAlpha(c.secondary, state.focused ? 255 : 140), state.focused ? 2 : 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(0.6, 0.6, -0.6, -0.6), 20, 20);
    p.restore();
}

BrandCard::BrandCard(QWidget *content, QMargins padding, QWidget *parent) : QWidget(parent) {
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(padding);
    box->addWidget(content);
}

void BrandCard::paintEvent(QPaintEvent *) {
    QPainter p(this);
    paintBrandCard(p, rect());
}

GradientCard::GradientCard(QWidget *content, int padding, int radius, int depth, QWidget *parent)
    : QWidget(parent), radius_(radius), depth_(depth), darkDepth_(depth) {
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(padding, padding, padding, padding);
    box->addWidget(content);
}

void GradientCard::deepenAcross(int darkDepth) {
    across_ = true;
    darkDepth_ = darkDepth;
    update();
}

void GradientCard::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &c = colors();
    QLinearGradient g(0, 0, width(), across_ ? 0 : height());
    g.setColorAt(0, c.primary);
    g.setColorAt(1, c.primary.darker(c.dark ? darkDepth_ : depth_));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(rect()), radius_, radius_);
}

BrandBar::BrandBar(Icon watermark, int minHeight, QWidget *parent)
    : QWidget(parent), watermark_(watermark), minHeight_(minHeight) {}

void BrandBar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &c = colors();
    QLinearGradient fill(QPointF(0, 0), QPointF(width(), height()));
    fill.setColorAt(0, c.primary);
    fill.setColorAt(1, c.primary.darker(150));
    p.fillRect(rect(), fill);
    paintLargeGlyph(p, QRectF(width() - height() - 60, -20, height() + 80, height() + 40), watermark_,
                    std::max(height(), minHeight_) + 40, withAlpha(c.onPrimary, 16));
    p.setPen(QPen(withAlpha(c.secondary, 120), 1));
    p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}

} // namespace qalbenta::ui
