/*
 * Shows the next prayer on a pressable card and swaps it for a spinner box while no schedule can
 * be shown. Both pages are built once in the constructor; after that, bindings on the prayer
 * provider write labels and texts into the existing widgets. Presses go the other way: the card
 * and the Qibla pill call the actions handed in, while the location pill starts a coroutine that
 * asks the provider for the place and reports the outcome in a snack bar.
 */
#include "views/home/prayer_countdown_card.h"

#include "providers/prayer_provider.h"
#include "ui/binding.h"
#include "ui/card_button.h"
#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/layout.h"
#include "ui/pill_button.h"
#include "ui/sheets.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/type.h"
#include "views/home/home_texts.h"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QPointer>
#include <QStackedLayout>

namespace qalbenta {

using namespace ui;

namespace {

Text *onBrand(Text *t, int alpha = 255) {
    t->setColor(withAlpha(colors().onPrimary, alpha));
    return t;
}

// A fixed-pitch face gives each digit the same width, so the centred countdown does not shift
// sideways as the seconds change.
QFont clockFont() {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
#if defined(Q_OS_WIN)
    // The system's fixed font there is a serif one; Consolas comes with every
    // Windows and matches the sans-serif card.
    f.setFamilies({QStringLiteral("Consolas"), f.family()});
#endif
    f.setPixelSize(typeface(Type::Title).pixelSize() + 2);
    f.setBold(true);
    return f;
}

// The card may be destroyed while the detection is awaited, so it is held by a QPointer, which
// then turns null. The provider is a plain pointer used again after the wait, so it must outlive
// the run.
QCoro::Task<void> refreshWithReport(QPointer<QWidget> card, PrayerProvider *prayer) {
    bool detected = false;
    try {
        detected = co_await prayer->enableGpsLocation();
    } catch (const std::exception &e) {
        // A failure is logged and leaves detected false, so the user still gets a report, worded
        // as the place being set and naming the provider's current location.
        qWarning().noquote() << "Location detection failed:" << e.what();
    }
    // A card taken off the page reports nothing; one behind another tab does.
    if (!card)
        co_return;
    showSnackBar(card, HomeTexts::locationReport(detected, prayer->locationName()), 2000);
}

} // namespace

PrayerCountdownCard::PrayerCountdownCard(PrayerProvider &prayer, Actions actions, QWidget *parent)
    : QWidget(parent), prayer_(prayer), actions_(std::move(actions)) {
    auto *placeholder = (new Panel(Row{aligned(new Spinner(28), Qt::AlignCenter)}))->fill(&Palette::card)->radius(20);
    placeholder->setFixedHeight(120);
    placeholder->setAccessibleName(QStringLiteral("Memuat jadwal sholat"));
    stack_ = new QStackedLayout(this);
    // The order of these two calls fixes the page numbers used by the binding below: 0 is the
    // spinner, 1 the card.
    stack_->addWidget(placeholder);
    stack_->addWidget(buildCard());
    // Both conditions must hold for the card to show, so it also gives way to the spinner if the
    // provider reports loading again with a schedule at hand.
    bind(this, watch(&prayer_, [](const PrayerProvider &p) { return !p.isLoading() && p.schedule().has_value(); }),
         [](PrayerCountdownCard *c, bool ready) { c->stack_->setCurrentIndex(ready ? 1 : 0); });
}

QWidget *PrayerCountdownCard::buildCard() {
    auto *location = new PillButton(Icon::MapMarker, false);
    location->setToolTip(QStringLiteral("Perbarui lokasi aktif"));
    bind(location, watch(&prayer_, &PrayerProvider::locationName),
         [](PillButton *l, const QString &s) { l->setLabel(s); });
    connect(location, &QAbstractButton::clicked, this, &PrayerCountdownCard::refreshLocation);

    auto *qibla = new PillButton(Icon::Compass, true);
    bind(qibla,
         watch(&prayer_, [](const PrayerProvider &p) { return p.schedule() ? p.schedule()->qiblaDirection() : 0.0; }),
         [](PillButton *q, double bearing) { q->setLabel(HomeTexts::qibla(bearing)); });
    connect(qibla, &QAbstractButton::clicked, this, [this] {
        // Calling an empty std::function throws, so an action that was not supplied makes the
        // press do nothing.
        if (actions_.openQibla)
            actions_.openQibla(this);
    });

    // Takes the provider's own now(), and yields all three texts for one instant: at 10:52:51 with
    // the next prayer at 11:58 the time is "11:58" and the remainder "-01:05:09".
    auto read = [](const PrayerProvider &p) {
        return p.schedule() ? HomeTexts::countdown(*p.schedule(), p.now()) : HomeTexts::Countdown{};
    };
    auto *heading = onBrand(new Text({}, Type::Body), 225);
    heading->setMaxLines(1);
    auto *time = onBrand(new Text({}, Type::Display));
    time->setMaxLines(1);
    auto *remaining = onBrand(new Text({}, Type::Title));
    remaining->setTextFont(clockFont());
    remaining->setMaxLines(1);
    remaining->setAlignment(Qt::AlignHCenter);
    // Each text is bound on its own, so the tick repaints only what changed.
    bind(heading, watch(&prayer_, [read](const PrayerProvider &p) { return read(p).heading; }),
         [](Text *t, const QString &s) { t->setText(s); });
    bind(time, watch(&prayer_, [read](const PrayerProvider &p) { return read(p).time; }),
         [](Text *t, const QString &s) { t->setText(s); });
    bind(remaining, watch(&prayer_, [read](const PrayerProvider &p) { return read(p).remaining; }),
         [](Text *t, const QString &s) {
             t->setText(s);
             t->setAccessibleName(s);
         });
    auto *caption = onBrand(new Text(QStringLiteral("Sisa Waktu"), Type::Caption), 215);
    caption->setAlignment(Qt::AlignHCenter);
    QWidget *box = (new Panel(Column{caption, remaining}.spacing(2)))
                       ->fill(&Palette::onPrimary, 30)
                       ->border(&Palette::onPrimary, 1, 60)
                       ->radius(14)
                       ->padding(space::m, space::s);

    auto *card = new CardButton(Column{
        Row{aligned(stretch(location), Qt::AlignLeft | Qt::AlignVCenter), aligned(qibla, Qt::AlignVCenter)}.spacing(
            space::s),
        gap(space::s),
        Row{aligned(stretch(Column{heading, time}.spacing(0)), Qt::AlignBottom), aligned(box, Qt::AlignBottom)}.spacing(
            space::m)}
                                     .spacing(space::xs),
                                 QMargins(space::xl, space::l, space::xl, space::l + 3), CardButton::Look::Brand);
    card->setAccessibleName(QStringLiteral("Jadwal Sholat Berikutnya"));
    connect(card, &QAbstractButton::clicked, this, [this] {
        if (actions_.openPrayer)
            actions_.openPrayer(this);
    });
    return card;
}

void PrayerCountdownCard::refreshLocation() {
    // The returned task is dropped on purpose: a QCoro task starts at once and runs to its end
    // without an owner.
    refreshWithReport(this, &prayer_);
}

} // namespace qalbenta
