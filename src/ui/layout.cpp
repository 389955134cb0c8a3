/*
 * Turns nested Row and Column expressions into widgets with box layouts, and provides a column of
 * limited width. The setters of Box only record values; converting it to QWidget * creates the
 * widget and fills its layout in item order. ContentColumn has no layout and places its child
 * itself, passing changes of the child's height on to its own parent.
 */
#include "ui/layout.h"

#include <QBoxLayout>
#include <QEvent>

namespace qalbenta::ui {

// The conversion happens here, so an inner box is built before the one that holds it, and the Item
// keeps just the pointer.
Item::Item(Box &box) : widget(box) {}
Item::Item(Box &&box) : widget(box) {}

Item stretch(Item item, int factor) {
    item.stretch = factor;
    return item;
}

Item aligned(Item item, Qt::Alignment alignment) {
    item.alignment = alignment;
    return item;
}

Item gap(int pixels) {
    Item i(nullptr);
    i.space = pixels;
    return i;
}

Item flex() {
    Item i(nullptr);
    i.flexible = true;
    return i;
}

Box::Box(Qt::Orientation orientation, std::initializer_list<Item> items) : orientation_(orientation), items_(items) {}

Box &Box::spacing(int pixels) {
    spacing_ = pixels;
    return *this;
}

Box &Box::margins(int all) { return margins(QMargins(all, all, all, all)); }
Box &Box::margins(int horizontal, int vertical) { return margins(QMargins(horizontal, vertical, horizontal, vertical)); }

Box &Box::margins(QMargins m) {
    margins_ = m;
    return *this;
}

Box &Box::name(const QString &accessibleName) {
    name_ = accessibleName;
    return *this;
}

// Convert a Box once: each conversion makes a new widget, and its layout would take the same
// children away from the earlier one.
Box::operator QWidget *() {
    auto *w = new QWidget;
    auto *layout = new QBoxLayout(orientation_ == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, w);
    layout->setSpacing(spacing_);
    layout->setContentsMargins(margins_);
    for (const Item &item : items_) {
        // gap(0) still counts as a gap, since -1 marks its absence. An item with a null widget and
        // neither mark adds nothing.
        if (item.flexible)
            layout->addStretch(1);
        else if (item.space >= 0)
            layout->addSpacing(item.space);
        else if (item.widget)
            layout->addWidget(item.widget, item.stretch, item.alignment);
    }
    if (!name_.isEmpty())
        w->setAccessibleName(name_);
    return w;
}

ContentColumn::ContentColumn(QWidget *child, int maxWidth) : child_(child), maxWidth_(maxWidth) {
    child->setParent(this);
    // A new height inside must reach whatever holds this column.
    child->installEventFilter(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ContentColumn::setMaxWidth(int maxWidth) {
    if (maxWidth == maxWidth_)
        return;
    maxWidth_ = maxWidth;
    // The column's own width may stay the same, in which case no resize event follows; place() is
    // therefore called directly.
    updateGeometry();
    place();
}

int ContentColumn::heightForWidth(int w) const {
    // Asks at the width that place() will give: for w = 1000 and a limit of 760, the child's
    // height at 760.
    return child_->hasHeightForWidth() ? child_->heightForWidth(std::min(w, maxWidth_)) : child_->sizeHint().height();
}

bool ContentColumn::eventFilter(QObject *watched, QEvent *event) {
    if (watched == child_ && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::eventFilter(watched, event);
}

void ContentColumn::place() {
    // A column 1000 wide with a limit of 760 puts the child at x = 120; one 500 wide gives it all
    // 500 at x = 0.
    const int w = std::min(width(), maxWidth_);
    child_->setGeometry((width() - w) / 2, 0, w, height());
}

ContentColumn *contentColumn(QWidget *child, int maxWidth) { return new ContentColumn(child, maxWidth); }

} // namespace qalbenta::ui
