/*
 * Draws the title bar's tabs, keeps one of them chosen, and recognises sideways drags over the
 * pages. In TabBar, clicks and arrow keys both go through select and then emit chosen, while a
 * call to select from code emits nothing. SwipePages watches the application's mouse events and
 * emits swiped; it does not turn the page itself, which is left to whoever receives the signal.
 */
#include "ui/tabs.h"

#include "ui/controls.h"
#include "ui/layout.h"
#include "ui/theme.h"
#include "ui/type.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qalbenta::ui {

TabButton::TabButton(const QString &label, Icon icon, QWidget *parent)
    : Toggle(QAccessible::PageTab, parent), icon_(icon) {
    setText(label);
    setAccessibleName(label);
    // Exclusive among siblings, so the tabs of a bar must share one parent; tabRow sees to that.
    setAutoExclusive(true);
    setFont(typeface(Type::Label));
    // May shrink to its minimum, unlike a plain button.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

namespace {

constexpr int kIconSlot = 20 + space::s;

// Measured in bold even for a tab that is not chosen, so that choosing it, which makes its text
// bold, does not change its size and shift its neighbours.
int boldWidth(const QAbstractButton *b) {
    QFont bold = b->font();
    bold.setWeight(QFont::Bold);
    return QFontMetrics(bold).horizontalAdvance(b->text());
}

} // namespace

QSize TabButton::sizeHint() const {
    return {boldWidth(this) + kIconSlot + 2 * space::l, 44};
}

// Leaves out the icon's slot; between this width and sizeHint the tab shows its text alone.
QSize TabButton::minimumSizeHint() const {
    return {boldWidth(this) + 2 * space::m, 44};
}

void TabButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    const QColor ink = isChecked() ? pal.onPrimary : withAlpha(pal.onPrimary, underMouse() ? 230 : 185);
    if (isDown() || underMouse()) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(pal.onPrimary, isDown() ? 40 : 22));
        // Ends above the line of the chosen tab: at a height of 44 the highlight stops at 40 and
        // the line runs from 41 to 44.
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -4), 10, 10);
    }
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(pal.secondary);
        p.drawRoundedRect(QRectF(space::m, height() - 3, width() - 2 * space::m, 3), 1.5, 1.5);
    }
    if (showsFocus(this)) {
        p.setPen(QPen(pal.secondary, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -4), 10, 10);
    }
    QFont f = font();
    if (isChecked())
        f.setWeight(QFont::Bold);
    const int textWidth = QFontMetrics(f).horizontalAdvance(text());
    // sizeHint uses the bold width in both states, so the icon does not come and go with the
    // choice.
    const bool withIcon = width() >= sizeHint().width();
    int x = (width() - (withIcon ? kIconSlot : 0) - textWidth) / 2;
    p.setPen(ink);
    if (withIcon) {
        p.setFont(iconFont(18));
        p.drawText(QRect(x, 0, 20, height() - 2), Qt::AlignCenter, glyph(icon_));
        x += kIconSlot;
    }
    p.setFont(f);
    p.drawText(QRect(x, 0, width() - x, height() - 2), Qt::AlignVCenter | Qt::AlignLeft, text());
}

namespace {

// Adding the tabs to the layout makes the row their parent. Unstretched tabs get a trailing
// stretch that takes the spare width.
QWidget *tabRow(const std::vector<TabButton *> &tabs, bool stretched) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (TabButton *t : tabs)
        layout->addWidget(t, stretched ? 1 : 0);
    if (!stretched)
        layout->addStretch(1);
    return row;
}

std::vector<TabButton *> makeTabs(const std::vector<std::pair<QString, Icon>> &tabs) {
    std::vector<TabButton *> out;
    for (const auto &[label, icon] : tabs)
        out.push_back(new TabButton(label, icon));
    return out;
}

} // namespace

TabBar::TabBar(const std::vector<std::pair<QString, Icon>> &tabs, bool stretched, QWidget *parent)
    : TabBar(makeTabs(tabs), stretched, parent) {}

// The base class is built before tabs_, so tabRow reads the vector before it is moved from. The
// public constructor delegates here because the buttons must exist before the base can be given
// their row.
TabBar::TabBar(std::vector<TabButton *> tabs, bool stretched, QWidget *parent)
    : ChipStrip(tabRow(tabs, stretched), parent), tabs_(std::move(tabs)) {
    for (size_t i = 0; i < tabs_.size(); ++i) {
        connect(tabs_[i], &QAbstractButton::clicked, this, [this, i] {
            select(static_cast<int>(i));
            emit chosen(static_cast<int>(i));
        });
        tabs_[i]->installEventFilter(this);
    }
    // Matches the initial current_ of 0 and emits no chosen.
    if (!tabs_.empty())
        tabs_.front()->setChecked(true);
}

void TabBar::select(int index) {
    // With no tabs the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (tabs_.empty())
        return;
    current_ = std::clamp(index, 0, count() - 1);
    TabButton *t = tab(current_);
    t->setChecked(true);
    reveal(t);
}

bool TabBar::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    // The step counts from the tab that received the key, which need not be current_.
    const auto it = std::find(tabs_.begin(), tabs_.end(), watched);
    if (it == tabs_.end())
        return false;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // In a right-to-left layout the Right key steps back by one, as the next tab stands to the
    // left.
    const int step = (key == Qt::Key_Right) != rtl ? 1 : -1;
    // At either end next is the same tab: with three tabs, Right on index 2 gives 2 again, and
    // nothing is emitted if it is already current.
    const int next = std::clamp(static_cast<int>(it - tabs_.begin()) + step, 0, count() - 1);
    tab(next)->setFocus(Qt::TabFocusReason);
    if (next != current_) {
        select(next);
        emit chosen(next);
    }
    // Taking the key keeps QAbstractButton from making its own arrow-key move among exclusive
    // buttons.
    return true;
}

SwipePages::SwipePages(QWidget *parent) : QStackedWidget(parent) {
    // Buttons inside the pages accept their presses, so these would not reach this widget's own
    // handlers; a filter on the application sees them first.
    qApp->installEventFilter(this);
}

bool SwipePages::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (!widget || mouse->button() != Qt::LeftButton)
        return false;
    if (type == QEvent::MouseButtonPress) {
        // A press that nobody takes travels up to the parents: the first
        // receiver is the one that counts.
        if (tracking_ && mouse->timestamp() == pressedAt_)
            return false;
        // Fields and sliders keep their own sideways drags.
        tracking_ = isVisible() && isAncestorOf(widget) && !qobject_cast<QLineEdit *>(widget) &&
                    !qobject_cast<QAbstractSlider *>(widget);
        pressed_ = mouse->globalPosition().toPoint();
        pressedAt_ = mouse->timestamp();
        return false;
    }
    if (!tracking_)
        return false;
    // Cleared before anything is emitted, so a release that travels up to the parents counts once.
    tracking_ = false;
    const QPoint d = mouse->globalPosition().toPoint() - pressed_;
    // The drag must be long and mostly level: 100 across and 40 down turns the page, while 100
    // across and 50 down does not, as 100 is not more than twice 50.
    if (std::abs(d.x()) > 96 && std::abs(d.x()) > 2 * std::abs(d.y())) {
        // The button that took the press would click on release: let go of
        // it first.
        for (QWidget *w = widget; w && w != this; w = w->parentWidget()) {
            if (auto *button = qobject_cast<QAbstractButton *>(w); button && button->isDown())
                button->setDown(false);
        }
        emit swiped(d.x() < 0 ? -1 : 1);
    }
    // The release still goes on to its widget, so a button can finish its own handling; no longer
    // down, it does not click.
    return false;
}

} // namespace qalbenta::ui
