/*
 * Paints a card-shaped button in a colour fetched at each paint. The setters store the colour
 * source, the shape and the mark, and paintEvent combines them with the press, hover, focus and
 * enabled states.
 */
#include "ui/colored_card.h"

#include "ui/controls.h"
#include "ui/theme.h"

#include <QPainter>

namespace qalbenta::ui {

ColoredCardButton::ColoredCardButton(QWidget *parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

void ColoredCardButton::setColor(std::function<QColor()> color) {
    color_ = std::move(color);
    update();
}

void ColoredCardButton::setShape(double radius, double edge) {
    radius_ = radius;
    edge_ = edge;
    update();
}

void ColoredCardButton::setMarked(bool marked) {
    if (marked == marked_)
        return;
    marked_ = marked;
    update();
}

void ColoredCardButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    const double e = edge_;
    // Half the edge's width is taken off each side, because the pen is centred on the path and its
    // outer half would otherwise be clipped.
    const QRectF r = QRectF(rect()).adjusted(e / 2, e / 2, -e / 2, -e / 2);
    // Without a colour source the card takes the theme's card colour.
    QColor fill = color_ ? color_() : pal.card;
    if (isDown())
        fill = pal.dark ? fill.lighter(118) : fill.darker(104);
    const bool hot = underMouse() && !isDown() && isEnabled();
    if (!isEnabled())
        p.setOpacity(kDisabledOpacity);
    // The mark wins over hover. A pressed card shows its shifted fill instead of the hover edge.
    p.setPen(QPen(marked_ ? pal.secondary : hot ? withAlpha(pal.primaryText, 150) : pal.border, e));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius_, radius_);
    if (showsFocus(this))
        focusRing(p, r.adjusted(1, 1, -1, -1), radius_ - 2);
}

} // namespace qalbenta::ui
