/*
 * Draws initials on a disc, once as a plain widget and once as a button with a halo and a status
 * dot. Colours are held as pointers to Palette members and looked up at each paint, so a repaint
 * is enough to follow a change of theme. Later shapes cover earlier ones, so the drawing order
 * matters.
 */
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
    setPainted(this, tone_, tone);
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
        // With the default width of 2 the inset is 1.5, so the stroke runs from 0.5 to 2.5 pixels
        // inside the edge. Without a ring the disc fills the whole widget.
        disc.adjust(inset, inset, -inset, -inset);
        // The second star unwraps the optional; the pointer to member it holds then picks the
        // colour from the palette.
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

namespace qalbenta::ui {

AvatarButton::AvatarButton(QWidget *parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

void AvatarButton::setInitials(const QString &initials) {
    if (initials == initials_)
        return;
    initials_ = initials;
    update();
}

void AvatarButton::setTone(Tone tone) {
    tone_ = tone;
    update();
}

void AvatarButton::setRing(ColorRole role, int alpha) {
    ring_ = role;
    ringAlpha_ = alpha;
    update();
}

void AvatarButton::setDot(ColorRole role) {
    dot_ = role;
    update();
}

void AvatarButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &c = colors();
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (!isEnabled())
        p.setOpacity(kDisabledOpacity);
    // The halo is drawn first, so that the disc covers its middle. Hover counts only while the
    // button is enabled.
    if (showsFocus(this) || (underMouse() && isEnabled())) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(c.onPrimary, isDown() ? 70 : 40));
        p.drawEllipse(QRectF(rect()));
    }
    const QRectF avatar = r.adjusted(3, 3, -3, -3);
    QColor ring = c.*ring_;
    // 255 leaves the palette colour's own alpha as it is; any other value replaces it.
    if (ringAlpha_ != 255)
        ring.setAlpha(ringAlpha_);
    p.setPen(QPen(ring, 2));
    p.setBrush(c.*tone_.fill);
    p.drawEllipse(avatar);
    QFont f = typeface(Type::Label);
    f.setBold(true);
    p.setFont(f);
    p.setPen(c.*tone_.content);
    p.drawText(avatar, Qt::AlignCenter, initials_);
    // Drawn last, over the ring. At the hinted 44 pixels the dot spans 31 to 42 and its pen
    // reaches 43, still inside the widget.
    const QRectF d(r.right() - 11, r.bottom() - 11, 11, 11);
    p.setPen(QPen(c.onPrimary, 2));
    p.setBrush(c.*dot_);
    p.drawEllipse(d);
}

} // namespace qalbenta::ui
