/*
 * Paints one round colour choice, with its checked state held by Toggle and its colour asked for
 * at each paint.
 */
#include "ui/color_swatch.h"

#include "ui/controls.h"
#include "ui/theme.h"

#include <QPainter>

namespace qalbenta::ui {

// `color` must hold a function, as paintEvent calls it without a test.
ColorSwatch::ColorSwatch(const QString &name, std::function<QColor()> color, QWidget *parent)
    : Toggle(QAccessible::RadioButton, parent), color_(std::move(color)) {
    setFixedSize(36, 36);
    setAccessibleName(name);
    setToolTip(name);
}

void ColorSwatch::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    const QRectF disc = QRectF(rect()).adjusted(5, 5, -5, -5);
    if (!isEnabled())
        p.setOpacity(kDisabledOpacity);
    // Focus and hover share one halo behind the disc, and focus decides its colour when both
    // apply.
    if ((underMouse() && isEnabled()) || showsFocus(this)) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(showsFocus(this) ? pal.secondary : pal.primaryText, 60));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    p.setBrush(color_());
    p.setPen(isChecked() ? QPen(pal.primary, 3) : QPen(pal.border, 1));
    // The pen is centred on the outline, so each inset is half its width and the disc stays 26 px
    // across, chosen or not.
    p.drawEllipse(isChecked() ? disc.adjusted(1.5, 1.5, -1.5, -1.5) : disc.adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace qalbenta::ui
