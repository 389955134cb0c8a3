#include "ui/sheets.h"

#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/text.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <QBoxLayout>

#include <algorithm>

namespace qalbenta::ui {

Sheet::Sheet(QWidget *content, QWidget *parent) : QWidget(parent), content_(content) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(space::xl, space::xl + space::s, space::xl, space::xl);
    layout->addWidget(content);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(&AppThemes::instance(), &AppThemes::changed, this, qOverload<>(&QWidget::update));
}

int Sheet::heightForWidth(int width) const { return layout()->heightForWidth(width); }

void Sheet::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QRectF r = rect();
    const double radius = 24;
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

void Sheet::mousePressEvent(QMouseEvent *event) { dragStart_ = static_cast<int>(event->globalPosition().y()); }

void Sheet::mouseMoveEvent(QMouseEvent *event) {
    if (dragStart_ < 0)
        return;
    const int dy = std::max(0, static_cast<int>(event->globalPosition().y()) - dragStart_);
    if (parentWidget())
        move(x(), parentWidget()->height() - height() + dy);
}

void Sheet::mouseReleaseEvent(QMouseEvent *event) {
    const int dy = static_cast<int>(event->globalPosition().y()) - dragStart_;
    dragStart_ = -1;
    if (dy > height() / 3) {
        if (auto *stack = LayerStack::of(this))
            stack->close(this);
    } else if (parentWidget()) {
        move(x(), parentWidget()->height() - height());
    }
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
    for (auto &action : actions) {
        auto *button = new Button(action.label, {},
                                  action.primary || action.destructive ? Button::Style::Filled : Button::Style::Plain);
        if (action.destructive)
            button->setTone({&Palette::danger, &Palette::onPrimary});
        row->addWidget(button);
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
WindowShareBody::WindowShareBody(QWidget *inner, double share, int minHeight)
    : inner_(inner), share_(share), minHeight_(minHeight) {
    inner->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int WindowShareBody::heightForWidth(int) const {
    const LayerStack *stack = LayerStack::of(this);
    // The sheet adds its handle and margins around the body.
    return stack ? std::max(minHeight_, static_cast<int>(stack->height() * share_) - 56) : 480;
}

} // namespace qalbenta::ui
