#include "ui/scroll_page.h"

#include "ui/controls.h"
#include "ui/keyboard.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QScrollBar>

#include <functional>

namespace qalbenta::ui {
namespace {

// Runs a step after every resize of the watched widget.
class ResizeWatcher : public QObject {
public:
    ResizeWatcher(QObject *parent, std::function<void()> step) : QObject(parent), step_(std::move(step)) {}
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Resize)
            step_();
        return false;
    }

private:
    std::function<void()> step_;
};

// Tab from the page itself, as after a click, goes on from what is on the
// screen rather than from the page's top.
class PageArea : public QScrollArea {
protected:
    bool focusNextPrevChild(bool next) override {
        QWidget *f = QApplication::focusWidget();
        if (!widget() || (f != this && f != viewport()))
            return QScrollArea::focusNextPrevChild(next);
        const QRect view = viewport()->rect();
        QWidget *pick = nullptr;
        for (QWidget *w : widget()->findChildren<QWidget *>()) {
            if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
                continue;
            const QRect r(w->mapTo(viewport(), QPoint(0, 0)), w->size());
            if (next && r.bottom() >= view.top()) {
                pick = w;
                break;
            }
            if (!next && r.top() <= view.bottom())
                pick = w;
        }
        if (!pick)
            return QScrollArea::focusNextPrevChild(next);
        pick->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        ensureWidgetVisible(pick);
        return true;
    }
};

} // namespace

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

    auto *area = new PageArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBar(new ScrollBar);
    area->viewport()->setAutoFillBackground(false);
    // The area measures the page as soon as it has it, at the viewport's
    // width. Left at its default that is the page's narrowest, where every
    // text wraps into many lines, all laid out again at the first show. At
    // the column's own width, which it keeps in any window wider than the
    // column, the first show finds its texts measured.
    area->viewport()->resize(maxWidth, area->viewport()->height());
    area->setWidget(page);
    page->setAutoFillBackground(false);
    // The column stands centred on the whole page, scroll bar included, so
    // that it lines up with the bars above it; only when there is room.
    auto recentre = [area, row, maxWidth] {
        QScrollBar *bar = area->verticalScrollBar();
        const int spare = area->viewport()->width() - maxWidth;
        const int shift = bar->isVisible() && spare >= bar->width() ? bar->width() : 0;
        if (row->contentsMargins().left() != shift)
            row->setContentsMargins(shift, 0, 0, 0);
    };
    QObject::connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, area, recentre);
    area->installEventFilter(new ResizeWatcher(area, recentre));
    // Keyboard focus that comes in from outside the page (Shift+Tab from the
    // tab bar) is brought into view as well as Tab inside it; a click is
    // left where it is.
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget *, QWidget *now) {
        if (now && area->widget() && area->widget()->isAncestorOf(now) &&
            QGuiApplication::mouseButtons() == Qt::NoButton)
            area->ensureWidgetVisible(now);
    });
    // A control scrolled out of sight gives the focus to the page, so that
    // Space scrolls on rather than pressing what cannot be seen.
    QObject::connect(area->verticalScrollBar(), &QScrollBar::valueChanged, area, [area] {
        QWidget *f = QApplication::focusWidget();
        if (!f || !area->widget() || !area->widget()->isAncestorOf(f))
            return;
        const QRect r(f->mapTo(area->viewport(), QPoint(0, 0)), f->size());
        if (!r.intersects(area->viewport()->rect()))
            area->setFocus(Qt::OtherFocusReason);
    });
    scrollPagesWithKeys();
    return area;
}

} // namespace qalbenta::ui
