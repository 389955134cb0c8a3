/*
 * Builds the bottom sheets and dialogs that are pushed onto a LayerStack, and passes snack bars on
 * to it. During a drag, Sheet turns the pointer's travel into a share for its WindowShareBody and
 * an overshoot below the window's foot. settle then has the parent lay the sheet out again and
 * shifts it by that overshoot. On release the overshoot decides between closing and settling back
 * at the bottom.
 */
#include "ui/sheets.h"

#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/text.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <QBoxLayout>

#include <algorithm>

namespace qalbenta::ui {

namespace {

// The handle's strip: a press there starts a drag of the sheet; it has a
// name of its own so that it can be found.
class SheetHandle : public QWidget {
public:
    // Handles no mouse events itself, so Qt passes them up to the Sheet, whose handlers do the
    // dragging.
    explicit SheetHandle(QWidget *parent) : QWidget(parent) {
        setAccessibleName(QStringLiteral("Pegangan Geser"));
        setCursor(Qt::SizeVerCursor);
        setFixedSize(96, space::xl + space::s);
    }
};

} // namespace

// body_ stays null for content that is not a WindowShareBody; a drag then just moves the sheet
// down. The handle is outside the layout and as tall as the top margin, so it does not cover the
// content. resizeEvent keeps it centred.
Sheet::Sheet(QWidget *content, QWidget *parent)
    : QWidget(parent), content_(content), body_(dynamic_cast<WindowShareBody *>(content)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(space::xl, space::xl + space::s, space::xl, space::xl);
    layout->addWidget(content);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    handle_ = new SheetHandle(this);
}

int Sheet::heightForWidth(int width) const {
    // A share of the window: the layout's cached answer would outlive a
    // change of the window's height at the same width.
    if (body_) {
        const QMargins m = layout()->contentsMargins();
        return m.top() + m.bottom() + body_->heightForWidth(width - m.left() - m.right());
    }
    return layout()->heightForWidth(width);
}

void Sheet::resizeEvent(QResizeEvent *) { handle_->move((width() - handle_->width()) / 2, 0); }

void Sheet::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QRectF r = rect();
    const double radius = 24;
    // The corner points serve as control points of the curves, which rounds the top; the bottom
    // stays square against the window's edge.
    path.moveTo(r.left(), r.bottom() + 1);
    path.lineTo(r.left(), r.top() + radius);
    path.quadTo(r.topLeft(), QPointF(r.left() + radius, r.top()));
    path.lineTo(r.right() - radius, r.top());
    path.quadTo(r.topRight(), QPointF(r.right(), r.top() + radius));
    path.lineTo(r.right(), r.bottom() + 1);
    path.closeSubpath();
    p.fillPath(path, colors().surface);
    p.setPen(Qt::NoPen);
    p.setBrush(colors().border);
    p.drawRoundedRect(QRectF(width() / 2.0 - 20, 10, 40, 4), 2, 2);
}

void Sheet::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton)
        return;
    // Global positions are used because the sheet moves under the pointer during the drag, which
    // would shift local ones.
    dragStart_ = static_cast<int>(event->globalPosition().y());
    // Moves are measured from the share at the press, not from the previous move, so rounding does
    // not add up.
    startShare_ = body_ ? body_->share() : 0;
    overshoot_ = 0;
}

void Sheet::mouseMoveEvent(QMouseEvent *event) {
    if (dragStart_ < 0)
        return;
    const int dy = static_cast<int>(event->globalPosition().y()) - dragStart_;
    const LayerStack *stack = LayerStack::of(this);
    // Without a share to change, or a height to divide by, the whole downward travel becomes
    // overshoot.
    if (!body_ || !stack || stack->height() <= 0) {
        settle(std::max(0, dy));
        return;
    }
    // Up or down within the range; below its foot the sheet itself goes down.
    const double wanted = startShare_ - static_cast<double>(dy) / stack->height();
    // setShare clamps, and what wanted lacks below lowest() becomes overshoot. In a stack 800
    // high, from share 0.625 with lowest 0.5, a drag 200 down wants 0.375: the body stops at 0.5
    // and the sheet goes 100 pixels below the foot.
    body_->setShare(wanted);
    settle(std::max(0, static_cast<int>((body_->lowest() - wanted) * stack->height())));
}

void Sheet::mouseReleaseEvent(QMouseEvent *) {
    if (dragStart_ < 0)
        return;
    dragStart_ = -1;
    // A sheet 300 high stays at an overshoot of 100 and closes at 101.
    if (overshoot_ > height() / 3) {
        if (auto *stack = LayerStack::of(this))
            stack->close(this);
        return;
    }
    settle(0);
}

void Sheet::settle(int overshoot) {
    overshoot_ = overshoot;
    QWidget *frame = parentWidget();
    if (!frame)
        return;
    // The frame places the sheet by its height for the width, at once.
    updateGeometry();
    // Sent rather than posted, so that the frame has resized the sheet before the next line reads
    // height(). The move has to come last, as it sets the overshoot on top of the frame's own
    // placing. With a frame 800 high, a sheet of 344 and overshoot 20, the top stands at 476.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(frame, &request);
    move(x(), frame->height() - height() + overshoot);
}

void showSheet(QWidget *from, QWidget *content) {
    if (auto *stack = LayerStack::of(from))
        stack->push(new Sheet(content), LayerStack::Kind::Sheet);
}

void showSnackBar(QWidget *from, const QString &message, int milliseconds, LayerStack::SnackBarTone tone) {
    if (auto *stack = LayerStack::of(from))
        stack->showSnackBar(message, milliseconds, tone);
}

void showDialog(QWidget *from, const QString &title, const QString &message, std::vector<DialogAction> actions) {
    LayerStack *stack = LayerStack::of(from);
    // Leaves before any widget is created, so none is left without a parent.
    if (!stack)
        return;
    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s);
    row->addStretch(1);
    auto *heading = new Text(title, Type::Headline);
    auto *body = new Text(message, Type::Body);
    body->setColorRole(&Palette::textMuted);
    auto *panel = (new Panel(Column{heading, body, gap(space::s), buttons}.spacing(space::m)))
                      ->fill(&Palette::surface)
                      ->radius(20)
                      ->padding(space::xl);
    panel->setAccessibleName(title);
    // The row is already inside the panel and is filled here; with no actions it stays empty.
    for (auto &action : actions) {
        auto *button = new Button(action.label, {},
                                  action.primary || action.destructive ? Button::Style::Filled : Button::Style::Plain);
        if (action.destructive)
            button->setTone({&Palette::danger, &Palette::onPrimary});
        row->addWidget(button);
        // run is copied into the handler because actions ends with this function. The QPointer
        // turns null if the panel is destroyed, so close never gets a dangling pointer. An action
        // without run just closes the dialog.
        QPointer<QWidget> dialog = panel;
        QObject::connect(button, &QAbstractButton::clicked, panel, [stack, dialog, run = action.run] {
            if (dialog)
                stack->close(dialog);
            if (run)
                run();
        });
    }
    stack->push(panel, LayerStack::Kind::Dialog);
}

// The layout sits on the inner widget: a layout of this one's own would
// answer the height in its place.
WindowShareBody::WindowShareBody(QWidget *inner, double share, int minHeight, double lowest, double highest)
    : inner_(inner), share_(std::clamp(share, lowest, highest)), minHeight_(minHeight), lowest_(lowest),
      highest_(highest) {
    // With no layout here, resizeEvent gives inner the full rectangle. The share is clamped
    // against the parameters since share_ is initialised before lowest_ and highest_; lowest must
    // not exceed highest.
    inner->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void WindowShareBody::setShare(double share) {
    // Clamping before the comparison means that a drag beyond either end asks for no new layout
    // once the limit is reached.
    share = std::clamp(share, lowest_, highest_);
    if (share == share_)
        return;
    share_ = share;
    updateGeometry();
}

// The width plays no part. A stack 800 high at share 0.5 gives 400 - 56 = 344, or minHeight_ if
// that is larger; with no stack to measure, the height is 480.
int WindowShareBody::heightForWidth(int) const {
    const LayerStack *stack = LayerStack::of(this);
    // The sheet adds its handle and margins around the body.
    return stack ? std::max(minHeight_, static_cast<int>(stack->height() * share_) - 56) : 480;
}

} // namespace qalbenta::ui
