#include "ui/scroll_page.h"

#include "ui/controls.h"

#include <QBoxLayout>

namespace qalbenta::ui {

QScrollArea *scrollPage(QWidget *content, int maxWidth) {
    content->setMaximumWidth(maxWidth);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *page = new QWidget;
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The content takes the width first; the stretches only what is left.
    row->addStretch(0);
    row->addWidget(content, 1);
    row->addStretch(0);

    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBar(new ScrollBar);
    area->viewport()->setAutoFillBackground(false);
    area->setWidget(page);
    page->setAutoFillBackground(false);
    return area;
}

} // namespace qalbenta::ui
