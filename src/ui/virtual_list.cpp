#include "ui/virtual_list.h"

#include "ui/controls.h"
#include "ui/theme.h"
#include "ui/type.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>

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

void VirtualList::setMargins(int horizontal, int vertical, int bottom) {
    marginH_ = horizontal;
    marginV_ = vertical;
    marginBottom_ = bottom < 0 ? vertical : bottom;
}

void VirtualList::setOpaqueBackground(QColor Palette::*role) {
    if (!background_)
        connect(&AppThemes::instance(), &AppThemes::changed, viewport(), qOverload<>(&QWidget::update));
    background_ = role;
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, role != nullptr);
    viewport()->update();
}

void VirtualList::setBuildAheadWhenIdle(bool on) {
    if (on && !idleBuild_) {
        idleBuild_ = new QTimer(this);
        idleBuild_->setSingleShot(true);
        idleBuild_->setInterval(0);
        connect(idleBuild_, &QTimer::timeout, this, &VirtualList::buildAhead);
    } else if (!on && idleBuild_) {
        delete idleBuild_;
        idleBuild_ = nullptr;
    }
}

void VirtualList::buildAhead() {
    if (!factory_ || !isVisible())
        return;
    const int guess = estimate();
    const int top = scrollPosition();
    const int bottom = top + viewport()->height();
    const int reach = 2 * lookAhead_;
    // The nearest row not built within reach, below the view first.
    int best = -1;
    int bestDistance = reach + 1;
    int y = marginV_;
    for (int i = 0; i < count() && y <= bottom + reach; ++i) {
        const int h = heightOf(i, guess);
        if (!rowWidget(i)) {
            const int distance = y >= bottom ? y - bottom : top - (y + h);
            if (distance >= 0 && distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        y += h + spacing_;
    }
    if (best < 0)
        return;
    pendingAnchor_ = currentAnchor();
    QWidget *row = factory_(best);
    row->setParent(viewport());
    row->installEventFilter(this);
    live_[best] = row;
    measure(best, row);
    refresh();
}

void VirtualList::setCount(int count) {
    ++scrollGeneration_;
    if (animation_)
        animation_->stop();
    for (auto &[i, w] : live_)
        delete w;
    live_.clear();
    heights_.assign(static_cast<size_t>(std::max(count, 0)), -1);
    refresh();
}

void VirtualList::rebuild() {
    const Anchor held = currentAnchor();
    for (auto &[i, w] : live_)
        delete w;
    live_.clear();
    std::fill(heights_.begin(), heights_.end(), -1);
    pendingAnchor_ = held;
    refresh();
}

QWidget *VirtualList::rowWidget(int index) const {
    const auto it = live_.find(index);
    return it == live_.end() ? nullptr : it->second;
}

int VirtualList::rowWidth() const { return std::min(viewport()->width() - 2 * marginH_, kContentMaxWidth); }

int VirtualList::estimate() const {
    long long sum = 0;
    int n = 0;
    for (int h : heights_) {
        if (h >= 0) {
            sum += h;
            ++n;
        }
    }
    return n ? static_cast<int>(sum / n) : 240;
}

int VirtualList::heightOf(int index, int guess) const {
    const int h = heights_[static_cast<size_t>(index)];
    return h >= 0 ? h : guess;
}

int VirtualList::offsetOf(int index) const { return offsetOf(index, estimate()); }

int VirtualList::offsetOf(int index, int guess) const {
    int y = marginV_;
    for (int i = 0; i < index && i < count(); ++i)
        y += heightOf(i, guess) + spacing_;
    return y;
}

int VirtualList::totalHeight() const { return count() ? offsetOf(count()) - spacing_ + marginBottom_ : 0; }

int VirtualList::scrollPosition() const { return verticalScrollBar()->value(); }

int VirtualList::maximumScroll() const { return verticalScrollBar()->maximum(); }

VirtualList::Anchor VirtualList::currentAnchor() const {
    const int index = firstVisibleIndex();
    return {index, index >= 0 ? scrollPosition() - offsetOf(index) : 0};
}

int VirtualList::firstVisibleIndex() const {
    const int top = scrollPosition();
    const int guess = estimate();
    int y = marginV_;
    for (int i = 0; i < count(); ++i) {
        const int h = heightOf(i, guess);
        if (y + h > top)
            return i;
        y += h + spacing_;
    }
    return count() - 1;
}

void VirtualList::measure(int index, QWidget *row) {
    const int w = rowWidth();
    // An empty row has no size hint at all; it takes no room rather than the
    // guess for rows not yet measured.
    heights_[static_cast<size_t>(index)] =
        std::max(0, row->hasHeightForWidth() ? row->heightForWidth(w) : row->sizeHint().height());
}

void VirtualList::refresh() {
    if (refreshing_ || !factory_)
        return;
    refreshing_ = true;
    // The first visible row and how far the view's top is into it, as they
    // were before any height changed.
    const Anchor held = pendingAnchor_.value_or(currentAnchor());
    pendingAnchor_.reset();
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
    const int viewHeight = viewport()->height();
    int top = verticalScrollBar()->value();
    const int anchor = count() ? std::min(held.index, count() - 1) : -1;
    const int shift = held.shift;
    auto anchoredTop = [&](int guess) {
        if (anchor < 0)
            return 0;
        const int total = offsetOf(count(), guess) - spacing_ + marginBottom_;
        return std::clamp(offsetOf(anchor, guess) + shift, 0, std::max(0, total - viewHeight));
    };

    // Build and measure what is near. A measured row moves those after it,
    // so look again until nothing new was needed. While a scroll animation
    // runs, only what shows is built: it may cross thousands of rows.
    const bool flying = settling_ || (animation_ && animation_->state() == QAbstractAnimation::Running);
    const int ahead = flying ? 0 : lookAhead_;
    for (int pass = 0; pass < 3; ++pass) {
        const int guess = estimate();
        top = anchoredTop(guess);
        const int from = top - ahead;
        const int to = top + viewHeight + ahead;
        bool built = false;
        int y = marginV_;
        for (int i = 0; i < count() && y <= to; ++i) {
            if (y + heightOf(i, guess) >= from && !rowWidget(i)) {
                QWidget *row = factory_(i);
                row->setParent(viewport());
                row->installEventFilter(this);
                live_[i] = row;
                measure(i, row);
                built = true;
            }
            y += heightOf(i, guess) + spacing_;
        }
        if (!built)
            break;
    }

    const int guess = estimate();
    top = anchoredTop(guess);
    verticalScrollBar()->setPageStep(viewHeight);
    verticalScrollBar()->setRange(0, std::max(0, totalHeight() - viewHeight));
    verticalScrollBar()->setValue(top);
    top = verticalScrollBar()->value();
    const int from = top - lookAhead_;
    const int to = top + viewHeight + lookAhead_;
    // Place what is built, and let go of what is far.
    int y = marginV_;
    for (int i = 0; i < count(); ++i) {
        const int h = heightOf(i, guess);
        if (QWidget *row = rowWidget(i)) {
            if (y + h < from - lookAhead_ || y > to + lookAhead_) {
                live_.erase(i);
                delete row;
            } else {
                // Centred on the whole list, scroll bar included, so the rows
                // line up with the page's bars above them.
                const int centred = (this->width() - width) / 2;
                const int x = centred + width <= viewport()->width() - marginH_ ? centred
                                                                              : (viewport()->width() - width) / 2;
                row->setGeometry(x, y - top, width, h);
                if (row->isHidden())
                    row->show();
            }
        }
        y += h + spacing_;
    }
    refreshing_ = false;
    if (idleBuild_ && !idleBuild_->isActive())
        idleBuild_->start();
}

int VirtualList::targetOf(int index, double topFraction) const {
    return std::clamp(offsetOf(index) - static_cast<int>(viewport()->height() * topFraction), 0,
                      std::max(0, totalHeight() - viewport()->height()));
}

void VirtualList::scrollToIndex(int index, double topFraction, int durationMs, QEasingCurve curve) {
    if (index < 0 || index >= count())
        return;
    scrollToOffset(targetOf(index, topFraction), durationMs, curve, [this, index, topFraction] {
        // Rows measured on the way, and those built on arrival, move the
        // target; a few steps settle it.
        settling_ = true;
        for (int step = 0; step < 4; ++step) {
            const int target = targetOf(index, topFraction);
            if (verticalScrollBar()->value() == target)
                break;
            verticalScrollBar()->setValue(target);
        }
        settling_ = false;
    });
}

void VirtualList::scrollToOffset(int offset, int durationMs, QEasingCurve curve, std::function<void()> done) {
    const quint64 generation = ++scrollGeneration_;
    if (!animation_)
        animation_ = new QVariantAnimation(this);
    animation_->stop();
    animation_->disconnect(this);
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { verticalScrollBar()->setValue(v.toInt()); });
    const int target = std::clamp(offset, 0, maximumScroll());
    if (durationMs <= 0) {
        verticalScrollBar()->setValue(target);
        if (done)
            done();
        return;
    }
    connect(animation_, &QVariantAnimation::finished, this, [this, generation, done = std::move(done)] {
        if (generation == scrollGeneration_ && done)
            done();
    });
    animation_->setDuration(durationMs);
    animation_->setEasingCurve(curve);
    animation_->setStartValue(verticalScrollBar()->value());
    animation_->setEndValue(target);
    animation_->start();
}

void VirtualList::resizeEvent(QResizeEvent *event) {
    QAbstractScrollArea::resizeEvent(event);
    refresh();
}

void VirtualList::scrollContentsBy(int dx, int dy) {
    // Moving what is drawn repaints only the strip that comes into view.
    if (!refreshing_)
        viewport()->scroll(dx, dy);
    refresh();
}

bool VirtualList::viewportEvent(QEvent *event) {
    if (event->type() == QEvent::LayoutRequest)
        refresh();
    if (event->type() == QEvent::Paint && background_) {
        QPainter p(viewport());
        p.fillRect(static_cast<QPaintEvent *>(event)->rect(), colors().*background_);
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

bool VirtualList::eventFilter(QObject *watched, QEvent *event) {
    // A row whose content changed asks for a new height.
    if (event->type() == QEvent::LayoutRequest) {
        for (auto &[i, w] : live_) {
            if (w == watched) {
                const int before = heights_[static_cast<size_t>(i)];
                const Anchor held = currentAnchor();
                measure(i, w);
                if (heights_[static_cast<size_t>(i)] != before) {
                    pendingAnchor_ = held;
                    refresh();
                }
                break;
            }
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

} // namespace qalbenta::ui
