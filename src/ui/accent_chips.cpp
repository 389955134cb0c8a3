/*
 * Paints two pill-shaped toggles in a colour given by the caller. The setters store state and ask
 * for a repaint, or for a new layout where the width can change. Each sizeHint adds up the icon
 * box of 18 pixels and the spacing that its paintEvent steps through, so the two must change
 * together. Only the raw accent is kept: fills and inks are worked out from the palette at each
 * paint.
 */
#include "ui/accent_chips.h"

#include "ui/accent.h"
#include "ui/controls.h"

#include <QPainter>

namespace qalbenta::ui {

AccentChip::AccentChip(const QString &label, QColor accent, QWidget *parent)
    : Toggle(QAccessible::RadioButton, parent), accent_(accent) {
    setText(label);
    setAccessibleName(label);
    setFont(typeface(Type::Label));
    setAttribute(Qt::WA_Hover);
}

// The checked state and the label's weight change together here. Deselecting starts again from the
// Label typeface, which brings back its own weight.
void AccentChip::setSelected(bool selected) {
    if (selected == isChecked())
        return;
    setChecked(selected);
    QFont f = typeface(Type::Label);
    f.setWeight(selected ? QFont::Bold : f.weight());
    setFont(f);
    updateGeometry();
    update();
}

void AccentChip::setMarker(Marker marker) { setMeasured(this, marker_, marker); }

// Measured in bold whatever the state, so that selecting the chip does not widen it and push its
// neighbours aside.
QSize AccentChip::sizeHint() const {
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    const int markerWidth = marker_ == Marker::None ? 0 : 18;
    return {QFontMetrics(bold).horizontalAdvance(text()) + markerWidth + 2 * space::l, 38};
}

void AccentChip::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    // The 1.2-wide outline reaches 0.6 past its path, so one pixel in keeps it off the clip. At
    // the hinted height of 38 the shape is 36 high with a radius of 18, a full pill.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = r.height() / 2;
    QColor content;
    if (isChecked()) {
        QColor fill = accentFill(accent_);
        if (isDown())
            fill = fill.darker(115);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        content = pal.onPrimary;
    } else {
        p.setPen(QPen(underMouse() ? accentText(accent_) : pal.border, 1.2));
        p.setBrush(isDown() ? withAlpha(accent_, 46) : underMouse() ? withAlpha(accent_, 20) : pal.card);
        content = pal.text;
    }
    p.drawRoundedRect(r, radius, radius);
    if (showsFocus(this)) {
        p.setPen(QPen(pal.secondary, 2));
        p.setBrush(Qt::NoBrush);
        // Moved in by half the pen's width, so that the ring's outer edge meets the chip's; the
        // radius loses the same pixel to keep the curves parallel.
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }
    int x = space::l;
    if (marker_ != Marker::None) {
        p.setFont(iconFont(marker_ == Marker::Current ? 16 : 14));
        p.setPen(isChecked() ? pal.secondary : accentText(accent_));
        p.drawText(QRect(x - 4, 0, 18, height()), Qt::AlignCenter,
                   glyph(marker_ == Marker::Current ? Icon::CircleMedium : Icon::Eye));
        x += 18;
    }
    p.setFont(font());
    p.setPen(content);
    p.drawText(QRect(x, 0, width() - x - space::m, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

FilterChip::FilterChip(QWidget *parent) : Toggle(QAccessible::CheckBox, parent) {
    setFont(typeface(Type::Label));
    setAttribute(Qt::WA_Hover);
}

void FilterChip::setLabel(const QString &label) {
    setText(label);
    setAccessibleName(label);
    updateGeometry();
    update();
}

void FilterChip::setAccent(QColor accent) {
    accent_ = accent;
    update();
}

// Star and check share one box and the font stays the same, so toggling keeps the width without
// measuring in bold.
QSize FilterChip::sizeHint() const {
    return {QFontMetrics(font()).horizontalAdvance(text()) + 18 + space::xs + 2 * space::m, 34};
}

void FilterChip::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = r.height() / 2;
    QColor ink;
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(isDown() ? accentFill(accent_).darker(115) : accentFill(accent_));
        ink = pal.onPrimary;
    } else {
        p.setPen(QPen(accentText(accent_), 1.2));
        p.setBrush(isDown() ? withAlpha(accent_, 46) : underMouse() ? withAlpha(accent_, 22) : pal.card);
        ink = accentText(accent_);
    }
    p.drawRoundedRect(r, radius, radius);
    if (showsFocus(this)) {
        p.setPen(QPen(pal.secondary, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }
    p.setPen(ink);
    p.setFont(iconFont(16));
    p.drawText(QRect(space::m, 0, 18, height()), Qt::AlignCenter, glyph(isChecked() ? Icon::Check : Icon::Star));
    p.setFont(font());
    p.drawText(QRect(space::m + 18 + space::xs, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace qalbenta::ui
