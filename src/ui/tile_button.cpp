/*
 * Lays out and paints a button whose height follows its wrapped label. One calculation of the
 * label's room serves both measuring and placing, so the height given for a width fits the text
 * put there. The children draw the content over the painted face, and setLabel keeps the button's
 * text, its accessible name and the visible label in step.
 */
#include "ui/tile_button.h"

#include "ui/controls.h"
#include "ui/type.h"

#include <QPainter>

namespace qalbenta::ui {

namespace {
constexpr int kIcon = 22;
constexpr int kMinHeight = 52;
} // namespace

TileButton::TileButton(const QString &label, Icon icon, Style style, QWidget *parent)
    : QAbstractButton(parent), style_(style) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    const ColorRole content = style == Style::Filled ? &Palette::onPrimary : &Palette::primaryText;
    icon_ = new IconView(icon, kIcon, content, this);
    chevron_ = new IconView(Icon::ChevronRight, 20, content, this);
    label_ = new Text({}, Type::Label, this);
    label_->setColorRole(content);
    // Presses on the label go through to the button beneath it.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setLabel(label);
}

void TileButton::setLabel(const QString &label) {
    if (label == text())
        return;
    setText(label);
    setAccessibleName(label);
    label_->setText(label);
    // The new label may wrap to another number of lines, so the layout has to ask for the height
    // again.
    updateGeometry();
}

QRect TileButton::labelRect(int width, int height) const {
    const int left = space::l + kIcon + space::m;
    const int right = width - space::l - 20 - space::s;
    // A button too narrow for its icons gives the label a width of zero, not a negative one.
    return {left, 0, std::max(0, right - left), height};
}

int TileButton::heightForWidth(int width) const {
    const int textHeight = label_->heightForWidth(labelRect(width, 0).width());
    return std::max(kMinHeight, textHeight + 2 * space::m);
}

QSize TileButton::sizeHint() const {
    return {420, heightForWidth(420)};
}

QSize TileButton::minimumSizeHint() const {
    return {200, kMinHeight};
}

void TileButton::resizeEvent(QResizeEvent *) {
    const QRect text = labelRect(width(), height());
    const int th = label_->heightForWidth(text.width());
    label_->setGeometry(text.left(), (height() - th) / 2, text.width(), th);
    icon_->move(space::l, (height() - kIcon) / 2);
    chevron_->move(width() - space::l - 20, (height() - 20) / 2);
}

void TileButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    // The 1.2 px outline reaches 0.6 px beyond its path, so an inset of 0.75 keeps it inside the
    // widget.
    const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    const double radius = 14;
    if (style_ == Style::Filled) {
        QColor fill = pal.primary;
        // Pressed is tested before hover, since the mouse is usually over the button in both
        // cases.
        if (isDown())
            fill = pal.dark ? fill.lighter(125) : fill.darker(118);
        else if (underMouse())
            fill = fill.lighter(112);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
    } else {
        p.setPen(QPen(withAlpha(pal.primaryText, 150), 1.2));
        p.setBrush(underMouse() || isDown() ? withAlpha(pal.primaryText, isDown() ? 40 : 20) : QColor(Qt::transparent));
    }
    p.drawRoundedRect(r, radius, radius);
    if (showsFocus(this)) {
        // A 2 px pen on a path 1 px further in has its outer side on r; the radius shrinks by the
        // same 1 px to keep the corners parallel.
        p.setPen(QPen(pal.secondary, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }
}

} // namespace qalbenta::ui
