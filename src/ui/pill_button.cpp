/*
 * Composes the pill from an icon and a text widget in a row layout, which also gives its size, and
 * paints only the background and edge beneath them.
 */
#include "ui/pill_button.h"

#include "ui/controls.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/type.h"

#include <QBoxLayout>
#include <QPainter>

namespace qalbenta::ui {

PillButton::PillButton(Icon icon, bool framed, QWidget *parent) : QAbstractButton(parent), framed_(framed) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    label_ = new Text({}, Type::Label);
    label_->setColorRole(&Palette::onPrimary);
    label_->setMaxLines(1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(space::s + 2, space::xs + 2, space::m, space::xs + 2);
    row->setSpacing(space::xs + 2);
    row->addWidget(new IconView(icon, 16, framed ? &Palette::secondary : &Palette::onPrimary), 0, Qt::AlignVCenter);
    row->addWidget(label_, 1, Qt::AlignVCenter);
}

void PillButton::setLabel(const QString &label) {
    // The text lives in the child, not in the button's own text(), so the accessible name has to
    // be set along with it.
    label_->setText(label);
    setAccessibleName(label);
}

void PillButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &c = colors();
    const bool hovered = underMouse() && isEnabled();
    // The first match wins: pressed 80, hovered or focused 56, framed at rest 36, and unframed at
    // rest 0, which leaves no fill.
    const int alpha = isDown() ? 80 : (hovered || showsFocus(this) ? 56 : (framed_ ? 36 : 0));
    if (!isEnabled())
        p.setOpacity(kDisabledOpacity);
    p.setPen(showsFocus(this) ? QPen(c.secondary, 1.5) : (framed_ ? QPen(withAlpha(c.onPrimary, 70), 1) : Qt::NoPen));
    p.setBrush(withAlpha(c.onPrimary, alpha));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), height() / 2.0, height() / 2.0);
}

} // namespace qalbenta::ui
