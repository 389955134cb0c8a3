/*
 * Paints a button from its Face and the button's present state; setFace swaps the whole
 * description and repaints.
 */
#include "ui/surface_button.h"

#include "ui/controls.h"

#include <QPainter>

namespace qalbenta::ui {

namespace {
constexpr double kStrongEdge = 2;
} // namespace

SurfaceButton::SurfaceButton(Face face, QWidget *parent) : QAbstractButton(parent), face_(face) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Makes Qt repaint when the pointer enters or leaves, which the underMouse() test in
    // paintEvent relies on.
    setAttribute(Qt::WA_Hover);
}

void SurfaceButton::setFace(Face face) {
    face_ = face;
    update();
}

void SurfaceButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    const Face &f = face_;
    // The pen is centred on the outline, so an edge of width 1 needs an inset of 0.5 to stay
    // inside the widget.
    const double inset = f.inset.value_or(f.edgeWidth / 2);
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const bool hovered = underMouse() && isEnabled();
    if (!isEnabled())
        p.setOpacity(kDisabledOpacity);
    QColor fill = pal.*f.fill;
    // Pressed wins over hovered. In the double dereference, the first star opens the optional and
    // the second reads the role from the palette.
    if (isDown())
        fill = f.pressedFill ? pal.**f.pressedFill : fill.darker(106);
    else if (hovered && f.hoverFill)
        fill = pal.**f.hoverFill;
    const bool focused = showsFocus(this);
    const double width = focused || (hovered && !f.hoverFill) ? kStrongEdge : f.edgeWidth;
    QColor edge = pal.*f.edge;
    // At 255 the role's own alpha is kept; the focus edge does not take edgeAlpha.
    if (f.edgeAlpha != 255)
        edge.setAlpha(f.edgeAlpha);
    p.setPen(QPen(focused ? pal.*f.focusEdge : edge, width));
    p.setBrush(fill);
    p.drawRoundedRect(r, f.radius, f.radius);
}

} // namespace qalbenta::ui
