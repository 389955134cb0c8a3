/*
 * Paints a label centred on a filled disc; the tone holds pointers to Palette members, so each
 * paint takes its colours from the palette current at that moment.
 */
#include "ui/label_badge.h"

#include <QPainter>

namespace qalbenta::ui {

LabelBadge::LabelBadge(const QString &label, int size, Tone tone, QWidget *parent)
    : QWidget(parent), label_(label), tone_(tone) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LabelBadge::setTone(Tone tone) {
    setPainted(this, tone_, tone);
}

void LabelBadge::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    p.setPen(Qt::NoPen);
    p.setBrush(pal.*tone_.fill);
    // The half pixel inset keeps the smoothed edge inside the widget: size 24 gives a disc 23
    // wide.
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    p.setFont(font());
    p.setPen(pal.*tone_.content);
    p.drawText(rect(), Qt::AlignCenter, label_);
}

} // namespace qalbenta::ui
