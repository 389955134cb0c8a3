/*
 * Provides a selectable chip and a strip that scrolls a row of chips sideways. A chip's checked
 * state comes from Toggle; its toggled signal drives an animation whose value, selection_, blends
 * the plain colours into the selected ones in paintEvent. The strip hides both scroll bars but
 * still moves through the horizontal one, by wheel or by reveal. Its height is fixed from the
 * row's size hint, so whatever changes the row's margins has to set it again, as padding does.
 */
#include "ui/chips.h"

#include "ui/controls.h"
#include "ui/theme.h"
#include "ui/type.h"

#include <QBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace qalbenta::ui {

ChoiceChip::ChoiceChip(const QString &label, QString key, QWidget *parent)
    : Toggle(QAccessible::RadioButton, parent), key_(std::move(key)) {
    setFont(typeface(Type::Label));
    setLabel(label);
    fade_ = new QVariantAnimation(this);
    fade_->setDuration(200);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        selection_ = v.toDouble();
        update();
    });
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        updateGeometry();
        // A fade still running would overwrite the value set just below for a hidden chip.
        fade_->stop();
        // A chip that is not on screen takes its new look at once.
        if (!isVisible()) {
            selection_ = on ? 1 : 0;
            update();
            return;
        }
        // The fade starts from where the last one had got to: a chip switched off at 0.4 goes from
        // 0.4 back to 0 without a jump.
        fade_->setStartValue(selection_);
        fade_->setEndValue(on ? 1.0 : 0.0);
        fade_->start();
    });
}

void ChoiceChip::setLabel(const QString &label) {
    setText(label);
    setAccessibleName(label);
    updateGeometry();
    update();
}

QSize ChoiceChip::sizeHint() const {
    // Measured in bold whether selected or not, so that selecting a chip does not widen it and
    // push its neighbours along.
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    return {QFontMetrics(bold).horizontalAdvance(text()) + 2 * space::l, 36};
}

void ChoiceChip::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    const double radius = r.height() / 2;
    auto mix = [t = selection_](QColor a, QColor b) {
        return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                                static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                                static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
    };
    const QColor plainFill = underMouse() || isDown() ? pal.tint : pal.surface;
    const QColor selectedFill = underMouse() ? pal.primary.lighter(112) : pal.primary;
    // The outline fades towards the fill's colour and is dropped once the chip is fully selected.
    p.setPen(selection_ >= 1 ? QPen(Qt::NoPen) : QPen(mix(pal.border, selectedFill), 1.2));
    p.setBrush(mix(plainFill, selectedFill));
    p.drawRoundedRect(r, radius, radius);
    if (showsFocus(this))
        focusRing(p, r, radius - 1);
    QFont f = font();
    // The weight follows the checked state at once, while the colours are still fading.
    if (isChecked())
        f.setWeight(QFont::Bold);
    p.setFont(f);
    p.setPen(mix(pal.textMuted, pal.onPrimary));
    p.drawText(rect(), Qt::AlignCenter, text());
}

ChipStrip::ChipStrip(QWidget *row, QWidget *parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row fills the strip when there is room, but is not squeezed below its minimum size;
    // beyond that it scrolls.
    setWidgetResizable(true);
    setWidget(row);
    viewport()->setAutoFillBackground(false);
    row->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(row->sizeHint().height());
}

QWidget *ChipStrip::chipRow(const std::vector<QWidget *> &chips) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(space::s);
    for (QWidget *chip : chips)
        layout->addWidget(chip);
    // The stretch takes the spare width, which keeps the chips packed at the start.
    layout->addStretch(1);
    return row;
}

// The row must have a layout, since its margins are what change here. Returns the strip so that
// calls can be chained.
ChipStrip *ChipStrip::padding(int horizontal, int vertical) {
    widget()->layout()->setContentsMargins(horizontal, vertical, horizontal, vertical);
    setFixedHeight(widget()->sizeHint().height());
    return this;
}

QSize ChipStrip::sizeHint() const { return {240, widget()->sizeHint().height()}; }

void ChipStrip::reveal(QWidget *chip) { ensureWidgetVisible(chip, space::xl, 0); }

// A wheel that has nothing left to scroll here goes on to the page.
void ChipStrip::wheelEvent(QWheelEvent *event) {
    const QPoint delta = event->angleDelta();
    // Sideways movement wins where there is some; otherwise an ordinary vertical wheel scrolls the
    // row.
    const int step = delta.x() != 0 ? delta.x() : delta.y();
    QScrollBar *bar = horizontalScrollBar();
    const int before = bar->value();
    // The bar clamps to its range, so an unchanged value means the end is reached: at 0, a step of
    // 120 asks for -120 and stays at 0.
    bar->setValue(before - step);
    if (bar->value() == before)
        event->ignore();
    else
        event->accept();
}

} // namespace qalbenta::ui
