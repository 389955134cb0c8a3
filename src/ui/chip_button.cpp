/*
 * Draws a pill-shaped button from an optional leading icon, a label and an optional trailing icon.
 * sizeHint and paintEvent add up the same icon sizes and gaps, so a change to one needs the same
 * change in the other. Colours are looked up in the current palette at each paint through the
 * tone's member pointers.
 */
#include "ui/chip_button.h"

#include <QPainter>

namespace qalbenta::ui {

namespace {

constexpr int kHeight = 32;

// Press is tested before hover, since a pressed chip is normally under the pointer as well. The
// dark theme lightens for both states and the light theme darkens.
QColor stateColor(QColor c, bool hovered, bool pressed) {
    if (pressed)
        return colors().dark ? c.lighter(125) : c.darker(112);
    if (hovered)
        return colors().dark ? c.lighter(118) : c.darker(104);
    return c;
}

} // namespace

ChipButton::ChipButton(const QString &label, std::optional<Icon> icon, Tone tone, QWidget *parent)
    : QAbstractButton(parent), icon_(icon), tone_(tone) {
    setFont(typeface(Type::Label));
    setLabel(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    // With a fixed policy layouts keep the chip at its hint, so the label is normally shown whole.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ChipButton::setLabel(const QString &label) {
    if (label == text())
        return;
    // The button measures and paints a new text itself.
    setText(label);
    setAccessibleName(label);
}

void ChipButton::setIcon(std::optional<Icon> icon) { setMeasured(this, icon_, icon); }

void ChipButton::setTrailing(std::optional<Icon> icon) { setMeasured(this, trailing_, icon); }

void ChipButton::setTone(Tone tone) { setPainted(this, tone_, tone); }

QSize ChipButton::sizeHint() const {
    // Two pixels spare: the advance is rounded, the elision is not.
    const int w = QFontMetrics(font()).horizontalAdvance(text()) + 2 + 2 * space::m + (icon_ ? 18 + space::xs : 0) +
                  (trailing_ ? 16 + space::xs : 0);
    return {w, kHeight};
}

void ChipButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = r.height() / 2;
    // A disabled chip ignores its tone for both fill and content.
    const QColor fill = isEnabled() ? stateColor(pal.*tone_.fill, underMouse(), isDown()) : pal.idleTint;
    const QColor content = isEnabled() ? pal.*tone_.content : pal.textMuted;
    p.setPen(QPen(withAlpha(content, 60), 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
    if (showsFocus(this))
        focusRing(p, r, radius - 1);
    int x = space::m;
    p.setPen(content);
    if (icon_) {
        p.setFont(iconFont(18));
        p.drawText(QRect(x, 0, 18, height()), Qt::AlignCenter, glyph(*icon_));
        x += 18 + space::xs;
    }
    // The label ends here, before the room sizeHint added for the trailing icon: 16 px and a gap
    // of space::xs. A chip given less than its hint elides the label and keeps the icons.
    const int right = width() - space::m - (trailing_ ? 16 + space::xs : 0);
    p.setFont(font());
    p.drawText(QRect(x, 0, right - x, height()), Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(font()).elidedText(text(), Qt::ElideRight, right - x));
    if (trailing_) {
        p.setFont(iconFont(16));
        p.drawText(QRect(width() - space::m - 16, 0, 16, height()), Qt::AlignCenter, glyph(*trailing_));
    }
}

} // namespace qalbenta::ui
