#include "ui/avatar.h"

#include "ui/type.h"

#include <QPainter>

namespace qalbenta::ui {

Avatar::Avatar(int size, Tone tone, QWidget *parent) : QWidget(parent), tone_(tone) {
    setFixedSize(size, size);
    setFont(typeface(Type::BodyStrong));
}

void Avatar::setInitials(const QString &initials) {
    if (initials == initials_)
        return;
    initials_ = initials;
    update();
}

void Avatar::setTone(Tone tone) {
    if (tone.fill == tone_.fill && tone.content == tone_.content)
        return;
    tone_ = tone;
    update();
}

void Avatar::setRing(std::optional<ColorRole> role, double width) {
    if (role == ring_ && width == ringWidth_)
        return;
    ring_ = role;
    ringWidth_ = width;
    update();
}

void Avatar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    QRectF disc(rect());
    if (ring_) {
        // The pen straddles the edge; half a pixel more keeps it off the clip.
        const double inset = ringWidth_ / 2 + 0.5;
        disc.adjust(inset, inset, -inset, -inset);
        p.setPen(QPen(pal.**ring_, ringWidth_));
    } else {
        p.setPen(Qt::NoPen);
    }
    p.setBrush(pal.*tone_.fill);
    p.drawEllipse(disc);
    p.setFont(font());
    p.setPen(pal.*tone_.content);
    p.drawText(rect(), Qt::AlignCenter, initials_);
}

} // namespace qalbenta::ui
