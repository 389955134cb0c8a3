/*
 * Builds the calendar page and wires it to the provider, which holds the focused month and the
 * selected date. Buttons and day taps only call the provider; the titles, grid and day card then
 * update themselves from what they watch, so no handler touches another widget. Controls whose
 * route is empty are never created. The holiday sync runs as a coroutine that can outlast the page
 * and therefore checks a life token before it shows its result.
 */
#include "views/calendar/calendar_screen.h"

#include "core/utils/hijri_helper.h"
#include "core/utils/launch.h"
#include "providers/indonesian_date.h"
#include "ui/binding.h"
#include "ui/controls.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/page_bar.h"
#include "ui/scroll_page.h"
#include "ui/sheets.h"
#include "ui/text.h"
#include "ui/tile_button.h"
#include "views/calendar/calendar_cell.h"
#include "views/calendar/calendar_texts.h"
#include "views/fasting/puasa_sunnah_screen.h"

#include <QBoxLayout>

namespace qalbenta {

using namespace ui;

namespace {

ColorRole titleRole(CalendarMarker marker) {
    // Without a default label, compilers that check enum switches can point here when a mark is
    // added. The return after the switch covers values outside the enum.
    switch (marker) {
    case CalendarMarker::Holiday:
        return &Palette::holidayRed;
    case CalendarMarker::Leave:
        return &Palette::leaveText;
    case CalendarMarker::Haram:
        return &Palette::haramText;
    case CalendarMarker::Sunnah:
        return &Palette::goldText;
    case CalendarMarker::Wajib:
        return &Palette::eventGreen;
    }
    return &Palette::text;
}

QWidget *eventTile(const IslamicEvent &event) {
    // One marker decides both the mark and the title colour, so the two cannot disagree.
    const CalendarMarker marker = CalendarTexts::markerFor(event);
    auto *title = text(event.title, Type::BodyStrong, titleRole(marker));
    auto *description = text(event.description, Type::Body, &Palette::textMuted);
    // The gap sets the mark 4 pixels below the top of the title, and flex() takes up the height
    // left under it when the description wraps.
    return Row{Column{gap(4), new MarkerView(marker, 14), flex()}.spacing(0),
               stretch(Column{title, description}.spacing(2))}
        .spacing(space::m);
}

// What the card shows changes only with the day or its events.
struct SelectedDay {
    // Both fields count in the comparison: two days with the same events still differ, and so does
    // one day whose events change after a sync.
    QDate date;
    std::vector<IslamicEvent> events;
    friend bool operator==(const SelectedDay &, const SelectedDay &) = default;
};

// A free function with its token passed by value, so the token lives in the coroutine's frame and
// not in the screen. The provider is held by reference and must outlive the sync.
QCoro::Task<void> runForcedSync(CalendarProvider &calendar, QWidget *screen, LifeToken alive) {
    const bool ok = co_await calendar.forceSyncHolidays();
    // The page may have been closed during the wait, which would leave screen dangling; the token
    // has to be tested after the co_await, before the pointer is used.
    if (alive)
        showSnackBar(screen, CalendarTexts::syncResult(ok), 2000);
}

} // namespace

// Keeps references to the provider, the reminder and the clock, so all three must outlive the
// screen. buildGridCard() sets grid_, so grid() is not null once construction is done.
CalendarScreen::CalendarScreen(CalendarProvider &calendar, SunnahFastingReminder &reminder, const Clock &clock,
                               CalendarRoutes routes, QWidget *parent)
    : ui::Surface(&ui::Palette::background, parent), calendar_(calendar), reminder_(reminder), clock_(clock),
      routes_(std::move(routes)) {
    setAccessibleName(CalendarTexts::kScreenTitle);

    auto *fasting = new TileButton(CalendarTexts::kFastingButton, Icon::WeatherSunset, TileButton::Style::Filled);
    connect(fasting, &QAbstractButton::clicked, this, &CalendarScreen::openFastingSchedule);

    QWidget *programme = nullptr;
    // Tests the member, not the parameter, which has already been moved from. Without the route
    // programme stays null.
    if (routes_.openHijriMonth) {
        auto *tile = new TileButton({}, Icon::CalendarMonth, TileButton::Style::Outlined);
        bind(tile, watch(&calendar_, &CalendarProvider::selectedHijri),
             [](TileButton *t, const std::optional<HijriDate> &h) {
                 // The selected day can have no Hijri date. The tile is then hidden and keeps its
                 // old label, as there is no month to name.
                 t->setVisible(h.has_value());
                 if (h)
                     t->setLabel(CalendarTexts::monthProgrammeButton(*h));
             });
        // Asks for the Hijri date again at the click, because the selection changes during the
        // tile's life, and does nothing if there is none.
        connect(tile, &QAbstractButton::clicked, this, [this] {
            if (const auto h = calendar_.selectedHijri())
                routes_.openHijriMonth(this, h->month);
        });
        programme = tile;
    }
    QWidget *options = nullptr;
    // The same route also decides whether the title bar gets its folder button, so the two ways to
    // the sheet come and go together.
    if (routes_.openHijriMonthOptions) {
        auto *tile =
            new TileButton(CalendarTexts::kMonthOptionsButton, Icon::FolderStarOutline, TileButton::Style::Outlined);
        connect(tile, &QAbstractButton::clicked, this, [this] { routes_.openHijriMonthOptions(this); });
        options = tile;
    }

    QWidget *body = Column{buildMonthHeader(),     buildGridCard(), buildLegend(), fasting,
                           buildSelectedDayCard(), programme,       options,       gap(space::l)}
                        .spacing(space::l)
                        .margins(space::l, space::xs);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Added outside the scroll page, so the title and its actions stay in place while the body
    // scrolls under them.
    layout->addWidget(buildTitleBar());
    layout->addWidget(scrollPage(body), 1);
}

QWidget *CalendarScreen::buildTitleBar() {
    auto *title = new Text(CalendarTexts::kScreenTitle, Type::Headline);
    title->setMaxLines(2);
    auto *sync = new IconButton(Icon::Sync, CalendarTexts::kSyncTooltip);
    connect(sync, &QAbstractButton::clicked, this, &CalendarScreen::syncHolidays);
    // Stays null without the route and is handed to the row as it is.
    IconButton *folder = nullptr;
    if (routes_.openHijriMonthOptions) {
        folder = new IconButton(Icon::FolderStarOutline, CalendarTexts::kFolderTooltip);
        connect(folder, &QAbstractButton::clicked, this, [this] { routes_.openHijriMonthOptions(this); });
    }
    auto *today = new Button(QStringLiteral("Hari Ini"), Icon::CalendarToday, Button::Style::Tonal);
    // Holds the button at its full label width; in a narrow window the title gives way instead,
    // wrapping to its second line.
    today->setMinimumWidth(today->sizeHint().width());
    connect(today, &QAbstractButton::clicked, this, [this] { calendar_.setToday(); });
    // In the content's column, so that a wide window keeps the actions over the month.
    return contentColumn(Row{aligned(backWhenPage(), Qt::AlignVCenter), aligned(stretch(title), Qt::AlignVCenter), sync,
                             folder, aligned(today, Qt::AlignVCenter)}
                             .spacing(space::xs)
                             .margins(QMargins(space::l, space::s, space::m, space::s)));
}

// The arrows only move the provider's month. Both lines in the middle derive from focusedMonth(),
// so they change together.
QWidget *CalendarScreen::buildMonthHeader() {
    auto *previous = new IconButton(Icon::ChevronLeft, QStringLiteral("Bulan Sebelumnya"));
    auto *next = new IconButton(Icon::ChevronRight, QStringLiteral("Bulan Berikutnya"));
    previous->setTone({&Palette::tint, &Palette::primaryText});
    next->setTone({&Palette::tint, &Palette::primaryText});
    connect(previous, &QAbstractButton::clicked, this, [this] { calendar_.previousMonth(); });
    connect(next, &QAbstractButton::clicked, this, [this] { calendar_.nextMonth(); });

    auto *month = text({}, Type::Headline);
    month->setAlignment(Qt::AlignHCenter);
    bind(month,
         watch(&calendar_, [](const CalendarProvider &c) { return CalendarTexts::monthTitle(c.focusedMonth()); }),
         [](Text *t, const QString &s) { t->setText(s); });
    auto *hijri = text({}, Type::Label, &Palette::goldText);
    hijri->setAlignment(Qt::AlignHCenter);
    bind(hijri,
         watch(&calendar_,
               [](const CalendarProvider &c) {
                   // Converts the one date focusedMonth() returns, so a single Hijri month is
                   // named even though a Gregorian month usually touches two. A date that cannot
                   // be converted arrives as an empty optional, which hijriMonthLine() turns into
                   // a message.
                   return CalendarTexts::hijriMonthLine(HijriHelper::getHijriFromGregorian(c.focusedMonth()));
               }),
         [](Text *t, const QString &s) { t->setText(s); });
    return Row{aligned(previous, Qt::AlignVCenter), stretch(Column{month, hijri}.spacing(2)),
               aligned(next, Qt::AlignVCenter)}
        .spacing(space::m);
}

QWidget *CalendarScreen::buildGridCard() {
    auto *headings = new QWidget;
    auto *row = new QHBoxLayout(headings);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QStringList &names = CalendarTexts::weekdayHeadings();
    for (int i = 0; i < names.size(); ++i) {
        // The headings start on Monday, so index 4 is Friday and 6 is Sunday, in the same colour
        // roles cellLook() gives those days. Changing the order of the headings means changing
        // these numbers.
        const ColorRole role = i == 4 ? &Palette::primaryText : i == 6 ? &Palette::holidayRed : &Palette::textMuted;
        auto *heading = text(names[i], Type::Label, role);
        heading->setAlignment(Qt::AlignHCenter);
        // With the text width ignored and equal stretch, all seven headings get the same share of
        // the row and stand over the grid's columns. Otherwise longer names would push them out of
        // line.
        heading->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(heading, 1);
    }
    grid_ = new MonthGrid([this](QDate day) { calendar_.selectDate(day); });
    // Fills the grid at once, so that it does not depend on a first change of the provider. Later
    // a tap goes from the cell to selectDate(), and the provider's change comes back through the
    // same set() call.
    grid_->set(calendar_.getDaysInMonth(), calendar_.selectedDate());
    onChange(grid_, &calendar_, [this](MonthGrid *g) { g->set(calendar_.getDaysInMonth(), calendar_.selectedDate()); });
    auto *card = new Panel(Column{headings, grid_}.spacing(space::s));
    card->radius(20)->padding(space::s, space::m)->elevation(1);
    return card;
}

QWidget *CalendarScreen::buildLegend() {
    struct Entry {
        CalendarMarker marker;
        const char *name;
        const char *shape;
    };
    // The names are plain UTF-8 literals, turned into QString as the rows are built. The marks
    // come from the same painter as the cells, so a changed shape or colour shows here too, while
    // the words describing it must be edited by hand.
    static const Entry entries[] = {
        {CalendarMarker::Holiday, "Libur Nasional & Ahad", "(Kotak Merah)"},
        {CalendarMarker::Leave, "Cuti Bersama", "(Kapsul Oranye)"},
        {CalendarMarker::Sunnah, "Puasa Sunnah", "(Bulat Kuning)"},
        {CalendarMarker::Wajib, "Puasa Wajib", "(Ketupat Hijau)"},
        {CalendarMarker::Haram, "Diharamkan Puasa", "(Oktagon Merah)"},
    };
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(space::s);
    layout->addWidget(text(CalendarTexts::kLegendHeading, Type::Overline, &Palette::textMuted));
    for (const Entry &e : entries) {
        auto *name = text(QString::fromUtf8(e.name) + QLatin1Char(' '), Type::BodyStrong);
        auto *shape = text(QString::fromUtf8(e.shape), Type::Caption, &Palette::textMuted);
        layout->addWidget(Row{aligned(new MarkerView(e.marker, 14), Qt::AlignVCenter), aligned(name, Qt::AlignVCenter),
                              aligned(stretch(shape), Qt::AlignVCenter)}
                              .spacing(space::s));
    }
    auto *card = new Panel(column);
    card->fill(&Palette::surface)->radius(16)->padding(space::l, space::m);
    return card;
}

// Heading, date and event list are bound separately to the provider, so each follows the selected
// date without the others.
QWidget *CalendarScreen::buildSelectedDayCard() {
    auto *hijri = text({}, Type::Title);
    bind(hijri,
         watch(&calendar_,
               [](const CalendarProvider &c) { return CalendarTexts::selectedHijriLine(c.selectedHijri()); }),
         [](Text *t, const QString &s) { t->setText(s); });
    auto *date = text({}, Type::Body, &Palette::textMuted);
    bind(date, watch(&calendar_, [](const CalendarProvider &c) { return formatLongDate(c.selectedDate()); }),
         [](Text *t, const QString &s) { t->setText(s); });
    auto *icon = (new Panel(new IconView(Icon::NoteTextOutline, 22, &Palette::primaryText)))
                     ->fill(&Palette::tint)
                     ->radius(14)
                     ->padding(space::s);
    icon->border(&Palette::tint, 0, 0);

    auto *events = new QWidget;
    auto *list = new QVBoxLayout(events);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(space::m);
    // The list pointer captured below belongs to the events widget being bound, so it lives as
    // long as that widget does.
    bind(events,
         watch(&calendar_,
               [](const CalendarProvider &c) {
                   return SelectedDay{c.selectedDate(), c.selectedDateEvents()};
               }),
         [list](QWidget *, const SelectedDay &day) {
             // takeAt() only detaches the layout item. The widget would stay a visible child of
             // events, so it is deleted along with its item; the loop ends when takeAt() returns
             // null.
             while (QLayoutItem *item = list->takeAt(0)) {
                 delete item->widget();
                 delete item;
             }
             // An empty day gets a sentence of general advice, so the card is never blank under
             // its divider.
             if (day.events.empty())
                 list->addWidget(text(CalendarTexts::kNoEvents, Type::Body, &Palette::textMuted));
             for (const IslamicEvent &e : day.events)
                 list->addWidget(eventTile(e));
         });
    auto *card = new Panel(
        Column{Row{aligned(icon, Qt::AlignVCenter), stretch(Column{hijri, date}.spacing(2))}.spacing(space::m),
               new Divider, events}
            .spacing(space::m));
    card->radius(16)->padding(space::l)->elevation(1);
    card->setAccessibleName(QStringLiteral("Detail Hari Terpilih"));
    return card;
}

// Shows the connecting notice before the sync starts; the coroutine reports the outcome later,
// whether it succeeded or not.
void CalendarScreen::syncHolidays() {
    showSnackBar(this, CalendarTexts::kSyncConnecting, 1000);
    launch(runForcedSync(calendar_, this, lifetime_.token()), "Holiday sync:");
}

void CalendarScreen::openFastingSchedule() {
    // Does nothing when the screen is not inside a layer stack.
    if (auto *stack = LayerStack::of(this))
        stack->push(new PuasaSunnahScreen(clock_, reminder_), LayerStack::Kind::Page);
}

} // namespace qalbenta
