/*
 * Wraps one child in a layout and paints a rounded surface behind it. The setters return the
 * panel, so calls can be chained after construction; paintEvent first picks a fill and an optional
 * outline for the kind, then draws both in one go.
 */
#include "ui/accent_panel.h"

#include "ui/accent.h"
#include "ui/controls.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qalbenta::ui {

AccentPanel::AccentPanel(QWidget *child, int radius, int padding, QWidget *parent) : QWidget(parent), radius_(radius) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->addWidget(child);
}

// Without an accent the last one given stays: look(Solid, green) and then look(Tint) gives a green
// tint.
AccentPanel *AccentPanel::look(Kind kind, std::optional<QColor> accent) {
    kind_ = kind;
    if (accent)
        accent_ = *accent;
    update();
    return this;
}

AccentPanel *AccentPanel::padding(int horizontal, int vertical) {
    layout()->setContentsMargins(horizontal, vertical, horizontal, vertical);
    return this;
}

AccentPanel *AccentPanel::goldRing(bool on) {
    goldRing_ = on;
    update();
    return this;
}

void AccentPanel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    // Half of the widest pen, the gold ring's 1.5, so that the ring stays inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QColor fill;
    std::optional<QColor> line;
    switch (kind_) {
    case Kind::Card:
        fill = pal.card;
        line = pal.border;
        break;
    case Kind::Solid:
        fill = accentFill(accent_);
        break;
    case Kind::Tint:
        fill = withAlpha(accent_, pal.dark ? 52 : 26);
        line = withAlpha(accentText(accent_), 150);
        break;
    case Kind::Gold:
        fill = pal.goldTint;
        line = withAlpha(pal.secondary, 110);
        break;
    case Kind::Glass:
        fill = withAlpha(pal.onPrimary, 38);
        break;
    case Kind::Brand:
        fill = accentFill(pal.primary);
        break;
    case Kind::Plain:
        // Leaves before the ring is considered, so goldRing shows nothing on a Plain panel.
        return;
    }
    // The tint is translucent: the card colour goes under it, so that it looks the same on any
    // background and the outline keeps the surface accentText was worked out for.
    if (kind_ == Kind::Tint) {
        p.setPen(Qt::NoPen);
        p.setBrush(pal.card);
        p.drawRoundedRect(r, radius_, radius_);
    }
    if (goldRing_)
        line = pal.secondary;
    p.setPen(line ? QPen(*line, goldRing_ ? 1.5 : 1) : QPen(Qt::NoPen));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius_, radius_);
}

} // namespace qalbenta::ui
