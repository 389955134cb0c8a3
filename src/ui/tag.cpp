/*
 * Draws a short text centred on a filled, rounded box whose width follows from the text. The tone
 * holds pointers to palette members, looked up at each paint, so no colour is kept here.
 */
#include "ui/tag.h"

#include "ui/theme.h"
#include "ui/type.h"

#include <QPainter>

namespace qalbenta::ui {

Tag::Tag(const QString &text, Tone tone, QWidget *parent) : QWidget(parent), text_(text), tone_(tone) {
    QFont f = typeface(Type::Caption);
    f.setBold(true);
    setFont(f);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Comes after setFont(), for sizeHint() measures the text in the widget's font.
    resize(sizeHint());
}

void Tag::setText(const QString &text) {
    if (text == text_)
        return;
    text_ = text;
    updateGeometry();
    // updateGeometry() only tells a layout; the resize fits the tag to its text where no layout
    // holds it.
    resize(sizeHint());
    update();
}

void Tag::setTone(Tone tone) {
    setPainted(this, tone_, tone);
}

QSize Tag::sizeHint() const { return {QFontMetrics(font()).horizontalAdvance(text_) + space::m, 20}; }

void Tag::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    p.setPen(Qt::NoPen);
    p.setBrush(pal.*tone_.fill);
    p.drawRoundedRect(rect(), 8, 8);
    p.setPen(pal.*tone_.content);
    p.drawText(rect(), Qt::AlignCenter, text_);
}

} // namespace qalbenta::ui
