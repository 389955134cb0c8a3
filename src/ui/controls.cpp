/*
 * Paints the app's basic controls and small display widgets directly with QPainter, and holds the
 * focus, wash and alpha helpers they share. Setters store state and ask for a repaint, or a new
 * layout where the size may change; paintEvent then combines that state with the live hover, press
 * and focus. Colours are mostly kept as member pointers into Palette and looked up at paint time,
 * so a repaint is enough to follow the theme. Both button classes make a child Spinner when first
 * needed, and its timer runs between its show and hide events. Panel goes further and shares
 * rendered surfaces through QPixmapCache.
 */
#include "ui/controls.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOptionSlider>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>

namespace qalbenta::ui {

namespace {

// The slider's knob, whose centre runs along the track.
constexpr double kSliderKnob = 20;

QColor mix(const QColor &a, const QColor &b, double t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// Hover lightens and pressing darkens, the same way on every control.
QColor stateColor(QColor c, bool hovered, bool pressed) {
    // Press goes first, because a pressed control is normally under the pointer too.
    if (pressed)
        return colors().dark ? c.lighter(125) : c.darker(118);
    if (hovered)
        return c.lighter(112);
    return c;
}

} // namespace

// The 2 px pen is centred one pixel inside `r`, so the ring covers its outer two pixels and is not
// clipped at a widget's edge. The painter keeps this pen and an empty brush afterwards, so later
// drawing has to set its own.
void focusRing(QPainter &p, const QRectF &r, double radius) {
    p.setPen(QPen(colors().secondary, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius, radius);
}

// Qt sets this attribute on a window when focus moves by keyboard, so a control focused only by a
// click shows no ring.
bool showsFocus(const QWidget *w) { return w->hasFocus() && w->window()->testAttribute(Qt::WA_KeyboardFocusChange); }

// The wash is translucent and the ring lies over it. What the row draws after this call lies over
// both.
void paintRowStates(QPainter &p, const QAbstractButton &row, double radius) {
    const QRectF r = QRectF(row.rect()).adjusted(1, 1, -1, -1);
    if (row.underMouse() || row.isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(colors().primary, row.isDown() ? 40 : 20));
        p.drawRoundedRect(r, radius, radius);
    }
    if (showsFocus(&row))
        focusRing(p, row.rect(), radius);
}

// Replaces the colour's alpha, from 0 to 255, rather than scaling it.
QColor withAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

Button::Button(const QString &label, std::optional<Icon> icon, Style style, QWidget *parent)
    : QAbstractButton(parent), style_(style), icon_(icon) {
    setLabel(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFont(typeface(Type::Label));
    // These two styles have no solid fill; paintEvent uses the tone's fill role for their outline
    // and their hover wash instead. Filled keeps the tone the member starts with.
    if (style == Style::Outlined || style == Style::Plain)
        tone_ = {&Palette::primaryText, &Palette::primaryText};
    if (style == Style::Tonal)
        tone_ = {&Palette::tint, &Palette::primaryText};
    setAttribute(Qt::WA_Hover);
}

void Button::setLabel(const QString &label) {
    if (label == text())
        return;
    setText(label);
    setAccessibleName(label);
    updateGeometry();
    update();
}

void Button::setTone(Tone tone) {
    setPainted(this, tone_, tone);
}

void Button::setIcon(std::optional<Icon> icon) { setMeasured(this, icon_, icon); }

void Button::setCompact(bool compact) {
    compact_ = compact;
    updateGeometry();
}

// Shows or ends a wait. The button is disabled meanwhile, and ending the wait enables it, so an
// owner that wants it disabled afterwards must say so after this call.
void Button::setBusy(bool busy) {
    if (busy == busy_)
        return;
    busy_ = busy;
    if (!spinner_)
        spinner_ = new Spinner(18, this);
    setEnabled(!busy);
    spinner_->setVisible(busy);
    // busy_ has to be set by now, since placeSpinner leaves a button that is not busy alone.
    placeSpinner();
    update();
}

void Button::resizeEvent(QResizeEvent *event) {
    QAbstractButton::resizeEvent(event);
    placeSpinner();
}

// The spinner stands where the icon would be drawn, else in the middle.
void Button::placeSpinner() {
    if (!spinner_ || !busy_)
        return;
    const int s = spinner_->width();
    int x = (width() - s) / 2;
    if (icon_) {
        // The same sums as paintEvent's.
        const int iconWidth = 20;
        const int gapWidth = text().isEmpty() ? 0 : space::s;
        const int textWidth =
            std::min(QFontMetrics(font()).horizontalAdvance(text()) + 2, width() - iconWidth - gapWidth - 2 * space::m);
        // The start of the centred icon and label, then the middle of the icon's slot: an 18 px
        // spinner stands 1 px into the 20 px slot.
        x = (width() - iconWidth - gapWidth - textWidth) / 2 + (iconWidth - s) / 2;
    }
    // In a button narrower than its content the spinner stops at the left edge instead of leaving
    // it.
    spinner_->move(std::max(0, x), (height() - s) / 2);
}

void Button::setSide(Qt::AlignmentFlag side) {
    side_ = side;
    update();
}

QSize Button::sizeHint() const {
    const QFontMetrics fm(font());
    // The gap counts only between an icon and a label, so a button with an icon alone stays
    // compact.
    const int iconWidth = icon_ ? 20 + (text().isEmpty() ? 0 : space::s) : 0;
    // A few pixels over the advance: painted text can run past it.
    return {fm.horizontalAdvance(text()) + 4 + iconWidth + (compact_ ? 2 * space::m : 2 * space::l), compact_ ? 34 : 44};
}

// The width may shrink to that of a square button, as paintEvent elides the label. The height may
// not shrink.
QSize Button::minimumSizeHint() const { return {compact_ ? 34 : 44, sizeHint().height()}; }



void Button::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = 12;
    QColor content = pal.*tone_.content;
    // Tested before the styles, so a disabled button shows neither hover nor press. A plain one
    // stays without a fill here too.
    if (!isEnabled()) {
        const QColor fill = pal.dark ? QColor(0x33, 0x3d, 0x38) : QColor(0xE2, 0xE6, 0xE4);
        if (style_ != Style::Plain) {
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(r, radius, radius);
        }
        content = pal.textMuted;
    } else if (style_ == Style::Filled || style_ == Style::Tonal) {
        p.setPen(Qt::NoPen);
        p.setBrush(stateColor(pal.*tone_.fill, underMouse(), isDown()));
        p.drawRoundedRect(r, radius, radius);
    } else {
        if (underMouse() || isDown()) {
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(pal.*tone_.fill, isDown() ? 46 : 26));
            p.drawRoundedRect(r, radius, radius);
        }
        if (style_ == Style::Outlined) {
            p.setPen(QPen(withAlpha(pal.*tone_.fill, 150), 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r, radius, radius);
        }
    }
    if (showsFocus(this))
        focusRing(p, r, radius);

    const QFontMetrics fm(font());
    const int iconWidth = icon_ ? 20 : 0;
    const int gapWidth = icon_ && !text().isEmpty() ? space::s : 0;
    // The two spare pixels keep rounding from eliding a label that fits. The upper limit keeps
    // space::m free on each side, and placeSpinner relies on the same sum.
    const int textWidth = std::min(fm.horizontalAdvance(text()) + 2, width() - iconWidth - gapWidth - 2 * space::m);
    const int contentWidth = iconWidth + gapWidth + textWidth;
    const int x = side_ == Qt::AlignLeft    ? space::m
                  : side_ == Qt::AlignRight ? width() - space::m - contentWidth
                                            : (width() - contentWidth) / 2;
    // Against the right side the icon stands after the label, at the edge.
    const bool iconLast = side_ == Qt::AlignRight;
    const int iconX = iconLast ? x + textWidth + gapWidth : x;
    const int textX = iconLast ? x : x + iconWidth + gapWidth;
    // While busy the spinner takes the icon's slot, and the label stays where it was.
    if (icon_ && !busy_) {
        p.setFont(iconFont(20));
        p.setPen(content);
        p.drawText(QRect(iconX, 0, iconWidth, height()), Qt::AlignCenter, glyph(*icon_));
    }
    // The spinner stands in place of the label where there is no icon.
    if (busy_ && !icon_)
        return;
    p.setFont(font());
    p.setPen(content);
    p.drawText(QRect(textX, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
               fm.elidedText(text(), Qt::ElideRight, textWidth));
}

IconButton::IconButton(Icon icon, const QString &tooltip, QWidget *parent) : QAbstractButton(parent), icon_(icon) {
    setTooltipText(tooltip);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(diameter_, diameter_);
    setAttribute(Qt::WA_Hover);
}

void IconButton::setIcon(Icon icon) {
    if (icon == icon_)
        return;
    icon_ = icon;
    update();
}

void IconButton::setTooltipText(const QString &tooltip) {
    // Plain text only: Qt would read a tooltip with markup as rich text.
    setToolTip(tooltip.isEmpty() ? QString() : tooltip.toHtmlEscaped());
    setAccessibleName(tooltip);
}

void IconButton::setTone(Tone tone) {
    tone_ = tone;
    update();
}

void IconButton::setColorRole(ColorRole role) {
    if (role == role_)
        return;
    role_ = role;
    update();
}

// The diameter sets the widget, the glyph and the spinner together: 40 gives a glyph and a spinner
// of 22, the spinner 9 px in from each side.
void IconButton::setDiameter(int diameter) {
    diameter_ = diameter;
    setFixedSize(diameter, diameter);
    placeSpinner();
}

// Zero or a negative count hides the badge.
void IconButton::setBadge(int count) {
    if (count == badge_)
        return;
    badge_ = count;
    update();
}

// Unlike Button, this one stays enabled while busy, so an owner that wants no clicks meanwhile
// must disable it. Ending a wait that never began makes no spinner.
void IconButton::setBusy(bool busy) {
    if (busy && !spinner_) {
        spinner_ = new Spinner(static_cast<int>(diameter_ * 0.55), this);
        // Clicks on the spinner, which covers the middle, go to the button beneath.
        spinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
        placeSpinner();
    }
    if (spinner_)
        spinner_->setVisible(busy);
    update();
}

void IconButton::placeSpinner() {
    if (!spinner_)
        return;
    const int side = static_cast<int>(diameter_ * 0.55);
    spinner_->setFixedSize(side, side);
    spinner_->move((diameter_ - side) / 2, (diameter_ - side) / 2);
}



void IconButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    // With a tone, the disc is painted at all times and the glyph takes the tone's content colour.
    // Without one, the role colours the glyph and a faint disc under the pointer.
    QColor content = tone_ ? pal.*tone_->content : pal.*role_;
    if (tone_) {
        p.setPen(Qt::NoPen);
        p.setBrush(isEnabled() ? stateColor(pal.*tone_->fill, underMouse(), isDown()) : withAlpha(pal.textMuted, 60));
        p.drawEllipse(r);
    } else if ((underMouse() || isDown()) && isEnabled()) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(pal.*role_, isDown() ? 46 : 26));
        p.drawEllipse(r);
    }
    if (!isEnabled())
        content = withAlpha(pal.textMuted, 140);
    if (showsFocus(this)) {
        p.setPen(QPen(pal.secondary, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r);
    }
    // The glyph and the badge both give way to the spinner. isHidden asks whether it was hidden
    // itself, so the answer does not depend on its window being on screen.
    if (spinner_ && !spinner_->isHidden())
        return;
    p.setFont(iconFont(static_cast<int>(diameter_ * 0.55)));
    p.setPen(content);
    p.drawText(rect(), Qt::AlignCenter, glyph(icon_));
    if (badge_ <= 0)
        return;
    const QString count = badge_ > 99 ? QStringLiteral("99+") : QString::number(badge_);
    QFont f = typeface(Type::Overline);
    f.setPixelSize(10);
    f.setWeight(QFont::Bold);
    p.setFont(f);
    // The pill is at least as wide as it is high, so one digit sits in a circle: a 6 px digit
    // gives 14, raised to 16, while 18 px of text gives 26.
    const int w = std::max(16, QFontMetrics(f).horizontalAdvance(count) + 8);
    const QRectF pill(width() - w - 1, 2, w, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(pal.danger);
    p.drawRoundedRect(pill, 8, 8);
    p.setPen(pal.onPrimary);
    p.drawText(pill, Qt::AlignCenter, count);
}

Switch::Switch(const QString &accessibleName, QWidget *parent) : Toggle(QAccessible::CheckBox, parent) {
    setAccessibleName(accessibleName);
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_Hover);
}

// The source is asked at each paint. An empty one leaves the theme's primary colour.
void Switch::setOnColor(std::function<QColor()> source) {
    onColor_ = std::move(source);
    update();
}

void Switch::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    const QRectF track = QRectF(rect()).adjusted(2, 3, -2, -3);
    const QColor on = onColor_ ? onColor_() : pal.primary;
    const QColor off = pal.dark ? QColor(0x3a, 0x4a, 0x41) : QColor(0xCB, 0xD5, 0xD0);
    p.setPen(Qt::NoPen);
    p.setBrush(isEnabled() ? (isChecked() ? on : off) : withAlpha(off, 120));
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // The knob keeps 3 px from the track on all sides: a track 22 high holds a knob of 16.
    const double d = track.height() - 6;
    const double x = isChecked() ? track.right() - d - 3 : track.left() + 3;
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawEllipse(QRectF(x, track.top() + 3, d, d));
    if (showsFocus(this)) {
        p.setPen(QPen(pal.secondary, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(track.adjusted(-1.5, -1.5, 1.5, 1.5), track.height() / 2 + 1.5, track.height() / 2 + 1.5);
    }
}

// The slider paints itself and handles the left button itself, so both must agree on where a value
// lies: paintEvent turns a value into a position and valueAt turns it back.
Slider::Slider(const QString &accessibleName, QWidget *parent) : QSlider(Qt::Horizontal, parent) {
    setAccessibleName(accessibleName);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(32);
    setAttribute(Qt::WA_Hover);
}

void Slider::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    const double handle = kSliderKnob;
    const double left = handle / 2;
    const double span = width() - handle;
    // An empty range would divide by zero, so the knob rests at the start.
    const double fraction = maximum() > minimum()
                                ? static_cast<double>(value() - minimum()) / (maximum() - minimum())
                                : 0;
    const double cy = height() / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(pal.dark ? QColor(0x3a, 0x4a, 0x41) : QColor(0xD9, 0xE4, 0xDE));
    p.drawRoundedRect(QRectF(left, cy - 3, span, 6), 3, 3);
    p.setBrush(pal.primary);
    p.drawRoundedRect(QRectF(left, cy - 3, span * fraction, 6), 3, 3);
    // The knob's centre runs from half a knob inside one end to half a knob inside the other. In a
    // slider 220 wide it goes from 10 to 210, with the middle value at 110.
    const QRectF knob(left + span * fraction - handle / 2, cy - handle / 2, handle, handle);
    p.setBrush(pal.primary);
    p.drawEllipse(knob);
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawEllipse(knob.adjusted(5, 5, -5, -5));
    if (showsFocus(this)) {
        p.setPen(QPen(pal.secondary, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(knob.adjusted(-3, -3, 3, 3));
    }
}

// The reverse of paintEvent's sums, rounded to the nearest step. With a width of 220 and a range
// of 0 to 100, x = 60 gives (60 - 10) / 200 = 0.25, so 25. Positions past either end are clamped,
// and the span is at least 1 so that a very narrow slider does not divide by zero.
int Slider::valueAt(double x) const {
    const double span = std::max(1.0, width() - kSliderKnob);
    const double fraction = std::clamp((x - kSliderKnob / 2) / span, 0.0, 1.0);
    return minimum() + static_cast<int>(std::lround(fraction * (static_cast<double>(maximum()) - minimum())));
}

void Slider::mousePressEvent(QMouseEvent *event) {
    // Other buttons and an empty range keep QSlider's own handling, and no drag begins.
    if (event->button() != Qt::LeftButton || maximum() <= minimum()) {
        QSlider::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    // Set down before the move, so that Qt reports the move as sliderMoved and, with tracking off,
    // holds the value back until release.
    setSliderDown(true);
    setSliderPosition(valueAt(event->position().x()));
    event->accept();
}

void Slider::mouseMoveEvent(QMouseEvent *event) {
    if (!dragging_) {
        QSlider::mouseMoveEvent(event);
        return;
    }
    setSliderPosition(valueAt(event->position().x()));
    event->accept();
}

void Slider::mouseReleaseEvent(QMouseEvent *event) {
    // Releasing another button during a drag does not end it.
    if (!dragging_ || event->button() != Qt::LeftButton) {
        QSlider::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    // The last position goes in while the slider is still down. Lifting it then commits that
    // position where tracking is off.
    setSliderPosition(valueAt(event->position().x()));
    setSliderDown(false);
    event->accept();
}

ProgressBar::ProgressBar(int thickness, QWidget *parent) : QWidget(parent), thickness_(thickness) {
    setFixedHeight(thickness);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
}

// Values outside 0 to 1 are clamped before the comparison, so 1.2 after 1.0 causes no repaint.
void ProgressBar::setValue(double fraction) {
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (fraction == value_)
        return;
    value_ = fraction;
    update();
}

void ProgressBar::setColorRole(ColorRole role) {
    if (role == role_)
        return;
    role_ = role;
    update();
}

void ProgressBar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = thickness_ / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(colors().*role_, 38));
    p.drawRoundedRect(rect(), r, r);
    if (value_ > 0) {
        p.setBrush(colors().*role_);
        // The bar is never shorter than it is thick, which keeps its round ends whole: 1% of 200
        // px is 2, drawn as 6 on a bar 6 thick. Zero shows the bare track.
        p.drawRoundedRect(QRectF(0, 0, std::max(width() * value_, static_cast<double>(thickness_)), thickness_), r, r);
    }
}

Panel::Panel(QWidget *child, QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(space::l, space::l, space::l, space::l);
    layout->addWidget(child);
    setAttribute(Qt::WA_Hover);
}

// Like the panel's other setters, this returns the panel for chaining and skips the repaint when
// nothing changes.
Panel *Panel::fill(ColorRole role, int alpha) {
    if (role == fill_ && alpha == fillAlpha_)
        return this;
    fill_ = role;
    fillAlpha_ = alpha;
    update();
    return this;
}

Panel *Panel::border(ColorRole role, double width, int alpha) {
    if (border_ == role && width == borderWidth_ && alpha == borderAlpha_)
        return this;
    border_ = role;
    borderWidth_ = width;
    borderAlpha_ = alpha;
    update();
    return this;
}

Panel *Panel::radius(int r) {
    if (r == radius_)
        return this;
    radius_ = r;
    update();
    return this;
}

Panel *Panel::padding(int all) { return padding(all, all); }

Panel *Panel::padding(int horizontal, int vertical) {
    layout()->setContentsMargins(horizontal, vertical, horizontal, vertical);
    return this;
}

// The shadow takes `level` pixels from the bottom of the painted surface. The content's margins do
// not move, so the padding must leave room for it.
Panel *Panel::elevation(int level) {
    if (level == elevation_)
        return this;
    elevation_ = level;
    update();
    return this;
}

// Moves the fill and the border towards other roles: `t` of 0 keeps the panel's own colours and 1
// reaches the given ones. The border role has an effect only where a border is set.
Panel *Panel::blend(ColorRole fill, ColorRole border, double t) {
    if (fill == blendFill_ && border == blendBorder_ && t == blend_)
        return this;
    blendFill_ = fill;
    blendBorder_ = border;
    blend_ = t;
    update();
    return this;
}

void Panel::paintEvent(QPaintEvent *) {
    // Panels of one look and size share one picture of their surface: a
    // rounded, bordered fill is rasterised anew on every paint otherwise, and
    // a tab or a list shows many alike. Past a size the picture costs more
    // memory than the paint costs time.
    constexpr qint64 kMostCachedPixels = 512 * 512;
    const Palette &pal = colors();
    const qreal ratio = devicePixelRatioF();
    QPainter p(this);
    // Counted in device pixels against a limit of 262144. A panel of 400 by 300 has 120000 at
    // ratio 1 and is cached, but 480000 at ratio 2 and is painted directly.
    if (qint64(width()) * height() * ratio * ratio > kMostCachedPixels) {
        paintSurface(p);
        return;
    }
    const Colours c = colours();
    // The colours go in already resolved, so a change of theme or blend leads to another key
    // instead of an old picture. A new property that alters the surface needs a place here, or
    // panels differing only in it would share one picture.
    const QString key = QString::asprintf("qalbenta-panel:%dx%d:%.2f:%08x:%08x:%.2f:%d:%d:%08x", width(), height(),
                                          ratio, c.fill.rgba(), c.edge ? c.edge->rgba() : 0u,
                                          c.edge ? borderWidth_ : 0.0, radius_, elevation_,
                                          elevation_ > 0 ? pal.shadow.rgba() : 0u);
    QPixmap surface;
    if (!QPixmapCache::find(key, &surface)) {
        // Allocated in device pixels, then given the ratio, so that paintSurface can go on working
        // in the widget's own coordinates.
        surface = QPixmap(size() * ratio);
        surface.setDevicePixelRatio(ratio);
        // A new pixmap's contents are undefined, and the corners outside the rounding have to stay
        // clear.
        surface.fill(Qt::transparent);
        QPainter on(&surface);
        paintSurface(on);
        // The painter must let go of the pixmap before the cache takes it.
        on.end();
        QPixmapCache::insert(key, surface);
    }
    p.drawPixmap(0, 0, surface);
}

// Serves both the widget and the cached pixmap, so it depends on the painter only as a target and
// takes its geometry from the panel.
void Panel::paintSurface(QPainter &p) const {
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    QRectF r = QRectF(rect()).adjusted(borderWidth_ / 2, borderWidth_ / 2, -borderWidth_ / 2, -borderWidth_ / 2);
    if (elevation_ > 0) {
        r.adjust(0, 0, 0, -elevation_);
        // Farthest copy first: at elevation 2, one shifted by 2 with a third of the shadow's
        // alpha, then one shifted by 1 with half. The surface is painted last and covers their
        // middle.
        for (int i = elevation_; i > 0; --i) {
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(pal.shadow, pal.shadow.alpha() / (i + 1)));
            p.drawRoundedRect(r.translated(0, i), radius_ + 1, radius_ + 1);
        }
    }
    const Colours c = colours();
    p.setBrush(c.fill);
    p.setPen(c.edge ? QPen(*c.edge, borderWidth_) : QPen(Qt::NoPen));
    p.drawRoundedRect(r, radius_, radius_);
}

Panel::Colours Panel::colours() const {
    const Palette &pal = colors();
    // The fill's alpha scales the one the role already has: 128 on a role of alpha 128 gives 64.
    // The border's alpha below replaces the role's instead.
    Colours c{withAlpha(pal.*fill_, fillAlpha_ * (pal.*fill_).alpha() / 255), std::nullopt};
    if (blendFill_)
        c.fill = mix(c.fill, pal.*blendFill_, blend_);
    if (border_) {
        c.edge = withAlpha(pal.**border_, borderAlpha_);
        if (blendBorder_)
            c.edge = mix(*c.edge, pal.*blendBorder_, blend_);
    }
    return c;
}

Chip::Chip(const QString &label, std::optional<Icon> icon, Tone tone, QWidget *parent)
    : QWidget(parent), label_(label), icon_(icon), tone_(tone) {
    setFont(typeface(Type::Overline));
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
}

void Chip::setLabel(const QString &label) {
    if (setMeasured(this, label_, label))
        setAccessibleName(label);
}

void Chip::setIcon(std::optional<Icon> icon) { setMeasured(this, icon_, icon); }

void Chip::setTone(Tone tone) {
    setPainted(this, tone_, tone);
}

QSize Chip::sizeHint() const {
    const QFontMetrics fm(font());
    // The 18 stands for the 14 px glyph and a 4 px gap, the same step paintEvent takes. The label
    // is painted without elision, so it needs this full width.
    return {fm.horizontalAdvance(label_) + (icon_ ? 18 : 0) + 2 * space::s + 2, 24};
}

void Chip::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    p.setPen(Qt::NoPen);
    p.setBrush(pal.*tone_.fill);
    p.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
    int x = space::s;
    p.setPen(pal.*tone_.content);
    if (icon_) {
        p.setFont(iconFont(14));
        p.drawText(QRect(x, 0, 14, height()), Qt::AlignCenter, glyph(*icon_));
        x += 18;
    }
    p.setFont(font());
    p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
}

IconBadge::IconBadge(Icon icon, int size, Tone tone, QWidget *parent) : QWidget(parent), icon_(icon), tone_(tone) {
    setFixedSize(size, size);
    // The badge is decoration, so hover and clicks go to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_Hover);
}

void IconBadge::setIcon(Icon icon) {
    if (icon == icon_)
        return;
    icon_ = icon;
    update();
}

void IconBadge::setTone(Tone tone) {
    setPainted(this, tone_, tone);
}

void IconBadge::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colors().*tone_.fill);
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    // A glyph of 55% of the badge, 22 for a badge of 40. Multiplying first matters, as 11 / 20
    // alone is 0 in whole numbers.
    p.setFont(iconFont(width() * 11 / 20));
    p.setPen(colors().*tone_.content);
    p.drawText(rect(), Qt::AlignCenter, glyph(icon_));
}

ProgressRing::ProgressRing(int size, int thickness, QWidget *parent) : QWidget(parent), thickness_(thickness) {
    setFixedSize(size, size);
}

void ProgressRing::setValue(double fraction) {
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (fraction == value_)
        return;
    value_ = fraction;
    // The percentage is cut off, not rounded, so 0.999 reads as 99%.
    setAccessibleDescription(QStringLiteral("%1%").arg(static_cast<int>(fraction * 100)));
    update();
}

void ProgressRing::setColors(ColorRole arc, ColorRole track, int trackAlpha) {
    arc_ = arc;
    track_ = track;
    trackAlpha_ = trackAlpha;
    update();
}

void ProgressRing::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the circle, so the 5 px inset has room for strokes up to 10 thick.
    const QRectF r = QRectF(rect()).adjusted(5, 5, -5, -5);
    p.setPen(QPen(withAlpha(colors().*track_, trackAlpha_), thickness_));
    p.drawEllipse(r);
    p.setPen(QPen(colors().*arc_, thickness_, Qt::SolidLine, Qt::RoundCap));
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. The arc starts
    // at the top and a negative span runs clockwise: 0.25 gives -1440, a quarter turn.
    p.drawArc(r, 90 * 16, -static_cast<int>(value_ * 360 * 16));
}

Divider::Divider(QWidget *parent) : QWidget(parent) {
    setFixedHeight(1);
    setAttribute(Qt::WA_Hover);
}

void Divider::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), colors().border);
}

Spinner::Spinner(int size, QWidget *parent) : QWidget(parent), size_(size) {
    setFixedSize(size, size);
    setAccessibleName(QStringLiteral("Memuat"));
}

// The timer runs only between show and hide, so a hidden spinner costs nothing. The test keeps a
// second show event from starting another timer whose id would replace the first.
void Spinner::showEvent(QShowEvent *) {
    if (!timer_)
        timer_ = startTimer(16);
}

void Spinner::hideEvent(QHideEvent *) {
    if (timer_)
        killTimer(timer_);
    // Cleared so that the next show event starts a timer again.
    timer_ = 0;
}

void Spinner::timerEvent(QTimerEvent *) {
    // Steps of 8 degrees make a turn in 45 ticks, about 0.7 seconds at 16 ms each.
    angle_ = (angle_ + 8) % 360;
    update();
}

void Spinner::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colors().primaryText, 2.5, Qt::SolidLine, Qt::RoundCap));
    // The start angle is negated to turn clockwise, and the 270 degree arc leaves a quarter open
    // so that the turning can be seen.
    p.drawArc(QRectF(rect()).adjusted(3, 3, -3, -3), -angle_ * 16, 270 * 16);
}

} // namespace qalbenta::ui

namespace qalbenta::ui {

ScrollBar::ScrollBar(QWidget *parent) : QScrollBar(Qt::Vertical, parent) {
    setFixedWidth(12);
    setAttribute(Qt::WA_Hover);
}



void ScrollBar::paintEvent(QPaintEvent *) {
    // With nothing to scroll the bar paints nothing but keeps its 12 px of width, so the content
    // beside it does not shift.
    if (maximum() <= minimum())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double span = height() - 8.0;
    // The thumb's share of the track is the page's share of the whole. A bar 408 high has a span
    // of 400; with a range of 0 to 600 and a page of 200 the thumb is 100 long. It stays at least
    // 32 for long content.
    const double length = std::max(32.0, span * pageStep() / (maximum() - minimum() + pageStep()));
    // Only the span less the thumb is left to travel, so the thumb ends 4 px short of the foot at
    // the maximum. In the example above, a value of 300 puts its top at 4 + 150 = 154.
    const double top = 4 + (span - length) * (value() - minimum()) / (maximum() - minimum());
    const double w = underMouse() || isSliderDown() ? 8 : 5;
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(colors().textMuted, underMouse() || isSliderDown() ? 170 : 110));
    p.drawRoundedRect(QRectF(width() - w - 2, top, w, length), w / 2, w / 2);
}

} // namespace qalbenta::ui
