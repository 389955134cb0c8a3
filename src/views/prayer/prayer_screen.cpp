/*
 * Shows today's prayer times with the next prayer, its countdown, the Dhuha time and the adhan
 * switches, and lets the user change the location. The widgets are built once by the build
 * methods; after that, bindings read the provider, or the alarm source, and write the results into
 * them. The body shows either a spinner or the scrolling page, depending on whether a schedule is
 * ready. Location detection, whether started from the title bar or from the city sheet, goes
 * through detectWithReport into one coroutine, which swaps the button for a spinner and may
 * outlive the screen.
 */
#include "views/prayer/prayer_screen.h"

#include "core/utils/launch.h"
#include "ui/binding.h"
#include "ui/brand_card.h"
#include "ui/controls.h"
#include "ui/layout.h"
#include "ui/page_bar.h"
#include "ui/pull_to_refresh.h"
#include "ui/scroll_page.h"
#include "ui/sheets.h"
#include "ui/text.h"
#include "views/alarms/alarm_texts.h"
#include "views/prayer/city_sheet.h"
#include "views/prayer/prayer_texts.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace qalbenta {

using namespace ui;

namespace {

// The rows of allTimes, in its order.
struct PrayerRowSpec {
    // Serves both as the row's label and as the key compared with the provider's next prayer name
    // and looked up for an alarm id. A different spelling here would cost the row its highlight or
    // its switch.
    const char *name;
    Icon icon;
};
constexpr PrayerRowSpec kRows[] = {{"Subuh", Icon::WeatherSunsetUp},      {"Syuruq", Icon::Sun},
                                   {"Dzuhur", Icon::WeatherSunny},        {"Ashar", Icon::WeatherPartlyCloudy},
                                   {"Maghrib", Icon::MoonWaxingCrescent}, {"Isya", Icon::Moon}};

// Both conditions count: a schedule that is present while the provider is loading is not ready,
// and neither is a finished load that left none.
bool ready(const PrayerProvider &p) {
    return !p.isLoading() && p.schedule().has_value();
}

// Empty without a schedule, so it equals none of the names in kRows and no row is marked as next.
QString nextName(const PrayerProvider &p) {
    return p.schedule() ? p.schedule()->getNextPrayerName(p.now()) : QString();
}

struct RowLook {
    QString time;
    bool next = false;
    // Equality over both fields lets two looks be compared as one value: a row changes when its
    // time changes or when it gains or loses the next mark.
    bool operator==(const RowLook &) const = default;
};

// Type on the brand green; captions a little dimmed.
Text *onBrand(Text *t, bool dimmed = false) {
    // An alpha of 215 out of 255 leaves the caption about 84 percent opaque on the green.
    if (dimmed)
        t->setColor(withAlpha(colors().onPrimary, 215));
    else
        t->setColorRole(&Palette::onPrimary);
    return t;
}

QCoro::Task<void> pullRefresh(PrayerProvider *prayer) {
    // A city chosen by hand has nothing to refresh.
    if (prayer->isUsingGps())
        co_await prayer->enableGpsLocation();
}

} // namespace

// The title bar keeps its own height and the body, with stretch 1, takes the rest. buildTitleBar
// also sets the two pointers that setDetecting relies on, so it must run before any detection can
// start.
PrayerScreen::PrayerScreen(PrayerProvider &prayer, Alarms alarms, QWidget *parent)
    : Surface(&Palette::background, parent), prayer_(prayer), alarms_(std::move(alarms)) {
    setAccessibleName(QStringLiteral("Jadwal Sholat"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTitleBar());
    layout->addWidget(buildBody(), 1);
}

QWidget *PrayerScreen::buildTitleBar() {
    auto *title = new Text(QStringLiteral("Jadwal Sholat"), Type::Headline);
    title->setMaxLines(1);
    auto *city = new IconButton(Icon::City, QStringLiteral("Pilih Kota / Lokasi"));
    auto *detect = new IconButton(Icon::CrosshairsQuestion, QStringLiteral("Deteksi Lokasi Aktif (GPS / Seluler)"));
    // Kept so that setDetecting can hide it; the binding below changes its icon and colour, never
    // its visibility.
    detectButton_ = detect;
    bind(detect, watch(&prayer_, &PrayerProvider::isUsingGps), [](IconButton *b, bool gps) {
        b->setIcon(gps ? Icon::CrosshairsGps : Icon::CrosshairsQuestion);
        b->setColorRole(gps ? &Palette::goldText : &Palette::primaryText);
    });
    connect(city, &QAbstractButton::clicked, this, &PrayerScreen::showCitySelectorDialog);
    connect(detect, &QAbstractButton::clicked, this, &PrayerScreen::detectWithReport);

    IconButton *settings = nullptr;
    // Without a settings callback there is no alarm button, and an empty gap takes its place in
    // the row further down.
    if (alarms_.openSettings) {
        settings = new IconButton(Icon::Alarm, QStringLiteral("Pengaturan Alarm"));
        connect(settings, &QAbstractButton::clicked, this, [this] { alarms_.openSettings(); });
    }
    // Stands in for the detect button while a detection runs.
    QWidget *spinnerSlot = Row{aligned(new Spinner(24), Qt::AlignCenter)};
    // A fixed square around the smaller spinner of 24. It starts hidden because no detection is
    // running yet.
    spinnerSlot->setFixedSize(40, 40);
    spinnerSlot->hide();
    detectSpinner_ = spinnerSlot;
    // In the content's column, so that a wide window keeps the actions over the cards.
    return contentColumn(Row{aligned(backWhenPage(), Qt::AlignVCenter), aligned(stretch(title), Qt::AlignVCenter),
                             settings ? Item(settings) : gap(0), city, detect, spinnerSlot}
                             .spacing(space::xs)
                             .margins(QMargins(space::l + space::xs, space::s, space::s, space::s)));
}

QWidget *PrayerScreen::buildBody() {
    auto *loading = new Spinner(32);
    QWidget *waiting = Column{flex(), aligned(loading, Qt::AlignHCenter), flex()};

    auto *heading = new Text(QStringLiteral("Waktu Sholat Hari Ini"), Type::Title);
    QScrollArea *scroll =
        scrollPage(Column{buildLocationCard(), buildNextPrayerCard(), gap(space::xs), heading, buildPrayerTimeRow(0),
                          buildPrayerTimeRow(1), buildPrayerTimeRow(2), buildPrayerTimeRow(3), buildPrayerTimeRow(4),
                          buildPrayerTimeRow(5), gap(space::xs), buildDhuhaCard()}
                       .spacing(space::m)
                       .margins(space::l, space::l));
    // The pull awaits the same provider call as the detect button but shows no snack bar and
    // leaves the title bar alone. With a hand-picked city the task ends at once.
    new PullToRefresh(scroll, [this] { return pullRefresh(&prayer_); });
    scroll->setAccessibleName(QStringLiteral("Jadwal Sholat Hari Ini"));

    QWidget *body = Column{stretch(waiting), stretch(scroll)}.spacing(0);
    // One flag drives both widgets in opposite directions, so the spinner and the page are never
    // left visible together once it has been applied.
    bind(body, watch(&prayer_, ready), [waiting, scroll](QWidget *, bool isReady) {
        waiting->setVisible(!isReady);
        scroll->setVisible(isReady);
    });
    return body;
}

QWidget *PrayerScreen::buildLocationCard() {
    auto *name = new Text({}, Type::BodyStrong);
    name->setMaxLines(2);
    bind(name, watch(&prayer_, &PrayerProvider::locationName), [](Text *t, const QString &s) { t->setText(s); });
    auto *date = new Text({}, Type::Label);
    date->setColorRole(&Palette::textMuted);
    date->setAlignment(Qt::AlignRight);
    bind(date, watch(&prayer_, [](const PrayerProvider &p) { return PrayerTexts::shortDate(p.now()); }),
         [](Text *t, const QString &s) { t->setText(s); });
    auto *note = new Text(QStringLiteral("Bimas Islam Kemenag RI (Syafi'i • Ihtiyat +2 mnt)"), Type::Caption);
    note->setColorRole(&Palette::textMuted);
    return (new Panel(Column{Row{aligned(new IconView(Icon::MapMarker, 22, &Palette::primaryText), Qt::AlignTop),
                                 stretch(name), aligned(date, Qt::AlignTop)}
                                 .spacing(space::s),
                             Row{gap(22), stretch(note)}.spacing(space::s)}
                          .spacing(space::xs)))
        ->fill(&Palette::card)
        ->border(&Palette::border)
        ->radius(16)
        ->padding(space::l, space::m);
}

QWidget *PrayerScreen::buildNextPrayerCard() {
    auto *title = onBrand(new Text({}, Type::BodyStrong), true);
    title->setMaxLines(2);
    bind(title, watch(&prayer_, [](const PrayerProvider &p) { return PrayerTexts::nextPrayerTitle(nextName(p)); }),
         [](Text *t, const QString &s) { t->setText(s); });
    auto *time = onBrand(new Text({}, Type::Display));
    time->setLineHeight(1.15);
    bind(time,
         watch(&prayer_,
               [](const PrayerProvider &p) {
                   // getNextPrayerTime may only be called through a schedule that exists; until
                   // then the text is empty. Title, time and countdown all work from the
                   // provider's now(), which keeps them on the same clock.
                   return p.schedule() ? PrayerTexts::clock(p.schedule()->getNextPrayerTime(p.now())) : QString();
               }),
         [](Text *t, const QString &s) { t->setText(s); });
    auto *caption = onBrand(new Text(QStringLiteral("Menghitung Mundur"), Type::Caption), true);
    caption->setAlignment(Qt::AlignHCenter);
    // The one text that changes every second.
    auto *countdown = onBrand(new Text({}, Type::Headline));
    countdown->setAlignment(Qt::AlignHCenter);
    // A minimum width keeps the panel from growing and shrinking as the digits change, as long as
    // the text stays within 96.
    countdown->setMinimumWidth(96);
    bind(countdown,
         watch(&prayer_,
               [](const PrayerProvider &p) {
                   return p.schedule() ? PrayerTexts::countdown(p.schedule()->getTimeUntilNextPrayer(p.now()))
                                       : QString();
               }),
         [](Text *t, const QString &s) { t->setText(s); });
    QWidget *clock = (new Panel(Column{caption, countdown}.spacing(2)))
                         ->fill(&Palette::onPrimary, 30)
                         ->border(&Palette::secondary, 1, 140)
                         ->radius(14)
                         ->padding(space::m, space::s);
    auto *card =
        new BrandCard(Row{stretch(Column{title, time}.spacing(0)), aligned(clock, Qt::AlignVCenter)}.spacing(space::m),
                      QMargins(space::xl, space::l + space::xs, space::xl, space::l + space::xs));
    card->setAccessibleName(QStringLiteral("Sholat Berikutnya"));
    return card;
}

// index selects the entry in kRows and the one in allTimes alike, so it must lie in 0 to 5 and
// both must keep the same order. Index 3, for example, is labelled "Ashar" and shows
// all[3].second. The row is bound to the provider for its time and highlight, and its switch
// separately to the alarm source, so that either can change without the other.
QWidget *PrayerScreen::buildPrayerTimeRow(int index) {
    const PrayerRowSpec &prayerRow = kRows[index];
    const QString name = QString::fromLatin1(prayerRow.name);
    auto *badge = new IconBadge(prayerRow.icon, 40);
    auto *label = new Text(name, Type::BodyStrong);
    label->setMaxLines(1);
    auto *nextBadge = new Chip(QStringLiteral("Berikutnya"), {}, {&Palette::secondary, &Palette::onSecondary});
    auto *time = new Text({}, Type::Headline);
    time->setAlignment(Qt::AlignRight);
    time->setMinimumWidth(56);
    auto *chip = new Button(QStringLiteral("Adzan OFF"), Icon::VolumeOff, Button::Style::Tonal);
    chip->setCompact(true);
    // One width for both labels, so that the times stand in one column.
    chip->setFixedWidth(chip->sizeHint().width() + space::s);
    QSizePolicy keepRoom = chip->sizePolicy();
    // A hidden widget normally gives up its place in a layout. Keeping its size makes the time in
    // a row without a switch line up with the times in the others.
    keepRoom.setRetainSizeWhenHidden(true);
    chip->setSizePolicy(keepRoom);
    chip->hide();

    auto *row = new Panel(
        Row{aligned(badge, Qt::AlignVCenter),
            aligned(stretch(Column{label, aligned(nextBadge, Qt::AlignLeft)}.spacing(space::xs)), Qt::AlignVCenter),
            aligned(time, Qt::AlignVCenter), aligned(chip, Qt::AlignVCenter)}
            .spacing(space::m));
    row->radius(16)->padding(space::m, space::s + space::xs);
    row->setAccessibleName(name);

    bind(row,
         watch(&prayer_,
               [index, name](const PrayerProvider &p) -> RowLook {
                   // Without a schedule the look is an empty time and no mark, and the list of
                   // times is not touched.
                   if (!p.schedule())
                       return {};
                   const PrayerTimeList all = p.schedule()->allTimes();
                   return {PrayerTexts::clock(all[static_cast<size_t>(index)].second), nextName(p) == name};
               }),
         [=](Panel *panel, const RowLook &look) {
             // Every property that depends on the mark is set in both cases, because the same
             // widgets lose the highlight again when the next prayer moves on. At the change from
             // Dzuhur to Ashar one row must return to the plain look while another takes the tint.
             time->setText(look.time);
             nextBadge->setVisible(look.next);
             label->setType(look.next ? Type::Title : Type::BodyStrong);
             label->setColorRole(look.next ? &Palette::primaryText : &Palette::text);
             time->setColorRole(look.next ? &Palette::primaryText : &Palette::text);
             badge->setTone(look.next ? Tone{&Palette::primary, &Palette::onPrimary}
                                      : Tone{&Palette::tint, &Palette::primaryText});
             if (look.next)
                 panel->fill(&Palette::tint)->border(&Palette::primary, 1.6);
             else
                 panel->fill(&Palette::card)->border(&Palette::primary, 0.8, 60);
         });

    const auto alarmId = PrayerTexts::adhanAlarmId(name);
    // Here the row is finished and its chip stays hidden: the prayer has no adhan alarm, or the
    // screen was given no alarms to show. The code below may therefore call alarms_.list without
    // checking it.
    if (!alarmId || !alarms_.source || !alarms_.list)
        return row;
    const QString id = *alarmId;
    // Three answers: on, off, or nothing when the list holds no alarm with this id. It searches
    // the list afresh on each call, so the binding and the click both see the current state. It
    // captures this, so it must not be called after the screen is gone.
    auto enabled = [this, id]() -> std::optional<bool> {
        for (const AdhanAlarm &a : alarms_.list()) {
            if (a.id == id)
                return a.isEnabled;
        }
        return std::nullopt;
    };
    bind(chip, Watched<std::optional<bool>>{alarms_.source, enabled}, [](Button *b, std::optional<bool> on) {
        // No alarm hides the chip, and its label, icon and tone are then left as they were.
        // Testing has_value matters, since an alarm that is off is still shown.
        b->setVisible(on.has_value());
        if (!on)
            return;
        b->setLabel(*on ? QStringLiteral("Adzan ON") : QStringLiteral("Adzan OFF"));
        b->setIcon(*on ? Icon::VolumeHigh : Icon::VolumeOff);
        b->setTone(*on ? Tone{&Palette::primary, &Palette::onPrimary} : Tone{&Palette::border, &Palette::textMuted});
    });
    connect(chip, &QAbstractButton::clicked, this, [this, id, name, enabled] {
        // Read before toggling, because the message below is worded from the opposite of this
        // value. If the alarm has left the list or no toggle was supplied, the click does nothing.
        const std::optional<bool> before = enabled();
        if (!before || !alarms_.toggle)
            return;
        // A false result means the change was not kept: the error is shown for 4 seconds and the
        // success message is skipped.
        if (!alarms_.toggle(id)) {
            showSnackBar(this, AlarmTexts::notSavedSnack(), 4000, LayerStack::SnackBarTone::Error);
            return;
        }
        // With before false the message announces the adhan as on, and with before true as off. It
        // stays for only a second, as the chip shows the new state as well.
        showSnackBar(this, PrayerTexts::adhanToggled(name, !*before), 1000);
    });
    return row;
}

QWidget *PrayerScreen::buildDhuhaCard() {
    auto *heading = new Text(QStringLiteral("Waktu Sholat Dhuha Sunnah"), Type::Title);
    heading->setColorRole(&Palette::goldText);
    auto *line = new Text({}, Type::Body);
    bind(line,
         watch(&prayer_,
               [](const PrayerProvider &p) {
                   // Follows the same rule as the cards above: an empty line until there is a
                   // schedule.
                   return p.schedule() ? PrayerTexts::dhuhaLine(p.schedule()->dhuha()) : QString();
               }),
         [](Text *t, const QString &s) { t->setText(s); });
    return (new Panel(Row{aligned(new IconView(Icon::WeatherSunny, 26, &Palette::goldText), Qt::AlignTop),
                          stretch(Column{heading, line}.spacing(space::xs))}
                          .spacing(space::m)))
        ->fill(&Palette::goldTint)
        ->border(&Palette::secondary, 1, 110)
        ->radius(16)
        ->padding(space::l, space::m);
}

void PrayerScreen::showCitySelectorDialog() {
    // The sheet calls this function after closing itself, so it holds a guarded pointer, which
    // turns null if the screen has been destroyed by then.
    QPointer<PrayerScreen> self = this;
    showSheet(this, citySheet(prayer_, [self] {
                  if (self)
                      self->detectWithReport();
              }));
}

void PrayerScreen::setDetecting(bool detecting) {
    // The two visibilities are opposites, so the bar holds either the button or the spinner. Each
    // call with true needs a later one with false, or the button stays away.
    detectButton_->setVisible(!detecting);
    detectSpinner_->setVisible(detecting);
}

void PrayerScreen::detectWithReport() {
    // The returned task is dropped: a QCoro task keeps running without its handle, and the
    // coroutine reports the outcome itself.
    runDetection(this, &prayer_);
}

// A static coroutine with its own copies of both pointers, so that resuming does not depend on
// this. The screen may vanish during the wait and is checked afterwards; the provider is a plain
// pointer and must live until the detection ends.
QCoro::Task<void> PrayerScreen::runDetection(QPointer<PrayerScreen> screen, PrayerProvider *prayer) {
    // No check is needed yet: the caller passes a live screen, and the code up to the first
    // co_await runs within that call.
    screen->setDetecting(true);
    bool detected = false;
    try {
        detected = co_await prayer->enableGpsLocation();
    } catch (const std::exception &e) {
        // An exception is logged and goes no further, leaving detected false, so the user gets the
        // same kind of report as for a detection that returned false.
        qWarning().noquote() << "Location detection failed:" << e.what();
    }
    // QPointer turned null during the wait if the screen was destroyed; there is then no button to
    // restore and nowhere to report.
    if (!screen)
        co_return;
    // Done before the visibility test, so that a hidden screen also has its button back when it is
    // shown again.
    screen->setDetecting(false);
    // A report for a screen no longer shown would speak of nothing in view.
    if (screen->isVisible())
        showSnackBar(screen, PrayerTexts::detectionReport(detected, prayer->locationName()), 4000);
}

} // namespace qalbenta
