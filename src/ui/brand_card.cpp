#include "ui/brand_card.h"

#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QPainter>
#include <QPainterPath>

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
    p.setClipPath(shape);
    p.setFont(iconFont(static_cast<int>(r.height())));
    p.setPen(withAlpha(c.onPrimary, state.hovered ? 26 : 18));
    p.drawText(QRectF(r.right() - r.height(), r.top() + r.height() * 0.15, r.height(), r.height()), Qt::AlignCenter,
               glyph(Icon::Mosque));
    p.setClipping(false);
    p.setPen(QPen(withAlpha(c.secondary, state.focused ? 255 : 140), state.focused ? 2 : 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(0.6, 0.6, -0.6, -0.6), 20, 20);
    p.restore();
}

} // namespace qalbenta::ui
