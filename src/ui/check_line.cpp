/*
 * Paints a check box in front of a content widget and makes the whole line toggle it. The checked
 * state lives in the Toggle base, and paintEvent reads it together with hover, press and focus.
 */
#include "ui/check_line.h"

#include "ui/accent.h"
#include "ui/controls.h"

#include <QHBoxLayout>
#include <QPainter>

namespace qalbenta::ui {

CheckLine::CheckLine(const QString &accessibleName, QWidget *content, QColor accent, bool outlineWhenTicked,
                     QWidget *parent)
    : Toggle(QAccessible::CheckBox, parent), accent_(accent), outline_(outlineWhenTicked) {
    setAccessibleName(accessibleName);
    // Mouse events pass through the content to the line, so a click on the text ticks it too.
    // Controls inside the content get no clicks of their own.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QHBoxLayout(this);
    // The left margin keeps the content clear of the 24 px box that paintEvent draws at space::m,
    // with space::m again as the gap.
    layout->setContentsMargins(space::m + 24 + space::m, space::s + 2, space::m, space::s + 2);
    layout->addWidget(content);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMinimumHeight(44);
    setAttribute(Qt::WA_Hover);
}

void CheckLine::setTicked(bool ticked) {
    setChecked(ticked);
}

void CheckLine::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    // The ticked look is tested first, so an outlined line that is ticked shows no hover or press
    // wash.
    if (isChecked() && outline_) {
        p.setPen(QPen(withAlpha(accentText(accent_), 170), 1.2));
        p.setBrush(withAlpha(accent_, pal.dark ? 52 : 24));
        p.drawRoundedRect(r, 12, 12);
    } else if (underMouse() || isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(accent_, isDown() ? 40 : 18));
        p.drawRoundedRect(r, 12, 12);
    }
    if (showsFocus(this))
        focusRing(p, r, 11);
    p.setFont(iconFont(24));
    p.setPen(isChecked() ? accentText(accent_) : pal.textMuted);
    p.drawText(QRect(space::m, space::s, 24, 28), Qt::AlignCenter,
               glyph(isChecked() ? Icon::CheckboxMarked : Icon::CheckboxBlankOutline));
}

} // namespace qalbenta::ui
