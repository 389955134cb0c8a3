#include "views/seasonal/seasonal_widgets.h"

#include "ui/icons.h"
#include "ui/layout.h"

#include <QBoxLayout>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>
#include <numeric>

namespace qalbenta::seasonal {

using namespace ui;

namespace {

double channel(double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c) {
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void followTheme(QWidget *w) {
    w->setAttribute(Qt::WA_Hover);
}

} // namespace

QColor readableOn(QColor colour, QColor background, double ratio) {
    const bool lighten = luminance(background) < 0.18;
    for (int step = 0; step < 40 && contrast(colour, background) < ratio; ++step)
        colour = lighten ? colour.lighter(108) : colour.darker(108);
    return colour;
}

QColor accentFill(QColor accent) {
    // The dark theme dims a fill a little, so that it does not glare.
    if (colors().dark)
        accent = accent.darker(118);
    return readableOn(accent, colors().onPrimary);
}

QColor accentText(QColor accent) {
    return readableOn(accent, colors().card);
}

// Only large text stands in gold on a fill, so 3:1 is enough.
QColor goldOn(QColor fill) {
    return readableOn(colors().secondary, fill, 3.0);
}

Surface::Surface(QWidget *child, int radius, int padding, QWidget *parent) : QWidget(parent), radius_(radius) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->addWidget(child);
}

Surface *Surface::look(Kind kind, std::optional<QColor> accent) {
    kind_ = kind;
    if (accent)
        accent_ = *accent;
    update();
    return this;
}

Surface *Surface::padding(int horizontal, int vertical) {
    layout()->setContentsMargins(horizontal, vertical, horizontal, vertical);
    return this;
}

Surface *Surface::goldRing(bool on) {
    goldRing_ = on;
    update();
    return this;
}

void Surface::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QColor fill;
    std::optional<QColor> line;
    switch (kind_) {
    case Kind::Card:
        fill = pal.card;
        line = pal.border;
        break;
    case Kind::Solid:
        fill = accentFill(accent_);
        break;
    case Kind::Tint:
        fill = withAlpha(accent_, pal.dark ? 52 : 26);
        line = withAlpha(accentText(accent_), 150);
        break;
    case Kind::Gold:
        fill = pal.goldTint;
        line = withAlpha(pal.secondary, 110);
        break;
    case Kind::Glass:
        fill = withAlpha(pal.onPrimary, 38);
        break;
    case Kind::Brand:
        fill = accentFill(pal.primary);
        break;
    case Kind::Plain:
        return;
    }
    if (kind_ == Kind::Tint) {
        p.setPen(Qt::NoPen);
        p.setBrush(pal.card);
        p.drawRoundedRect(r, radius_, radius_);
    }
    if (goldRing_)
        line = pal.secondary;
    p.setPen(line ? QPen(*line, goldRing_ ? 1.5 : 1) : QPen(Qt::NoPen));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius_, radius_);
}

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

TimeBox::TimeBox(const QString &label, bool gold, QWidget *parent) : QWidget(parent), gold_(gold) {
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
    QWidget::resizeEvent(event);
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

void TimeBox::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(gold_ ? colors().secondary : withAlpha(colors().onPrimary, 40));
    p.drawRoundedRect(QRectF(rect()), 12, 12);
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
