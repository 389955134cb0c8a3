#include "ui/virtual_list.h"

#include "ui/controls.h"
#include "ui/theme.h"
#include "ui/type.h"

#include <QEvent>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <numeric>

namespace qalbenta::ui {

VirtualList::VirtualList(QWidget *parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new ScrollBar);
    verticalScrollBar()->setSingleStep(40);
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

void VirtualList::setFactory(Factory factory) { factory_ = std::move(factory); }

void VirtualList::setMargins(int horizontal, int vertical) {
    marginH_ = horizontal;
    marginV_ = vertical;
}

void VirtualList::setCount(int count) {
    for (auto &[i, w] : live_)
        delete w;
    live_.clear();
    heights_.assign(static_cast<size_t>(std::max(count, 0)), -1);
    refresh();
}

QWidget *VirtualList::rowWidget(int index) const {
    const auto it = live_.find(index);
    return it == live_.end() ? nullptr : it->second;
}

int VirtualList::rowWidth() const { return std::min(viewport()->width() - 2 * marginH_, kContentMaxWidth); }

int VirtualList::estimate() const {
    int sum = 0;
    int n = 0;
    for (int h : heights_) {
        if (h >= 0) {
            sum += h;
            ++n;
        }
    }
    return n ? sum / n : 240;
}

int VirtualList::offsetOf(int index) const {
    const int guess = estimate();
    int y = marginV_;
    for (int i = 0; i < index && i < count(); ++i)
        y += (heights_[static_cast<size_t>(i)] >= 0 ? heights_[static_cast<size_t>(i)] : guess) + spacing_;
    return y;
}

int VirtualList::totalHeight() const { return count() ? offsetOf(count()) - spacing_ + marginV_ : 0; }

int VirtualList::scrollPosition() const { return verticalScrollBar()->value(); }

void VirtualList::measure(int index, QWidget *row) {
    const int w = rowWidth();
    heights_[static_cast<size_t>(index)] =
        row->hasHeightForWidth() ? row->heightForWidth(w) : row->sizeHint().height();
}

void VirtualList::refresh() {
    if (refreshing_ || !factory_)
        return;
    refreshing_ = true;
    const int width = rowWidth();
    if (width != measuredWidth_) {
        measuredWidth_ = width;
        for (auto &[i, w] : live_)
            measure(i, w);
        for (size_t i = 0; i < heights_.size(); ++i) {
            if (!live_.count(static_cast<int>(i)))
                heights_[i] = -1;
        }
    }
    const int top = verticalScrollBar()->value();
    const int viewHeight = viewport()->height();
    const int from = top - lookAhead_;
    const int to = top + viewHeight + lookAhead_;
    // Build what is near, measure it, and let go of what is far.
    int y = marginV_;
    for (int i = 0; i < count(); ++i) {
        QWidget *row = rowWidget(i);
        const bool near = y + std::max(heights_[static_cast<size_t>(i)], 0) >= from && y <= to;
        if (near && !row) {
            row = factory_(i);
            row->setParent(viewport());
            row->installEventFilter(this);
            live_[i] = row;
            measure(i, row);
            row->show();
        }
        const int h = heights_[static_cast<size_t>(i)] >= 0 ? heights_[static_cast<size_t>(i)] : estimate();
        if (!near && row && (y + h < from - lookAhead_ || y > to + lookAhead_)) {
            live_.erase(i);
            delete row;
            row = nullptr;
        }
        if (row)
            row->setGeometry((viewport()->width() - width) / 2, y - top, width, h);
        y += h + spacing_;
    }
    verticalScrollBar()->setPageStep(viewHeight);
    verticalScrollBar()->setRange(0, std::max(0, totalHeight() - viewHeight));
    refreshing_ = false;
}

void VirtualList::scrollToIndex(int index, double topFraction, int durationMs) {
    if (index < 0 || index >= count())
        return;
    const int target = std::clamp(offsetOf(index) - static_cast<int>(viewport()->height() * topFraction), 0,
                                  std::max(0, totalHeight() - viewport()->height()));
    if (durationMs <= 0) {
        verticalScrollBar()->setValue(target);
        return;
    }
    if (!animation_) {
        animation_ = new QVariantAnimation(this);
        connect(animation_, &QVariantAnimation::valueChanged, this,
                [this](const QVariant &v) { verticalScrollBar()->setValue(v.toInt()); });
    }
    animation_->stop();
    animation_->setDuration(durationMs);
    animation_->setEasingCurve(QEasingCurve::InOutCubic);
    animation_->setStartValue(verticalScrollBar()->value());
    animation_->setEndValue(target);
    animation_->start();
}

void VirtualList::resizeEvent(QResizeEvent *event) {
    QAbstractScrollArea::resizeEvent(event);
    refresh();
}

void VirtualList::scrollContentsBy(int, int) { refresh(); }

bool VirtualList::viewportEvent(QEvent *event) {
    if (event->type() == QEvent::LayoutRequest)
        refresh();
    return QAbstractScrollArea::viewportEvent(event);
}

bool VirtualList::eventFilter(QObject *watched, QEvent *event) {
    // A row whose content changed asks for a new height.
    if (event->type() == QEvent::LayoutRequest) {
        for (auto &[i, w] : live_) {
            if (w == watched) {
                const int before = heights_[static_cast<size_t>(i)];
                measure(i, w);
                if (heights_[static_cast<size_t>(i)] != before)
                    refresh();
                break;
            }
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

} // namespace qalbenta::ui
