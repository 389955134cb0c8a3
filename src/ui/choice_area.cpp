/*
 * Turns a whole area with arbitrary content into one check box or radio button. The kind sets the
 * role given to Toggle and whether paintEvent marks the checked state; for a check the content has
 * to show it.
 */
#include "ui/choice_area.h"

#include "ui/controls.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qalbenta::ui {

ChoiceArea::ChoiceArea(const QString &accessibleName, QWidget *content, Kind kind, QWidget *parent)
    : Toggle(kind == Kind::Check ? QAccessible::CheckBox : QAccessible::RadioButton, parent),
      marks_(kind == Kind::Pick) {
    setAccessibleName(accessibleName);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(space::s, space::s, space::s, space::s);
    box->addWidget(content);
    // Clicks pass through the content to the area, so that pressing anywhere in it makes the
    // choice.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool ChoiceArea::hasHeightForWidth() const {
    return layout()->hasHeightForWidth();
}

// The layout answers for its content and margins together, so wrapped text makes the area taller
// as it narrows.
int ChoiceArea::heightForWidth(int width) const {
    return layout()->totalHeightForWidth(width);
}

void ChoiceArea::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor fill = Qt::transparent;
    const bool marked = marks_ && isChecked();
    // The mark comes before press and hover, so a picked area keeps its tint under the pointer.
    if (marked)
        fill = pal.tint;
    else if (isDown())
        fill = pal.border;
    else if (underMouse())
        fill = pal.surface;
    p.setPen(marked ? QPen(pal.primary, 1.5) : Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r, 10, 10);
    if (showsFocus(this)) {
        p.setPen(QPen(pal.primary, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, 10, 10);
    }
}

} // namespace qalbenta::ui
