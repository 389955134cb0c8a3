#include "views/alarms/alarm_widgets.h"

#include <QPainter>

namespace qalbenta {

using namespace ui;

namespace {

constexpr int kChipHeight = 32;

QColor stateColor(QColor c, bool hovered, bool pressed) {
    if (pressed)
        return colors().dark ? c.lighter(125) : c.darker(112);
    if (hovered)
        return colors().dark ? c.lighter(118) : c.darker(104);
    return c;
}

} // namespace

ChipButton::ChipButton(const QString &label, std::optional<Icon> icon, Tone tone, QWidget *parent)
    : QAbstractButton(parent), icon_(icon), tone_(tone) {
    setFont(typeface(Type::Label));
    setLabel(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ChipButton::setLabel(const QString &label) {
    if (label == text())
        return;
    setText(label);
    setAccessibleName(label);
    updateGeometry();
    update();
}

void ChipButton::setIcon(std::optional<Icon> icon) {
    if (icon == icon_)
        return;
    icon_ = icon;
    updateGeometry();
    update();
}

void ChipButton::setTrailing(std::optional<Icon> icon) {
    if (icon == trailing_)
        return;
    trailing_ = icon;
    updateGeometry();
    update();
}

void ChipButton::setTone(Tone tone) {
    tone_ = tone;
    update();
}

QSize ChipButton::sizeHint() const {
    // Two pixels spare: the advance is rounded, the elision is not.
    const int w = QFontMetrics(font()).horizontalAdvance(text()) + 2 + 2 * space::m + (icon_ ? 18 + space::xs : 0) +
                  (trailing_ ? 16 + space::xs : 0);
    return {w, kChipHeight};
}

void ChipButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = r.height() / 2;
    const QColor fill = isEnabled() ? stateColor(pal.*tone_.fill, underMouse(), isDown()) : pal.idleTint;
    const QColor content = isEnabled() ? pal.*tone_.content : pal.textMuted;
    p.setPen(QPen(withAlpha(content, 60), 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
    if (showsFocus(this))
        focusRing(p, r, radius - 1);
    int x = space::m;
    p.setPen(content);
    if (icon_) {
        p.setFont(iconFont(18));
        p.drawText(QRect(x, 0, 18, height()), Qt::AlignCenter, glyph(*icon_));
        x += 18 + space::xs;
    }
    const int right = width() - space::m - (trailing_ ? 16 + space::xs : 0);
    p.setFont(font());
    p.drawText(QRect(x, 0, right - x, height()), Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(font()).elidedText(text(), Qt::ElideRight, right - x));
    if (trailing_) {
        p.setFont(iconFont(16));
        p.drawText(QRect(width() - space::m - 16, 0, 16, height()), Qt::AlignCenter, glyph(*trailing_));
    }
}

OptionRow::OptionRow(const QString &label, bool selected, QWidget *parent) : QAbstractButton(parent), selected_(selected) {
    setText(label);
    setAccessibleName(label);
    setFont(typeface(selected ? Type::BodyStrong : Type::Body));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize OptionRow::sizeHint() const {
    return {QFontMetrics(font()).horizontalAdvance(text()) + 56, 48};
}

void OptionRow::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (selected_ || underMouse() || isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(selected_ ? pal.tint : withAlpha(pal.primaryText, isDown() ? 40 : 20));
        p.drawRoundedRect(r, 12, 12);
    }
    if (showsFocus(this))
        focusRing(p, r, 11);
    p.setFont(iconFont(22));
    p.setPen(selected_ ? pal.primaryText : pal.textMuted);
    p.drawText(QRect(space::m, 0, 24, height()), Qt::AlignCenter,
               glyph(selected_ ? Icon::RadioboxMarked : Icon::RadioboxBlank));
    p.setFont(font());
    p.setPen(selected_ ? pal.primaryText : pal.text);
    const int x = space::m + 24 + space::m;
    p.drawText(QRect(x, 0, width() - x - space::m, height()), Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(font()).elidedText(text(), Qt::ElideRight, width() - x - space::m));
}

FlowLayout::FlowLayout(int spacing) : gap_(spacing) { setContentsMargins(0, 0, 0, 0); }

FlowLayout::~FlowLayout() {
    for (QLayoutItem *item : items_)
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item) { items_.push_back(item); }

QLayoutItem *FlowLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? items_[static_cast<size_t>(index)] : nullptr;
}

QLayoutItem *FlowLayout::takeAt(int index) {
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem *item = items_[static_cast<size_t>(index)];
    items_.erase(items_.begin() + index);
    return item;
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem *item : items_) {
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    }
    return size;
}

void FlowLayout::setGeometry(const QRect &rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect &rect, bool apply) const {
    int x = rect.x();
    int y = rect.y();
    int lineHeight = 0;
    for (QLayoutItem *item : items_) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        if (x > rect.x() && x + hint.width() > rect.right() + 1) {
            x = rect.x();
            y += lineHeight + gap_;
            lineHeight = 0;
        }
        const int w = std::min(hint.width(), rect.width());
        if (apply)
            item->setGeometry(QRect(x, y, w, hint.height()));
        x += w + gap_;
        lineHeight = std::max(lineHeight, hint.height());
    }
    return y + lineHeight - rect.y();
}

QWidget *flowRow(std::initializer_list<QWidget *> children, int spacing) {
    auto *row = new QWidget;
    auto *layout = new FlowLayout(spacing);
    row->setLayout(layout);
    for (QWidget *child : children)
        layout->addWidget(child);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    row->setSizePolicy(policy);
    return row;
}

} // namespace qalbenta
