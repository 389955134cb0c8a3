#include "ui/navigation_item.h"

#include "ui/controls.h"
#include "ui/theme.h"
#include "ui/type.h"

#include <QMouseEvent>
#include <QPainter>

namespace qalbenta::ui {

NavigationItem::NavigationItem(const QString &label, Icon outlined, Icon filled, QWidget *parent)
    : Toggle(QAccessible::PageTab, parent), outlined_(outlined), filled_(filled) {
    setText(label);
    setAccessibleName(label);
    setAutoExclusive(true);
    // A click takes the focus too, so that no earlier item keeps it, nor
    // a control of the tab that the click hides; Space on an item only
    // shows its tab again.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(64);
}

void NavigationItem::mousePressEvent(QMouseEvent *event) {
    // A button repaints and flushes at once on a press, but an item looks the
    // same pressed as not; the paint that the release asks for is enough.
    setUpdatesEnabled(false);
    Toggle::mousePressEvent(event);
    setUpdatesEnabled(true);
}

void NavigationItem::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    const bool on = isChecked();
    if (!isEnabled())
        p.setOpacity(kDisabledOpacity);
    const QColor color = on ? pal.navSelected : pal.navUnselected;
    if (on) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(pal.navSelected, 34));
        p.drawRoundedRect(QRectF(width() / 2.0 - 30, 8, 60, 30), 15, 15);
    } else if (underMouse() && isEnabled()) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(pal.navUnselected, 22));
        p.drawRoundedRect(QRectF(width() / 2.0 - 30, 8, 60, 30), 15, 15);
    }
    p.setPen(color);
    p.setFont(iconFont(22));
    p.drawText(QRect(0, 8, width(), 30), Qt::AlignCenter, glyph(on ? filled_ : outlined_));
    QFont f = typeface(on ? Type::Label : Type::Caption);
    // The selected label stands slightly larger: 11 against 10 points.
    f.setPointSizeF(on ? 11 : 10);
    f.setWeight(on ? QFont::Bold : QFont::Medium);
    p.setFont(f);
    p.drawText(QRect(0, 40, width(), 20), Qt::AlignCenter, text());
    // Only a focus reached by the keyboard is marked; a click leaves none.
    if (showsFocus(this)) {
        p.setPen(QPen(pal.secondary, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(6, 2, -6, -1), 10, 10);
    }
}

} // namespace qalbenta::ui
