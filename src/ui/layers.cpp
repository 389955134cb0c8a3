/*
 * Keeps a stack of layers over a base widget, each one a Scrim frame as large as the stack with
 * the layer's content as its child. Pushing records the focused widget, shows the frame and moves
 * the focus in; closing removes the entry, deletes the frame with its content and hands the focus
 * back. An event filter on the application catches Escape for the top layer and watches for
 * changes that should move the snack bar. Frames, contents and snack bar are held in QPointers,
 * since each may be deleted while the stack lives on.
 */
#include "ui/layers.h"

#include "ui/controls.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace qalbenta::ui {
namespace {

// The property that keepClearOfSnackBars sets, and that placeSnackBar and eventFilter look for.
constexpr char kKeepClear[] = "qalbentaKeepClearOfSnackBars";

// What sits behind a sheet or a dialog; a click on it closes the layer.
class Scrim : public QWidget {
public:
    Scrim(LayerStack *stack, QWidget *content, LayerStack::Kind kind) : stack_(stack), content_(content), kind_(kind) {
        content->setParent(this);
        setFocusPolicy(Qt::NoFocus);
    }
    // Places the content by hand, as the frame has no layout. In a window 1000 px wide a dialog
    // gets 440 px at x = 280 and a sheet 640 px at x = 180; a page fills the frame.
    void place() {
        if (!content_)
            return;
        const int w = width();
        const int h = height();
        if (kind_ == LayerStack::Kind::Page) {
            content_->setGeometry(0, 0, w, h);
            return;
        }
        const int cw = std::min(w - (kind_ == LayerStack::Kind::Dialog ? 2 * space::xl : 0),
                                kind_ == LayerStack::Kind::Dialog ? 440 : 640);
        // The height may depend on the width, so cw has to be settled first.
        int ch = content_->hasHeightForWidth() ? content_->heightForWidth(cw) : content_->sizeHint().height();
        // A strip of the scrim stays above a sheet for a tap to close it: a
        // twentieth of the window, no more than 48 px, so that a sheet
        // dragged to 95 % reaches it on a short window too.
        ch = std::min(ch, h - (kind_ == LayerStack::Kind::Dialog ? 2 * space::xl : std::min(space::xl * 2, h / 20)));
        if (kind_ == LayerStack::Kind::Sheet)
            content_->setGeometry((w - cw) / 2, h - ch, cw, ch);
        else
            content_->setGeometry((w - cw) / 2, (h - ch) / 2, cw, ch);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        if (kind_ == LayerStack::Kind::Page)
            return;
        QPainter p(this);
        p.fillRect(rect(), colors().scrim);
    }
    // A press that the content ignores arrives here too, hence the geometry test. A page covers
    // its whole frame, so a press never closes one. The event stays accepted and does not travel
    // on to the stack.
    void mousePressEvent(QMouseEvent *event) override {
        if (content_ && !content_->geometry().contains(event->pos()) && stack_->isDismissible(content_))
            stack_->close(content_);
    }
    void resizeEvent(QResizeEvent *) override { place(); }
    bool event(QEvent *e) override {
        // Sent when the content's size hint changes; a sheet that grows is placed anew.
        if (e->type() == QEvent::LayoutRequest)
            place();
        return QWidget::event(e);
    }
    // Tab and Shift+Tab go round inside this layer.
    bool focusNextPrevChild(bool next) override {
        // With the focus outside this layer the search starts at the frame itself.
        QWidget *start = QApplication::focusWidget();
        if (!start || !isAncestorOf(start))
            start = this;
        QWidget *w = start;
        do {
            // The focus chain is a ring through the whole window, so the walk passes over widgets
            // of other layers and ends at the latest back at start.
            w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        } while (w && w != start && !(isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() &&
                                      (w->focusPolicy() & Qt::TabFocus) && !isInnerPart(w)));
        if (w && isAncestorOf(w))
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        // True even when no widget was found, so that Tab is not offered to anything outside the
        // layer.
        return true;
    }

private:
    // The text field inside a spin box and the like: its control takes
    // the focus for it, so Tab does not stop there twice.
    bool isInnerPart(const QWidget *w) const {
        if (w->focusProxy() && w->focusProxy()->isAncestorOf(w))
            return true;
        for (const QWidget *p = w->parentWidget(); p && p != this; p = p->parentWidget()) {
            if (p->focusProxy() == w)
                return true;
        }
        return false;
    }

    LayerStack *stack_;
    // The content can be destroyed while its frame still waits for deletion, so each use tests
    // this first.
    QPointer<QWidget> content_;
    LayerStack::Kind kind_;
};

class SnackBar : public QWidget {
public:
    SnackBar(const QString &message, LayerStack::SnackBarTone tone) : tone_(tone) {
        auto *text = new Text(message, Type::BodyStrong);
        // White on every tone, so any fill chosen in paintEvent has to be dark enough to carry it.
        text->setColor(QColor(0xFF, 0xFF, 0xFF));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(space::l, space::m, space::l, space::m);
        layout->addWidget(text);
        // Also serves as the record of the message: snackBarText and dismissSnackBar read it back
        // from here.
        setAccessibleName(message);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const Palette &pal = colors();
        switch (tone_) {
        case LayerStack::SnackBarTone::Brand:
            p.setBrush(pal.primary);
            break;
        case LayerStack::SnackBarTone::Error:
            p.setBrush(pal.danger);
            break;
        case LayerStack::SnackBarTone::Neutral:
            p.setBrush(pal.dark ? QColor(0x2B, 0x3D, 0x33) : QColor(0x1E, 0x29, 0x3B));
            break;
        }
        p.drawRoundedRect(rect(), 12, 12);
    }

private:
    LayerStack::SnackBarTone tone_;
};

} // namespace

// The filter sits on the application because Escape must be caught wherever the focus is, and
// floating controls can be anywhere in the tree.
LayerStack::LayerStack(QWidget *base, QWidget *parent) : QWidget(parent), base_(base) {
    base->setParent(this);
    qApp->installEventFilter(this);
}

LayerStack::~LayerStack() {
    // The layers' widgets outlive this part of the object while the base
    // class deletes its children: they must not call back into it.
    for (const Layer &l : layers_) {
        if (l.content)
            disconnect(l.content, nullptr, this, nullptr);
    }
    layers_.clear();
}

// The search begins with the widget itself, so a stack is its own answer; null when there is none
// above.
LayerStack *LayerStack::of(const QWidget *widget) {
    for (QWidget *w = const_cast<QWidget *>(widget); w; w = w->parentWidget()) {
        if (auto *stack = qobject_cast<LayerStack *>(w))
            return stack;
    }
    return nullptr;
}

// Can be null while a destroyed content's entry is still listed, so callers test the result.
QWidget *LayerStack::top() const { return layers_.empty() ? base_ : layers_.back().content.data(); }

void LayerStack::push(QWidget *content, Kind kind) {
    auto *frame = new Scrim(this, content, kind);
    frame->setParent(this);
    frame->setGeometry(rect());
    // Read before focusTop moves the focus; a widget outside the stack is not remembered as
    // opener.
    QWidget *focus = QApplication::focusWidget();
    layers_.push_back({frame, content, kind, true, focus && isAncestorOf(focus) ? focus : nullptr});
    // A layer whose content goes away on its own is dropped quietly; the
    // widgets around it may be going too.
    QPointer<QWidget> guardFrame = frame;
    // By the time destroyed is emitted the QPointers to the content are null, which is how its
    // entry is found. After close the entry is already gone, and nothing is left to erase.
    connect(content, &QObject::destroyed, this, [this, guardFrame] {
        std::erase_if(layers_, [](const Layer &l) { return !l.content; });
        if (guardFrame)
            guardFrame->deleteLater();
    });
    frame->show();
    frame->raise();
    frame->place();
    // The new frame was just raised over everything, so a visible snack bar is lifted above it
    // again.
    if (snackBar_)
        snackBar_->raise();
    focusTop();
}

// Does not look at the dismissible flag; eventFilter checks it before calling.
bool LayerStack::pop() {
    if (layers_.empty())
        return false;
    close(layers_.back().content);
    return true;
}

void LayerStack::close(QWidget *content) {
    for (auto it = layers_.begin(); it != layers_.end(); ++it) {
        if (it->content == content) {
            // Copied out first, because erase invalidates the iterator.
            QPointer<QWidget> frame = it->frame;
            const QPointer<QWidget> opener = it->opener;
            layers_.erase(it);
            if (frame) {
                // Hidden at once but deleted later: the call may come from the frame's own
                // mousePressEvent, which still has to return.
                frame->hide();
                frame->deleteLater();
            }
            QWidget *now = top();
            // The opener gets the focus only if it lies in the layer now on top. When a lower
            // layer closes beneath another, its opener is covered, and the focus goes to the top
            // layer instead.
            if (opener && opener->isVisible() && now && now->isAncestorOf(opener))
                opener->setFocus(Qt::OtherFocusReason);
            else
                focusTop();
            return;
        }
    }
}

// Call this after push: before that there is no entry to mark, and the call does nothing.
void LayerStack::setDismissible(QWidget *content, bool dismissible) {
    for (Layer &l : layers_) {
        if (l.content == content)
            l.dismissible = dismissible;
    }
}

bool LayerStack::isDismissible(const QWidget *content) const {
    for (const Layer &l : layers_) {
        if (l.content == content)
            return l.dismissible;
    }
    return true;
}

void LayerStack::focusTop() {
    QWidget *t = top();
    if (!t)
        return;
    // A layer names the control that takes the focus, else its first one does.
    if (t->focusProxy()) {
        t->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget *w = t;
    do {
        w = w->nextInFocusChain();
    } while (w && w != t && !(t->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(t)));
    // If nothing in the layer takes Tab, its content gets the focus itself, so that keys do not
    // stay with the widgets beneath.
    if (w && w != t && t->isAncestorOf(w))
        w->setFocus(Qt::OtherFocusReason);
    else
        t->setFocus(Qt::OtherFocusReason);
}

void LayerStack::showSnackBar(const QString &message, int milliseconds, SnackBarTone tone) {
    // One bar at a time. Deleting the old one clears the QPointer and also cancels its timer,
    // which has the bar as its context.
    delete snackBar_;
    auto *bar = new SnackBar(message, tone);
    bar->setParent(this);
    snackBar_ = bar;
    layoutLayers();
    bar->show();
    bar->raise();
    QTimer::singleShot(milliseconds, bar, [bar] { bar->deleteLater(); });
}

QString LayerStack::snackBarText() const { return snackBar_ ? snackBar_->accessibleName() : QString(); }

void LayerStack::dismissSnackBar(const QString &message) {
    if (snackBar_ && snackBar_->accessibleName() == message)
        delete snackBar_;
}

void LayerStack::resizeEvent(QResizeEvent *) { layoutLayers(); }

void LayerStack::layoutLayers() {
    base_->setGeometry(rect());
    // A visible frame places its content as soon as it is resized, so the snack bar comes last and
    // reads a sheet's new top edge.
    for (const Layer &l : layers_) {
        if (l.frame)
            l.frame->setGeometry(rect());
    }
    placeSnackBar();
}

void LayerStack::keepClearOfSnackBars(QWidget *floating) {
    floating->setProperty(kKeepClear, true);
}

void LayerStack::placeSnackBar() {
    if (!snackBar_)
        return;
    const int w = std::min(width() - 2 * space::l, 560);
    // heightForWidth gives -1 for a widget whose height does not depend on its width; the size
    // hint serves then.
    const int h = snackBar_->heightForWidth(w) > 0 ? snackBar_->heightForWidth(w) : snackBar_->sizeHint().height();
    const int x = (width() - w) / 2;
    // Over the bottom navigation, unless something the user may reach for
    // stands there: then above it.
    int y = height() - h - 88;
    // Only the top layer is searched, so a floating control covered by another layer does not lift
    // the bar. Take a stack 700 high and a bar 40 high: y starts at 572, and a control in its way
    // with its top at 560 moves it to 520 less space::m.
    QWidget *shown = top();
    if (!layers_.empty() && layers_.back().kind == Kind::Sheet && shown)
        y = std::min(y, shown->mapTo(this, QPoint(0, 0)).y() - h - space::m);
    if (shown) {
        for (QWidget *f : shown->findChildren<QWidget *>()) {
            if (!f->property(kKeepClear).toBool() || !f->isVisible())
                continue;
            const QRect r(f->mapTo(this, QPoint(0, 0)), f->size());
            // QRect::right() is the last column inside the rectangle, hence >= on that side and <
            // on the other.
            if (r.left() < x + w && r.right() >= x && r.bottom() >= y)
                y = std::min(y, r.top() - h - space::m);
        }
    }
    // Near the top edge staying inside the stack wins, even if the bar then overlaps a control.
    snackBar_->setGeometry(x, std::max(y, space::m), w, h);
}

bool LayerStack::eventFilter(QObject *watched, QEvent *event) {
    // What the snack bar keeps clear of may move, come or go while it shows.
    if (snackBar_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            // The bar itself is left out, or placing it would call for another placing. The work
            // waits for the next turn of the event loop, when the change under way is done.
            if (auto *w = qobject_cast<QWidget *>(watched);
                w && w != snackBar_ && isAncestorOf(w) &&
                (w->property(kKeepClear).toBool() || (!layers_.empty() && w == layers_.back().content)))
                QTimer::singleShot(0, this, &LayerStack::placeSnackBar);
            break;
        default:
            break;
        }
    }
    if (event->type() == QEvent::KeyPress && !layers_.empty()) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Null for the native window object, which gets the key before any widget does and is let
        // through.
        auto *w = qobject_cast<QWidget *>(watched);
        // With nothing focused the key goes to the window itself.
        if (key->key() == Qt::Key_Escape && w && (isAncestorOf(w) || w == window()) && w->window() == window()) {
            if (layers_.back().dismissible)
                pop();
            else if (QWidget *content = layers_.back().content)
                emit escapeHeld(content);
            // Swallowed in both cases. Otherwise the press would go on to the parent widgets, pass
            // this filter again and could close a further layer.
            return true;
        }
    }
    return false;
}

} // namespace qalbenta::ui
