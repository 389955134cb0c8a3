/*
 * Shows one Islamic month in three swipeable tabs: the fasting schedule, the notes with a
 * checklist, and the countdown to Ramadhan. SeasonalPage holds the month on show, the filter and
 * the zakat head count, and passes on the provider's changes. Each announcement drops its cached
 * schedule and countdown first, then the bound widgets read new values. Clicks do not alter the
 * widgets that show the state; they go to the page or the provider and come back through the
 * bindings. Lists that depend on the month are refilled, the rundown is built once. Provider and
 * share helper are held by reference and have to outlive the screen.
 */
#include "views/seasonal/islamic_month_screen.h"

#include "ui/accent_chips.h"
#include "ui/accent_panel.h"
#include "ui/binding.h"
#include "ui/check_line.h"
#include "ui/chips.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/sheets.h"
#include "ui/tabs.h"
#include "views/common/share_helper.h"
#include "views/seasonal/islamic_month_option_sheet.h"
#include "views/seasonal/seasonal_icons.h"
#include "views/seasonal/seasonal_texts.h"
#include "views/seasonal/seasonal_widgets.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>

namespace qalbenta {

using namespace ui;
using namespace seasonal;

namespace {

// Puts the chip's drawn marker into words for a screen reader. No marker gives an empty string,
// which also clears the description left by an earlier marker.
QString markerDescription(AccentChip::Marker marker) {
    switch (marker) {
    case AccentChip::Marker::Current:
        return QStringLiteral("Bulan berjalan");
    case AccentChip::Marker::Pinned:
        return QStringLiteral("Ditampilkan di Beranda");
    case AccentChip::Marker::None:
        break;
    }
    return {};
}

constexpr int kCopySnackBarMs = 4000;
// Day column, then sahur, imsak, subuh, buka and isya.
const std::vector<double> kColumnShares{1.7, 1, 1, 1, 1, 1};

Text *onAccent(const QString &s, Type type) {
    return text(s, type, &Palette::onPrimary);
}

AccentText *accented(const QString &s, Type type, QColor accent) {
    auto *t = new AccentText(s, type);
    t->setAccent(accent);
    return t;
}

Text *centred(Text *t) {
    t->setAlignment(Qt::AlignHCenter);
    return t;
}

// A bound text: the watched value is its text.
template <typename F> Text *boundText(Text *t, SeasonalPage *page, F value) {
    // The value is a function from the page to a string. The text itself is returned, so a bound
    // text can be created in the middle of a layout expression.
    return bind(t, watch(page, value), [](Text *w, const QString &s) { w->setText(s); });
}

void setStruck(Text *t, Type type, bool struck) {
    // Starts from the plain typeface each time and not from the font in use, so removing a tick
    // needs no step to undo the bold and the strike.
    QFont f = typeface(type);
    if (struck) {
        f.setWeight(QFont::Bold);
        f.setStrikeOut(true);
    }
    t->setTextFont(f);
}

} // namespace

SeasonalPage::SeasonalPage(IslamicMonthProvider &provider, int month, QObject *parent)
    : ChangeNotifier(parent), provider_(provider), month_(month) {
    // Provider changes go through announce and not straight on to the listeners. Otherwise the
    // widgets would be told to update while the cached schedule and countdown were still the old
    // ones.
    connect(&provider, &ChangeNotifier::changed, this, &SeasonalPage::announce);
}

// Looked up by the month at each call, so a caller that asks again after a change of month gets
// the new month's texts and colour.
const IslamicMonthFeature &SeasonalPage::feature() const {
    return IslamicMonthProvider::getFeatureByMonth(month_);
}

QColor SeasonalPage::accent() const {
    return QColor::fromRgba(feature().color);
}

bool SeasonalPage::isCurrent() const {
    return provider_.currentHijriMonth() == month_;
}

bool SeasonalPage::isForced() const {
    return provider_.isMonthForceEnabled(month_);
}

// Generates the schedule on the first call after an announcement and serves later calls from the
// cache. The reference is good only until the next announcement, which empties the cache; whoever
// needs the rows for longer has to copy them.
const std::vector<DailyImsakiyahRow> &SeasonalPage::rows() const {
    if (!rows_)
        rows_ = provider_.generateScheduleForMonth(month_);
    return *rows_;
}

// Filters a copy and leaves the cache whole, so the header's times and the app bar's share text
// can still use the full month.
std::vector<DailyImsakiyahRow> SeasonalPage::listedRows() const {
    return SeasonalTexts::listedRows(rows(), importantDaysOnly_);
}

// The cache lets the heading, the boxes and the status line of one refresh speak of the same
// moment. The countdown is not asked for again until the next announcement, and the reference ends
// with it, as in rows().
const RamadhanCountdownInfo &SeasonalPage::countdown() const {
    if (!countdown_)
        countdown_ = provider_.getRamadhanCountdownInfo();
    return *countdown_;
}

void SeasonalPage::setSelectedMonth(int month) {
    // Choosing the month already on show stops here, which spares a new schedule and a refill of
    // the lists.
    if (month == month_)
        return;
    month_ = month;
    announce();
}

void SeasonalPage::setImportantDaysOnly(bool on) {
    if (on == importantDaysOnly_)
        return;
    importantDaysOnly_ = on;
    announce();
}

void SeasonalPage::setZakatPeopleCount(int people) {
    // Raised to 1 before the comparison. With one person, the minus button asks for 0, this makes
    // it 1, and the call ends without an announcement because nothing changed.
    people = std::max(people, 1);
    if (people == zakatPeopleCount_)
        return;
    zakatPeopleCount_ = people;
    announce();
}

// The one place where a change is made known. The caches have to go before the listeners are
// called, since those read rows() and countdown() in answer; the other way round they would show
// the former month's times. The filter and the head count come this way too, so the schedule is
// generated again after them.
void SeasonalPage::announce() {
    rows_.reset();
    countdown_.reset();
    notifyListeners();
}

IslamicMonthScreen::IslamicMonthScreen(IslamicMonthProvider &provider, ShareHelper &share, std::optional<int> month,
                                       int initialTab, QWidget *parent)
    : ui::Surface(&ui::Palette::background, parent), provider_(provider), share_(share),
      page_(new SeasonalPage(provider, month.value_or(provider.currentHijriMonth()), this)) {
    // The order of these three pages is the meaning of a tab index: 0 schedule, 1 notes, 2
    // rundown. The tab bar lists its labels in the same order, and the rundown's button relies on
    // 0 being the schedule.
    tabs_ = new SwipePages;
    // The direction is subtracted: from tab 1 a swipe of +1 leads to tab 0 and one of -1 to tab 2.
    // At either end selectTab holds the index.
    connect(tabs_, &SwipePages::swiped, this, [this](int direction) { selectTab(tabs_->currentIndex() - direction); });
    tabs_->addWidget(buildScheduleTab());
    tabs_->addWidget(buildNotesAndTrackerTab());
    tabs_->addWidget(buildRamadhanRundownTab());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Also creates tabBar_, so it has to run before the selectTab call at the end, which uses both
    // the pages and the bar.
    layout->addWidget(buildAppBar());
    layout->addWidget(buildMonthStrip());
    layout->addWidget(tabs_, 1);
    selectTab(initialTab);
}

// Swipes, taps on the tab bar, the rundown's button and the constructor all come through here,
// which keeps the pages and the bar on the same index. Out of range values are pulled in: a swipe
// from tab 2 that asks for 3 stays on 2.
void IslamicMonthScreen::selectTab(int index) {
    index = std::clamp(index, 0, 2);
    tabs_->setCurrentIndex(index);
    tabBar_->select(index);
}

// Builds the coloured bar and, as its lower part, the tab bar that selectTab needs later. Title
// and fill follow the chosen month, so the bar is not rebuilt when the month changes.
QWidget *IslamicMonthScreen::buildAppBar() {
    auto *back = new IconButton(Icon::ArrowLeft, QStringLiteral("Kembali"));
    back->setColorRole(&Palette::onPrimary);
    auto *title =
        boundText(onAccent({}, Type::Headline), page_, [](const SeasonalPage &p) { return p.feature().title; });
    title->setMaxLines(2);
    auto *shareAll = new IconButton(Icon::Share, QStringLiteral("Bagikan Jadwal Imsakiyah & Amalan"));
    shareAll->setColorRole(&Palette::onPrimary);
    auto *khazanah = new Button(QStringLiteral("Khazanah"), Icon::BookOpen, Button::Style::Outlined);
    khazanah->setTone({&Palette::onPrimary, &Palette::onPrimary});
    khazanah->setCompact(true);

    tabBar_ = new TabBar({{QStringLiteral("Jadwal Sahur & Buka"), Icon::CalendarMonth},
                          {QStringLiteral("Catatan & Tracker"), Icon::FormatListChecks},
                          {QStringLiteral("Rundown Ramadhan"), Icon::TimerSand}},
                         false);
    connect(tabBar_, &TabBar::chosen, this, &IslamicMonthScreen::selectTab);

    // The stack is looked up at the click, as the screen has no stack while it is being
    // constructed. Without one the button does nothing.
    connect(back, &QAbstractButton::clicked, this, [this] {
        if (auto *stack = LayerStack::of(this))
            stack->close(this);
    });
    // Shares the full schedule, whatever the filter in the first tab says; the share button above
    // the table sends the filtered rows. Month and location are read at the click.
    connect(shareAll, &QAbstractButton::clicked, this, [this] {
        const IslamicMonthFeature &f = page_->feature();
        share_.showShareSheet(this, SeasonalTexts::formatImsakiyahShareText(f, provider_.locationName(), page_->rows()),
                              QStringLiteral("Bagikan Jadwal ") + f.name);
    });
    connect(khazanah, &QAbstractButton::clicked, this,
            [this] { showIslamicMonthOptionFolderSheet(this, provider_, share_); });

    // The margins belong to the upper row alone. The panel has none, so the tab bar reaches both
    // edges.
    auto *bar = new AccentPanel(Column{Row{aligned(back, Qt::AlignVCenter), aligned(stretch(title), Qt::AlignVCenter),
                                           aligned(shareAll, Qt::AlignVCenter), aligned(khazanah, Qt::AlignVCenter)}
                                           .spacing(space::s)
                                           .margins(space::s, space::s),
                                       tabBar_}
                                    .spacing(0),
                                0, 0);
    return bind(bar, watch(page_, &SeasonalPage::accent),
                [](AccentPanel *s, QColor accent) { s->look(AccentPanel::Kind::Solid, accent); });
}

// Builds one chip per month. The chips are made once; selection and marker follow the page, which
// also relays changes made to the forced months in the option sheet.
QWidget *IslamicMonthScreen::buildMonthStrip() {
    std::vector<AccentChip *> chips;
    for (const IslamicMonthFeature &f : IslamicMonthProvider::monthFeatures()) {
        auto *chip = new AccentChip(SeasonalTexts::monthChipLabel(f), QColor::fromRgba(f.color));
        const int month = f.month;
        struct Look {
            bool selected;
            AccentChip::Marker marker;
            bool operator==(const Look &) const = default;
        };
        bind(chip,
             watch(page_,
                   [month](const SeasonalPage &p) {
                       const auto &provider = p.provider();
                       // The current month is tested first, so a month that is both current and
                       // forced carries the marker of the current one.
                       const auto marker = provider.currentHijriMonth() == month ? AccentChip::Marker::Current
                                           : provider.isMonthForceEnabled(month) ? AccentChip::Marker::Pinned
                                                                                 : AccentChip::Marker::None;
                       return Look{p.selectedMonth() == month, marker};
                   }),
             [](AccentChip *c, const Look &look) {
                 c->setSelected(look.selected);
                 c->setMarker(look.marker);
                 // A screen reader hears what the marker shows.
                 c->setAccessibleDescription(markerDescription(look.marker));
             });
        connect(chip, &QAbstractButton::clicked, this, [this, month] { page_->setSelectedMonth(month); });
        chips.push_back(chip);
    }
    strip_ = (new ChipStrip(chips))->padding(space::l, space::m);
    // The chip of the month on show scrolls into view, once laid out.
    bind(strip_, watch(page_, &SeasonalPage::selectedMonth), [chips](ChipStrip *strip, int month) {
        // The timer waits for the event loop, and with the strip as its context it is dropped if
        // the strip goes first. The index counts on the feature list being in month order, so
        // month 9 is chips[8]; a month outside the list reveals nothing.
        QTimer::singleShot(0, strip, [strip, chips, month] {
            if (month >= 1 && month <= static_cast<int>(chips.size()))
                strip->reveal(chips[static_cast<size_t>(month - 1)]);
        });
    });
    return strip_;
}

// Each tab gets a scroll page of its own, so the tabs scroll independently of each other and of
// the bars above.
QWidget *IslamicMonthScreen::page(QWidget *content) {
    return new ScrollPage(content);
}

QWidget *IslamicMonthScreen::buildScheduleTab() {
    return page(Column{buildHeaderCard(), buildScheduleBar(), buildTable(), buildZakatCard()}.spacing(space::l).margins(
        space::l, space::s));
}

// Builds the summary card: status, names, location, four times and the switch for the home. Its
// parts are bound one by one, so the card stays in place when the month changes.
QWidget *IslamicMonthScreen::buildHeaderCard() {
    auto *pill = boundText(onAccent({}, Type::Label), page_, [](const SeasonalPage &p) {
        return SeasonalTexts::statusPill(p.isCurrent(), p.isForced());
    });
    auto *arabicName = new AccentText({}, Type::Body);
    // The Arabic font has to be set before the binding measures the name, as the minimum width is
    // taken from the size hint.
    arabicName->setArabicStyle(AppThemes::arabicStyle(26));
    bind(arabicName, watch(page_, &SeasonalPage::selectedMonth), [](AccentText *t, int month) {
        const IslamicMonthFeature &f = IslamicMonthProvider::getFeatureByMonth(month);
        t->setText(f.arabicName);
        // A name is never broken: the pill beside it wraps instead.
        t->setMinimumWidth(t->sizeHint().width());
        // The colour is passed as a function and not as a finished value, so it can be worked out
        // again. It derives the gold from the same accent the card is filled with.
        const QColor accent = QColor::fromRgba(f.color);
        t->setSource([accent] { return goldOn(accentFill(accent)); });
    });
    auto *title =
        boundText(onAccent({}, Type::Headline), page_, [](const SeasonalPage &p) { return p.feature().title; });
    auto *location = boundText(onAccent({}, Type::Caption), page_, [](const SeasonalPage &p) {
        return SeasonalTexts::locationLine(p.provider().locationName());
    });

    auto *sahur = new TimeBox(QStringLiteral("🌙 Sahur"));
    auto *imsak = new TimeBox(QStringLiteral("⏳ Imsak"));
    auto *subuh = new TimeBox(QStringLiteral("🌅 Subuh"));
    auto *buka = new TimeBox(QStringLiteral("🌇 Buka Puasa"), true);
    QWidget *boxes = Row{stretch(sahur), stretch(imsak), stretch(subuh), stretch(buka)}.spacing(space::s);
    // The row is picked from the full schedule, so the filter for important days does not change
    // these four times. One binding on the container fills all the boxes from a single row.
    bind(boxes, watch(page_, [](const SeasonalPage &p) { return SeasonalTexts::highlightedRow(p.rows()); }),
         [=](QWidget *, const DailyImsakiyahRow &row) {
             sahur->setValue(row.sahur);
             imsak->setValue(row.imsak);
             subuh->setValue(row.subuh);
             buka->setValue(row.buka);
         });

    const QString forceLabel = QStringLiteral("Tampilkan menu bulan ini di Beranda (Force ON):");
    auto *force = new Switch(forceLabel);
    // Reads the month at the click, since this one switch serves whichever month is on show. The
    // provider is changed, and the binding below moves the switch.
    connect(force, &Toggle::toggleRequested, this,
            [this](bool on) { provider_.toggleForceMonth(page_->selectedMonth(), on); });
    bind(force, watch(page_, &SeasonalPage::isForced), [](Switch *s, bool on) { s->setChecked(on); });
    auto *forceBand = (new AccentPanel(Row{aligned(stretch(onAccent(forceLabel, Type::Caption)), Qt::AlignVCenter),
                                           aligned(force, Qt::AlignVCenter)}
                                           .spacing(space::m),
                                       12, 0))
                          ->padding(space::m, space::s)
                          ->look(AccentPanel::Kind::Glass);
    // Hidden for the current month, whose place on the home also depends on the automatic display.
    // That is set in the option sheet, where both settings are handled together.
    bind(forceBand, watch(page_, &SeasonalPage::isCurrent), [](QWidget *w, bool current) { showIf(w, !current); });

    auto *card = new AccentPanel(
        Column{Row{aligned((new AccentPanel(pill, 14, 0))->padding(space::m, space::xs)->look(AccentPanel::Kind::Glass),
                           Qt::AlignVCenter),
                   flex(), aligned(arabicName, Qt::AlignVCenter)}
                   .spacing(space::m),
               title,
               Row{aligned(new IconView(Icon::MapMarker, 16, &Palette::onPrimary), Qt::AlignVCenter),
                   aligned(stretch(location), Qt::AlignVCenter)}
                   .spacing(space::xs),
               gap(space::xs), boxes, forceBand}
            .spacing(space::s),
        20, space::l);
    card->setAccessibleName(QStringLiteral("Ringkasan Jadwal Bulan"));
    return bind(card, watch(page_, &SeasonalPage::accent),
                [](AccentPanel *s, QColor accent) { s->look(AccentPanel::Kind::Solid, accent); });
}

// Builds the table's title, share button and filter. All three follow the month, as the title
// text, the tooltip and the filter's label differ from month to month.
QWidget *IslamicMonthScreen::buildScheduleBar() {
    auto *title = new AccentText({}, Type::Title);
    bind(title, watch(page_, &SeasonalPage::selectedMonth), [](AccentText *t, int month) {
        const IslamicMonthFeature &f = IslamicMonthProvider::getFeatureByMonth(month);
        t->setText(f.scheduleTitle);
        t->setAccent(QColor::fromRgba(f.color));
    });
    auto *shareListed = new IconButton(Icon::Share, {});
    bind(shareListed, watch(page_, &SeasonalPage::selectedMonth), [](IconButton *b, int month) {
        b->setTooltipText(QStringLiteral("Bagikan Jadwal ") + IslamicMonthProvider::getFeatureByMonth(month).name);
        b->setColorRole(&Palette::primaryText);
    });
    // Shares the rows as the table lists them, so a filter that is switched on shortens the shared
    // text as well.
    connect(shareListed, &QAbstractButton::clicked, this, [this] {
        const IslamicMonthFeature &f = page_->feature();
        share_.showShareSheet(this, SeasonalTexts::formatImsakiyahShareText(f, provider_.locationName(), page_->listedRows()),
                              QStringLiteral("Bagikan Jadwal ") + f.name);
    });
    auto *filter = new FilterChip;
    // Label and colour come from the month, the check from the filter setting. Compared as one
    // value, a change in any of the three updates the chip.
    struct Look {
        QString label;
        QColor accent;
        bool on;
        bool operator==(const Look &) const = default;
    };
    bind(filter,
         watch(page_,
               [](const SeasonalPage &p) {
                   return Look{SeasonalTexts::filterLabel(p.selectedMonth()), p.accent(), p.importantDaysOnly()};
               }),
         [](FilterChip *c, const Look &look) {
             c->setLabel(look.label);
             c->setAccent(look.accent);
             c->setChecked(look.on);
         });
    connect(filter, &Toggle::toggleRequested, this, [this](bool on) { page_->setImportantDaysOnly(on); });
    return Column{
        title, Row{aligned(shareListed, Qt::AlignVCenter), aligned(filter, Qt::AlignVCenter), flex()}.spacing(space::s)}
        .spacing(space::xs);
}

QWidget *IslamicMonthScreen::buildTable() {
    std::vector<QWidget *> heads;
    for (const char *h : {"Hari / Tgl", "Sahur", "Imsak", "Subuh", "Buka", "Isya"}) {
        Text *t = onAccent(QString::fromUtf8(h), Type::Label);
        // Compared as a string_view so that the characters decide and not the addresses of two
        // literals. The first head stays at the left over the day column, the others are centred
        // like the times below them.
        heads.push_back(h == std::string_view("Hari / Tgl") ? t : centred(t));
    }
    // Band and lines share the column shares and the horizontal padding, which keeps heads and
    // times aligned; change one and the other has to follow. The shares add up to 6.7, so the day
    // column takes 1.7 / 6.7, about a quarter, and each time about 15 percent.
    auto *band = (new AccentPanel(new Cells(heads, kColumnShares), 12, 0))->padding(space::m, space::s);
    bind(band, watch(page_, &SeasonalPage::accent),
         [](AccentPanel *s, QColor accent) { s->look(AccentPanel::Kind::Solid, accent); });

    QWidget *lines = Column{}.spacing(0);
    // The lines are built anew when the listed rows change, be it through the month, the filter or
    // the provider. The band above keeps its widgets and is only recoloured.
    bind(lines, watch(page_, &SeasonalPage::listedRows),
         [this](QWidget *box, const std::vector<DailyImsakiyahRow> &rows) { refill(box, scheduleLines(rows)); });
    auto *table = new AccentPanel(Column{band, lines}.spacing(space::xs), 16, space::s);
    table->setAccessibleName(QStringLiteral("Tabel Imsakiyah"));
    return table;
}

// Makes one panel per row, in the order given. The accent is read once for the whole batch, so the
// lines keep that colour until the next refill.
std::vector<QWidget *> IslamicMonthScreen::scheduleLines(const std::vector<DailyImsakiyahRow> &rows) {
    const QColor accent = page_->accent();
    std::vector<QWidget *> lines;
    for (const DailyImsakiyahRow &row : rows) {
        // A day that lies outside the month shows its label in place of a day number, so it can't
        // be taken for a day of the month.
        auto *day = Column{text(row.inMonth ? SeasonalTexts::dayNumber(row.day) : row.label, Type::Label),
                           text(SeasonalTexts::shortDate(row.date), Type::Caption, &Palette::textMuted)}
                        .spacing(0)
                        .widget();
        auto *cells =
            new Cells({day, centred(text(row.sahur, Type::Body)), centred(text(row.imsak, Type::BodyStrong)),
                       centred(text(row.subuh, Type::Body)), centred(accented(row.buka, Type::BodyStrong, accent)),
                       centred(text(row.isya, Type::Body))},
                      kColumnShares);
        const bool marked = SeasonalTexts::isMarked(row);
        QWidget *content = cells;
        // Only a row with a note gets the extra column; otherwise the cells go into the panel
        // directly and no empty line takes up height.
        if (!row.note.isEmpty()) {
            auto *note = accented(QStringLiteral("📌 ") + row.note, marked ? Type::Label : Type::Caption, accent);
            // The danger colouring is decided from the text of the note itself, so rewording a
            // note can change how it is shown.
            note->setDanger(SeasonalTexts::isHaramNote(row.note));
            content = Column{cells, note}.spacing(2);
        }
        auto *line = (new AccentPanel(content, 10, 0))->padding(space::m, space::s);
        // Today comes before marked: a marked day that is today gets the accent tint and not gold.
        // Its note, if it has one, keeps the stronger type and still tells it apart.
        line->look(row.isToday ? AccentPanel::Kind::Tint
                   : marked    ? AccentPanel::Kind::Gold
                               : AccentPanel::Kind::Plain,
                   accent);
        line->setAccessibleName(row.label);
        lines.push_back(line);
    }
    return lines;
}

// Builds the family calculator for zakat fitrah. The head count lives in the page and not in the
// card, so it survives a switch to another month and back while the screen is open.
QWidget *IslamicMonthScreen::buildZakatCard() {
    auto *minus = new IconButton(Icon::Minus, QStringLiteral("Kurangi Jiwa"));
    auto *plus = new IconButton(Icon::Plus, QStringLiteral("Tambah Jiwa"));
    minus->setTone({&Palette::tint, &Palette::primaryText});
    plus->setTone({&Palette::tint, &Palette::primaryText});
    // No lower limit is tested here, because the page raises anything below one person back to
    // one.
    connect(minus, &QAbstractButton::clicked, this,
            [this] { page_->setZakatPeopleCount(page_->zakatPeopleCount() - 1); });
    connect(plus, &QAbstractButton::clicked, this,
            [this] { page_->setZakatPeopleCount(page_->zakatPeopleCount() + 1); });
    auto *count = boundText(text({}, Type::Title), page_,
                            [](const SeasonalPage &p) { return SeasonalTexts::peopleCount(p.zakatPeopleCount()); });
    count->setAlignment(Qt::AlignHCenter);
    // A fixed minimum keeps the plus button from moving under the finger when the number gains a
    // digit.
    count->setMinimumWidth(64);

    // Makes one result box from a label and a function that turns the head count into text. It
    // takes a plain function pointer, so the conversion can depend on nothing but the count.
    auto figure = [this](const QString &label, QString (*value)(int)) {
        auto *shown = boundText(text({}, Type::Title, &Palette::primaryText), page_,
                                [value](const SeasonalPage &p) { return value(p.zakatPeopleCount()); });
        return (new AccentPanel(Column{text(label, Type::Caption, &Palette::textMuted), shown}.spacing(2), 12, 0))
            ->padding(space::s, space::s)
            ->look(AccentPanel::Kind::Gold);
    };

    auto *card = new AccentPanel(
        Column{
            Row{aligned(new IconView(Icon::Calculator, 22, &Palette::primaryText), Qt::AlignVCenter),
                aligned(stretch(text(QStringLiteral("Kalkulator Zakat Fitrah Keluarga (1 Sha' / Jiwa)"), Type::Title)),
                        Qt::AlignVCenter)}
                .spacing(space::s),
            text(QStringLiteral("Takaran wajib: 1 Sha' makanan pokok (~2,5 kg atau 3,5 liter beras berkualitas per "
                                "jiwa)."),
                 Type::Body, &Palette::textMuted),
            Row{aligned(stretch(text(QStringLiteral("Jumlah Jiwa / Anggota Keluarga:"), Type::BodyStrong)),
                        Qt::AlignVCenter),
                minus, aligned(count, Qt::AlignVCenter), plus}
                .spacing(space::s),
            Row{stretch(figure(QStringLiteral("Total Beras (Kg)"), &SeasonalTexts::riceKilograms)),
                stretch(figure(QStringLiteral("Total Beras (Liter)"), &SeasonalTexts::riceLitres)),
                stretch(figure(QStringLiteral("Estimasi Nilai Beras"), &SeasonalTexts::riceValue))}
                .spacing(space::s)}
            .spacing(space::m),
        16, space::l);
    card->setAccessibleName(QStringLiteral("Kalkulator Zakat Fitrah"));
    // The card is built for every month and shown in month 9 only, Ramadhan, when this zakat falls
    // due.
    return bind(card, watch(page_, &SeasonalPage::selectedMonth), [](QWidget *w, int month) { showIf(w, month == 9); });
}

// Builds the second tab. Headings stay and are recoloured, while the boxes for notes and duas are
// refilled with the cards of the new month.
QWidget *IslamicMonthScreen::buildNotesAndTrackerTab() {
    auto *notesHeading = new AccentText(QStringLiteral("Catatan Penting & Panduan Ibadah Shahih"), Type::Headline);
    bind(notesHeading, watch(page_, &SeasonalPage::accent), [](AccentText *t, QColor c) { t->setAccent(c); });
    QWidget *notes = Column{}.spacing(space::m);
    bind(notes, watch(page_, &SeasonalPage::selectedMonth),
         [this](QWidget *box, int month) { refill(box, noteCards(month)); });

    auto *duasHeading = new AccentText(QStringLiteral("Doa & Lafaz Sunnah Pilihan"), Type::Headline);
    QWidget *duas = Column{}.spacing(space::m);
    QWidget *duaSection = Column{duasHeading, duas}.spacing(space::m);
    // One binding looks after heading, cards and visibility. A month without duas hides the whole
    // section, so its heading does not stand over an empty space.
    bind(duaSection, watch(page_, &SeasonalPage::selectedMonth),
         [this, duas, duasHeading](QWidget *section, int month) {
             duasHeading->setAccent(page_->accent());
             refill(duas, duaCards(month));
             showIf(section, !IslamicMonthProvider::getFeatureByMonth(month).duas.empty());
         });

    return page(Column{buildChecklistCard(), gap(space::xs), notesHeading, notes, gap(space::xs), duaSection}
                    .spacing(space::m)
                    .margins(space::l, space::s));
}

// Builds the tracker card in two layers of binding: the lines are replaced when the month changes,
// whereas a tick alone updates its own line and the progress.
QWidget *IslamicMonthScreen::buildChecklistCard() {
    auto *heading = new AccentText({}, Type::Title);
    bind(heading, watch(page_, &SeasonalPage::selectedMonth), [](AccentText *t, int month) {
        const IslamicMonthFeature &f = IslamicMonthProvider::getFeatureByMonth(month);
        t->setText(QStringLiteral("Checklist & Tracker Amalan ") + f.name);
        t->setAccent(QColor::fromRgba(f.color));
    });
    auto *pill = new Chip({}, Icon::CheckCircle, {&Palette::tint, &Palette::primaryText});
    auto *bar = new ProgressBar(8);
    struct Progress {
        int done;
        int total;
        bool operator==(const Progress &) const = default;
    };
    // The binding sits on the pill but sets the bar too, so the text and the filled share come
    // from the same two counts.
    bind(pill,
         watch(page_,
               [](const SeasonalPage &p) {
                   return Progress{p.provider().getCompletedChecklistCount(p.selectedMonth()),
                                   static_cast<int>(p.feature().checklist.size())};
               }),
         [bar](Chip *c, const Progress &progress) {
             c->setLabel(SeasonalTexts::checklistPill(progress.done, progress.total));
             bar->setValue(SeasonalTexts::fraction(progress.done, progress.total));
         });
    QWidget *lines = Column{}.spacing(2);
    bind(lines, watch(page_, &SeasonalPage::selectedMonth),
         [this](QWidget *box, int month) { refill(box, checklistLines(month)); });
    auto *card = new AccentPanel(
        Column{Row{aligned(stretch(heading), Qt::AlignVCenter), aligned(pill, Qt::AlignVCenter)}.spacing(space::m), bar,
               lines}
            .spacing(space::m),
        16, space::l);
    card->setAccessibleName(QStringLiteral("Checklist Amalan"));
    return card;
}

// Builds the lines of one month. An item is known to the provider by month and position, so
// putting a new item into the middle of a checklist would hand the ticks recorded after it to the
// neighbouring items.
std::vector<QWidget *> IslamicMonthScreen::checklistLines(int month) {
    const IslamicMonthFeature &f = IslamicMonthProvider::getFeatureByMonth(month);
    std::vector<QWidget *> lines;
    for (int i = 0; i < static_cast<int>(f.checklist.size()); ++i) {
        auto *label = text(f.checklist[i], Type::Body);
        auto *line = new CheckLine(f.checklist[i], label, QColor::fromRgba(f.color), false);
        // The line asks for the month it was built for and not for the one on show, so it keeps
        // reporting its own item until a refill removes it.
        bind(line,
             watch(page_, [month, i](const SeasonalPage &p) { return p.provider().isChecklistCompleted(month, i); }),
             [label](CheckLine *l, bool ticked) {
                 l->setTicked(ticked);
                 setStruck(label, Type::Body, ticked);
             });
        // Only the provider is told; the tick and the struck label follow from the binding above
        // once it announces the change.
        connect(line, &QAbstractButton::clicked, this, [this, month, i] { provider_.toggleChecklist(month, i); });
        lines.push_back(line);
    }
    return lines;
}

// Makes a card for each note of the month, in the feature's order. Nothing in a card is bound to
// the page, since a change of month replaces the cards altogether.
std::vector<QWidget *> IslamicMonthScreen::noteCards(int month) {
    const IslamicMonthFeature &f = IslamicMonthProvider::getFeatureByMonth(month);
    const QColor accent = QColor::fromRgba(f.color);
    std::vector<QWidget *> cards;
    for (const IslamicImportantNote &n : f.importantNotes) {
        // The icon's colour is set through a function, so it can be derived from the accent again
        // when the theme changes.
        auto *icon =
            onTheme(new IconView(seasonalIcon(n.icon), 22), [accent](IconView *v) { v->setColor(accentText(accent)); });
        auto *badge = (new AccentPanel(icon, 12, space::s))->look(AccentPanel::Kind::Tint, accent);
        auto *source =
            (new AccentPanel(text(QStringLiteral("📚 Dalil: ") + n.source, Type::Caption, &Palette::goldText), 10, 0))
                ->padding(space::s, space::xs)
                ->look(AccentPanel::Kind::Gold);
        auto *card =
            new AccentPanel(Row{aligned(badge, Qt::AlignTop),
                                stretch(Column{text(n.title, Type::Title), accented(n.subtitle, Type::Label, accent),
                                               text(n.body, Type::Body), aligned(source, Qt::AlignLeft)}
                                            .spacing(space::xs))}
                                .spacing(space::m),
                            16, space::l);
        cards.push_back(card);
    }
    return cards;
}

// Makes a card for each dua of the month; a month without any gives an empty list, and the section
// is hidden by its binding.
std::vector<QWidget *> IslamicMonthScreen::duaCards(int month) {
    const IslamicMonthFeature &f = IslamicMonthProvider::getFeatureByMonth(month);
    const QColor accent = QColor::fromRgba(f.color);
    std::vector<QWidget *> cards;
    for (const IslamicMonthDua &dua : f.duas) {
        auto *copy = new IconButton(Icon::Copy, QStringLiteral("Salin Doa"));
        copy->setColorRole(&Palette::primaryText);
        // The dua is captured by value, so the button has its own copy of the text and does not
        // depend on the loop's reference.
        connect(copy, &QAbstractButton::clicked, this, [this, dua] { copyDua(dua); });
        auto *arabic = new Text(dua.arabic);
        // A local copy of the shared Arabic style. The bold weight and the wider line height are
        // set on it alone, so other Arabic texts keep theirs.
        ArabicStyle style = AppThemes::arabicStyle(29);
        style.font.setWeight(QFont::Bold);
        style.lineHeight = 1.8;
        arabic->setArabicStyle(style);
        arabic->setAlignment(Qt::AlignRight);
        auto *latin = accented(dua.latin, Type::Body, accent);
        latin->setItalic(true);
        auto *card =
            new AccentPanel(Column{Row{aligned(stretch(accented(dua.title, Type::Title, accent)), Qt::AlignVCenter),
                                       aligned(copy, Qt::AlignVCenter)}
                                       .spacing(space::s),
                                   arabic, latin, text(QStringLiteral("\"%1\"").arg(dua.translation), Type::Body),
                                   text(dua.source, Type::Caption, &Palette::textMuted)}
                                .spacing(space::s),
                            16, space::l);
        cards.push_back(card);
    }
    return cards;
}

// Replaces what the clipboard held and then confirms it, as copying has no other visible effect.
void IslamicMonthScreen::copyDua(const IslamicMonthDua &dua) {
    QGuiApplication::clipboard()->setText(SeasonalTexts::duaCopyText(dua));
    showSnackBar(this, QStringLiteral("Teks doa berhasil disalin."), kCopySnackBarMs);
}

// Builds the third tab, which is about the coming Ramadhan whichever month is chosen. The phase
// cards are therefore made once and never refilled; only ticks, progress and countdown are bound.
QWidget *IslamicMonthScreen::buildRamadhanRundownTab() {
    auto *progressLabel = boundText(text({}, Type::Label, &Palette::primaryText), page_, [](const SeasonalPage &p) {
        return SeasonalTexts::rundownProgress(p.provider().completedRundownTaskCount(),
                                              p.provider().totalRundownTaskCount());
    });
    auto *bar = new ProgressBar(10);
    // Uses the same two counts as the label above and the percentage in the header, so all three
    // move together when a task is ticked.
    bind(bar,
         watch(page_,
               [](const SeasonalPage &p) {
                   return SeasonalTexts::fraction(p.provider().completedRundownTaskCount(),
                                                  p.provider().totalRundownTaskCount());
               }),
         [](ProgressBar *b, double v) { b->setValue(v); });
    auto *progress = new AccentPanel(
        Column{Row{aligned(stretch(text(QStringLiteral("Progres Rundown Persiapan Ramadhan"), Type::Title)),
                           Qt::AlignVCenter),
                   aligned(progressLabel, Qt::AlignVCenter)}
                   .spacing(space::m),
               bar}
            .spacing(space::m),
        16, space::l);

    // Set up by hand because the phases are added in a loop, one card for each entry of the
    // provider's list.
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(space::l, space::s, space::l, space::l);
    layout->setSpacing(space::m);
    layout->addWidget(buildRundownHeader());
    layout->addWidget(progress);
    for (const RamadhanRundownPhase &phase : IslamicMonthProvider::ramadhanRundownPhases())
        layout->addWidget(buildPhaseCard(phase));
    return page(column);
}

// Builds the countdown card. Its texts and figures are read from the page's cached countdown, so
// they agree with one another within a refresh.
QWidget *IslamicMonthScreen::buildRundownHeader() {
    auto *phase = new Chip({}, {}, {&Palette::secondary, &Palette::onSecondary});
    bind(phase, watch(page_, [](const SeasonalPage &p) { return p.countdown().title; }),
         [](Chip *c, const QString &s) { c->setLabel(s); });
    auto *shareRundown = new IconButton(Icon::Share, QStringLiteral("Bagikan Rundown Ramadhan"));
    shareRundown->setColorRole(&Palette::onPrimary);
    // Puts the text together at the click, from the countdown the card shows and the complete list
    // of phases.
    connect(shareRundown, &QAbstractButton::clicked, this, [this] {
        share_.showShareSheet(
            this, SeasonalTexts::formatRamadhanRundownShareText(page_->countdown(), IslamicMonthProvider::ramadhanRundownPhases()),
            QStringLiteral("Bagikan Rundown Menuju Ramadhan"));
    });
    auto *openTable = new Button(QStringLiteral("Buka Tabel Imsakiyah"), Icon::CalendarMonth, Button::Style::Outlined);
    openTable->setTone({&Palette::onPrimary, &Palette::onPrimary});
    openTable->setCompact(true);
    // The month is set first, so the table already holds Ramadhan, month 9, when its tab appears.
    // If month 9 is on show already, the first call changes nothing and the tab still switches.
    connect(openTable, &QAbstractButton::clicked, this, [this] {
        page_->setSelectedMonth(9);
        selectTab(0);
    });

    auto *heading = boundText(onAccent({}, Type::Headline), page_,
                              [](const SeasonalPage &p) { return SeasonalTexts::rundownHeading(p.countdown()); });
    auto *line = boundText(onAccent({}, Type::Body), page_,
                           [](const SeasonalPage &p) { return SeasonalTexts::rundownLine(p.countdown()); });
    auto *days = new TimeBox({}, true);
    auto *hours = new TimeBox(QStringLiteral("Jam"));
    auto *minutes = new TimeBox(QStringLiteral("Menit"));
    auto *ready = new TimeBox(QStringLiteral("Persiapan"));
    QWidget *boxes = Row{stretch(days), stretch(hours), stretch(minutes), stretch(ready)}.spacing(space::s);
    // The countdown and the percentage have different sources in the provider. Joined in one
    // value, a ticked task or a new countdown updates the row of boxes in a single step.
    struct Figures {
        RamadhanCountdownInfo info;
        int percent;
        bool operator==(const Figures &) const = default;
    };
    bind(boxes,
         watch(page_,
               [](const SeasonalPage &p) {
                   return Figures{p.countdown(), SeasonalTexts::percent(p.provider().completedRundownTaskCount(),
                                                                        p.provider().totalRundownTaskCount())};
               }),
         [=](QWidget *, const Figures &f) {
             // The same number means two things: during Ramadhan the days that remain of it,
             // before it the days until it begins. The label has to change with it.
             days->setLabel(f.info.isRamadhan ? QStringLiteral("Sisa Hari") : QStringLiteral("Hari Lagi"));
             days->setValue(QString::number(f.info.daysLeft));
             hours->setValue(QString::number(f.info.hoursLeft));
             minutes->setValue(QString::number(f.info.minutesLeft));
             // The last percent sign has no digit after it, so arg leaves it as it is and 40
             // becomes "40%".
             ready->setValue(QStringLiteral("%1%").arg(f.percent));
         });
    auto *status =
        boundText(onAccent({}, Type::Label), page_, [](const SeasonalPage &p) { return p.countdown().subtitle; });
    auto *band = (new AccentPanel(Row{aligned(new IconView(Icon::Flag, 18, &Palette::secondary), Qt::AlignVCenter),
                                      aligned(stretch(status), Qt::AlignVCenter)}
                                      .spacing(space::s),
                                  12, 0))
                     ->padding(space::m, space::s)
                     ->look(AccentPanel::Kind::Glass);

    auto *card =
        (new AccentPanel(
             Column{Row{aligned(phase, Qt::AlignVCenter), flex(), aligned(shareRundown, Qt::AlignVCenter)}.spacing(
                        space::s),
                    heading, line, gap(space::xs), boxes, band, aligned(openTable, Qt::AlignRight)}
                 .spacing(space::s),
             20, space::l))
            ->look(AccentPanel::Kind::Brand)
            ->goldRing(true);
    card->setAccessibleName(QStringLiteral("Hitung Mundur Ramadhan"));
    return card;
}

// Builds one phase with its tasks. The phase has its own colour from the provider's list, so the
// card does not follow the accent of the chosen month.
QWidget *IslamicMonthScreen::buildPhaseCard(const RamadhanRundownPhase &phase) {
    const QColor colour = QColor::fromRgba(phase.color);
    auto *icon =
        onTheme(new IconView(seasonalIcon(phase.icon), 24), [colour](IconView *v) { v->setColor(accentText(colour)); });
    auto *badge = (new AccentPanel(icon, 12, space::s))->look(AccentPanel::Kind::Tint, colour);
    auto *label = (new AccentPanel(onAccent(phase.label, Type::Overline), 8, 0))
                      ->padding(space::s, 3)
                      ->look(AccentPanel::Kind::Solid, colour);

    auto *items = new QWidget;
    auto *itemsLayout = new QVBoxLayout(items);
    itemsLayout->setContentsMargins(0, 0, 0, 0);
    itemsLayout->setSpacing(space::xs);
    for (const RamadhanRundownItem &item : phase.items) {
        // Kept in a variable because it is used twice: as part of the line's content and in the
        // binding that strikes it through.
        auto *title = text(item.title, Type::BodyStrong);
        QWidget *content = Column{title, text(item.description, Type::Caption, &Palette::textMuted),
                                  accented(QStringLiteral("📌 ") + item.source, Type::Caption, colour)}
                               .spacing(2);
        auto *line = new CheckLine(item.title, content, colour, true);
        // The id is copied for the lambdas, which outlive the loop. Tasks are ticked by id and not
        // by position as in the checklist, so they can be reordered without moving a tick; an id
        // that changes loses the link to its tick.
        const QString id = item.id;
        bind(line, watch(page_, [id](const SeasonalPage &p) { return p.provider().isRundownTaskCompleted(id); }),
             [title](CheckLine *l, bool ticked) {
                 l->setTicked(ticked);
                 // Only the title is struck through. Description and source stay readable after
                 // the task is done.
                 setStruck(title, Type::BodyStrong, ticked);
             });
        connect(line, &QAbstractButton::clicked, this, [this, id] { provider_.toggleRundownTask(id); });
        itemsLayout->addWidget(line);
    }

    return new AccentPanel(
        Column{
            Row{aligned(badge, Qt::AlignTop),
                stretch(Column{Row{aligned(label, Qt::AlignVCenter),
                                   aligned(stretch(accented(phase.timeWindow, Type::Label, colour)), Qt::AlignVCenter)}
                                   .spacing(space::s),
                               text(phase.title, Type::Title)}
                            .spacing(space::xs))}
                .spacing(space::m),
            text(phase.description, Type::Body, &Palette::textMuted), new Divider, items}
            .spacing(space::m),
        16, space::l);
}

void openIslamicMonthScreen(QWidget *from, IslamicMonthProvider &provider, ShareHelper &share, std::optional<int> month,
                            int initialTab) {
    // Without a layer stack nothing is created and the call has no effect. An empty month stands
    // for the current Hijri month, and a tab outside 0 to 2 is pulled into range by the screen.
    if (auto *stack = LayerStack::of(from))
        stack->push(new IslamicMonthScreen(provider, share, month, initialTab), LayerStack::Kind::Page);
}

} // namespace qalbenta
