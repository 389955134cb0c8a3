/*
 * Turns the state of an IslamicMonthProvider into a column of cards and strips, and sends clicks
 * back to the provider or on to the option sheet and month screen. Data flows one way: viewOf
 * copies what the provider says into a plain SectionView, rebuild compares that copy with the one
 * last drawn, and the build methods make fresh widgets from it only when the two differ. The show
 * and hide buttons change no widget themselves; they flip a switch on the provider, whose
 * announcement leads back to rebuild. A value drawn from the provider therefore has to be part of
 * SectionView, or a change to it alone would go unnoticed.
 */
#include "views/home/seasonal_section.h"

#include "providers/islamic_month_provider.h"
#include "ui/accent_panel.h"
#include "ui/binding.h"
#include "ui/card_button.h"
#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/layout.h"
#include "ui/text.h"
#include "ui/wrapping_pair.h"
#include "views/home/section_texts.h"
#include "views/seasonal/islamic_month_option_sheet.h"
#include "views/seasonal/islamic_month_screen.h"
#include "views/seasonal/seasonal_icons.h"
#include "views/seasonal/seasonal_widgets.h"

#include <QVBoxLayout>

#include <functional>
#include <optional>

namespace qalbenta {

using namespace ui;
using namespace seasonal;

namespace {

// Arguments for openMonth: a month card opens its own month at tab 0, while the countdown card
// opens month 9 at tab 2, whatever the current month is.
constexpr int kRamadhan = 9;
constexpr int kImsakiyahTab = 0;
constexpr int kRundownTab = 2;

// A card of the month's colour that is itself a button.
CardButton *accentCard(const QString &name, QWidget *content, std::function<QColor()> accent) {
    auto *card = new CardButton(content, QMargins(space::l, space::m, space::l, space::m));
    card->setAccessibleName(name);
    card->setRadius(18);
    // The colour arrives as a function and is wrapped in another, so accentFill runs on the colour
    // given when the card calls it, not on one fixed while the card is built.
    card->setAccent([accent = std::move(accent)] { return accentFill(accent()); });
    return card;
}

// The colour is given as a pointer to a Palette member, a role rather than a fixed value, so that
// it goes with the accent fill under every palette.
Text *onAccent(const QString &s, Type type, int maxLines = 0) {
    return text(s, type, &Palette::onPrimary, maxLines);
}

QWidget *glass(QWidget *child, int horizontal, int vertical) {
    return (new AccentPanel(child, 12))->look(AccentPanel::Kind::Glass)->padding(horizontal, vertical);
}

IconButton *hideButton(const QString &name) {
    auto *b = new IconButton(Icon::EyeOff, name);
    b->setColorRole(&Palette::onPrimary);
    b->setDiameter(32);
    return b;
}

Button *smallButton(const QString &label, Button::Style style) {
    auto *b = new Button(label, {}, style);
    b->setCompact(true);
    return b;
}

// What the section shows, so that an announcement that changes none of it
// rebuilds nothing.
struct MonthCardView {
    int month = 0;
    bool isCurrent = false;
    DailyImsakiyahRow row;
    // The defaulted comparison covers each member in turn, so DailyImsakiyahRow must be comparable
    // too. The feature's name, texts and colour are not held here: they are looked up from the
    // month number, which is enough to tell two cards apart.
    bool operator==(const MonthCardView &) const = default;
};

// Holds the countdown card's inputs: the fields of RamadhanCountdownInfo that are drawn, plus the
// two task counts. A field added here has to be filled in viewOf and, if a builder reads it from
// the info, copied back in rebuild.
struct CountdownView {
    bool isRamadhan = false;
    int ramadhanDay = 0;
    int daysLeft = 0;
    int targetHijriYear = 0;
    QString title;
    QString subtitle;
    int done = 0;
    int total = 0;
    bool operator==(const CountdownView &) const = default;
};

// An empty cards list has two possible causes, a day outside the calendar or every month card
// being hidden, so withinCalendar must be looked at first. A missing countdown inside the calendar
// means that its card is switched off.
struct SectionView {
    bool withinCalendar = true;
    int forcedCount = 0;
    std::vector<MonthCardView> cards;
    std::optional<CountdownView> countdown;
    bool operator==(const SectionView &) const = default;
};

// Takes a full copy, so the result stays comparable after the provider has moved on. The forced
// count is read before the calendar check because the header shows it in both cases: with two
// forced months outside the calendar, the chip still reads "Khazanah (2 Aktif)" above the strip.
SectionView viewOf(const IslamicMonthProvider &provider) {
    SectionView view;
    view.forcedCount = static_cast<int>(provider.forcedMonths().size());
    view.withinCalendar = provider.isWithinCalendar();
    // Leaves before the current month, schedule rows and countdown are asked for, so none of them
    // is requested for a date the calendar does not cover.
    if (!view.withinCalendar)
        return view;
    const int current = provider.currentHijriMonth();
    for (const IslamicMonthFeature *f : provider.activeFeatures()) {
        MonthCardView card;
        card.month = f->month;
        // Decides both the badge text and what the hide button does. A month that is current and
        // also forced counts as current here.
        card.isCurrent = f->month == current;
        card.row = provider.shownScheduleRow(f->month);
        view.cards.push_back(std::move(card));
    }
    if (provider.showRamadhanRundownCard()) {
        const RamadhanCountdownInfo info = provider.getRamadhanCountdownInfo();
        // The values are matched by position with the members of CountdownView. Several neighbours
        // are plain ints, so swapping for instance ramadhanDay and daysLeft would still compile
        // and show the wrong number.
        view.countdown = CountdownView{info.isRamadhan,     info.ramadhanDay, info.daysLeft,
                                       info.targetHijriYear, info.title,       info.subtitle,
                                       provider.completedRundownTaskCount(), provider.totalRundownTaskCount()};
    }
    return view;
}

} // namespace

// Defined here and only declared in the header, which keeps SectionView and the provider's types
// out of every file that includes the section.
struct SeasonalSection::Shown {
    SectionView view;
};

SeasonalSection::SeasonalSection(IslamicMonthProvider &provider, ShareHelper &share, QWidget *parent)
    : QWidget(parent), provider_(provider), share_(share) {
    setAccessibleName(QStringLiteral("Lentera Hijriyah"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    body_ = new QWidget;
    auto *bodyLayout = new QVBoxLayout(body_);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(space::m);
    layout->addWidget(body_);
    // The first fill has to come after body_ and its layout exist, since rebuild puts its widgets
    // there. It is done directly, so the section has content without waiting for an announcement.
    rebuild();
    onChange(this, &provider_, [](SeasonalSection *s) { s->rebuild(); });
}

// Written out in this file because the unique_ptr can only delete Shown where that type is
// complete; a destructor defaulted in the header would not compile for its users.
SeasonalSection::~SeasonalSection() = default;

// A change of date need not come with a provider announcement, so the state is read again here. If
// the new day gives the same view, rebuild returns without touching a widget.
void SeasonalSection::refreshForNewDay() {
    rebuild();
}

void SeasonalSection::rebuild() {
    SectionView view = viewOf(provider_);
    // On the first call shown_ is null, so the widgets are always built once. After that, equal
    // views end the work here and the widgets on screen stay as they are.
    if (shown_ && shown_->view == view)
        return;
    // The header is first in both layouts and the link row last, so the option sheet stays
    // reachable even when every card is hidden or the date lies outside the calendar.
    std::vector<QWidget *> children{buildHeader(view.forcedCount)};
    if (!view.withinCalendar) {
        children.push_back(buildOutsideCalendar());
        children.push_back(buildLinkRow());
        refill(body_, children);
        shown_ = std::make_unique<Shown>(Shown{std::move(view)});
        return;
    }
    for (const MonthCardView &card : view.cards)
        children.push_back(
            buildMonthCard(IslamicMonthProvider::getFeatureByMonth(card.month), card.isCurrent, card.row));
    // The strip replaces the month cards as a group: hiding one of two cards just removes it, and
    // only when none is left does the strip appear.
    if (view.cards.empty())
        children.push_back(buildHiddenMonths());
    if (view.countdown) {
        const CountdownView &c = *view.countdown;
        // Rebuilds the provider's type from the stored copy instead of asking again, so that the
        // card shows exactly the values that were compared. Only the fields listed here are set;
        // the others keep what a fresh RamadhanCountdownInfo has.
        RamadhanCountdownInfo info;
        info.isRamadhan = c.isRamadhan;
        info.ramadhanDay = c.ramadhanDay;
        info.daysLeft = c.daysLeft;
        info.targetHijriYear = c.targetHijriYear;
        info.title = c.title;
        info.subtitle = c.subtitle;
        children.push_back(buildCountdownCard(info, c.done, c.total));
    } else {
        children.push_back(buildHiddenCountdown());
    }
    children.push_back(buildLinkRow());
    refill(body_, children);
    // Stored last because the move empties view, and the loop and the reference c above still read
    // from it.
    shown_ = std::make_unique<Shown>(Shown{std::move(view)});
}

void SeasonalSection::openOptions() {
    showIslamicMonthOptionFolderSheet(this, provider_, share_);
}

void SeasonalSection::openMonth(int month, int tab) {
    openIslamicMonthScreen(this, provider_, share_, month, tab);
}

QWidget *SeasonalSection::buildHeader(int forcedCount) {
    auto *title = text(QStringLiteral("Lentera Hijriyah — Musim Kebaikan & Imsakiyah"), Type::Title,
                       &Palette::primaryText);
    auto *chip = new Button(SectionTexts::folderChip(forcedCount), Icon::FolderStarOutline, Button::Style::Tonal);
    chip->setCompact(true);
    connect(chip, &QAbstractButton::clicked, this, &SeasonalSection::openOptions);
    // The title takes the spare width in the first half, while flex pushes the chip to the right
    // edge of the second.
    return new WrappingPair(
        Row{aligned(new IconView(Icon::MoonWaxingCrescent, 22, &Palette::primaryText), Qt::AlignVCenter),
            aligned(stretch(title), Qt::AlignVCenter)}
            .spacing(space::s),
        Row{flex(), chip}.spacing(0));
}

QWidget *SeasonalSection::buildMonthCard(const IslamicMonthFeature &feature, bool isCurrent,
                                         const DailyImsakiyahRow &row) {
    const QColor accent = QColor::fromRgba(feature.color);
    // The click handlers below capture this number by value, so they do not depend on the feature
    // reference once the method has returned.
    const int month = feature.month;

    auto *badge = glass(onAccent(SectionTexts::monthCardBadge(isCurrent, feature.name), Type::Label), space::s, 3);
    auto *arabic = new Text(feature.arabicName);
    arabic->setArabicStyle(AppThemes::arabicStyle(20, &Palette::onPrimary));
    // Measured after the Arabic style is set, since the font decides the width. The minimum keeps
    // the layout from squeezing the name when the badge beside it is long.
    arabic->setMinimumWidth(arabic->sizeHint().width());
    auto *hide = hideButton(QStringLiteral("Sembunyikan Kartu ") + feature.name);
    connect(hide, &QAbstractButton::clicked, this, [this, month, isCurrent] {
        // The value captured at build time stays right because isCurrent is part of the compared
        // view: when the month changes, the card is built anew with a new handler. For any other
        // month the automatic switch is left alone, as it concerns the current month only.
        if (isCurrent) {
            // Gone whichever way it came: automatic display or forced.
            provider_.toggleAutoShowCurrentMonth(false);
            provider_.toggleForceMonth(month, false);
        } else {
            provider_.toggleForceMonth(month, false);
        }
    });

    auto *icon = glass(new IconView(seasonalIcon(feature.icon), 26, &Palette::onPrimary), space::s, space::s);
    auto *title = onAccent(feature.title, Type::Title, 2);
    auto *subtitle = onAccent(feature.subtitle, Type::Caption, 1);

    auto time = [](const QString &s) {
        auto *t = onAccent(s, Type::Caption);
        t->setAlignment(Qt::AlignHCenter);
        return stretch(t);
    };
    // The four times are plain texts made once; a new schedule row makes the views differ and so
    // replaces the whole card.
    QWidget *times = glass(Row{time(SectionTexts::sahur(row)), time(SectionTexts::imsak(row)),
                               time(SectionTexts::subuh(row)), time(SectionTexts::buka(row))}
                               .spacing(space::xs),
                           space::s, space::s);

    auto *card = accentCard(
        QStringLiteral("Kartu Bulan ") + feature.name,
        Column{Row{aligned(badge, Qt::AlignVCenter), flex(), aligned(arabic, Qt::AlignVCenter),
                   aligned(hide, Qt::AlignVCenter)}
                   .spacing(space::s),
               Row{aligned(icon, Qt::AlignVCenter),
                   aligned(stretch(Column{title, subtitle}.spacing(2)), Qt::AlignVCenter),
                   aligned(new IconView(Icon::ArrowRight, 22, &Palette::onPrimary), Qt::AlignVCenter)}
                   .spacing(space::m),
               times}
            .spacing(space::m),
        [accent] { return accent; });
    connect(card, &QAbstractButton::clicked, this, [this, month] { openMonth(month, kImsakiyahTab); });
    return card;
}

QWidget *SeasonalSection::buildHiddenMonths() {
    auto *showAgain = smallButton(QStringLiteral("Tampilkan Kembali"), Button::Style::Tonal);
    auto *folder = smallButton(QStringLiteral("Khazanah"), Button::Style::Outlined);
    // Restores the automatic display only. Forced months that were switched off stay off and are
    // chosen again through the option sheet behind the second button.
    connect(showAgain, &QAbstractButton::clicked, this, [this] { provider_.toggleAutoShowCurrentMonth(true); });
    connect(folder, &QAbstractButton::clicked, this, &SeasonalSection::openOptions);
    return (new Panel(new WrappingPair(
                Row{aligned(new IconView(Icon::EyeOff, 20, &Palette::textMuted), Qt::AlignVCenter),
                    aligned(stretch(text(QStringLiteral("Kartu Bulan Hijriah disembunyikan"), Type::Caption,
                                         &Palette::textMuted)),
                            Qt::AlignVCenter)}
                    .spacing(space::m),
                Row{flex(), showAgain, folder}.spacing(space::s))))
        ->radius(12)
        ->padding(space::l, space::s);
}

QWidget *SeasonalSection::buildCountdownCard(const RamadhanCountdownInfo &info, int done, int total) {
    auto *badge = glass(onAccent(SectionTexts::countdownBadge(info), Type::Label, 1), space::s, 3);
    auto *progress = onAccent(SectionTexts::preparation(done, total), Type::Label);
    progress->setAlignment(Qt::AlignRight);
    auto *hide = hideButton(QStringLiteral("Sembunyikan Kartu Rundown Ramadhan"));
    connect(hide, &QAbstractButton::clicked, this, [this] { provider_.toggleShowRamadhanRundownCard(false); });

    auto *bar = new ProgressBar(6);
    bar->setColorRole(&Palette::secondary);
    // Uses the same two counts as the label above, so bar and text agree: 3 of 12 gives 0.25
    // beside "3/12". With no tasks the fraction is 0.
    bar->setValue(SectionTexts::preparationFraction(done, total));

    auto *card = accentCard(
        QStringLiteral("Kartu Rundown & Countdown Ramadhan"),
        Column{new WrappingPair(Row{badge, flex()}.spacing(0), Row{flex(), aligned(progress, Qt::AlignVCenter), aligned(hide, Qt::AlignVCenter)}
                                           .spacing(space::s)),
               Row{aligned(glass(new IconView(Icon::TimerSand, 26, &Palette::onPrimary), space::s, space::s),
                           Qt::AlignVCenter),
                   aligned(stretch(Column{onAccent(SectionTexts::countdownLine(info), Type::Title, 2),
                                          onAccent(info.subtitle, Type::Caption, 1)}
                                       .spacing(2)),
                           Qt::AlignVCenter),
                   aligned(new IconView(Icon::ArrowRight, 22, &Palette::onPrimary), Qt::AlignVCenter)}
                   .spacing(space::m),
               bar}
            .spacing(space::m),
        // The Ramadhan month's own colour, as on its page.
        [] { return QColor::fromRgba(IslamicMonthProvider::getFeatureByMonth(kRamadhan).color); });
    connect(card, &QAbstractButton::clicked, this, [this] { openMonth(kRamadhan, kRundownTab); });
    return card;
}

// Stands in for the countdown card while its switch is off. The button turns the switch on, and
// the next rebuild puts the card back in the same place.
QWidget *SeasonalSection::buildHiddenCountdown() {
    auto *show = smallButton(QStringLiteral("Tampilkan Rundown"), Button::Style::Tonal);
    connect(show, &QAbstractButton::clicked, this, [this] { provider_.toggleShowRamadhanRundownCard(true); });
    return (new Panel(new WrappingPair(
                Row{aligned(new IconView(Icon::TimerSand, 20, &Palette::textMuted), Qt::AlignVCenter),
                    aligned(stretch(text(QStringLiteral("Kartu Rundown & Countdown Ramadhan disembunyikan"),
                                         Type::Caption, &Palette::textMuted)),
                            Qt::AlignVCenter)}
                    .spacing(space::m),
                Row{flex(), show}.spacing(0))))
        ->radius(12)
        ->padding(space::l, space::s);
}

QWidget *SeasonalSection::buildOutsideCalendar() {
    const QString line = SectionTexts::outsideCalendar();
    auto *strip = (new Panel(Row{aligned(new IconView(Icon::MoonWaxingCrescent, 20, &Palette::textMuted), Qt::AlignVCenter),
                                 aligned(stretch(text(line, Type::Caption, &Palette::textMuted)), Qt::AlignVCenter)}
                                 .spacing(space::m)
                                 .widget()))
                      ->radius(12)
                      ->padding(space::l, space::s);
    // The panel is given the sentence it displays as its accessible name, from the same string, so
    // the two cannot drift apart.
    strip->setAccessibleName(line);
    return strip;
}

// Opens the same sheet as the header's chip, but its wording is fixed, whereas the chip's label
// changes with the number of forced months.
QWidget *SeasonalSection::buildLinkRow() {
    const QString label =
        QStringLiteral("Buka Khazanah 12 Bulan (Atur Tampilan Jadwal Ramadhan, Dzulhijjah, Muharram, dll.)");
    auto *link = new CardButton(Row{aligned(new IconView(Icon::Cog, 20, &Palette::primaryText), Qt::AlignVCenter),
                                    aligned(stretch(text(label, Type::Label, &Palette::primaryText)), Qt::AlignVCenter),
                                    aligned(new IconView(Icon::ChevronRight, 20, &Palette::primaryText),
                                            Qt::AlignVCenter)}
                                    .spacing(space::m),
                                QMargins(space::l, space::m, space::l, space::m), CardButton::Look::Tint);
    link->setAccessibleName(label);
    link->setRadius(12);
    connect(link, &QAbstractButton::clicked, this, &SeasonalSection::openOptions);
    return link;
}

} // namespace qalbenta
