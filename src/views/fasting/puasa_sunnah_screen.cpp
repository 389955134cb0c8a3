/*
 * Builds the whole fasting page in the constructor from one list of upcoming fasts, then only
 * shows and hides what was built. Each row widget shares its index with an item in the list, and
 * selectFilter walks both together to set visibility, count and chips. The builders fill the
 * members that selectFilter uses, so they must all have run before its first call. The reminder
 * card stands apart: it follows the reminder provider through bindings.
 */
#include "views/fasting/puasa_sunnah_screen.h"

#include "core/utils/hijri_helper.h"
#include "data/sunnah_fasting_data.h"
#include "providers/indonesian_date.h"
#include "ui/binding.h"
#include "ui/controls.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/page_bar.h"
#include "ui/sheets.h"
#include "ui/text.h"
#include "views/fasting/fasting_texts.h"
#include "ui/chips.h"
#include "ui/scroll_page.h"

#include <QBoxLayout>
#include <QScrollBar>
#include <QWheelEvent>

namespace qalbenta {

using namespace ui;

namespace {

// Maps the kind of fast to a Palette member, not to a colour value, so the result can be handed on
// as a role to text, fills and borders.
ColorRole accentRole(FastingTexts::Accent accent) {
    switch (accent) {
    case FastingTexts::Accent::AyyamulBidh:
        return &Palette::goldText;
    case FastingTexts::Accent::Special:
        return &Palette::roseRed;
    case FastingTexts::Accent::Regular:
        return &Palette::primaryText;
    }
    // Reached only by a value outside the enumerators, since each case above returns; it gives
    // every path a result.
    return &Palette::primaryText;
}

// One day of the list. Rows do not react to taps.
QWidget *fastingRow(const UpcomingFastingItem &item) {
    const ColorRole accent = accentRole(FastingTexts::accentOf(item.title));
    // Only today and tomorrow colour the date box with the accent: 1 day away takes it, 2 days
    // away is muted. The Hijri line below keeps the accent at any distance.
    const bool near = item.daysFromToday <= 1;
    const ColorRole boxRole = near ? accent : &Palette::textMuted;
    // Two digits at all times, so the sixth reads "06".
    auto *day = text(item.date.toString(QStringLiteral("dd")), Type::Headline, boxRole);
    day->setAlignment(Qt::AlignHCenter);
    auto *month = text(formatShortMonth(item.date), Type::Caption, boxRole);
    month->setAlignment(Qt::AlignHCenter);
    auto *box = (new Panel(Column{day, month}.spacing(0)))->fill(boxRole, 30)->radius(12)->padding(space::xs, space::s);
    box->border(boxRole, 1, 60);
    // The same width in every row keeps the titles starting on one line, however wide the month's
    // short name is.
    box->setFixedWidth(60);

    auto *title = text(item.title, Type::BodyStrong);
    title->setMaxLines(2);
    const QString tag = FastingTexts::rowTag(item.daysFromToday);
    // Stays null when rowTag gives nothing, and the null then goes through aligned into the row
    // below. A fast 0 or 1 days away gets a chip, one 5 days away does not.
    QWidget *tagChip = nullptr;
    if (!tag.isEmpty())
        tagChip = new Chip(tag, {},
                           item.daysFromToday == 0 ? Tone{&Palette::primary, &Palette::onPrimary}
                                                   : Tone{&Palette::goldTint, &Palette::goldText});
    auto *hijri = text(HijriHelper::formatHijriDate(item.hijriDate), Type::Caption, accent);
    auto *description = text(item.description, Type::Caption, &Palette::textMuted);
    description->setMaxLines(1);

    auto *row = new Panel(
        Row{aligned(box, Qt::AlignTop),
            stretch(Column{Row{stretch(title), aligned(tagChip, Qt::AlignTop)}.spacing(space::s), hijri, description}
                        .spacing(2))}
            .spacing(space::m));
    row->radius(16)->padding(space::m, space::m);
    // Today's row stands out by this border as well as by its chip; tomorrow's has the chip alone.
    if (item.daysFromToday == 0)
        row->border(&Palette::primary, 2);
    row->setAccessibleName(item.title);
    return row;
}

} // namespace

// The date is read from the clock once, here, and every day count on the page comes from that
// reading. The reminder is kept by reference and must outlive the page.
PuasaSunnahScreen::PuasaSunnahScreen(const Clock &clock, SunnahFastingReminder &reminder, QWidget *parent)
    : ui::Surface(&ui::Palette::background, parent), reminder_(reminder),
      upcoming_(qalbenta::calculateUpcomingFastings(clock.now().date())) {
    setAccessibleName(FastingTexts::kTitle);
    // These calls do more than return widgets: they fill chips_, count_, rows_ and emptyCard_. The
    // banner's place is null when there are no upcoming fasts.
    QWidget *body = Column{buildBanner(),      buildReminderCard(), buildPrayerCard(), buildFilterChips(),
                           buildListHeading(), buildRows(),         buildMeritsCard()}
                        .spacing(space::l)
                        .margins(space::l, space::s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTitleBar());
    // The bar sits outside the scrolling part, so it stays in place, and the stretch of 1 gives
    // the scroll page all the height left over.
    layout->addWidget(scrollPage(Column{body, gap(space::xl)}.spacing(0)), 1);
    // Brings the freshly built page into its first state: the count label has no text and no chip
    // has been checked until this runs. The argument is the member that selectFilter assigns to, a
    // self-assignment that leaves the value as it was.
    selectFilter(selectedFilter_);
}

QWidget *PuasaSunnahScreen::buildTitleBar() {
    return pageBar(this, FastingTexts::kTitle);
}

QWidget *PuasaSunnahScreen::buildBanner() {
    // front() on an empty vector is undefined, so this check has to come before it.
    if (upcoming_.empty())
        return nullptr;
    // The first item is presented as the nearest fast, which relies on calculateUpcomingFastings
    // returning the list in date order.
    const UpcomingFastingItem &next = upcoming_.front();
    auto *heading = text(FastingTexts::kBannerHeading, Type::Label, &Palette::onPrimary);
    auto *tag = new Chip(FastingTexts::bannerTag(next.daysFromToday), {}, {&Palette::secondary, &Palette::onSecondary});
    auto *title = text(next.title, Type::Headline, &Palette::onPrimary);
    // Works on a copy of the headline font, so the larger size applies to this title alone.
    QFont large = typeface(Type::Headline);
    large.setPixelSize(22);
    title->setTextFont(large);
    auto *date = text(FastingTexts::bannerDateLine(next), Type::BodyStrong, &Palette::onPrimary);
    auto *description = text(next.description, Type::Body, &Palette::onPrimary);
    auto *banner = new Panel(Column{Row{new IconView(Icon::WeatherSunset, 20, &Palette::selectedHijri),
                                        aligned(stretch(heading), Qt::AlignVCenter), aligned(tag, Qt::AlignVCenter)}
                                        .spacing(space::s),
                                    gap(space::xs), title, date, description}
                                 .spacing(space::xs));
    banner->fill(&Palette::primary)->border(&Palette::secondary, 1, 90)->radius(20)->padding(space::l, space::l);
    banner->elevation(2);
    banner->setAccessibleName(FastingTexts::kBannerHeading);
    return banner;
}

QWidget *PuasaSunnahScreen::buildReminderCard() {
    auto *bell = (new Panel(new IconView(Icon::BellRingOutline, 22, &Palette::primaryText)))
                     ->fill(&Palette::tint)
                     ->radius(20)
                     ->padding(space::s);
    bell->border(&Palette::tint, 0, 0);
    auto *next = text({}, Type::Caption, &Palette::primaryText);
    // The line depends on both the switch and the next reminder, so it reads the two together from
    // the provider. toggleReminder therefore never has to touch this text.
    bind(next,
         watch(&reminder_,
               [](const SunnahFastingReminder &r) {
                   return FastingTexts::nextReminderLine(r.enabled(), r.nextReminder());
               }),
         [](Text *t, const QString &s) { t->setText(s); });
    auto *toggle = new Switch(FastingTexts::kReminderTitle);
    bind(toggle, watch(&reminder_, &SunnahFastingReminder::enabled), [](Switch *s, bool on) { s->setChecked(on); });
    // A tap only asks for a change. The request goes through toggleReminder to the provider, and
    // the binding above brings the provider's answer back to the switch.
    connect(toggle, &Toggle::toggleRequested, this, [this](bool on) { toggleReminder(on); });
    auto *card =
        new Panel(Row{aligned(bell, Qt::AlignTop),
                      stretch(Column{text(FastingTexts::kReminderTitle, Type::BodyStrong),
                                     text(FastingTexts::kReminderLine, Type::Caption, &Palette::textMuted), next}
                                  .spacing(2)),
                      aligned(toggle, Qt::AlignVCenter)}
                      .spacing(space::m));
    card->radius(16)->padding(space::l, space::m);
    return card;
}

void PuasaSunnahScreen::toggleReminder(bool on) {
    // The switch follows the stored choice, so a failed write leaves it.
    if (!reminder_.setEnabled(on))
        return;
    // Reached only once the provider has accepted the change, so the message never announces a
    // choice that was refused.
    showSnackBar(this, FastingTexts::reminderSnack(on), 2000);
}

QWidget *PuasaSunnahScreen::buildPrayerCard() {
    // A reference is enough, since the texts are read only while the card is being built.
    const BreakingFastPrayer &prayer = breakingFastPrayer();
    auto *arabic = new Text(prayer.arabic);
    arabic->setArabicStyle(AppThemes::arabicStyle(26));
    arabic->setAlignment(Qt::AlignRight);
    auto *latin = text(QStringLiteral("“%1”").arg(prayer.latin), Type::Body, &Palette::primaryText);
    latin->setItalic(true);
    auto *meaning = text(QStringLiteral("Artinya: ") + prayer.translation, Type::Body);
    auto *source = text(QStringLiteral("Sumber: ") + prayer.source, Type::Caption, &Palette::textMuted);
    auto *card =
        new Panel(Column{Row{new IconView(Icon::SilverwareForkKnife, 20, &Palette::goldText),
                             aligned(stretch(text(FastingTexts::kPrayerHeading, Type::Title)), Qt::AlignVCenter)}
                             .spacing(space::s),
                         (new Panel(arabic))
                             ->fill(&Palette::goldTint)
                             ->border(&Palette::secondary, 1, 70)
                             ->radius(12)
                             ->padding(space::l, space::xs),
                         latin, meaning, source}
                      .spacing(space::m));
    card->radius(16)->padding(space::l);
    return card;
}

// Makes one chip per table entry, in table order, and keeps the pointers so that selectFilter can
// move the check mark. Calling it twice would add a second set to chips_.
QWidget *PuasaSunnahScreen::buildFilterChips() {
    for (const auto &chip : FastingTexts::filterChips()) {
        auto *button = new ChoiceChip(chip.label, chip.key);
        chips_.push_back(button);
        // The lambda holds its own copy of the key, because the loop variable is gone by the time
        // of a click. With the page as context, the connection ends when the page is destroyed.
        connect(button, &QAbstractButton::clicked, this, [this, key = chip.key] { selectFilter(key); });
    }
    return new ChipStrip(chips_);
}

QWidget *PuasaSunnahScreen::buildListHeading() {
    // Left empty here, because the number depends on the filter; selectFilter writes it.
    count_ = text({}, Type::Label, &Palette::primaryText);
    return Row{aligned(stretch(text(FastingTexts::kListHeading, Type::Title)), Qt::AlignVCenter),
               aligned(count_, Qt::AlignVCenter)}
        .spacing(space::m);
}

// Adds one row per item in the order of upcoming_, so rows_[i] always shows upcoming_[i]. Sorting,
// skipping or inserting in only one of the two would make the filter hide the wrong rows.
QWidget *PuasaSunnahScreen::buildRows() {
    auto *list = new QWidget;
    auto *layout = new QVBoxLayout(list);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(space::s);
    for (const UpcomingFastingItem &item : upcoming_) {
        QWidget *row = fastingRow(item);
        rows_.push_back(row);
        layout->addWidget(row);
    }
    auto *empty = text(FastingTexts::kEmptyFilter, Type::Body, &Palette::textMuted);
    empty->setAlignment(Qt::AlignHCenter);
    // Shares the layout with the rows and comes after them, so when every row is hidden it takes
    // their place. It also shows when there were no fasts to list at all.
    emptyCard_ = (new Panel(empty))->radius(16)->padding(space::l, space::xl);
    layout->addWidget(emptyCard_);
    return list;
}

QWidget *PuasaSunnahScreen::buildMeritsCard() {
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(space::s);
    layout->addWidget(Row{new IconView(Icon::BookOpenPageVariant, 20, &Palette::primaryText),
                          aligned(stretch(text(FastingTexts::kMeritsHeading, Type::Title)), Qt::AlignVCenter)}
                          .spacing(space::s));
    for (const FastingMerit &merit : fastingMerits()) {
        // The extra gap goes above each title only, so a title sits closer to its own text than to
        // the merit before it.
        layout->addSpacing(space::xs);
        layout->addWidget(text(QStringLiteral("• ") + merit.title, Type::BodyStrong, &Palette::primaryText));
        layout->addWidget(text(merit.text, Type::Body));
    }
    auto *card = new Panel(column);
    card->fill(&Palette::tint)->border(&Palette::primary, 1, 60)->radius(16)->padding(space::l);
    return card;
}

// Filters by visibility and rebuilds nothing, so it can run any number of times. With 12 rows of
// which 3 pass, 9 are hidden, the label counts 3 and the empty card stays hidden; with none
// passing, the label counts 0 and the card appears.
void PuasaSunnahScreen::selectFilter(const QString &key) {
    // The key is stored as given, even an unknown one, so selectedFilter() can return a key that
    // no chip carries.
    selectedFilter_ = key;
    const FastingFilter filter = fastingFilterFromKey(key);
    int shown = 0;
    // One index serves both vectors, which have equal length because buildRows adds exactly one
    // row per item.
    for (size_t i = 0; i < rows_.size(); ++i) {
        const bool pass = passesFilter(upcoming_[i], filter);
        rows_[i]->setVisible(pass);
        shown += pass ? 1 : 0;
    }
    emptyCard_->setVisible(shown == 0);
    count_->setText(FastingTexts::scheduleCount(shown));
    // An unknown key shows everything, under "Semua".
    const QString chipKey = filter == FastingFilter::All ? QStringLiteral("all") : key;
    // Every chip is set, not just the chosen one, which clears the mark from the chip selected
    // before.
    for (ChoiceChip *chip : chips_)
        chip->setChecked(chip->key() == chipKey);
}

} // namespace qalbenta
