/*
 * Builds two ways back out of a page. One is a whole bar that places its children by hand, because
 * a box layout would centre the title only in the space left between the sides; it lays them out
 * again on a resize, a child's changed hint, or a button shown or hidden. The other is a lone back
 * button that decides at its first show whether it stands in a page or on a tab. Both close the
 * page through the layer stack, which they look up at the click.
 */
#include "ui/page_bar.h"

#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/layers.h"
#include "ui/text.h"
#include "ui/type.h"

#include <QEvent>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace qalbenta::ui {
namespace {

// What a box layout would give: the hint within the widget's own limits.
QSize preferred(const QWidget *w) {
    return w->sizeHint().expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
}

// Lays the back button at the start, the actions at the end and the title
// centred over the whole bar, whichever side is wider or hidden.
class PageBar final : public QWidget {
public:
    PageBar(QWidget *back, Text *title, std::vector<QWidget *> actions)
        : back_(back), title_(title), actions_(std::move(actions)) {
        back_->setParent(this);
        title_->setParent(this);
        for (QWidget *a : actions_) {
            a->setParent(this);
            // Showing or hiding an action changes the room the title gets, and no resize of the
            // bar need come with it.
            a->installEventFilter(this);
        }
        back_->installEventFilter(this);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override {
        int h = std::max(title_->heightForWidth(std::max(1, width() - 2 * sideWidth())), preferred(back_).height());
        for (const QWidget *a : actions_)
            h = std::max(h, preferred(a).height());
        return {2 * sideWidth() + 120, h + 2 * space::s};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            place();
        return QWidget::eventFilter(watched, event);
    }
    void resizeEvent(QResizeEvent *) override { place(); }
    // A child whose size hint changed asks its parent to lay out again.
    bool event(QEvent *event) override {
        if (event->type() == QEvent::LayoutRequest)
            place();
        return QWidget::event(event);
    }

private:
    // isHidden, not isVisible: before the bar is first shown no child is visible, yet each one not
    // hidden on purpose must have its room.
    int leftWidth() const { return back_->isHidden() ? 0 : preferred(back_).width() + space::s; }
    int rightWidth() const {
        int w = 0;
        for (const QWidget *a : actions_)
            if (!a->isHidden())
                w += preferred(a).width() + space::s;
        return w;
    }
    // Both sides reserve the wider one's width: with 48 at the start and 100 at the end, the title
    // keeps 100 clear on each side and so stays centred.
    int sideWidth() const { return std::max(leftWidth(), rightWidth()); }

    void place() {
        const int inner = height() - 2 * space::s;
        const auto centreY = [&](const QSize &s) { return space::s + (inner - s.height()) / 2; };
        back_->setGeometry(QRect(QPoint(space::s, centreY(preferred(back_))), preferred(back_)));
        int x = width() - space::s;
        // From the end backwards, so the last action given sits at the edge; a hidden one leaves
        // no gap.
        for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
            if ((*it)->isHidden())
                continue;
            const QSize s = preferred(*it);
            x -= s.width();
            (*it)->setGeometry(QRect(QPoint(x, centreY(s)), s));
            x -= space::s;
        }
        const int side = sideWidth() + space::s;
        const int w = std::max(1, width() - 2 * side);
        const int h = title_->heightForWidth(w);
        title_->setGeometry(side, space::s + (inner - h) / 2, w, h);
        // Only when the height is off: an unconditional request would have the parent lay out
        // again after every placement.
        if (sizeHint().height() != height())
            updateGeometry();
    }

    QWidget *back_;
    Text *title_;
    std::vector<QWidget *> actions_;
};

} // namespace

namespace {

class BackWhenPage : public QWidget {
public:
    explicit BackWhenPage(int reserve) : reserve_(reserve) {
        back_ = new IconButton(Icon::ArrowLeft, QStringLiteral("Kembali"), this);
        back_->hide();
        connect(back_, &QAbstractButton::clicked, this, [this] {
            if (auto *stack = LayerStack::of(this); stack && page_)
                stack->close(page_);
        });
        setFixedSize(reserve_, back_->sizeHint().height());
    }

protected:
    // Where it stands is known once it is first shown: on the shell's tab,
    // or inside the page on top of the stack.
    void showEvent(QShowEvent *event) override {
        QWidget::showEvent(event);
        if (decided_)
            return;
        // Settled at the first show, even when the answer is no; the widget must already be inside
        // its page by then.
        decided_ = true;
        LayerStack *stack = LayerStack::of(this);
        QWidget *top = stack && stack->depth() > 0 ? stack->top() : nullptr;
        if (!top || !top->isAncestorOf(this))
            return;
        page_ = top;
        // A reserve of 0 grows to the button's width; one wider than the button is kept.
        setFixedWidth(std::max(reserve_, back_->sizeHint().width()));
        back_->move(0, 0);
        back_->show();
    }

private:
    int reserve_;
    IconButton *back_;
    // Becomes null by itself when the page is destroyed, which the click handler checks before
    // closing.
    QPointer<QWidget> page_;
    bool decided_ = false;
};

} // namespace

QWidget *backWhenPage(int reserve) {
    return new BackWhenPage(reserve);
}

QWidget *pageBar(QWidget *page, const QString &title, std::initializer_list<QWidget *> actions) {
    auto *back = new IconButton(Icon::ArrowLeft, QStringLiteral("Kembali"));
    QObject::connect(back, &QAbstractButton::clicked, page, [page] {
        if (auto *stack = LayerStack::of(page))
            stack->close(page);
    });
    auto *heading = new Text(title, Type::Headline);
    heading->setAlignment(Qt::AlignHCenter);
    heading->setMaxLines(1);
    return new PageBar(back, heading, std::vector<QWidget *>(actions));
}

} // namespace qalbenta::ui
