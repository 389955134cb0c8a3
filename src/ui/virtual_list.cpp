#include "ui/virtual_list.h"

#include "ui/controls.h"
#include "ui/keyboard.h"
#include "ui/layers.h"
#include "ui/theme.h"
#include "ui/type.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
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
    // A click on a row outside its controls leaves the focus here, so that
    // the page keys still scroll. The list and its scroll bar stand before
    // and after the rows in the focus chain: Tab from above and Shift+Tab
    // from below come in through them to what is on the screen.
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setFocusPolicy(Qt::TabFocus);
    verticalScrollBar()->installEventFilter(this);
    scrollPagesWithKeys();
    // Keyboard focus given to a control in a row brings it into view; a click
    // is left where it is.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && !walking_ && rowOf(now) && QGuiApplication::mouseButtons() == Qt::NoButton)
            ensureVisible(now);
    });
}

void VirtualList::setFactory(Factory factory) { factory_ = std::move(factory); }

void VirtualList::setMargins(int horizontal, int vertical, int bottom) {
    marginH_ = horizontal;
    marginV_ = vertical;
    marginBottom_ = bottom < 0 ? vertical : bottom;
}

void VirtualList::setOpaqueBackground(QColor Palette::*role) {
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
    int y = rowsTop();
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
    measure(best, adopt(best));
    refresh();
}

QWidget *VirtualList::adopt(int index) {
    QWidget *row = factory_(index);
    row->setParent(viewport());
    row->installEventFilter(this);
    live_[index] = row;
    thread(row);
    return row;
}

void VirtualList::drop(QWidget *row) {
    // The focus stays in the list rather than going nowhere.
    if (QWidget *f = QApplication::focusWidget(); f && row->isAncestorOf(f))
        setFocus(Qt::OtherFocusReason);
    delete row;
}

void VirtualList::setHeader(QWidget *header) {
    header_ = header;
    header->setParent(viewport());
    header->installEventFilter(this);
    thread(header);
    headerHeight_ = -1;
    refresh();
}

void VirtualList::setCount(int count) {
    ++scrollGeneration_;
    if (animation_)
        animation_->stop();
    for (auto &[i, w] : live_)
        drop(w);
    live_.clear();
    heights_.assign(static_cast<size_t>(std::max(count, 0)), -1);
    refresh();
}

void VirtualList::rebuild() {
    const Anchor held = currentAnchor();
    for (auto &[i, w] : live_)
        drop(w);
    live_.clear();
    std::fill(heights_.begin(), heights_.end(), -1);
    pendingAnchor_ = held;
    refresh();
}

QWidget *VirtualList::rowWidget(int index) const {
    const auto it = live_.find(index);
    return it == live_.end() ? nullptr : it->second;
}

int VirtualList::rowWidth() const { return std::min(viewport()->width() - 2 * marginH_, maxRowWidth_); }

void VirtualList::setMaxRowWidth(int pixels) {
    if (pixels == maxRowWidth_)
        return;
    maxRowWidth_ = pixels;
    rebuild();
}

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

int VirtualList::rowsTop() const { return marginV_ + (header_ ? std::max(headerHeight_, 0) + spacing_ : 0); }

int VirtualList::offsetOf(int index, int guess) const {
    if (index < 0)
        return marginV_;
    int y = rowsTop();
    for (int i = 0; i < index && i < count(); ++i)
        y += heightOf(i, guess) + spacing_;
    return y;
}

int VirtualList::totalHeight() const {
    if (!count())
        return header_ ? marginV_ + std::max(headerHeight_, 0) + marginBottom_ : 0;
    return offsetOf(count()) - spacing_ + marginBottom_;
}

int VirtualList::scrollPosition() const { return verticalScrollBar()->value(); }

int VirtualList::maximumScroll() const { return verticalScrollBar()->maximum(); }

VirtualList::Anchor VirtualList::currentAnchor() const {
    // While the header shows, it holds still itself.
    if (header_ && scrollPosition() < rowsTop())
        return {-1, scrollPosition() - marginV_};
    const int index = firstVisibleIndex();
    return {index, index >= 0 ? scrollPosition() - offsetOf(index) : 0};
}

int VirtualList::firstVisibleIndex() const {
    const int top = scrollPosition();
    const int guess = estimate();
    int y = rowsTop();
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

int VirtualList::measuredHeader(int width) const {
    return std::max(0, header_->hasHeightForWidth() ? header_->heightForWidth(width) : header_->sizeHint().height());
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
    if (header_ && (width != measuredWidth_ || headerHeight_ < 0))
        headerHeight_ = measuredHeader(width);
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
        if (anchor < 0 && !(header_ && held.index == -1))
            return 0;
        const int total = count() ? offsetOf(count(), guess) - spacing_ + marginBottom_ : totalHeight();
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
        int y = rowsTop();
        for (int i = 0; i < count() && y <= to; ++i) {
            if (y + heightOf(i, guess) >= from && !rowWidget(i)) {
                measure(i, adopt(i));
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
    if (header_) {
        header_->setGeometry(rowX(width), marginV_ - top, width, headerHeight_);
        if (header_->isHidden())
            header_->show();
    }
    int y = rowsTop();
    for (int i = 0; i < count(); ++i) {
        const int h = heightOf(i, guess);
        if (QWidget *row = rowWidget(i)) {
            if (y + h < from - lookAhead_ || y > to + lookAhead_) {
                live_.erase(i);
                drop(row);
            } else {
                row->setGeometry(rowX(width), y - top, width, h);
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

int VirtualList::rowX(int width) const {
    // Centred on the whole list, scroll bar included, so the rows line up
    // with the page's bars above them.
    const int centred = (this->width() - width) / 2;
    return centred + width <= viewport()->width() - marginH_ ? centred : (viewport()->width() - width) / 2;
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

void VirtualList::scrollToEnd() {
    ++scrollGeneration_;
    if (animation_)
        animation_->stop();
    // Each step builds and measures the rows it arrives at, which moves the end.
    for (int step = 0; step < 8; ++step) {
        verticalScrollBar()->setValue(maximumScroll());
        if (verticalScrollBar()->value() == maximumScroll() && rowWidget(count() - 1))
            break;
    }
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
    keepFocusInView();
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
    if (event->type() == QEvent::FocusIn && watched == verticalScrollBar()) {
        comeIn(static_cast<QFocusEvent *>(event)->reason());
    } else if (event->type() == QEvent::LayoutRequest && watched == header_) {
        const Anchor held = currentAnchor();
        const int before = headerHeight_;
        headerHeight_ = measuredHeader(rowWidth());
        if (headerHeight_ != before) {
            pendingAnchor_ = held;
            refresh();
        }
    } else if (event->type() == QEvent::LayoutRequest) {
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

namespace {

constexpr int kFocusMargin = space::m;

// A control Tab stops at: shown, enabled, taking Tab, and not the inner part
// of another control (the text field of a spin box).
bool takesTab(const QWidget *w) {
    if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
        return false;
    if (w->focusProxy() && w->focusProxy()->isAncestorOf(w))
        return false;
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (p->focusProxy() == w)
            return false;
    }
    return true;
}

// A row and everything in it, in tree order.
QList<QWidget *> partsOf(QWidget *row) {
    QList<QWidget *> parts = row->findChildren<QWidget *>();
    parts.prepend(row);
    return parts;
}

} // namespace

std::optional<int> VirtualList::rowOf(const QWidget *w) const {
    for (const QWidget *p = w; p && p != this; p = p->parentWidget()) {
        if (p->parentWidget() != viewport())
            continue;
        if (p == header_)
            return -1;
        for (const auto &[i, row] : live_) {
            if (row == p)
                return i;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

QWidget *VirtualList::widgetOfRow(int row) const { return row < 0 ? header_ : rowWidget(row); }

std::vector<QWidget *> VirtualList::focusablesOf(QWidget *row) const {
    std::vector<QWidget *> out;
    if (!row)
        return out;
    // The row itself, then its children in the order they were laid out,
    // which is the order on the screen.
    for (QWidget *w : partsOf(row)) {
        if (takesTab(w))
            out.push_back(w);
    }
    return out;
}

void VirtualList::thread(QWidget *row) {
    // Built rows join the focus chain after the list, in their order, so
    // that the window's own Tab never lands in them from outside, and
    // Shift+Tab into a list that shows whole reaches its last row.
    auto lastIn = [](QWidget *w) -> QWidget * {
        QWidget *last = nullptr;
        for (QWidget *c : partsOf(w)) {
            if (c->focusPolicy() & Qt::TabFocus)
                last = c;
        }
        return last;
    };
    QWidget *after = this;
    if (const auto index = rowOf(row); index && *index >= 0) {
        const auto before = live_.lower_bound(*index);
        QWidget *found = nullptr;
        for (auto it = std::make_reverse_iterator(before); it != live_.rend() && !found; ++it)
            found = lastIn(it->second);
        if (!found && header_)
            found = lastIn(header_);
        if (found)
            after = found;
    }
    followInTabOrder(after, row);
}

QWidget *VirtualList::reveal(int row, bool below) {
    if (QWidget *w = widgetOfRow(row))
        return w;
    // Bringing it to the middle of the view builds it.
    const QScopedValueRollback<bool> guard(walking_, true);
    scrollToIndex(row, below ? 0.5 : 0.2);
    return widgetOfRow(row);
}

void VirtualList::give(QWidget *w, bool next) {
    {
        const QScopedValueRollback<bool> guard(walking_, true);
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
    ensureVisible(w);
}

bool VirtualList::focusNextPrevChild(bool next) {
    QWidget *f = QApplication::focusWidget();
    if (walking_ || !f || (f != this && !isAncestorOf(f)))
        return QAbstractScrollArea::focusNextPrevChild(next);
    const std::optional<int> row = rowOf(f);
    // From the list itself: what shows on the screen.
    if (!row)
        return focusFromView(next) || leave(next);
    const auto here = focusablesOf(widgetOfRow(*row));
    const auto at = std::find(here.begin(), here.end(), f);
    if (at != here.end()) {
        if (next && at + 1 != here.end()) {
            give(*(at + 1), true);
            return true;
        }
        if (!next && at != here.begin()) {
            give(*(at - 1), false);
            return true;
        }
    }
    const int first = header_ ? -1 : 0;
    const int step = next ? 1 : -1;
    for (int i = *row + step; i >= first && i < count(); i += step) {
        const auto there = focusablesOf(reveal(i, next));
        if (!there.empty()) {
            give(next ? there.front() : there.back(), next);
            return true;
        }
    }
    return leave(next);
}

bool VirtualList::focusFromView(bool next) {
    const QRect view = viewport()->rect();
    auto rectOf = [this](QWidget *w) { return QRect(w->mapTo(viewport(), QPoint(0, 0)), w->size()); };
    std::vector<int> built;
    if (header_)
        built.push_back(-1);
    for (const auto &[i, w] : live_)
        built.push_back(i);
    if (next) {
        // The first control not above the view, then the rows after those built.
        for (int r : built) {
            for (QWidget *w : focusablesOf(widgetOfRow(r))) {
                if (rectOf(w).bottom() >= view.top()) {
                    give(w, true);
                    return true;
                }
            }
        }
        for (int i = built.empty() ? 0 : built.back() + 1; i < count(); ++i) {
            const auto there = focusablesOf(reveal(i, true));
            if (!there.empty()) {
                give(there.front(), true);
                return true;
            }
        }
        return false;
    }
    for (auto r = built.rbegin(); r != built.rend(); ++r) {
        const auto there = focusablesOf(widgetOfRow(*r));
        for (auto w = there.rbegin(); w != there.rend(); ++w) {
            if (rectOf(*w).top() <= view.bottom()) {
                give(*w, false);
                return true;
            }
        }
    }
    for (int i = built.empty() ? count() - 1 : built.front() - 1; i >= (header_ ? -1 : 0); --i) {
        const auto there = focusablesOf(reveal(i, false));
        if (!there.empty()) {
            give(there.back(), false);
            return true;
        }
    }
    return false;
}

bool VirtualList::leave(bool next) {
    // Within the layer that holds the list, else its window: Tab stays in the top layer.
    QWidget *scope = window();
    for (QWidget *p = this; p; p = p->parentWidget()) {
        if (qobject_cast<LayerStack *>(p->parentWidget())) {
            scope = p;
            break;
        }
    }
    auto step = [next](QWidget *w) { return next ? w->nextInFocusChain() : w->previousInFocusChain(); };
    for (QWidget *w = step(this); w && w != this; w = step(w)) {
        if (isAncestorOf(w) || !scope->isAncestorOf(w) || !takesTab(w))
            continue;
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

void VirtualList::comeIn(Qt::FocusReason reason) {
    if (walking_ || (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason))
        return;
    const bool next = reason == Qt::TabFocusReason;
    if (!focusFromView(next))
        leave(next);
}

void VirtualList::focusInEvent(QFocusEvent *event) {
    QAbstractScrollArea::focusInEvent(event);
    comeIn(event->reason());
}

void VirtualList::ensureVisible(QWidget *w) {
    const QScopedValueRollback<bool> guard(walking_, true);
    // Rows measured on the way move it again: a few steps settle it.
    for (int step = 0; step < 3; ++step) {
        const QRect r(w->mapTo(viewport(), QPoint(0, 0)), w->size());
        const int bottom = viewport()->height() - kFocusMargin;
        int delta = 0;
        if (r.top() < kFocusMargin)
            delta = r.top() - kFocusMargin;
        else if (r.y() + r.height() > bottom)
            delta = std::min(r.y() + r.height() - bottom, r.top() - kFocusMargin);
        if (delta == 0)
            return;
        const int before = scrollPosition();
        scrollToOffset(before + delta, 0, QEasingCurve::Linear);
        if (scrollPosition() == before)
            return;
    }
}

void VirtualList::keepFocusInView() {
    if (walking_ || !isVisible())
        return;
    // A control scrolled out of sight gives the focus to the list, so that
    // Space scrolls on rather than pressing what cannot be seen.
    QWidget *f = QApplication::focusWidget();
    if (!f || !rowOf(f))
        return;
    if (!QRect(f->mapTo(viewport(), QPoint(0, 0)), f->size()).intersects(viewport()->rect()))
        setFocus(Qt::OtherFocusReason);
}

} // namespace qalbenta::ui
