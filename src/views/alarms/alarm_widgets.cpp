/*
 * Lays widgets out left to right and starts a new line when the next one no longer fits. One
 * routine does the placing and also reports the height used, so measuring and positioning follow
 * the same wrapping rules. The layout owns its item objects until they are taken out.
 */
#include "views/alarms/alarm_widgets.h"

#include <QWidget>

namespace qalbenta {

// Margins must stay zero because the size and placement code doesn't account for them.
FlowLayout::FlowLayout(int spacing) : gap_(spacing) { setContentsMargins(0, 0, 0, 0); }

FlowLayout::~FlowLayout() {
    for (QLayoutItem *item : items_)
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item) { items_.push_back(item); }

QLayoutItem *FlowLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? items_[static_cast<size_t>(index)] : nullptr;
}

// Ownership passes to the caller, since the destructor no longer sees the item.
QLayoutItem *FlowLayout::takeAt(int index) {
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem *item = items_[static_cast<size_t>(index)];
    items_.erase(items_.begin() + index);
    return item;
}

// The widest and tallest minimums are enough, as items can wrap onto separate lines.
QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem *item : items_) {
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    }
    return size;
}

void FlowLayout::setGeometry(const QRect &rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// Returns the height used; with apply false nothing moves.
int FlowLayout::arrange(const QRect &rect, bool apply) const {
    int x = rect.x();
    int y = rect.y();
    int lineHeight = 0;
    for (QLayoutItem *item : items_) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // The first item never wraps, however wide. QRect::right() is one less than x plus width,
        // hence the + 1. With width 100 and gap 8, a second 50-wide item would end at 108 and
        // wraps.
        if (x > rect.x() && x + hint.width() > rect.right() + 1) {
            x = rect.x();
            y += lineHeight + gap_;
            lineHeight = 0;
        }
        const int w = std::min(hint.width(), rect.width());
        if (apply)
            item->setGeometry(QRect(x, y, w, hint.height()));
        x += w + gap_;
        lineHeight = std::max(lineHeight, hint.height());
    }
    return y + lineHeight - rect.y();
}

QWidget *flowRow(std::initializer_list<QWidget *> children, int spacing) {
    auto *row = new QWidget;
    auto *layout = new FlowLayout(spacing);
    row->setLayout(layout);
    for (QWidget *child : children)
        layout->addWidget(child);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag, a parent layout would not ask for a height that depends on the width.
    policy.setHeightForWidth(true);
    row->setSizePolicy(policy);
    return row;
}

} // namespace qalbenta
