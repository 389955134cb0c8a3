#include "views/seasonal/seasonal_widgets.h"

#include "ui/icons.h"
#include "ui/layout.h"

#include <QBoxLayout>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <numeric>

namespace qalbenta::seasonal {

using namespace ui;

namespace {

void followTheme(QWidget *w) {
    w->setAttribute(Qt::WA_Hover);
}

} // namespace

AccentText::AccentText(const QString &text, Type type, QWidget *parent) : Text(text, type, parent) {}

void AccentText::changeEvent(QEvent *event) {
    Text::changeEvent(event);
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
    if (danger_)
        setColor(readableOn(colors().danger, colors().card));
    else
        setColor(source_ ? source_() : accentText(accent_));
}

TimeBox::TimeBox(const QString &label, bool gold, QWidget *parent) : Panel(new QWidget, parent) {
    if (gold)
        fill(&Palette::secondary);
    else
        fill(&Palette::onPrimary, 40);
    borderless()->radius(12)->padding(6, space::s);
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
    auto *layout = new QVBoxLayout(Panel::layout()->itemAt(0)->widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(label_);
    layout->addWidget(value_);
}

void TimeBox::resizeEvent(QResizeEvent *event) {
    Panel::resizeEvent(event);
    fitLabel();
}

void TimeBox::fitLabel() {
    constexpr int kSmallest = 9;
    QFont font = typeface(Type::Caption);
    const int room = width() - 12; // inside the layout's side margins
    const int natural = QFontMetrics(font).horizontalAdvance(label_->text());
    if (room > 0 && natural > room)
        font.setPixelSize(std::max(kSmallest, font.pixelSize() * room / natural));
    label_->setTextFont(font);
}

void TimeBox::setLabel(const QString &label) {
    label_->setText(label);
    fitLabel();
}

void TimeBox::setValue(const QString &value) {
    value_->setText(value);
}

MonthChip::MonthChip(const QString &label, QColor accent, QWidget *parent)
    : Toggle(QAccessible::RadioButton, parent), accent_(accent) {
    setText(label);
    setAccessibleName(label);
    setFont(typeface(Type::Label));
    followTheme(this);
}

void MonthChip::setSelected(bool selected) {
    if (selected == isChecked())
        return;
    setChecked(selected);
    QFont f = typeface(Type::Label);
    f.setWeight(selected ? QFont::Bold : f.weight());
    setFont(f);
    updateGeometry();
    update();
}

void MonthChip::setMarker(Marker marker) {
    if (marker == marker_)
        return;
    marker_ = marker;
    // A screen reader hears what the marker shows.
    setAccessibleDescription(marker == Marker::Current  ? QStringLiteral("Bulan berjalan")
                             : marker == Marker::Forced ? QStringLiteral("Ditampilkan di Beranda")
                                                        : QString());
    updateGeometry();
    update();
}

QSize MonthChip::sizeHint() const {
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    const int markerWidth = marker_ == Marker::None ? 0 : 18;
    return {QFontMetrics(bold).horizontalAdvance(text()) + markerWidth + 2 * space::l, 38};
}

void MonthChip::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = r.height() / 2;
    QColor content;
    if (isChecked()) {
        QColor fill = accentFill(accent_);
        if (isDown())
            fill = fill.darker(115);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        content = pal.onPrimary;
    } else {
        p.setPen(QPen(underMouse() ? accentText(accent_) : pal.border, 1.2));
        p.setBrush(isDown() ? withAlpha(accent_, 46) : underMouse() ? withAlpha(accent_, 20) : pal.card);
        content = pal.text;
    }
    p.drawRoundedRect(r, radius, radius);
    if (showsFocus(this)) {
        p.setPen(QPen(pal.secondary, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }
    int x = space::l;
    if (marker_ != Marker::None) {
        p.setFont(iconFont(marker_ == Marker::Current ? 16 : 14));
        p.setPen(isChecked() ? pal.secondary : accentText(accent_));
        p.drawText(QRect(x - 4, 0, 18, height()), Qt::AlignCenter,
                   glyph(marker_ == Marker::Current ? Icon::CircleMedium : Icon::Eye));
        x += 18;
    }
    p.setFont(font());
    p.setPen(content);
    p.drawText(QRect(x, 0, width() - x - space::m, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

FilterChip::FilterChip(QWidget *parent) : Toggle(QAccessible::CheckBox, parent) {
    setFont(typeface(Type::Label));
    followTheme(this);
}

void FilterChip::setLabel(const QString &label) {
    setText(label);
    setAccessibleName(label);
    updateGeometry();
    update();
}

void FilterChip::setAccent(QColor accent) {
    accent_ = accent;
    update();
}

QSize FilterChip::sizeHint() const {
    return {QFontMetrics(font()).horizontalAdvance(text()) + 18 + space::xs + 2 * space::m, 34};
}

void FilterChip::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = r.height() / 2;
    QColor ink;
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(isDown() ? accentFill(accent_).darker(115) : accentFill(accent_));
        ink = pal.onPrimary;
    } else {
        p.setPen(QPen(accentText(accent_), 1.2));
        p.setBrush(isDown() ? withAlpha(accent_, 46) : underMouse() ? withAlpha(accent_, 22) : pal.card);
        ink = accentText(accent_);
    }
    p.drawRoundedRect(r, radius, radius);
    if (showsFocus(this)) {
        p.setPen(QPen(pal.secondary, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }
    p.setPen(ink);
    p.setFont(iconFont(16));
    p.drawText(QRect(space::m, 0, 18, height()), Qt::AlignCenter, glyph(isChecked() ? Icon::Check : Icon::Star));
    p.setFont(font());
    p.drawText(QRect(space::m + 18 + space::xs, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

TickLine::TickLine(const QString &accessibleName, QWidget *content, QColor accent, bool outlineWhenTicked,
                   QWidget *parent)
    : Toggle(QAccessible::CheckBox, parent), accent_(accent), outline_(outlineWhenTicked) {
    setAccessibleName(accessibleName);
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(space::m + 24 + space::m, space::s + 2, space::m, space::s + 2);
    layout->addWidget(content);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMinimumHeight(44);
    followTheme(this);
}

void TickLine::setTicked(bool ticked) {
    setChecked(ticked);
}

void TickLine::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    if (isChecked() && outline_) {
        p.setPen(QPen(withAlpha(accentText(accent_), 170), 1.2));
        p.setBrush(withAlpha(accent_, pal.dark ? 52 : 24));
        p.drawRoundedRect(r, 12, 12);
    } else if (underMouse() || isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(accent_, isDown() ? 40 : 18));
        p.drawRoundedRect(r, 12, 12);
    }
    if (showsFocus(this)) {
        p.setPen(QPen(pal.secondary, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 11, 11);
    }
    p.setFont(iconFont(24));
    p.setPen(isChecked() ? accentText(accent_) : pal.textMuted);
    p.drawText(QRect(space::m, space::s, 24, 28), Qt::AlignCenter,
               glyph(isChecked() ? Icon::CheckboxMarked : Icon::CheckboxBlankOutline));
}

Tappable::Tappable(const QString &accessibleName, QWidget *content, QWidget *parent) : QAbstractButton(parent) {
    setAccessibleName(accessibleName);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(space::xs, space::xs, space::xs, space::xs);
    layout->addWidget(content);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    followTheme(this);
}

void Tappable::paintEvent(QPaintEvent *) {
    if (!underMouse() && !isDown() && !showsFocus(this))
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(showsFocus(this) ? QPen(colors().secondary, 2) : QPen(Qt::NoPen));
    p.setBrush(underMouse() || isDown() ? QBrush(withAlpha(colors().text, isDown() ? 26 : 12)) : QBrush(Qt::NoBrush));
    p.drawRoundedRect(r, 8, 8);
}

Cells::Cells(std::vector<QWidget *> cells, std::vector<double> shares, QWidget *parent)
    : QWidget(parent), cells_(std::move(cells)), shares_(std::move(shares)) {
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
        h = std::max(h, c->hasHeightForWidth() ? c->heightForWidth(w[i]) : c->sizeHint().height());
    }
    return h;
}

QSize Cells::sizeHint() const {
    return {360, heightForWidth(360)};
}

QSize Cells::minimumSizeHint() const {
    return {0, heightForWidth(240)};
}

void Cells::resizeEvent(QResizeEvent *) {
    const auto w = widths(width());
    int x = 0;
    for (size_t i = 0; i < cells_.size(); ++i) {
        QWidget *c = cells_[i];
        const int h = c->hasHeightForWidth() ? c->heightForWidth(w[i]) : c->sizeHint().height();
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
        const int w = std::min(width, kContentMaxWidth);
        const int h = child_->hasHeightForWidth() ? child_->heightForWidth(w) : child_->sizeHint().height();
        resize(width, h);
        child_->setGeometry((width - w) / 2, 0, w, h);
    }

protected:
    bool event(QEvent *e) override {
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
    setWidgetResizable(false);
    setWidget(new Holder(content));
    viewport()->setAutoFillBackground(false);
    widget()->setAutoFillBackground(false);
}

void ScrollPage::resizeEvent(QResizeEvent *event) {
    QScrollArea::resizeEvent(event);
    static_cast<Holder *>(widget())->fit(viewport()->width());
}

void showIf(QWidget *widget, bool visible) {
    if (visible && !widget->parentWidget())
        return;
    widget->setVisible(visible);
}

void refill(QWidget *box, const std::vector<QWidget *> &children) {
    auto *layout = static_cast<QBoxLayout *>(box->layout());
    while (QLayoutItem *item = layout->takeAt(0)) {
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
