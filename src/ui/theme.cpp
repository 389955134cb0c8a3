/*
 * Holds the colours on display and moves them between the light and the dark palette. One shared
 * object keeps the palette being shown and the one being moved to. setDark picks the target, an
 * animation writes blended palettes into the current one, and publish hands each to the toolkit.
 * Widgets then get a palette change and read the colours back while painting, or through a
 * follower that reruns a callback. So the current palette must be set before publish: handlers of
 * that event read it.
 */
#include "ui/theme.h"

#include <QApplication>
#include <QPalette>
#include <QVariantAnimation>
#include <QWidget>

namespace qalbenta::ui {
namespace {

// Alpha is blended like the other channels, so translucent colours fade too: the scrim goes from
// alpha 140 to 179 and is near 160 at t = 0.5. Nothing is clamped here, so t must stay within 0 to
// 1.
QColor mix(const QColor &a, const QColor &b, double t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// Takes 0xAARRGGBB. fromRgba keeps the top byte, where a QColor built straight from the number
// would be opaque: the light scrim, 0x8C0B1A12, has to keep its alpha of 140 or it would hide the
// page.
QColor argb(quint32 v) { return QColor::fromRgba(v); }

// The toolkit's palette, from ours, for what the toolkit draws itself (an
// editor's text and selection, a scroll bar, a tool tip).
QPalette toolkitPalette(const Palette &c) {
    QPalette p;
    p.setColor(QPalette::Window, c.background);
    p.setColor(QPalette::WindowText, c.text);
    p.setColor(QPalette::Base, c.card);
    p.setColor(QPalette::AlternateBase, c.surface);
    p.setColor(QPalette::Text, c.text);
    p.setColor(QPalette::PlaceholderText, c.textMuted);
    p.setColor(QPalette::Button, c.surface);
    p.setColor(QPalette::ButtonText, c.text);
    p.setColor(QPalette::BrightText, c.onPrimary);
    p.setColor(QPalette::Highlight, QColor(c.primary.red(), c.primary.green(), c.primary.blue(), 200));
    p.setColor(QPalette::HighlightedText, c.onPrimary);
    p.setColor(QPalette::Link, c.primaryText);
    p.setColor(QPalette::LinkVisited, c.primaryText);
    p.setColor(QPalette::ToolTipBase, c.surface);
    p.setColor(QPalette::ToolTipText, c.text);
    p.setColor(QPalette::Light, c.surface);
    p.setColor(QPalette::Midlight, c.border);
    p.setColor(QPalette::Mid, c.border);
    p.setColor(QPalette::Dark, c.textMuted);
    p.setColor(QPalette::Shadow, c.shadow);
    // setColor without a group writes the role for every group, so the disabled shades come last;
    // set earlier, they would be overwritten.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, c.textMuted);
    return p;
}

} // namespace

Palette interpolate(const Palette &a, const Palette &b, double t) {
    Palette p;
    // A flag has no halfway, so it flips at the midpoint: t = 0.49 still gives a's, t = 0.5
    // already gives b's.
    p.dark = t < 0.5 ? a.dark : b.dark;
    // Pointers to members let one loop blend every colour. A colour added to Palette belongs here
    // and in both themes: left out here, it would be an invalid QColor during an animated switch
    // and come right only at the end.
    QColor Palette::*const fields[] = {
        &Palette::primary,     &Palette::onPrimary,     &Palette::secondary,     &Palette::onSecondary,
        &Palette::background,  &Palette::surface,       &Palette::card,          &Palette::text,
        &Palette::textMuted,   &Palette::border,        &Palette::primaryText,   &Palette::tint,
        &Palette::goldText,    &Palette::goldTint,      &Palette::morningAccent, &Palette::eveningAccent,
        &Palette::completeArabic, &Palette::danger,     &Palette::navUnselected, &Palette::navSelected,
        &Palette::scrim,       &Palette::shadow,        &Palette::chatGreen,     &Palette::mailBlue,
        &Palette::emerald,     &Palette::dialFace,      &Palette::dialFaceInner, &Palette::dialInk,
        &Palette::compassNorth, &Palette::kaaba,
        &Palette::holidayRed,  &Palette::holidayTint,   &Palette::leaveOrange,   &Palette::leaveText,
        &Palette::leaveTint,   &Palette::haramRed,      &Palette::haramText,     &Palette::eventGreen,
        &Palette::selectedHijri, &Palette::dayOutside,  &Palette::roseRed,
        &Palette::warningText, &Palette::warningTint, &Palette::idleTint,
        &Palette::noteWhite,   &Palette::noteGreen,     &Palette::noteYellow,    &Palette::noteBlue,
        &Palette::notePink,    &Palette::notePurple,    &Palette::noteOrange};
    for (auto field : fields)
        p.*field = mix(a.*field, b.*field, t);
    return p;
}

Palette AppThemes::lightTheme() {
    Palette p;
    p.dark = false;
    p.primary = argb(0xFF0F5132);
    p.onPrimary = argb(0xFFFFFFFF);
    p.secondary = argb(0xFFD4AF37);
    p.onSecondary = argb(0xFF000000);
    p.background = argb(0xFFF8FAF8);
    p.surface = argb(0xFFFFFFFF);
    p.card = argb(0xFFFFFFFF);
    p.text = argb(0xFF1E293B);
    p.textMuted = argb(0xFF526071);
    p.border = argb(0xFFE2E8E4);
    p.primaryText = argb(0xFF0F5132);
    p.tint = argb(0xFFE6F2EC);
    p.goldText = argb(0xFF7A5B0C);
    p.goldTint = argb(0xFFFBF4DF);
    p.morningAccent = argb(0xFF0F5132);
    p.eveningAccent = argb(0xFF1E3A8A);
    p.completeArabic = argb(0xFF083320);
    p.danger = argb(0xFFC62828);
    p.chatGreen = argb(0xFF15803D);
    p.mailBlue = argb(0xFF1D4ED8);
    p.navUnselected = argb(0xFF64748B);
    // A copy of primary, so this line has to stay below the one that sets it.
    p.navSelected = p.primary;
    p.scrim = argb(0x8C0B1A12);
    p.shadow = argb(0x1F0B1A12);
    p.emerald = argb(0xFF047857);
    p.dialFace = argb(0xFF0F4D33);
    p.dialFaceInner = argb(0xFF0A3624);
    p.dialInk = argb(0xFFF4F1E6);
    p.compassNorth = argb(0xFFEF4444);
    p.kaaba = argb(0xFF121212);
    p.holidayRed = argb(0xFFD32F2F);
    p.holidayTint = argb(0xFFFDECEC);
    p.leaveOrange = argb(0xFFEA580C);
    p.leaveText = argb(0xFFC2410C);
    p.leaveTint = argb(0xFFFFF1E6);
    p.haramRed = argb(0xFF991B1B);
    p.haramText = argb(0xFFB71C1C);
    p.eventGreen = argb(0xFF083320);
    p.selectedHijri = argb(0xFFF1D779);
    p.dayOutside = argb(0xFFA3ABB3);
    p.roseRed = argb(0xFFBE123C);
    p.warningText = argb(0xFF92400E);
    p.warningTint = argb(0xFFFEF3C7);
    p.idleTint = argb(0xFFF1F4F2);
    p.noteWhite = argb(0xFFFFFFFF);
    p.noteGreen = argb(0xFFE8F5E9);
    p.noteYellow = argb(0xFFFFF9C4);
    p.noteBlue = argb(0xFFE1F5FE);
    p.notePink = argb(0xFFFCE4EC);
    p.notePurple = argb(0xFFEDE7F6);
    p.noteOrange = argb(0xFFFFF3E0);
    return p;
}

Palette AppThemes::darkTheme() {
    Palette p;
    p.dark = true;
    p.primary = argb(0xFF198754);
    p.onPrimary = argb(0xFFFFFFFF);
    p.secondary = argb(0xFFF1D779);
    p.onSecondary = argb(0xFF000000);
    p.background = argb(0xFF0C1610);
    p.surface = argb(0xFF14241B);
    p.card = argb(0xFF192E23);
    p.text = argb(0xFFF1F5F9);
    p.textMuted = argb(0xFFA9B8B0);
    p.border = argb(0xFF2A4235);
    // Counterparts of the light page's greens and golds that keep 4.5:1.
    p.primaryText = argb(0xFF6FD3A0);
    p.tint = argb(0xFF1E3A2B);
    p.goldText = argb(0xFFF1D779);
    p.goldTint = argb(0xFF33301C);
    p.morningAccent = argb(0xFF198754);
    p.eveningAccent = argb(0xFF3B5BDB);
    p.completeArabic = argb(0xFF8FE0B5);
    p.danger = argb(0xFFE53935);
    p.chatGreen = argb(0xFF15803D);
    p.mailBlue = argb(0xFF2563EB);
    p.navUnselected = argb(0xFF94A3B8);
    p.navSelected = argb(0xFFF1D779);
    p.scrim = argb(0xB3000000);
    p.shadow = argb(0x40000000);
    p.emerald = argb(0xFF047857);
    p.dialFace = argb(0xFF123F2C);
    p.dialFaceInner = argb(0xFF0A2519);
    p.dialInk = argb(0xFFEDE9DA);
    p.compassNorth = argb(0xFFF87171);
    p.kaaba = argb(0xFF0E0E0E);
    p.holidayRed = argb(0xFFF87171);
    p.holidayTint = argb(0xFF3A1D1E);
    p.leaveOrange = argb(0xFFFB923C);
    p.leaveText = argb(0xFFFDBA74);
    p.leaveTint = argb(0xFF3A2817);
    p.haramRed = argb(0xFFB91C1C);
    p.haramText = argb(0xFFFCA5A5);
    p.eventGreen = argb(0xFF8FE0B5);
    p.selectedHijri = argb(0xFFF1D779);
    p.dayOutside = argb(0xFF5E6E66);
    p.roseRed = argb(0xFFFB7185);
    p.warningText = argb(0xFFFCD34D);
    p.warningTint = argb(0xFF3A2E12);
    p.idleTint = argb(0xFF18211C);
    p.noteWhite = argb(0xFF192E23);
    p.noteGreen = argb(0xFF173A27);
    p.noteYellow = argb(0xFF3A3517);
    p.noteBlue = argb(0xFF14344A);
    p.notePink = argb(0xFF43202E);
    p.notePurple = argb(0xFF2E2648);
    p.noteOrange = argb(0xFF45301A);
    return p;
}

// The line height travels beside the font because QFont has no such setting: a size of 30 means
// lines of 63 pixels. The colour is a pointer to a member, so the holder of the style can look it
// up in the palette in force and follow a theme switch.
ArabicStyle AppThemes::arabicStyle(double pixelSize, QColor Palette::*color) {
    QFont f(QStringLiteral("Amiri"));
    // setPixelSize needs a whole number above zero: 23.5 becomes 24, and 0.3, which rounds to 0,
    // becomes 1.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setWeight(QFont::DemiBold);
    return {f, 2.1, color};
}

AppThemes &AppThemes::instance() {
    static AppThemes themes;
    return themes;
}

// current_ is declared before target_, so it is ready to be copied. Both start light, so a first
// setDark(false) changes nothing.
AppThemes::AppThemes() : current_(lightTheme()), target_(current_) { publish(); }

// The application's palette carries every step to every widget: the toolkit
// repaints each one whose palette changed, and sends it a PaletteChange for
// anything it works out from the colours. So no widget asks for the news.
void AppThemes::publish() {
    // With no application object, or one without widgets, there is no toolkit palette to set;
    // colors() still returns the new colours.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QApplication::setPalette(toolkitPalette(current_));
    // The toolkit tells a window through its native window: one not shown
    // yet has none, and would keep the old palette when it is shown.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->windowHandle()) {
            QEvent change(QEvent::ApplicationPaletteChange);
            QCoreApplication::sendEvent(window, &change);
        }
    }
}

// Compares with the target, not with the colours on display, so asking again for the same theme
// during a switch starts no second animation. isDark also answers from the target and changes at
// once, while palette().dark waits for the midpoint.
void AppThemes::setDark(bool dark, bool animated) {
    if (dark == target_.dark)
        return;
    const Palette from = current_;
    target_ = dark ? darkTheme() : lightTheme();
    if (!animated) {
        current_ = target_;
        publish();
        return;
    }
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(200);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    const Palette to = target_;
    // Both ends are copied into the lambda, because current_ is overwritten at each step and could
    // not serve as a fixed start. After 50 of the 200 ms the curve gives 0.125, so the
    // background's red, going from 248 to 12, is near 218.
    connect(animation, &QVariantAnimation::valueChanged, this, [this, from, to](const QVariant &v) {
        current_ = interpolate(from, to, v.toDouble());
        publish();
    });
    // Ends on the theme's own values, so no rounding from the blending stays in the palette.
    connect(animation, &QVariantAnimation::finished, this, [this, to] {
        current_ = to;
        publish();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

namespace {

// A child of the widget it watches, so it is deleted with it. Anything else apply_ refers to must
// live as long as the widget.
class ThemeFollower : public QObject {
public:
    ThemeFollower(QWidget *widget, std::function<void()> apply) : QObject(widget), apply_(std::move(apply)) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override {
        // A filter sees the event before the widget does, so apply_ runs ahead of the widget's own
        // changeEvent; returning false lets the event go on to it.
        if (event->type() == QEvent::PaletteChange)
            apply_();
        return false;
    }

private:
    std::function<void()> apply_;
};

} // namespace

// The follower belongs to the widget, which must not be null. apply does not run here, only at the
// next palette change, so the caller sets the first colours itself. An animated switch runs it
// again at each step, and a second call adds a second follower.
void followTheme(QWidget *widget, std::function<void()> apply) { new ThemeFollower(widget, std::move(apply)); }

} // namespace qalbenta::ui
