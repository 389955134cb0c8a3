/*
 * Adds keyboard behaviour through two event filters on qApp, one that clicks a focused button on
 * Return and one that scrolls a page, and offers a helper that reorders the focus chain. Both
 * filters see a key press before the widget does: true swallows it, false passes it on. The
 * scrolling filter maps the key to a Move, looks outward from the focused widget for an area, and
 * hands both to scroll. The two filters act on different keys, so it does not matter which is
 * installed first.
 */
#include "ui/keyboard.h"

#include "ui/controls.h"
#include "ui/layers.h"
#include "ui/virtual_list.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>

#include <optional>

namespace qalbenta::ui {

namespace {

class ReturnPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keypad Enter arrives with KeypadModifier set, so that bit is masked out; Ctrl+Return and
        // other combinations are left to the widget.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() & ~Qt::KeypadModifier)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || !button->hasFocus() || !button->isEnabled() || !button->isVisible())
            return false;
        button->click();
        return true;
    }
};

} // namespace

QWidget *followInTabOrder(QWidget *after, QWidget *container) {
    QList<QWidget *> parts = container->findChildren<QWidget *>();
    parts.prepend(container);
    // findChildren lists a parent before its children. With A and B taking Tab, A is put behind
    // after, then B behind A, and B is returned. setTabOrder needs both widgets in the same
    // window.
    for (QWidget *w : parts) {
        if (w->focusPolicy() & Qt::TabFocus) {
            QWidget::setTabOrder(after, w);
            after = w;
        }
    }
    return after;
}

void pressButtonsOnReturn() {
    static ReturnPresses *filter = nullptr;
    // Without an application nothing is remembered, so a later call can still install the filter.
    if (filter || !qApp)
        return;
    filter = new ReturnPresses(qApp);
    qApp->installEventFilter(filter);
}

namespace {

enum class Move { LineUp, LineDown, PageUp, PageDown, Top, Bottom };

// Controls that use these keys for themselves keep them.
bool usesKeysItself(const QWidget *w) {
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w) ||
           qobject_cast<const QAbstractSlider *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractItemView *>(w);
}

// A page or list of the kit that has somewhere to scroll.
bool canScroll(const QAbstractScrollArea *area) {
    // A null area is accepted, so callers can pass on a failed cast; a maximum of 0 means that the
    // content fits.
    return area && qobject_cast<ScrollBar *>(area->verticalScrollBar()) &&
           area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && area->verticalScrollBar()->maximum() > 0;
}

// The nearest one around the focus.
QAbstractScrollArea *scrollerOf(QWidget *w) {
    for (QWidget *p = w; p; p = p->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(p);
        if (canScroll(area))
            return area;
        if (p->isWindow())
            break;
    }
    return nullptr;
}

// With the focus outside any of them, as on a page's title bar, the
// largest one shown in the same layer: a reader's keys scroll its text
// wherever the focus stands.
QAbstractScrollArea *mainScrollerNear(QWidget *w) {
    // The nearest ancestor with a candidate wins; size decides only among the areas under it. A
    // viewport of 300 by 400 (120000) beats one of 800 by 100 (80000).
    for (QWidget *p = w; p && !p->isWindow(); p = p->parentWidget()) {
        QAbstractScrollArea *best = nullptr;
        int bestArea = 0;
        for (auto *area : p->findChildren<QAbstractScrollArea *>()) {
            if (!area->isVisible() || !canScroll(area))
                continue;
            const int size = area->viewport()->width() * area->viewport()->height();
            if (size > bestArea) {
                best = area;
                bestArea = size;
            }
        }
        if (best)
            return best;
        // A layer's own frame is as far as the search goes: the page under
        // a sheet is not the sheet's.
        if (qobject_cast<LayerStack *>(p->parentWidget()))
            break;
    }
    return nullptr;
}

// A view 600 px high pages by max(552, 300) = 552, one 80 px high by max(32, 40) = 40, so the step
// never turns negative in a low view. The target may run past either end of the range; setValue on
// the bar clamps it.
void scroll(QAbstractScrollArea *area, Move move) {
    QScrollBar *bar = area->verticalScrollBar();
    const int view = area->viewport()->height();
    // A page keeps a line of what was read in view.
    const int page = std::max(view - 48, view / 2);
    int target = bar->value();
    switch (move) {
    case Move::LineUp:
        target -= bar->singleStep();
        break;
    case Move::LineDown:
        target += bar->singleStep();
        break;
    case Move::PageUp:
        target -= page;
        break;
    case Move::PageDown:
        target += page;
        break;
    case Move::Top:
        target = 0;
        break;
    case Move::Bottom:
        target = bar->maximum();
        break;
    }
    if (auto *list = qobject_cast<VirtualList *>(area)) {
        if (move == Move::Bottom)
            list->scrollToEnd();
        else
            list->scrollToOffset(target, 0, QEasingCurve::Linear);
        return;
    }
    bar->setValue(target);
}

class PageKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        // Once, where the key is first delivered.
        auto *w = qobject_cast<QWidget *>(watched);
        // A press that the focused widget ignores travels up its parents and through this filter
        // again. Without this test, a key that a text field left unused would scroll the page from
        // the field's parent.
        if (!w || w != QApplication::focusWidget())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        std::optional<Move> move;
        switch (key->key()) {
        case Qt::Key_Up:
            move = Move::LineUp;
            break;
        case Qt::Key_Down:
            move = Move::LineDown;
            break;
        case Qt::Key_PageUp:
            move = Move::PageUp;
            break;
        case Qt::Key_PageDown:
            move = Move::PageDown;
            break;
        case Qt::Key_Home:
            move = Move::Top;
            break;
        case Qt::Key_End:
            move = Move::Bottom;
            break;
        case Qt::Key_Space:
            // Ctrl+Space also lands on PageDown here and is turned away by the modifier test
            // below.
            move = mods == Qt::ShiftModifier ? Move::PageUp : Move::PageDown;
            break;
        default:
            return false;
        }
        const bool shiftedSpace = key->key() == Qt::Key_Space && mods == Qt::ShiftModifier;
        if ((mods != Qt::NoModifier && !shiftedSpace) || usesKeysItself(w))
            return false;
        QAbstractScrollArea *area = scrollerOf(w);
        // Space gets no such fallback: it scrolls only when the area or its viewport is itself the
        // focused widget.
        if (!area && key->key() != Qt::Key_Space)
            area = mainScrollerNear(w);
        if (!area)
            return false;
        if (key->key() == Qt::Key_Space && w != area && w != area->viewport())
            return false;
        scroll(area, *move);
        // Swallowed even when the bar already stands at its end.
        return true;
    }
};

} // namespace

void scrollPagesWithKeys() {
    static PageKeys *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new PageKeys(qApp);
    qApp->installEventFilter(filter);
}

} // namespace qalbenta::ui
