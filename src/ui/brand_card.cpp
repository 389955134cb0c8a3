#include "ui/brand_card.h"

#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QBoxLayout>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include <algorithm>

namespace qalbenta::ui {

namespace {

void paintBrandSurface(QPainter &p, const QRect &rect, BrandCardState state) {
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

} // namespace

void paintBrandCard(QPainter &p, const QRect &rect, BrandCardState state, const QRect &exposed) {
    // Cards of one size, state and theme share one picture: the gradient is
    // rasterised anew on every show otherwise. Past a size the picture costs
    // more memory than the paint costs time.
    constexpr qint64 kMostCachedPixels = 512 * 512;
    constexpr int kCorner = 21; // the corner's radius and a pixel
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    if (p.transform().type() > QTransform::TxTranslate || rect.width() <= 2 * kCorner ||
        rect.height() <= 2 * kCorner + 3 || qint64(rect.width()) * rect.height() * ratio * ratio > kMostCachedPixels) {
        paintBrandSurface(p, rect, state);
        return;
    }
    const Palette &c = colors();
    const QString key = QString::asprintf("qalbenta-brand-card:%dx%d:%.2f:%d%d%d:%08x:%08x:%08x:%08x", rect.width(),
                                          rect.height(), ratio, state.pressed, state.hovered, state.focused,
                                          c.primary.rgba(), c.onPrimary.rgba(), c.secondary.rgba(), c.shadow.rgba());
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(rect.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter on(&picture);
        paintBrandSurface(on, QRect(QPoint(0, 0), rect.size()), state);
        on.end();
        QPixmapCache::insert(key, picture);
    }
    // Where the card does not cover its pixels whole, the picture would
    // blend with what lies under it otherwise than a paint in place does:
    // the bands of the round corners and of the shadow below are painted in
    // place, each on its own, so that only their rows are rasterised.
    const QRect top(rect.left(), rect.top(), rect.width(), kCorner);
    const QRect bottom(rect.left(), rect.bottom() - kCorner - 2, rect.width(), kCorner + 3);
    p.save();
    p.setClipRect(QRect(top.bottomLeft() + QPoint(0, 1), bottom.topRight() - QPoint(0, 1)), Qt::IntersectClip);
    p.drawPixmap(rect.topLeft(), picture);
    p.restore();
    for (const QRect &band : {top, bottom}) {
        // A band outside the exposed part costs its paths and glyph for
        // nothing: the countdown's next second repaints only its own box.
        if (exposed.isValid() && !exposed.intersects(band))
            continue;
        p.save();
        p.setClipRect(band, Qt::IntersectClip);
        paintBrandSurface(p, rect, state);
        p.restore();
    }
}

BrandCard::BrandCard(QWidget *content, QMargins padding, QWidget *parent) : QWidget(parent) {
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(padding);
    box->addWidget(content);
}

void BrandCard::paintEvent(QPaintEvent *event) {
    QPainter p(this);
    paintBrandCard(p, rect(), {}, event->rect());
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
    : QWidget(parent), watermark_(watermark), minHeight_(minHeight) {
    // The gradient covers every pixel: what lies behind is not painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BrandBar::paintEvent(QPaintEvent *) {
    // Painted in place, only where asked: a kept picture of the whole bar
    // holds a megabyte or more, and the bar changes its height at every step
    // of a scroll, where the picture would be drawn anew anyway.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &c = colors();
    QLinearGradient fill(QPointF(0, 0), QPointF(width(), height()));
    fill.setColorAt(0, c.primary);
    fill.setColorAt(1, c.primary.darker(150));
    p.fillRect(rect(), fill);
    p.setFont(iconFont(std::max(height(), minHeight_) + 40));
    p.setPen(withAlpha(c.onPrimary, 16));
    p.drawText(QRectF(width() - height() - 60, -20, height() + 80, height() + 40), Qt::AlignCenter, glyph(watermark_));
    p.setPen(QPen(withAlpha(c.secondary, 120), 1));
    p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}

} // namespace qalbenta::ui
