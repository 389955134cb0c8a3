/*
 * Lays content inside a button and paints only the feedback behind it; at rest nothing is drawn.
 */
#include "ui/area_button.h"

#include "ui/controls.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qalbenta::ui {

AreaButton::AreaButton(const QString &accessibleName, QWidget *content, QWidget *parent) : QAbstractButton(parent) {
    setAccessibleName(accessibleName);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Without this the content would take the mouse events itself, and a press on it might never
    // reach the button.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(space::xs, space::xs, space::xs, space::xs);
    layout->addWidget(content);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAttribute(Qt::WA_Hover);
}

void AreaButton::paintEvent(QPaintEvent *) {
    // Focus alone draws the ring without a shade; hover and press add the shade, stronger while
    // pressed.
    if (!underMouse() && !isDown() && !showsFocus(this))
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(showsFocus(this) ? QPen(colors().secondary, 2) : QPen(Qt::NoPen));
    p.setBrush(underMouse() || isDown() ? QBrush(withAlpha(colors().text, isDown() ? 26 : 12)) : QBrush(Qt::NoBrush));
    p.drawRoundedRect(r, 8, 8);
}

} // namespace qalbenta::ui
