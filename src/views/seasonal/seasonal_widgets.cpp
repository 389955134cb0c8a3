/*
 * Small widgets that work out their colours and sizes from the current palette and the width they
 * get. Sizes travel as height for width: the scroll page hands its viewport width to a holder,
 * which asks its child for a height, and a row of cells answers with the same split it later uses
 * to place them. A child whose needs change later reaches the holder as a layout request, which
 * runs the same fitting again. Two helpers guard the lifetime and visibility of widgets that are
 * filled or bound from outside.
 */
#include "views/seasonal/seasonal_widgets.h"

#include "ui/icons.h"
#include "ui/layout.h"

#include <QBoxLayout>
#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <numeric>

namespace qalbenta::seasonal {

using namespace ui;

AccentText::AccentText(const QString &text, Type type, QWidget *parent) : Text(text, type, parent) {}

void AccentText::changeEvent(QEvent *event) {
    Text::changeEvent(event);
    // The colour in use is a computed value, so a new palette does not alter it until it is worked
    // out again.
    if (event->type() == QEvent::PaletteChange)
        apply();
}

void AccentText::setAccent(QColor accent) {
    accent_ = accent;
    apply();
}

void AccentText::setDanger(bool danger) {
    danger_ = danger;
    apply();
}

void AccentText::setSource(std::function<QColor()> source) {
    source_ = std::move(source);
    apply();
}

void AccentText::apply() {
    // Danger wins over a source, and a source wins over the accent. All three stay stored, so
    // setDanger(false) brings back whichever applied before.
    if (danger_)
        setColor(readableOn(colors().danger, colors().card));
    else
        setColor(source_ ? source_() : accentText(accent_));
}

TimeBox::TimeBox(const QString &label, bool gold, QWidget *parent) : Surface(&Palette::secondary, parent) {
    // The gold box keeps the secondary fill given to the base class. The other fill is a function,
    // so it reads the palette when called.
    if (!gold)
        setFill([] { return withAlpha(colors().onPrimary, 40); });
    setRadius(12);
    label_ = new Text(label, Type::Caption);
    label_->setMaxLines(1);
    value_ = new Text({}, Type::Headline);
    QFont heavy = typeface(Type::Headline);
    heavy.setWeight(QFont::ExtraBold);
    heavy.setPixelSize(20);
    value_->setTextFont(heavy);
    const ColorRole ink = gold ? &Palette::onSecondary : &Palette::onPrimary;
    label_->setColorRole(ink);
    value_->setColorRole(ink);
    label_->setAlignment(Qt::AlignHCenter);
    value_->setAlignment(Qt::AlignHCenter);
    value_->setMaxLines(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, space::s, 6, space::s);
    layout->setSpacing(2);
    layout->addWidget(label_);
    layout->addWidget(value_);
}

void TimeBox::resizeEvent(QResizeEvent *event) {
    Surface::resizeEvent(event);
    fitLabel();
}

void TimeBox::fitLabel() {
    constexpr int kSmallest = 9;
    // Starts from the full caption font each time, not the last fitted one, so a box that grows
    // gets its larger label back.
    QFont font = typeface(Type::Caption);
    const int room = width() - 12; // inside the layout's side margins
    const int natural = QFontMetrics(font).horizontalAdvance(label_->text());
    // A 12 pixel font with a natural width of 100 in a room of 80 becomes 12 * 80 / 100 = 9. A
    // room of 50 would give 6, which is raised to 9. Before the first layout the room may be zero
    // or less, and the font is left alone.
    if (room > 0 && natural > room)
        font.setPixelSize(std::max(kSmallest, font.pixelSize() * room / natural));
    label_->setTextFont(font);
}

void TimeBox::setLabel(const QString &label) {
    label_->setText(label);
    // New text at an unchanged width brings no resize event, so the fit has to be redone here.
    fitLabel();
}

void TimeBox::setValue(const QString &value) {
    value_->setText(value);
}

Cells::Cells(std::vector<QWidget *> cells, std::vector<double> shares, QWidget *parent)
    : QWidget(parent), cells_(std::move(cells)), shares_(std::move(shares)) {
    // The row becomes the owner of its cells. There must be a share for each cell, as the loops
    // below index the widths by cell without a check, and the shares must not add up to zero.
    for (QWidget *c : cells_)
        c->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

std::vector<int> Cells::widths(int width) const {
    const double total = std::accumulate(shares_.begin(), shares_.end(), 0.0);
    std::vector<int> out;
    int used = 0;
    for (size_t i = 0; i < shares_.size(); ++i) {
        // The last column takes what rounding left over, so the columns fill the width exactly:
        // 100 at shares 1, 1, 1 gives 33, 33 and 34.
        const int w = i + 1 == shares_.size() ? width - used : static_cast<int>(width * shares_[i] / total);
        out.push_back(w);
        used += w;
    }
    return out;
}

int Cells::heightForWidth(int width) const {
    const auto w = widths(width);
    int h = 0;
    for (size_t i = 0; i < cells_.size(); ++i) {
        const QWidget *c = cells_[i];
        // The tallest cell sets the row's height; a row without cells is 0 high.
        h = std::max(h, c->hasHeightForWidth() ? c->heightForWidth(w[i]) : c->sizeHint().height());
    }
    return h;
}

QSize Cells::sizeHint() const {
    return {360, heightForWidth(360)};
}

QSize Cells::minimumSizeHint() const {
    // A minimum width of 0 lets a layout squeeze the row freely, while the height is measured as
    // if it were 240 wide.
    return {0, heightForWidth(240)};
}

void Cells::resizeEvent(QResizeEvent *) {
    const auto w = widths(width());
    int x = 0;
    for (size_t i = 0; i < cells_.size(); ++i) {
        QWidget *c = cells_[i];
        const int h = c->hasHeightForWidth() ? c->heightForWidth(w[i]) : c->sizeHint().height();
        // Each cell keeps its own height and is centred: one of 30 in a row of 50 starts at y 10.
        c->setGeometry(x, (height() - h) / 2, w[i], h);
        x += w[i];
    }
}

namespace {

// Keeps its child at the column's width and as tall as the child needs.
class Holder : public QWidget {
public:
    explicit Holder(QWidget *child) : child_(child) { child->setParent(this); }
    void fit(int width) {
        if (width <= 0)
            return;
        // The holder spans the whole width, while the child stops at kContentMaxWidth and is
        // centred in the rest.
        const int w = std::min(width, kContentMaxWidth);
        const int h = child_->hasHeightForWidth() ? child_->heightForWidth(w) : child_->sizeHint().height();
        resize(width, h);
        child_->setGeometry((width - w) / 2, 0, w, h);
    }

protected:
    bool event(QEvent *e) override {
        // The holder has no layout of its own, so a child whose size hint changes posts this event
        // to it. Without the refit, content that grows would be cut off at the old height.
        if (e->type() == QEvent::LayoutRequest)
            fit(width());
        return QWidget::event(e);
    }

private:
    QWidget *child_;
};

} // namespace

ScrollPage::ScrollPage(QWidget *content, QWidget *parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new ScrollBar);
    // The holder sets its own size in fit, so the scroll area must not stretch it to the viewport.
    setWidgetResizable(false);
    setWidget(new Holder(content));
    viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, which turns this property on.
    widget()->setAutoFillBackground(false);
}

void ScrollPage::resizeEvent(QResizeEvent *event) {
    QScrollArea::resizeEvent(event);
    // The unchecked cast relies on the constructor having installed a Holder; setting another
    // widget on this page would break it.
    static_cast<Holder *>(widget())->fit(viewport()->width());
}

void showIf(QWidget *widget, bool visible) {
    // A dropped request is not remembered. Hiding goes through even without a parent.
    if (visible && !widget->parentWidget())
        return;
    widget->setVisible(visible);
}

void refill(QWidget *box, const std::vector<QWidget *> &children) {
    // The box must already have a box layout, as the cast is not checked.
    auto *layout = static_cast<QBoxLayout *>(box->layout());
    while (QLayoutItem *item = layout->takeAt(0)) {
        // A layout item does not own its widget, so the two are disposed of separately. Hiding
        // takes the old child off the screen until its deferred deletion. The new children must
        // not include old ones, which would be deleted as well.
        if (QWidget *w = item->widget()) {
            // Later, as the old child may be the one whose signal got here.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    for (QWidget *child : children)
        layout->addWidget(child);
}

} // namespace qalbenta::seasonal
