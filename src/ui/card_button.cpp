/*
 * Paints a whole card as one button around a single content widget. The constructor lays the
 * content out inside the padding. The setters store a value and ask for a repaint, so paintEvent
 * alone settles the look, from what they stored and from the live press, hover and focus states.
 * The brand and lifted looks paint themselves and return early. The others choose a pen and a
 * brush, then share the last rounded rectangle and its focus ring.
 */
#include "ui/card_button.h"

#include "ui/brand_card.h"
#include "ui/controls.h"
#include "ui/theme.h"

#include <QBoxLayout>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

namespace qalbenta::ui {

CardButton::CardButton(QWidget *content, QMargins padding, Look look, QWidget *parent)
    : QAbstractButton(parent), look_(look) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Qt repaints a widget with this attribute as the pointer enters and leaves, which the
    // underMouse() tests in paintEvent rely on.
    setAttribute(Qt::WA_Hover);
    // A button's own policy would hold the card at its widest text.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding);
    layout->addWidget(content);
}

void CardButton::setRadius(int radius) {
    radius_ = radius;
    update();
}

// Giving a fill also switches the card to the accent look, whatever look it was built with. An
// empty function falls back to the theme's primary colour.
void CardButton::setAccent(std::function<QColor()> fill) {
    look_ = Look::Accent;
    accent_ = std::move(fill);
    update();
}

void CardButton::setSelected(bool selected) {
    if (selected == selected_)
        return;
    selected_ = selected;
    update();
}

void CardButton::paintEvent(QPaintEvent *event) {
    QPainter p(this);
    if (look_ == Look::Brand) {
        // The brand card marks focus with its own gold edge.
        paintBrandCard(p, rect(), {isDown(), underMouse(), showsFocus(this)}, event->rect());
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    if (look_ == Look::Lifted) {
        // Focus shows in the outline, which the shadow would otherwise crowd.
        const int lift = selected_ ? 4 : 1;
        // The body gives up `lift` more pixels at the bottom for its shadow. A selected card 100
        // high has its body end at 95 and its lowest shadow at 99.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1 - lift);
        p.setPen(Qt::NoPen);
        // From the farthest and faintest copy to the nearest: with a lift of 4 the alpha is
        // divided by 5, 4, 3 and then 2.
        for (int i = lift; i > 0; --i) {
            p.setBrush(withAlpha(pal.shadow, pal.shadow.alpha() / (i + 1)));
            p.drawRoundedRect(r.translated(0, i), radius_ + 1, radius_ + 1);
        }
        const bool focused = showsFocus(this);
        const QColor fill = selected_ || isDown() ? pal.tint : underMouse() ? pal.surface : pal.card;
        const QColor edge = focused ? pal.secondary : selected_ ? pal.primary : pal.border;
        p.setPen(QPen(edge, selected_ || focused ? 2 : 1));
        p.setBrush(fill);
        p.drawRoundedRect(r, radius_, radius_);
        return;
    }
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    const bool hot = underMouse() || isDown();
    if (look_ == Look::Card) {
        p.setPen(QPen(hot ? withAlpha(pal.primaryText, 150) : pal.border, 1));
        p.setBrush(isDown() ? pal.tint : pal.card);
    } else if (look_ == Look::Accent) {
        QColor fill = accent_ ? accent_() : pal.primary;
        if (isDown())
            fill = fill.darker(112);
        else if (underMouse())
            fill = fill.lighter(108);
        QLinearGradient wash(r.topLeft(), r.bottomRight());
        wash.setColorAt(0, fill);
        // Only slightly see-through, so that white text keeps its contrast.
        wash.setColorAt(1, withAlpha(fill, 222));
        p.setPen(Qt::NoPen);
        p.setBrush(wash);
    } else {
        p.setPen(QPen(withAlpha(pal.primary, hot ? 150 : 70), 1));
        p.setBrush(isDown() ? withAlpha(pal.primary, 60) : hot ? withAlpha(pal.primary, 36) : pal.tint);
    }
    p.drawRoundedRect(r, radius_, radius_);
    // focusRing insets by another pixel, so a radius one smaller keeps the corners concentric.
    if (showsFocus(this))
        focusRing(p, r, radius_ - 1);
}

} // namespace qalbenta::ui
