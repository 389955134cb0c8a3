/*
 * Paints a selectable row by hand: a wash behind, a focus ring, the radio glyph, then the label in
 * what width is left. Whether the row is selected is fixed when it is built, so the font chosen
 * then serves both the width measured for the layout and the painting; a click only emits the
 * button's signals and leaves the mark as it is.
 */
#include "ui/option_row.h"

#include "ui/controls.h"

#include <QPainter>

namespace qalbenta::ui {

OptionRow::OptionRow(const QString &label, bool selected, QWidget *parent)
    : QAbstractButton(parent), selected_(selected) {
    setText(label);
    setAccessibleName(label);
    setFont(typeface(selected ? Type::BodyStrong : Type::Body));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize OptionRow::sizeHint() const {
    return {QFontMetrics(font()).horizontalAdvance(text()) + 56, 48};
}

void OptionRow::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (selected_ || underMouse() || isDown()) {
        p.setPen(Qt::NoPen);
        // Selected wins over the press, and the press over hover: a held row that is not selected
        // gets 40, not 20.
        p.setBrush(selected_ ? pal.tint : withAlpha(pal.primaryText, isDown() ? 40 : 20));
        p.drawRoundedRect(r, 12, 12);
    }
    if (showsFocus(this))
        focusRing(p, r, 11);
    p.setFont(iconFont(22));
    p.setPen(selected_ ? pal.primaryText : pal.textMuted);
    p.drawText(QRect(space::m, 0, 24, height()), Qt::AlignCenter,
               glyph(selected_ ? Icon::RadioboxMarked : Icon::RadioboxBlank));
    p.setFont(font());
    p.setPen(selected_ ? pal.primaryText : pal.text);
    const int x = space::m + 24 + space::m;
    p.drawText(QRect(x, 0, width() - x - space::m, height()), Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(font()).elidedText(text(), Qt::ElideRight, width() - x - space::m));
}

} // namespace qalbenta::ui
