/*
 * Builds the alarm page: a title bar, a scrolling column of panels and alarm cards, and a fixed
 * bar for trying sounds. Widgets take their state from the AlarmProvider, once when built and
 * again through onChange() at its announcements, so handlers change the provider and leave the
 * redrawing to that callback. Changes from the switch, sheets and time picker go through stored(),
 * which reports a failed save. Cards hold references to the provider's alarms and pass chip taps
 * to the screen, which opens the sheet or picker that fits.
 */
#include "views/alarms/alarm_screen.h"

#include "core/services/notification_service.h"
#include "core/utils/launch.h"
#include "platform/lifetime.h"
#include "ui/binding.h"
#include "ui/chip_button.h"
#include "ui/chips.h"
#include "ui/controls.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/option_row.h"
#include "ui/page_bar.h"
#include "ui/scroll_page.h"
#include "ui/sheets.h"
#include "ui/text.h"
#include "ui/time_picker.h"
#include "views/alarms/alarm_texts.h"
#include "views/alarms/alarm_widgets.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace qalbenta {

using namespace ui;

namespace {

// The pair for a card's status chip, chosen by whether the alarm is on; kChipTone is for the sound
// and test chips.
const Tone kOnTone{&Palette::primary, &Palette::onPrimary};
const Tone kOffTone{&Palette::border, &Palette::textMuted};
const Tone kChipTone{&Palette::tint, &Palette::primaryText};

// Runs a change of the user's; when it could not be stored (and so was
// undone) the user is told once, in place of any other snack bar. True when
// it was stored.
bool stored(QWidget *from, AlarmProvider &alarms, const std::function<void()> &change) {
    // A failure is recognised by the counter moving: 2 before and 3 after means this change was
    // not stored. That works only for a change that saves before it returns; a failure counted
    // later would be missed.
    const int failures = alarms.storeFailures();
    change();
    if (alarms.storeFailures() == failures)
        return true;
    // Shown from the widget that asked, which therefore has to exist still after the change has
    // run.
    showSnackBar(from, AlarmTexts::notSavedSnack(), 4000, LayerStack::SnackBarTone::Error);
    return false;
}

// A limit of 0 means none is set here, leaving the text to wrap as Text does by default.
Text *caption(const QString &s, int maxLines = 0) {
    auto *t = new Text(s, Type::Caption);
    t->setColorRole(&Palette::textMuted);
    if (maxLines)
        t->setMaxLines(maxLines);
    return t;
}


// A bar that spans the window on the surface colour, a hair line above it.
QWidget *barSurface(QWidget *content) {
    // The content goes in without margins so that the surface reaches the window's edges; the
    // inner spacing is up to the content.
    auto *bar = new Surface(&Palette::surface);
    bar->setEdges(Qt::TopEdge);
    auto *layout = new QVBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return bar;
}

// One alarm: its texts and switch, then its sound, test and time chips.
class AlarmCard : public Panel {
public:
    // The panel is given an empty widget to hold, and the card's own layout is put on that widget
    // below. The alarm is kept by reference and not copied, so toggling it in the provider is seen
    // by the next refresh().
    AlarmCard(AlarmProvider &alarms, const AlarmItem &alarm) : Panel(new QWidget), alarms_(alarms), alarm_(alarm) {
        radius(16)->padding(space::l);
        setAccessibleName(alarm.title);
        title_ = new Text(alarm.title, Type::Title);
        auto *description = caption(alarm.description);
        status_ = new Chip(QString(), Icon::BellRing, kOnTone);
        switch_ = new Switch(alarm.title);
        sound_ = new ChipButton(QString(), Icon::VolumeHigh, kChipTone);
        sound_->setTrailing(Icon::MenuDown);
        test_ = new ChipButton(QStringLiteral("Tes"), Icon::Play, kChipTone);
        silent_ = new Chip(QStringLiteral("Suara & Alarm Dimatikan (Senyap)"), Icon::VolumeOff,
                           {&Palette::idleTint, &Palette::textMuted});
        time_ = new ChipButton(QString(), Icon::Clock, {&Palette::goldTint, &Palette::goldText});

        // Fetches the empty widget handed to Panel above, which relies on Panel placing its
        // content as the first item of its layout.
        auto *column = new QVBoxLayout(layout()->itemAt(0)->widget());
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(space::m);
        column->addWidget(Row{stretch(Column{title_, description}.spacing(space::xs)),
                              aligned(Column{aligned(status_, Qt::AlignRight), aligned(switch_, Qt::AlignRight)}
                                          .spacing(space::s),
                                      Qt::AlignTop)}
                              .spacing(space::m));
        column->addWidget(new Divider);
        // The four chips are always in the row; refresh() shows the sound and test chips or the
        // silent chip, never both kinds.
        column->addWidget(flowRow({sound_, test_, silent_, time_}, space::s));

        connect(switch_, &QAbstractButton::clicked, this, [this] {
            // State and title are read before the toggle, because alarm_ refers to the very item
            // that is being changed. For an alarm that was on, the snack bar text gets true
            // although the item is off by then.
            const bool wasOn = alarm_.isEnabled;
            const QString title = alarm_.title;
            if (stored(this, alarms_, [this] { alarms_.toggleAlarm(alarm_.id); }))
                showSnackBar(this, AlarmTexts::toggleSnack(title, wasOn), 1000);
        });
        connect(test_, &QAbstractButton::clicked, this,
                [this] { launch(alarms_.testSingleAlarm(alarm_), "Error testing alarm:"); });
        // Draws the first state by hand, since the callback below runs only when the provider
        // announces something.
        refresh();
        onChange(this, &alarms_, [](AlarmCard *card) { card->refresh(); });
    }

    // Both have to be set before a chip is tapped: calling an empty std::function throws. The card
    // knows nothing of sheets or pickers, so the screen supplies them.
    std::function<void(const AlarmItem &)> onSound;
    std::function<void(const AlarmItem &, AlarmTexts::TimeChipKind)> onTime;

    void connectChips() {
        connect(sound_, &QAbstractButton::clicked, this, [this] { onSound(alarm_); });
        connect(time_, &QAbstractButton::clicked, this, [this] {
            // The chip's kind is worked out anew at the tap, so the picker fits the alarm as it is
            // now and not as it was drawn; with no chip the tap does nothing.
            if (const auto chip = AlarmTexts::timeChip(alarm_, alarms_.getFormattedTargetTime(alarm_)))
                onTime(alarm_, chip->kind);
        });
    }

private:
    // What the drawn state depends on. The comparison covers all members, so anything new that
    // refresh() draws from has to be added here, or a change in it alone would be skipped.
    struct Look {
        bool enabled = false;
        AlarmSound sound = AlarmSound::adhan;
        std::optional<AlarmTexts::TimeChip> chip;
        bool operator==(const Look &) const = default;
    };

    void refresh() {
        Look look{alarm_.isEnabled, alarm_.sound, AlarmTexts::timeChip(alarm_, alarms_.getFormattedTargetTime(alarm_))};
        // Every card hears each announcement of the provider, even one about another alarm;
        // comparing first avoids restyling and laying out cards that look the same. The first call
        // always draws, as look_ is still empty.
        if (look_ && *look_ == look)
            return;
        look_ = look;
        const bool on = look.enabled;
        title_->setColorRole(on ? &Palette::text : &Palette::textMuted);
        status_->setLabel(AlarmTexts::statusChip(on));
        status_->setIcon(on ? Icon::BellRing : Icon::BellOff);
        status_->setTone(on ? kOnTone : kOffTone);
        switch_->setChecked(on);
        sound_->setLabel(alarmSoundLabel(look.sound));
        sound_->setVisible(on);
        test_->setVisible(on);
        silent_->setVisible(!on);
        // Unlike the sound and test chips, the time chip stays when the alarm is off; it is hidden
        // only when the alarm has no time text to show.
        time_->setVisible(look.chip.has_value());
        if (look.chip) {
            time_->setLabel(look.chip->text);
            switch (look.chip->kind) {
            case AlarmTexts::TimeChipKind::Sahur:
                time_->setIcon(Icon::TimerOutline);
                time_->setTrailing(Icon::Pencil);
                break;
            case AlarmTexts::TimeChipKind::Clock:
                time_->setIcon(Icon::Clock);
                time_->setTrailing(Icon::Pencil);
                break;
            case AlarmTexts::TimeChipKind::Prayer:
                time_->setIcon(Icon::Tune);
                // Cleared explicitly, since the chip may carry a pencil from an earlier state of
                // another kind.
                time_->setTrailing(std::nullopt);
                break;
            }
        }
        // Green tones while on, grey while off.
        if (on)
            fill(&Palette::card)->border(&Palette::primary, 1.2, 110)->elevation(1);
        else
            fill(&Palette::idleTint)->border(&Palette::border, 1)->elevation(0);
        // The chip is gold on an active card and plain on a grey one, so its tone is set on each
        // redraw whatever its kind.
        time_->setTone(on ? Tone{&Palette::goldTint, &Palette::goldText} : Tone{&Palette::surface, &Palette::textMuted});
        // Showing and hiding chips can change how many lines the row wraps into, so the parent
        // layout has to ask for the height again.
        updateGeometry();
    }

    AlarmProvider &alarms_;
    // Refers to the provider's own item: the provider must keep it at the same address for as long
    // as the card exists.
    const AlarmItem &alarm_;
    Text *title_;
    Chip *status_;
    Switch *switch_;
    ChipButton *sound_;
    ChipButton *test_;
    Chip *silent_;
    ChipButton *time_;
    // The state last drawn; empty until the first refresh().
    std::optional<Look> look_;
};

// Whether the system lets alarms wake on time. The desktop always does, so
// this shows its ready state; it asks again whenever the program comes back
// to the front.
class BatteryCard : public Panel {
public:
    // Starts with the ready state and corrects it when the service answers, so the card is
    // complete from the first moment. The status is asked here and again each time the application
    // becomes active.
    explicit BatteryCard(NotificationService &notifications) : Panel(new QWidget), notifications_(notifications) {
        radius(16)->padding(space::l);
        badge_ = new IconBadge(Icon::CheckDecagram, 40, {&Palette::primary, &Palette::onPrimary});
        title_ = new Text({}, Type::BodyStrong);
        line_ = caption({});
        button_ = new Button(QStringLiteral("Atur Baterai \"Tidak Dibatasi\""), Icon::LightningBolt, Button::Style::Filled);
        button_->setCompact(true);
        auto *column = new QVBoxLayout(layout()->itemAt(0)->widget());
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(space::m);
        column->addWidget(Row{aligned(badge_, Qt::AlignTop), stretch(Column{title_, line_}.spacing(space::xs))}
                              .spacing(space::m));
        column->addWidget(button_, 0, Qt::AlignLeft);
        connect(button_, &QAbstractButton::clicked, this, [this] { launch(request(), "Battery status:"); });
        // The card is the receiver, so the connection ends with it and no check is started for a
        // deleted card.
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                launch(checkStatus(), "Battery status:");
        });
        show(true);
        launch(checkStatus(), "Battery status:");
    }

private:
    // The token is taken before the wait and tested after it, because the page may be closed while
    // the service is still answering; show() would then touch deleted widgets.
    QCoro::Task<void> checkStatus() {
        const LifeToken life = lifetime_.token();
        auto ask = notifications_.isBatteryOptimizationIgnored();
        const bool ignored = co_await std::move(ask);
        if (life)
            show(ignored);
    }

    // Waits for the service's answer and then runs checkStatus(), which is what updates the card;
    // the first answer itself is not used.
    QCoro::Task<void> request() {
        const LifeToken life = lifetime_.token();
        auto ask = notifications_.isBatteryOptimizationIgnored();
        co_await std::move(ask);
        // checkStatus() reads members as soon as it is called, so the card must be known to exist
        // before that call; the token inside it comes too late for this.
        if (!life)
            co_return;
        auto check = checkStatus();
        co_await std::move(check);
    }

    // Sets texts, icon, tones and frame in both branches, so going from one state to the other
    // leaves nothing behind. It takes the place of QWidget::show() inside this class, so a plain
    // show() without an argument does not compile here.
    void show(bool ignored) {
        isIgnored_ = ignored;
        if (ignored) {
            title_->setText(QStringLiteral("Alarm Siap Tepat Waktu (Baterai Tidak Dibatasi)"));
            line_->setText(QStringLiteral("Sistem HP telah diizinkan membangunkan alarm tepat waktu bahkan saat layar "
                                          "terkunci semalaman."));
            badge_->setIcon(Icon::CheckDecagram);
            badge_->setTone({&Palette::primary, &Palette::onPrimary});
            title_->setColorRole(&Palette::primaryText);
            fill(&Palette::tint)->border(&Palette::primary, 1, 70);
        } else {
            title_->setText(QStringLiteral("Optimalisasi Alarm (Samsung / Xiaomi / Oppo)"));
            line_->setText(QStringLiteral("Agar alarm sahur, sholat & zikir tidak ditahan sistem hemat daya saat HP tidur "
                                          "lelap, pilih mode \"Tidak dibatasi\" (Unrestricted)."));
            badge_->setIcon(Icon::BatteryAlert);
            badge_->setTone({&Palette::warningTint, &Palette::warningText});
            title_->setColorRole(&Palette::warningText);
            fill(&Palette::warningTint)->border(&Palette::warningText, 1, 90);
        }
        // The button belongs to the warning alone; in the ready state there is nothing to ask for.
        button_->setVisible(!ignored);
    }

    NotificationService &notifications_;
    IconBadge *badge_;
    Text *title_;
    Text *line_;
    Button *button_;
    bool isIgnored_ = true;
    // Source of the tokens that the two coroutines test after their waits.
    Lifetime lifetime_;
};

} // namespace

// The provider and the service are kept by reference and must outlive the screen and its cards.
// The members are set before the body runs, which matters because the build functions read alarms_
// at once.
AlarmScreen::AlarmScreen(AlarmProvider &alarms, NotificationService &notifications, QWidget *parent)
    : ui::Surface(&ui::Palette::background, parent), alarms_(alarms), notifications_(notifications) {
    setAccessibleName(QStringLiteral("Alarm & Pengingat Ibadah"));
    // The four lists of alarms are read once, here. Later announcements update the cards that
    // exist, but do not add or remove any.
    QWidget *content = contentColumn(
        Column{buildActivePanel(), buildHeaderPanel(), buildPhoneCard(), new BatteryCard(notifications_),
               buildSection(Icon::MoonWaxingCrescent, QStringLiteral("Puasa & Sahur"),
                            QStringLiteral("Bangun sahur, berbuka, & puasa sunnah"), alarms_.fastingAlarms()),
               buildSection(Icon::Clock, QStringLiteral("Sholat Fardhu 5 Waktu"),
                            QStringLiteral("Pengingat adzan Subuh hingga Isya"), alarms_.prayerAlarms()),
               buildSection(Icon::Creation, QStringLiteral("Sholat Sunnah"),
                            QStringLiteral("Qiyamul Lail / Tahajjud & Dhuha"), alarms_.sunnahAlarms()),
               buildSection(Icon::BookOpen, QStringLiteral("Zikir Pagi & Petang"),
                            QStringLiteral("Pengingat rutin benteng seorang muslim"), alarms_.zikirAlarms())}
            .spacing(space::l)
            .margins(space::l, space::l));
    QScrollArea *scroll = scrollPage(content);
    // Moves 40 pixels for a single step, in place of the scroll bar's small default.
    scroll->verticalScrollBar()->setSingleStep(40);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildAppBar());
    // Only the scroll area stretches, so the title bar above and the sound bar below stay in place
    // while the cards scroll.
    layout->addWidget(scroll, 1);
    layout->addWidget(buildTestSoundBar());
}

QWidget *AlarmScreen::buildAppBar() {
    return pageBar(this, QStringLiteral("Alarm & Pengingat Ibadah"));
}

// The panel for an alarm that is sounding, with buttons to stop or postpone it. It is always
// built, and then hidden or shown as the provider's active alarm comes and goes.
QWidget *AlarmScreen::buildActivePanel() {
    auto *title = new Text({}, Type::Title);
    title->setColorRole(&Palette::onPrimary);
    title->setMaxLines(2);
    auto *playing = new Text({}, Type::Caption);
    playing->setColorRole(&Palette::onPrimary);
    playing->setMaxLines(1);
    auto *stop = new Button(QStringLiteral("Matikan"), Icon::Stop);
    stop->setTone({&Palette::danger, &Palette::onPrimary});
    stop->setCompact(true);
    auto *later = new ChipButton(QStringLiteral("⏰ Tunda 5m"), std::nullopt, {&Palette::primary, &Palette::onPrimary});
    connect(stop, &QAbstractButton::clicked, this, [this] { launch(alarms_.stopSoundTest(), "Error stopping alarm:"); });
    // Connected to a member function and not to launch(), because snooze() also has to tell the
    // user whether the change was saved.
    connect(later, &QAbstractButton::clicked, this, &AlarmScreen::snooze);

    auto *panel = (new Panel(Row{aligned(new IconBadge(Icon::BellRing, 44, {&Palette::secondary, &Palette::onSecondary}),
                                         Qt::AlignVCenter),
                                 aligned(stretch(Column{title, playing}.spacing(space::xs)), Qt::AlignVCenter),
                                 aligned(Column{stop, aligned(later, Qt::AlignHCenter)}.spacing(space::xs),
                                         Qt::AlignVCenter)}
                                 .spacing(space::m)))
                      ->fill(&Palette::primary)
                      ->border(&Palette::secondary, 1.5, 200)
                      ->radius(16)
                      ->padding(space::l, space::m)
                      ->elevation(3);
    // One function serves the first fill and the later updates. It captures the two texts by
    // pointer, which holds because they are children of the panel it is registered for.
    auto apply = [this, title, playing](Panel *p) {
        const auto &active = alarms_.activeAlarm();
        // Shown only once it has a parent: a visible widget without one is a window.
        if (!active) {
            // An explicit hide() is remembered by Qt, so the panel stays hidden when the page
            // around it is shown.
            p->hide();
            return;
        }
        if (p->parentWidget())
            p->show();
        title->setText(AlarmTexts::activeTitle(*active, alarms_.activeAlarmTime()));
        playing->setText(AlarmTexts::playingLine(*active));
    };
    // At this point the panel has no parent yet. With an active alarm it is filled but not shown
    // here, and appears together with the page.
    apply(panel);
    onChange(panel, &alarms_, apply);
    return panel;
}

QWidget *AlarmScreen::buildHeaderPanel() {
    auto *title = new Text(QStringLiteral("Pengingat Ibadah Otomatis"), Type::Title);
    title->setColorRole(&Palette::primaryText);
    auto *line = caption(QStringLiteral("Waktu alarm disesuaikan otomatis dengan koordinat lokasi dan jadwal sholat harian."));
    auto *nextTitle = new Text({}, Type::BodyStrong);
    nextTitle->setMaxLines(2);
    auto *nextTime = new Text({}, Type::BodyStrong);
    nextTime->setColorRole(&Palette::goldText);
    nextTime->setAlignment(Qt::AlignRight);
    auto *next = (new Panel(Row{aligned(new IconView(Icon::ClockOutline, 20, &Palette::primaryText), Qt::AlignVCenter),
                                aligned(stretch(nextTitle), Qt::AlignVCenter), aligned(nextTime, Qt::AlignVCenter)}
                                .spacing(space::s)))
                     ->fill(&Palette::surface)
                     ->border(&Palette::border)
                     ->radius(12)
                     ->padding(space::m, space::s);
    // Follows the same pattern as the active panel: hidden while no alarm is coming up, and shown
    // only once it has a parent. The remaining time is refreshed with the provider's
    // announcements, not by a clock in this row.
    auto apply = [this, nextTitle, nextTime](Panel *row) {
        const auto upcoming = alarms_.getNextUpcomingAlarm();
        if (!upcoming) {
            row->hide();
            return;
        }
        if (row->parentWidget())
            row->show();
        nextTitle->setText(AlarmTexts::nextTitle(upcoming->alarm.title));
        nextTime->setText(AlarmTexts::nextTime(upcoming->targetTime, upcoming->remaining));
    };
    apply(next);
    // Just the inner row is tied to the provider; the heading and its explanation do not change.
    onChange(next, &alarms_, apply);
    return (new Panel(Column{Row{aligned(new IconBadge(Icon::Alarm, 44, {&Palette::primary, &Palette::onPrimary}), Qt::AlignTop),
                                 stretch(Column{title, line}.spacing(space::xs))}
                             .spacing(space::m),
                             next}
                          .spacing(space::m)))
        ->fill(&Palette::tint)
        ->border(&Palette::primary, 1, 70)
        ->radius(16)
        ->padding(space::l);
}

QWidget *AlarmScreen::buildPhoneCard() {
    auto *test = new Button(QStringLiteral("Tes Notif & Suara"), Icon::BellRingOutline, Button::Style::Tonal);
    // Starts the same test as the last button in the sound bar, with a slightly different
    // confirmation text.
    connect(test, &QAbstractButton::clicked, this, [this] {
        launch(testNotification(QStringLiteral("Notifikasi & suara pengingat waktu sholat diaktifkan!")),
               "Error testing notification:");
    });
    return (new Panel(Column{Row{aligned(new IconBadge(Icon::Cellphone, 40, {&Palette::goldTint, &Palette::goldText}),
                                         Qt::AlignTop),
                                 stretch(Column{new Text(QStringLiteral("Notifikasi di Layar Handphone"), Type::BodyStrong),
                                                caption(QStringLiteral("Muncul sebagai banner pengingat di bagian atas "
                                                                       "layar HP saat waktu ibadah tiba."))}
                                             .spacing(space::xs))}
                                 .spacing(space::m),
                             aligned(test, Qt::AlignLeft)}
                          .spacing(space::m)))
        ->radius(16)
        ->padding(space::l);
}

QWidget *AlarmScreen::buildSectionHeader(Icon icon, const QString &title, const QString &subtitle) {
    return Row{aligned(new IconBadge(icon, 36, {&Palette::tint, &Palette::primaryText}), Qt::AlignVCenter),
               aligned(stretch(Column{new Text(title, Type::Headline), caption(subtitle)}.spacing(2)), Qt::AlignVCenter)}
        .spacing(space::m)
        .margins(QMargins(0, space::s, 0, 0));
}

// An empty list still gives the heading, with no cards below it.
QWidget *AlarmScreen::buildSection(Icon icon, const QString &title, const QString &subtitle,
                                   const std::vector<const AlarmItem *> &alarms) {
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::m);
    column->addWidget(buildSectionHeader(icon, title, subtitle));
    // The pointers are followed without a check, so the list must not contain null; the card goes
    // on referring to the item after the list itself is gone.
    for (const AlarmItem *alarm : alarms)
        column->addWidget(buildAlarmCard(*alarm));
    return section;
}

QWidget *AlarmScreen::buildAlarmCard(const AlarmItem &alarm) {
    auto *card = new AlarmCard(alarms_, alarm);
    card->onSound = [this](const AlarmItem &a) { showSoundPicker(a); };
    // Each kind of time chip has its own way to edit: fixed steps for Sahur and prayer alarms, a
    // free choice of time for the others.
    card->onTime = [this](const AlarmItem &a, AlarmTexts::TimeChipKind kind) {
        switch (kind) {
        case AlarmTexts::TimeChipKind::Sahur: showSahurOffsetPicker(a); break;
        case AlarmTexts::TimeChipKind::Clock: showCustomTimePicker(a); break;
        case AlarmTexts::TimeChipKind::Prayer: showPrayerOffsetPicker(a); break;
        }
    };
    // Comes after both callbacks are set, so no tap can meet an empty one.
    card->connectChips();
    return card;
}

QWidget *AlarmScreen::buildTestSoundBar() {
    auto *icon = new IconView(Icon::MusicNote, 20, &Palette::primaryText);
    auto *line = new Text({}, Type::BodyStrong);
    line->setMaxLines(1);
    auto *halt = new ChipButton(QStringLiteral("Hentikan"), Icon::Stop, {&Palette::danger, &Palette::onPrimary});
    connect(halt, &QAbstractButton::clicked, this, [this] { launch(alarms_.stopSoundTest(), "Error stopping sound:"); });

    // One entry for each trial button, so a further sound needs only a further line in the table
    // below.
    struct Trial {
        const char *label;
        Icon icon;
        std::optional<AlarmSound> sound; // none: the notification test
    };
    const Trial trials[] = {{"Tes Alarm Standar", Icon::Alarm, AlarmSound::alarm},
                            {"Tes Suara Adzan", Icon::Mosque, AlarmSound::adhan},
                            {"Tes Bedug", Icon::MusicNote, AlarmSound::bedug},
                            {"Tes Notif & Suara", Icon::BellRingOutline, std::nullopt}};
    std::vector<Button *> buttons;
    for (const Trial &trial : trials) {
        auto *button = new Button(QString::fromUtf8(trial.label), trial.icon, Button::Style::Tonal);
        buttons.push_back(button);
        // What the button does is decided by the state at the last announcement.
        connect(button, &QAbstractButton::clicked, this, [this, sound = trial.sound] {
            // The sound is captured by value because the table is local to this function. The
            // notification test starts whether or not something is playing.
            if (!sound) {
                launch(testNotification(QStringLiteral("Notifikasi & suara pengingat waktu sholat telah diaktifkan!")),
                       "Error testing notification:");
            } else if (alarms_.isPlayingSound()) {
                // While a sound plays, the three sound buttons all stop it and do not change to
                // another: with the call to prayer playing, a tap on the Bedug button brings
                // silence, and the next tap after the provider reports the stop plays Bedug.
                launch(alarms_.stopSoundTest(), "Error stopping sound:");
            } else {
                launch(alarms_.testSound(*sound), "Error playing alarm sound:");
            }
        });
    }
    // The halt button is shown only while something plays; the trial buttons keep their labels in
    // both states.
    auto apply = [this, icon, line, halt](QWidget *) {
        const bool playing = alarms_.isPlayingSound();
        icon->setIcon(playing ? Icon::VolumeHigh : Icon::MusicNote);
        line->setText(playing ? QStringLiteral("Sedang Memutar Audio...")
                              : QStringLiteral("Uji Coba Suara & Notifikasi Layar:"));
        halt->setVisible(playing);
    };
    QWidget *bar = barSurface(contentColumn(
        Column{Row{aligned(icon, Qt::AlignVCenter), aligned(stretch(line), Qt::AlignVCenter), halt}.spacing(space::s),
               new ChipStrip(buttons)}
            .spacing(space::s)
            .margins(space::l, space::m)));
    // Runs after the bar is put together, when the halt button already has a parent. Made visible
    // before that, it would open as a window of its own.
    apply(bar);
    onChange(bar, &alarms_, apply);
    return bar;
}

// ---- sheets

namespace {

// A sheet of choices under a heading.
QVBoxLayout *optionSheetColumn(QWidget *sheet, const QString &title) {
    // The layout belongs to the sheet; it is returned so that the caller can add its options below
    // the heading.
    auto *column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::xs);
    column->addWidget(new Text(title, Type::Headline));
    column->addSpacing(space::s);
    return column;
}

} // namespace

// Common part of the Sahur and prayer sheets: one row for each offer in minutes, with the wording
// left to the given function. A tap closes the sheet and stores the value.
void AlarmScreen::showOffsetSheet(const AlarmItem &alarm, const QString &title, const std::vector<int> &minutes,
                                  const std::function<QString(int)> &label) {
    auto *sheet = new QWidget;
    QVBoxLayout *column = optionSheetColumn(sheet, title);
    AlarmProvider *alarms = &alarms_;
    // The rows act later than this call, so they get a copy of the id and look the alarm up
    // through the provider, without holding on to the item passed in.
    const QString id = alarm.id;
    for (int m : minutes) {
        // The row equal to the stored offset is marked. With offsetMinutes at -30 that is the
        // second Sahur row; with a value that is not offered, such as -20, none is marked.
        auto *row = new OptionRow(label(m), alarm.offsetMinutes == m);
        column->addWidget(row);
        connect(row, &QAbstractButton::clicked, this, [this, alarms, id, m, row] {
            // The sheet is closed first, so that an error snack bar from stored() is not raised
            // while the choices are still up. The row is not used again after this.
            if (auto *stack = LayerStack::of(row))
                stack->pop();
            stored(this, *alarms, [&] { alarms->updateOffset(id, m); });
        });
    }
    sheet->setAccessibleName(title);
    showSheet(this, sheet);
}

void AlarmScreen::showSahurOffsetPicker(const AlarmItem &alarm) {
    // Offers four fixed steps from 15 to 60 minutes, kept as negative numbers; 0 is not among
    // them.
    showOffsetSheet(alarm, QStringLiteral("Pilih Waktu Alarm Sahur"), {-15, -30, -45, -60}, &AlarmTexts::sahurOption);
}

void AlarmScreen::showPrayerOffsetPicker(const AlarmItem &alarm) {
    // Includes 0, so an offset chosen earlier can be taken back here; the title carries the name
    // of the alarm.
    showOffsetSheet(alarm, AlarmTexts::prayerSheetTitle(alarm.title), {0, -5, -10, -15}, &AlarmTexts::prayerOption);
}

void AlarmScreen::showCustomTimePicker(const AlarmItem &alarm) {
    AlarmProvider *alarms = &alarms_;
    const QString id = alarm.id;
    // The time is chosen long after this function has returned, and the page may be closed by
    // then, so the screen is held by a guarded pointer.
    QPointer<AlarmScreen> self(this);
    showTimePicker(this, AlarmTexts::pickerStart(alarm.defaultTime), AlarmTexts::pickerHelp(alarm.title),
                   [self, alarms, id](QTime t) {
                       // Built as one function so that both branches make the same change. If the
                       // page is gone the new time is still stored, and only the message about a
                       // failed save falls away, as there is no widget to show it from.
                       const auto change = [&] { alarms->updateDefaultTime(id, AlarmTexts::clockText(t)); };
                       if (self)
                           stored(self, *alarms, change);
                       else
                           change();
                   });
}

// Lists the sounds with a preview button beside each. Choosing a row closes the sheet and stores
// the sound; the preview does neither, so several can be heard before deciding.
void AlarmScreen::showSoundPicker(const AlarmItem &alarm) {
    const QString title = QStringLiteral("Pilih Nada / Suara Pengingat");
    auto *sheet = new QWidget;
    QVBoxLayout *column = optionSheetColumn(sheet, title);
    AlarmProvider *alarms = &alarms_;
    const QString id = alarm.id;
    for (AlarmSound sound : kAlarmSounds) {
        auto *row = new OptionRow(alarmSoundLabel(sound), alarm.sound == sound);
        auto *preview = new IconButton(Icon::VolumeHigh, QStringLiteral("Dengar Contoh"));
        column->addWidget(Row{stretch(row), aligned(preview, Qt::AlignVCenter)}.spacing(space::s));
        connect(row, &QAbstractButton::clicked, this, [this, alarms, id, sound, row] {
            if (auto *stack = LayerStack::of(row))
                stack->pop();
            stored(this, *alarms, [&] { alarms->updateSound(id, sound); });
        });
        // The preview button is its own receiver and the function captures just the provider and
        // the sound, so it does not depend on the screen.
        connect(preview, &QAbstractButton::clicked, preview,
                [alarms, sound] { launch(alarms->testSound(sound), "Error playing alarm sound:"); });
    }
    sheet->setAccessibleName(title);
    showSheet(this, sheet);
}

// ---- actions

void AlarmScreen::snooze() {
    // The snooze is stored before the task's first wait.
    const int failures = alarms_.storeFailures();
    // A QCoro task runs at once up to its first wait, so when launch() returns the attempt to save
    // is over and the counter can be compared. Moving the save behind a wait would make the check
    // below report success too early.
    launch(alarms_.snoozeActiveAlarm(), "Error snoozing alarm:");
    // An unchanged counter means the snooze was stored. It is compared here and not through
    // stored(), because this case has its own error text and also confirms success.
    if (alarms_.storeFailures() == failures)
        showSnackBar(this, QStringLiteral("Pengingat ditunda 5 menit."), 2000);
    else
        showSnackBar(this, AlarmTexts::snoozeNotSavedSnack(), 4000, LayerStack::SnackBarTone::Error);
}

// The text is taken by value: the coroutine goes on after the caller's temporary string is gone,
// and a reference would then point at nothing.
QCoro::Task<void> AlarmScreen::testNotification(QString snack) {
    // Guards the part after the wait. The provider is reached through the screen only before it,
    // while the screen certainly exists.
    QPointer<AlarmScreen> self(this);
    auto run = alarms_.triggerTestNotificationAndSound();
    // The confirmation comes after the test has run to its end; if the test throws, the lines
    // below are not reached and no success is shown.
    co_await std::move(run);
    // The test's confirmation stands on green.
    if (self)
        showSnackBar(self, snack, 2000, LayerStack::SnackBarTone::Brand);
}

} // namespace qalbenta
