/*
 * Builds the Qibla page once and ties its changing parts to the providers with bind and watch,
 * each pairing a function that computes a small value from a provider with one that writes it to a
 * widget. Turning by hand runs the other way: the dial and the slider hand a heading to
 * setManualHeading, and the figures, status line and dial take their values from the provider, not
 * from each other. The screen holds both providers by reference and reads them long after
 * construction, so they must outlive it.
 */
#include "views/qibla/qibla_screen.h"

#include "ui/binding.h"
#include "ui/controls.h"
#include "ui/layout.h"
#include "ui/page_bar.h"
#include "ui/scroll_page.h"
#include "ui/text.h"
#include "views/qibla/qibla_dial.h"
#include "views/qibla/qibla_texts.h"

#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace qalbenta {

using namespace ui;

namespace {

// The slider counts steps, not degrees, and this converts both ways: step 13 is 65 degrees. It has
// to divide 360 evenly, or the slider's last step would fall short of the full circle.
constexpr int kSliderStep = 5; // degrees per step of the manual slider

// Moves each channel, alpha included, in a straight line from a to b: t 0 gives a, t 1 gives b,
// and a red of 0.2 going to 0.6 is 0.4 at t 0.5. t is not clamped here, so callers keep it within
// 0 and 1.
QColor mixed(const QColor &a, const QColor &b, double t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// All the dial needs, bundled so that one binding carries it. Equality compares the doubles
// exactly, with no tolerance, so even a tiny change of heading makes a different look.
struct DialLook {
    double heading = 0;
    double qibla = 0;
    bool facing = false;
    bool turnable = false;
    bool operator==(const DialLook &) const = default;
};

// The text is part of the look because the degrees change while facing stays false. Offsets that
// round alike make equal looks: 64.6 and 65.3 both read "Putar ke Kanan 65°".
struct StatusLook {
    bool facing = false;
    QString text;
    bool operator==(const StatusLook &) const = default;
};

// "Turn right", "turn left" or "facing", its colours gliding over 300 ms
// between the pale tint and emerald.
class StatusLine : public Panel {
public:
    StatusLine() : Panel(new QWidget) {
        fill(&Palette::tint)->border(&Palette::primary, 1, 60)->radius(16)->padding(space::l, space::m);
        icon_ = new IconView(Icon::Compass, 22);
        text_ = new Text({}, Type::Title);
        text_->setMaxLines(2);
        // Panel was given an empty widget, fetched back here to carry the row. The call is
        // qualified because the new variable is also named layout and would hide the method in its
        // own initialiser.
        auto *layout = new QHBoxLayout(Panel::layout()->itemAt(0)->widget());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(space::s);
        layout->addStretch(1);
        layout->addWidget(icon_, 0, Qt::AlignVCenter);
        layout->addWidget(text_, 0, Qt::AlignVCenter);
        layout->addStretch(1);
        fade_ = new QVariantAnimation(this);
        fade_->setDuration(300);
        fade_->setEasingCurve(QEasingCurve::InOutQuad);
        // The animation paints nothing itself. Each tick stores its value in t_ and mixes the
        // colours anew, so t_ holds the last point reached even after a stop.
        connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            t_ = v.toDouble();
            applyColours();
        });
        applyColours();
    }
    // Takes a new look: words and icon change at once, only the colours glide. Its name hides
    // QWidget::show() for calls made through a StatusLine.
    void show(const StatusLook &look) {
        text_->setText(look.text);
        setAccessibleName(look.text);
        icon_->setIcon(look.facing ? Icon::CheckCircle : Icon::Compass);
        const double target = look.facing ? 1.0 : 0.0;
        fade_->stop();
        // Nobody sees a glide on a hidden line, so the colours jump to the end and the page opens
        // with the right ones.
        if (!isVisible()) {
            t_ = target;
            applyColours();
            return;
        }
        // Starts from where the last glide got to, so turning back midway does not jump: stopped
        // at 0.4 on the way to facing, it runs from 0.4 down to 0.
        fade_->setStartValue(t_);
        fade_->setEndValue(target);
        fade_->start();
    }

protected:
    // The ink is a plain colour mixed from the palette, not a role, so it has to be mixed again
    // when the theme changes.
    void changeEvent(QEvent *event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::PaletteChange)
            applyColours();
    }

private:
    // Text, icon and ground all take the same t_, so the ink turns from primaryText to onPrimary
    // in step with the ground behind it.
    void applyColours() {
        const Palette &c = colors();
        const QColor ink = mixed(c.primaryText, c.onPrimary, t_);
        text_->setColor(ink);
        icon_->setColor(ink);
        blend(&Palette::emerald, &Palette::emerald, t_);
    }

    IconView *icon_;
    Text *text_;
    QVariantAnimation *fade_;
    // Progress of the glide: 0 is the look for turning, 1 the look for facing.
    double t_ = 0;
};

// Returns its argument, so a new Text can be muted inside the expression that makes it.
Text *muted(Text *t) {
    t->setColorRole(&Palette::textMuted);
    return t;
}

} // namespace

QiblaScreen::QiblaScreen(QiblaProvider &qibla, PrayerProvider &prayer, QWidget *parent)
    : Surface(&Palette::background, parent), qibla_(qibla), prayer_(prayer) {
    setAccessibleName(QStringLiteral("Arah Kiblat"));
    QScrollArea *scroll = scrollPage(Column{
        buildLocationCard(), buildStatusLine(), gap(space::xs), buildDial(), gap(space::xs),
        Row{stretch(buildStatCard(QStringLiteral("Arah HP"), Icon::Cellphone,
                                  [](const QiblaProvider &q) { return QiblaTexts::headingFigure(q.heading()); })),
            stretch(buildStatCard(QStringLiteral("Sudut Kiblat"), Icon::Mosque,
                                  [](const QiblaProvider &q) { return QiblaTexts::bearingFigure(q.qiblaAngle()); })),
            stretch(
                buildStatCard(QStringLiteral("Deviasi"), Icon::AngleAcute,
                              [](const QiblaProvider &q) { return QiblaTexts::deviationFigure(q.offsetDegrees()); }))}
            .spacing(space::s),
        buildManualCard(), buildHintCard()}
                                         .spacing(space::m)
                                         .margins(space::l, space::l));

    // The title bar stays outside the scroll area and so does not scroll away; stretch 1 gives the
    // scroll area the height that is left.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTitleBar());
    layout->addWidget(scroll, 1);
}

QWidget *QiblaScreen::buildTitleBar() {
    auto *title = new Text(QStringLiteral("Arah Kiblat"), Type::Headline);
    title->setAlignment(Qt::AlignHCenter);
    title->setMaxLines(1);
    return Row{aligned(backWhenPage(), Qt::AlignVCenter), aligned(stretch(title), Qt::AlignVCenter)}.margins(
        space::l, space::m + space::xs);
}

// The one card fed by both providers: the place name comes from the prayer provider, the bearing
// from the Qibla provider.
QWidget *QiblaScreen::buildLocationCard() {
    auto *name = new Text({}, Type::BodyStrong);
    name->setMaxLines(2);
    bind(name, watch(&prayer_, &PrayerProvider::locationName), [](Text *t, const QString &s) { t->setText(s); });
    auto *chip = new Chip(QString(), Icon::Mosque, {&Palette::tint, &Palette::primaryText});
    bind(chip, watch(&qibla_, [](const QiblaProvider &q) { return QiblaTexts::bearingChip(q.qiblaAngle()); }),
         [](Chip *c, const QString &s) { c->setLabel(s); });
    return (new Panel(Row{aligned(new IconView(Icon::MapMarker, 22, &Palette::primaryText), Qt::AlignVCenter),
                          aligned(stretch(name), Qt::AlignVCenter), aligned(chip, Qt::AlignVCenter)}
                          .spacing(space::s)))
        ->fill(&Palette::card)
        ->border(&Palette::border)
        ->radius(16)
        ->padding(space::l, space::m);
}

// Facing and text are read from the provider together and passed as one look, so icon, colours and
// words cannot disagree.
QWidget *QiblaScreen::buildStatusLine() {
    auto *line = new StatusLine;
    bind(line,
         watch(&qibla_,
               [](const QiblaProvider &q) {
                   return StatusLook{q.isFacing(), QiblaTexts::status(q.isFacing(), q.offsetDegrees())};
               }),
         [](StatusLine *s, const StatusLook &look) { s->show(look); });
    return line;
}

// The dial both shows the heading and sets it. It is made turnable only without a compass, so the
// sensor and the hand do not compete for the heading.
QWidget *QiblaScreen::buildDial() {
    auto *dial = new QiblaDial;
    bind(dial,
         watch(&qibla_,
               [](const QiblaProvider &q) {
                   return DialLook{q.heading(), q.qiblaAngle(), q.isFacing(), !q.hasCompass()};
               }),
         [](QiblaDial *d, const DialLook &look) {
             d->setAngles(look.heading, look.qibla);
             d->setFacing(look.facing);
             d->setTurnable(look.turnable);
         });
    // The compass is asked again when a turn arrives, so a turn reported while there is one is
    // dropped, whatever the dial was last told.
    connect(dial, &QiblaDial::turned, this, [this](double heading) {
        if (!qibla_.hasCompass())
            qibla_.setManualHeading(heading);
    });
    return dial;
}

// The value function returns finished text, so the three figures share this method and differ only
// in label, icon and what they read. The label serves as the caption and as the card's accessible
// name.
QWidget *QiblaScreen::buildStatCard(const QString &label, Icon icon,
                                    std::function<QString(const QiblaProvider &)> value) {
    auto *caption = muted(new Text(label, Type::Caption));
    caption->setAlignment(Qt::AlignHCenter);
    caption->setMaxLines(1);
    auto *figure = new Text({}, Type::Headline);
    figure->setAlignment(Qt::AlignHCenter);
    figure->setColorRole(&Palette::primaryText);
    bind(figure, watch(&qibla_, value), [](Text *t, const QString &s) { t->setText(s); });
    auto *card =
        (new Panel(
             Column{aligned(new IconView(icon, 20, &Palette::goldText), Qt::AlignHCenter), figure, caption}.spacing(2)))
            ->fill(&Palette::card)
            ->border(&Palette::border)
            ->radius(16)
            ->padding(space::s, space::m);
    card->setAccessibleName(label);
    return card;
}

// The card is built even where there is a compass; the last binding shows or hides it as
// hasCompass changes.
QWidget *QiblaScreen::buildManualCard() {
    auto *title = new Text(QStringLiteral("Sensor Magnetometer Kompas Tidak Terdeteksi"), Type::BodyStrong);
    title->setColorRole(&Palette::goldText);
    auto *text = new Text(QStringLiteral("Anda berada di perangkat simulator/desktop. Silakan putar slider manual di "
                                         "bawah untuk mensimulasikan arah perangkat."),
                          Type::Body);
    auto *slider = new Slider(QStringLiteral("Arah Perangkat Manual"));
    // Steps run from 0 to 360 / 5 = 72, so both ends of the circle can be reached. A page step of
    // 9 is 45 degrees.
    slider->setRange(0, 360 / kSliderStep);
    slider->setSingleStep(1);
    slider->setPageStep(9);
    connect(slider, &QSlider::valueChanged, this,
            [this](int step) { qibla_.setManualHeading(static_cast<double>(step * kSliderStep)); });
    // The heading is rounded to the nearest step for display only: a dial turn to 64 gives 12.8
    // and shows at step 13. With signals on, that step would write 65 back over the 64.
    bind(
        slider,
        watch(&qibla_, [](const QiblaProvider &q) { return static_cast<int>(std::lround(q.heading() / kSliderStep)); }),
        [](Slider *s, int step) {
            // The heading came from the slider or the dial; saying it back
            // would only say it again.
            const QSignalBlocker quiet(s);
            s->setValue(step);
        });
    auto *from = muted(new Text(QStringLiteral("0°"), Type::Caption));
    auto *to = muted(new Text(QStringLiteral("360°"), Type::Caption));
    auto *card =
        (new Panel(Column{
             Row{aligned(new IconView(Icon::InformationOutline, 22, &Palette::goldText), Qt::AlignTop),
                 stretch(Column{title, text}.spacing(space::xs))}
                 .spacing(space::m),
             Row{aligned(from, Qt::AlignVCenter), stretch(slider), aligned(to, Qt::AlignVCenter)}.spacing(space::s)}
                       .spacing(space::m)))
            ->fill(&Palette::goldTint)
            ->border(&Palette::secondary, 1, 110)
            ->radius(16)
            ->padding(space::l, space::m);
    bind(card, watch(&qibla_, [](const QiblaProvider &q) { return !q.hasCompass(); }),
         [](Panel *p, bool manual) { p->setVisible(manual); });
    return card;
}

// Fixed advice, bound to no provider; it shows with or without a compass.
QWidget *QiblaScreen::buildHintCard() {
    auto *text =
        new Text(QStringLiteral("Letakkan ponsel di permukaan datar dan jauhkan dari benda berbahan logam untuk "
                                "akurasi terbaik."),
                 Type::Body);
    text->setColorRole(&Palette::textMuted);
    return (new Panel(Row{aligned(new IconView(Icon::LightbulbOnOutline, 22, &Palette::primaryText), Qt::AlignTop),
                          stretch(text)}
                          .spacing(space::m)))
        ->fill(&Palette::tint, 140)
        ->border(&Palette::border)
        ->radius(16)
        ->padding(space::l, space::m);
}

} // namespace qalbenta
