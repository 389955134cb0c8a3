/*
 * Paints a widget's background from either a palette role or a colour function, with the function
 * winning while one is set. The setters store their value and ask for a repaint; paintEvent
 * resolves the colours afresh.
 */
#include "ui/surface.h"

#include <QPainter>

namespace qalbenta::ui {

Surface::Surface(ColorRole fill, QWidget *parent) : QWidget(parent), fill_(fill) {}

// The same role still counts as a change while a source is set, because the source would go on
// hiding it.
void Surface::setFill(ColorRole fill) {
    if (fill == fill_ && !source_)
        return;
    fill_ = fill;
    source_ = {};
    update();
}

// Functions cannot be compared, so each call repaints. The source runs inside paintEvent, so
// whatever it captures must stay valid until it is replaced or the surface is gone.
void Surface::setFill(std::function<QColor()> source) {
    source_ = std::move(source);
    update();
}

void Surface::setRadius(int radius) {
    if (radius == radius_)
        return;
    radius_ = radius;
    update();
}

void Surface::setEdges(Qt::Edges edges, ColorRole line) {
    edges_ = edges;
    line_ = line;
    update();
}

void Surface::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const Palette &pal = colors();
    const QColor fill = source_ ? source_() : pal.*fill_;
    if (radius_ > 0) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), radius_, radius_);
        return;
    }
    p.fillRect(rect(), fill);
    const QColor line = pal.*line_;
    if (edges_ & Qt::TopEdge)
        p.fillRect(QRect(0, 0, width(), 1), line);
    if (edges_ & Qt::BottomEdge)
        p.fillRect(QRect(0, height() - 1, width(), 1), line);
    if (edges_ & Qt::LeftEdge)
        p.fillRect(QRect(0, 0, 1, height()), line);
    if (edges_ & Qt::RightEdge)
        p.fillRect(QRect(width() - 1, 0, 1, height()), line);
}

} // namespace qalbenta::ui
