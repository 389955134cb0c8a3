/*
 * Plays a user's steps on a live window by finding widgets through their accessible names,
 * scrolling them into view and sending them mouse and key events. Everything runs on the calling
 * thread: settle and waitUntil turn the event loop themselves, so the window can react between
 * steps. Lookups start from top(), which is asked anew each time and so follows layers as they
 * open and close. Steps that change the window end with a settle, which lets the next one see the
 * result.
 */
#include "director.h"

#include "main/main_navigation_shell.h"
#include "ui/layers.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>

namespace qalbenta::shots {

namespace {

// A widget scrolled out of its view still counts as shown; bringIntoView deals with that before a
// click.
bool shown(const QWidget *w) {
    return w->isVisible() && w->isVisibleTo(w->window());
}

} // namespace

// The pointers are borrowed, so the Director can be used just as long as the window, the stack and
// the shell live.
Director::Director(QWidget *window, ui::LayerStack *stack, MainNavigationShell *shell)
    : window_(window), stack_(stack), shell_(shell) {}

QWidget *Director::top() const {
    return stack_->top() ? stack_->top() : shell_;
}

int Director::depth() const {
    return stack_->depth();
}

void Director::settle(int maxMs) {
    QDeadlineTimer deadline(maxMs);
    // Runs for the full time even when nothing is pending; settle(0) still makes one pass.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Outside a running exec() loop, processEvents leaves deleteLater() objects waiting.
        // Sending these events by hand removes closed widgets, which a search could otherwise
        // still find.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (!deadline.hasExpired());
}

bool Director::waitUntil(const std::function<bool()> &condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so one that already holds returns at once
    // without handling events, and a timeout of 0 still gets one test.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

QWidget *Director::find(const QString &name, QWidget *scope) const {
    QWidget *root = scope ? scope : top();
    // findChildren leaves out the root itself, so it is checked apart.
    if (root->accessibleName() == name && shown(root))
        return root;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (w->accessibleName() == name && shown(w))
            return w;
    }
    return nullptr;
}

QWidget *Director::waitFor(const QString &name, int timeoutMs, QWidget *scope) {
    QWidget *found = nullptr;
    // With no scope, each test searches the layer on top at that moment, so a widget on a layer
    // still to open is found as well.
    if (!waitUntil([&] { return (found = find(name, scope)) != nullptr; }, timeoutMs)) {
        fail(QStringLiteral("no \"%1\" appeared").arg(name));
        return nullptr;
    }
    return found;
}

QWidget *Director::waitForPrefix(const QString &prefix, int timeoutMs) {
    QWidget *found = nullptr;
    const bool ok = waitUntil(
        [&] {
            // Searches below the top layer without testing the layer's own name, unlike find.
            for (QWidget *w : top()->findChildren<QWidget *>()) {
                if (w->accessibleName().startsWith(prefix) && shown(w)) {
                    found = w;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    if (!ok)
        fail(QStringLiteral("nothing named \"%1...\" appeared").arg(prefix));
    return ok ? found : nullptr;
}

namespace {

QAbstractScrollArea *enclosingArea(QWidget *w) {
    // Starts at the parent, so passing in an area yields the next one outside it; bringIntoView
    // climbs outwards this way.
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(p))
            return area;
    }
    return nullptr;
}

// Scrolls every enclosing scroll area so that w stands inside its view.
void bringIntoView(QWidget *w) {
    // Goes from the innermost area outwards, as scrolling an inner one moves w within the outer
    // ones.
    for (QAbstractScrollArea *area = enclosingArea(w); area; area = enclosingArea(area)) {
        auto *scroll = qobject_cast<QScrollArea *>(area);
        // Other kinds of scroll area have no content widget to measure against, so they are passed
        // over.
        if (!scroll || !scroll->widget())
            continue;
        const QRect inView(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
        if (scroll->viewport()->rect().contains(inView))
            continue;
        // Measured from the content's top, not the viewport's, so the value does not depend on how
        // far the area is scrolled now. For y = 500 the bar goes to 476 and w stands 24 pixels
        // below the edge; for y = 10 the bar stops at its minimum.
        const int y = w->mapTo(scroll->widget(), QPoint(0, 0)).y();
        scroll->verticalScrollBar()->setValue(y - 24);
        const int x = w->mapTo(scroll->widget(), QPoint(0, 0)).x();
        // Measured again after the vertical move; the sideways scroll is left alone when that move
        // was enough.
        if (!scroll->viewport()->rect().contains(QRect(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size())))
            scroll->horizontalScrollBar()->setValue(x - 24);
    }
}

} // namespace

bool Director::tap(const QString &name, QWidget *scope) {
    QWidget *w = waitFor(name, 8000, scope);
    if (!w)
        return false;
    bringIntoView(w);
    settle(30);
    // A disabled widget ignores the click, so without this test the step would pass as taken.
    if (!w->isEnabled()) {
        fail(QStringLiteral("\"%1\" is disabled").arg(name));
        return false;
    }
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    settle(60);
    return true;
}

bool Director::tapPrefix(const QString &prefix) {
    QWidget *w = waitForPrefix(prefix);
    if (!w)
        return false;
    bringIntoView(w);
    settle(30);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    settle(60);
    return true;
}

bool Director::tab(const QString &name) {
    // The tabs belong to the shell, so the layers above it are closed first and the search runs in
    // the shell, not in top(). There is no waiting here: the button must already be visible.
    closeAll();
    QAbstractButton *button = nullptr;
    for (auto *b : shell_->findChildren<QAbstractButton *>()) {
        if (b->accessibleName() == name && b->isVisible()) {
            button = b;
            break;
        }
    }
    if (!button) {
        fail(QStringLiteral("no tab \"%1\"").arg(name));
        return false;
    }
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settle(60);
    return true;
}

bool Director::open(const QString &name) {
    const int before = depth();
    // Noted before the tap, since the new layer may be up by the time tap returns. The pointer is
    // compared but not used otherwise, as its layer may be gone by then.
    QWidget *under = top();
    if (!tap(name))
        return false;
    // A sheet may close as the layer it opens comes up: a new top is enough.
    if (!waitUntil([&] { return depth() >= before && depth() > 0 && top() != under; })) {
        fail(QStringLiteral("\"%1\" opened nothing").arg(name));
        return false;
    }
    settle();
    return true;
}

bool Director::openPrefix(const QString &prefix) {
    const int before = depth();
    QWidget *under = top();
    if (!tapPrefix(prefix))
        return false;
    if (!waitUntil([&] { return depth() >= before && depth() > 0 && top() != under; })) {
        fail(QStringLiteral("\"%1...\" opened nothing").arg(prefix));
        return false;
    }
    settle();
    return true;
}

bool Director::type(const QString &name, const QString &text) {
    // A field's label may carry its name too: the editor is the one typed in.
    const auto editor = [](QWidget *w) -> QWidget * {
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w))
            return w;
        // For a plain label this gives null, and the search goes on to the next widget of that
        // name.
        return w ? w->findChild<QLineEdit *>() : nullptr;
    };
    QWidget *field = nullptr;
    // The result can be dropped, because field stays null unless an editor was found.
    waitUntil([&] {
        for (QWidget *w : top()->findChildren<QWidget *>())
            if (w->accessibleName() == name && shown(w) && (field = editor(w)))
                return true;
        return false;
    });
    if (!field) {
        fail(QStringLiteral("\"%1\" takes no text").arg(name));
        return false;
    }
    field->setFocus(Qt::OtherFocusReason);
    // Nothing is cleared first, so the text joins what the field already holds.
    QTest::keyClicks(field, text);
    settle(250);
    return true;
}

bool Director::waitForSnackBar(int timeoutMs) {
    waitUntil([this] { return !stack_->snackBarText().isEmpty(); }, timeoutMs);
    settle();
    return true;
}

namespace {

// The scroll area that carries the layer: the largest one shown.
QAbstractScrollArea *mainArea(QWidget *layer) {
    QAbstractScrollArea *best = nullptr;
    int bestArea = 0;
    for (auto *area : layer->findChildren<QAbstractScrollArea *>()) {
        // An area whose content fits has a maximum of 0 and is skipped, so null means that nothing
        // on the layer can scroll vertically.
        if (!area->isVisible() || area->verticalScrollBar()->maximum() <= 0)
            continue;
        const int a = area->width() * area->height();
        if (a > bestArea) {
            best = area;
            bestArea = a;
        }
    }
    return best;
}

} // namespace

bool Director::scrollTo(double share) {
    QAbstractScrollArea *area = mainArea(top());
    // All of it fits: the picture is the same at any share.
    if (!area)
        return true;
    QScrollBar *bar = area->verticalScrollBar();
    // With a maximum of 1200, a share of 0.5 gives 600, and 1.5 is held to 1200.
    bar->setValue(static_cast<int>(bar->maximum() * std::clamp(share, 0.0, 1.0)));
    settle();
    return true;
}

bool Director::scrollBy(int pixels) {
    QAbstractScrollArea *area = mainArea(top());
    // Unlike in scrollTo, this is a failure: a move by pixels was asked for and cannot be made.
    if (!area) {
        fail(QStringLiteral("nothing to scroll"));
        return false;
    }
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + pixels);
    settle();
    return true;
}

bool Director::reveal(const QString &name) {
    QWidget *w = waitFor(name);
    if (!w)
        return false;
    // A widget already wholly in view stays where it is.
    bringIntoView(w);
    settle();
    return true;
}

void Director::closeAll() {
    // The bound ends the loop even if a layer does not leave the stack when popped.
    for (int i = 0; i < 32 && stack_->depth() > 0; ++i) {
        stack_->pop();
        settle(20);
    }
}

// Only reports; the caller still has to return its own failure. A top layer without an accessible
// name is shown by its class name.
void Director::fail(const QString &what) const {
    std::fprintf(stderr, "  step failed: %s (top layer: %s)\n", qPrintable(what),
                 qPrintable(top()->accessibleName().isEmpty() ? QString::fromLatin1(top()->metaObject()->className())
                                                              : top()->accessibleName()));
}

} // namespace qalbenta::shots
