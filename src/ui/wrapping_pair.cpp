/*
 * Lays two widgets out in one grid and moves the second between the place right of the first and
 * the row below it. Resizes and layout requests both lead to arrange(), which compares the width
 * with the two size hints.
 */
#include "ui/wrapping_pair.h"

#include "ui/type.h"

#include <QEvent>
#include <QGridLayout>

namespace qalbenta::ui {

WrappingPair::WrappingPair(QWidget *first, QWidget *second, QWidget *parent)
    : QWidget(parent), first_(first), second_(second) {
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(space::s);
    grid->setVerticalSpacing(space::s);
    grid->setColumnStretch(0, 1);
    grid->addWidget(first_, 0, 0);
    grid->addWidget(second_, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
}

bool WrappingPair::event(QEvent *event) {
    if (event->type() == QEvent::LayoutRequest)
        arrange(width());
    return QWidget::event(event);
}

void WrappingPair::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    arrange(width());
}

void WrappingPair::arrange(int width) {
    const bool wrap = width < first_->sizeHint().width() + space::s + second_->sizeHint().width();
    // Moving second_ invalidates the layout, which posts another LayoutRequest to this widget;
    // returning while the answer is unchanged ends that round.
    if (wrap == wrapped_)
        return;
    wrapped_ = wrap;
    auto *grid = static_cast<QGridLayout *>(layout());
    grid->removeWidget(second_);
    if (wrap)
        grid->addWidget(second_, 1, 0, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    else
        grid->addWidget(second_, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace qalbenta::ui
