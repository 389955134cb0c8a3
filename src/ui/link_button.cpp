/*
 * Paints a button as one line of coloured text, working out the underline and opacity at each
 * paint from where the pointer and the focus are.
 */
#include "ui/link_button.h"

#include "ui/controls.h"

#include <QPainter>

namespace qalbenta::ui {

LinkButton::LinkButton(const QString &label, Type type, QColor ink, QWidget *parent)
    : QAbstractButton(parent), ink_(ink) {
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setFont(typeface(type));
}

// The 8 pixels leave 4 on either side of the centred text.
QSize LinkButton::sizeHint() const { return {QFontMetrics(font()).horizontalAdvance(text()) + 8, 22}; }

void LinkButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    QFont f = font();
    f.setUnderline(underMouse() || showsFocus(this));
    p.setFont(f);
    p.setPen(withAlpha(ink_, underMouse() ? 255 : 220));
    p.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace qalbenta::ui
