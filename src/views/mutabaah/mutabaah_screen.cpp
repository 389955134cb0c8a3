/*
 * Builds the daily checklist page out of cards and keeps them in step with one provider. The
 * constructor stacks a page bar, a spinner and a scrolling column, and the private builders each
 * return one card for that column. Data flows one way round: a click calls the provider, and the
 * bindings then write the provider's values back into the widgets, so no handler edits a label or
 * tick by itself. The provider is held by reference and must outlive the page.
 */
#include "views/mutabaah/mutabaah_screen.h"

#include "providers/mutabaah_provider.h"
#include "ui/binding.h"
#include "ui/brand_card.h"
#include "ui/choice_area.h"
#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/page_bar.h"
#include "ui/round_tick.h"
#include "ui/scroll_page.h"
#include "ui/sheets.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/type.h"
#include "views/mutabaah/mutabaah_texts.h"

#include <QBoxLayout>
#include <QPainter>

#include <array>

namespace qalbenta {
namespace {

using namespace ui;
namespace T = MutabaahTexts;

constexpr int kSaveFailedMs = 4000;

// Maps the icon name from the catalogue to a glyph. A name without a branch here falls through to
// the heart, so a new catalogue icon needs a new branch to show as itself.
Icon groupIcon(const QString &name) {
    if (name == QLatin1String("mosque"))
        return Icon::Mosque;
    if (name == QLatin1String("stars"))
        return Icon::Creation;
    if (name == QLatin1String("night"))
        return Icon::MoonWaxingCrescent;
    if (name == QLatin1String("radio"))
        return Icon::RadioboxMarked;
    if (name == QLatin1String("book"))
        return Icon::BookOpenPageVariant;
    return Icon::Heart;
}

// One day's bar: 14 by 36 on a light track, filled from the bottom.
class DayBar : public QWidget {
public:
    DayBar() { setFixedSize(14, 36); }
    // Stores the fraction unclamped, so callers must pass a value from 0 to 1; the weekly card
    // does so by going through barFraction. The update() call is what makes the new values
    // visible.
    void set(double fraction, QColor fill) {
        fraction_ = fraction;
        fill_ = fill;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colors().idleTint);
        p.drawRoundedRect(rect(), 4, 4);
        // The fill hangs from the bottom edge, so its top is the height minus h. At 0.5 of 36 px,
        // h is 18 and the fill starts at y 18; at 0.05 it is a sliver of 1.8 px.
        const double h = height() * fraction_;
        p.setBrush(fill_);
        p.drawRoundedRect(QRectF(0, height() - h, width(), h), 4, 4);
    }

private:
    double fraction_ = 0.05;
    QColor fill_;
};

// The group's icon on a square tinted with its colour.
QWidget *groupBadge(Icon icon, QColor accent) {
    auto *badge = new Surface;
    badge->setFixedSize(40, 40);
    badge->setFill([accent] { return withAlpha(accent, 36); });
    badge->setRadius(10);
    auto *view = new IconView(icon, 22, &Palette::text, badge);
    view->setColor(accent);
    // Placed by hand, since the badge has no layout: (40 - 22) / 2 = 9 px on each side centres the
    // icon.
    view->setGeometry(9, 9, 22, 22);
    return badge;
}

Text *onPrimary(const QString &s, Type type) {
    auto *t = new Text(s, type);
    t->setColorRole(&Palette::onPrimary);
    return t;
}

} // namespace

MutabaahScreen::MutabaahScreen(MutabaahProvider &provider, QWidget *parent)
    : ui::Surface(&ui::Palette::background, parent), provider_(provider) {
    setAccessibleName(T::kTitle);
    auto *today = new IconButton(Icon::CalendarToday, T::kToday);
    connect(today, &QAbstractButton::clicked, this, [this] { provider_.setToday(); });

    auto *loading = new Spinner(28);
    // The numbers index T::groups(), in catalogue order. The catalogue must hold at least six
    // groups, since the lookup throws on a missing index, and a seventh would not appear without
    // another line here.
    QWidget *cards = Column{
        buildDateNavigator(),
        buildProgressCard(),
        buildWeeklyOverview(),
        buildCategorySection(0),
        buildCategorySection(1),
        buildCategorySection(2),
        buildCategorySection(3),
        buildCategorySection(4),
        buildCategorySection(5),
        buildFooter(),
    }.spacing(space::l).margins(space::l);
    QWidget *body = scrollPage(cards);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pageBar(this, T::kTitle, {today}));
    layout->addWidget(loading, 0, Qt::AlignCenter);
    layout->addWidget(body, 1);
    // Spinner and cards trade places on one flag, so exactly one of them is shown and no row can
    // be clicked while the provider is loading.
    bind(loading, watch(&provider_, &MutabaahProvider::isLoading), [body](Spinner *s, bool busy) {
        s->setVisible(busy);
        body->setVisible(!busy);
    });
    connect(&provider_, &MutabaahProvider::saveFailed, this,
            [this] { showSnackBar(this, T::kSaveFailed, kSaveFailedMs, LayerStack::SnackBarTone::Error); });
}

// Asks the provider to follow the date each time the page is shown; changeEvent does the same for
// a page that stayed open while its window was in the background.
void MutabaahScreen::showEvent(QShowEvent *event) {
    Surface::showEvent(event);
    provider_.followDate();
}

// Qt sends ActivationChange both when the window gains and when it loses activation, so
// isActiveWindow() is needed to react to the gain alone.
void MutabaahScreen::changeEvent(QEvent *event) {
    Surface::changeEvent(event);
    // Back at the window after a night away, the day is today's at once.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        provider_.followDate();
}

QWidget *MutabaahScreen::buildDateNavigator() {
    auto *prev = new IconButton(Icon::ChevronLeft, T::kPreviousDay);
    auto *next = new IconButton(Icon::ChevronRight, T::kNextDay);
    connect(prev, &QAbstractButton::clicked, this, [this] { provider_.previousDay(); });
    connect(next, &QAbstractButton::clicked, this, [this] { provider_.nextDay(); });

    auto *date = text(QString(), Type::BodyStrong);
    date->setAlignment(Qt::AlignHCenter);
    auto *badge = new Chip(T::kToday, std::nullopt, Tone{&Palette::tint, &Palette::primaryText});
    auto *hijri = text(QString(), Type::Caption, &Palette::primaryText);
    hijri->setAlignment(Qt::AlignHCenter);
    // One binding feeds both lines, so the Gregorian and the Hijri date cannot show different
    // days. The selector drops the time of day because only the date matters to the texts.
    bind(date, watch(&provider_, [](const MutabaahProvider &p) { return p.selectedDate().date(); }),
         [hijri](Text *t, QDate d) {
             t->setText(T::selectedDateLine(d));
             hijri->setText(T::hijriLine(d));
         });
    bind(badge, watch(&provider_, &MutabaahProvider::isTodaySelected), [](Chip *c, bool on) { c->setVisible(on); });

    return (new Panel(Row{
                prev,
                stretch(Column{aligned(Row{flex(), date, badge, flex()}.spacing(space::s), Qt::AlignHCenter), hijri}
                            .spacing(space::xs)),
                next,
            }))
        ->fill(&Palette::card)
        ->border(&Palette::border)
        ->radius(16)
        ->padding(space::s);
}

// Builds the gradient card with the count, ring, bar and streak. The zeros given at construction
// are only starting values, which the two bindings below replace with the provider's figures.
QWidget *MutabaahScreen::buildProgressCard() {
    auto *count = onPrimary(QStringLiteral("0"), Type::Display);
    // Gold on a faint white track.
    auto *ring = new ProgressRing(72, 7);
    ring->setColors(&Palette::secondary, &Palette::onPrimary, 50);
    auto *percent = onPrimary(T::percentText(0), Type::BodyStrong);
    percent->setAlignment(Qt::AlignCenter);
    percent->setParent(ring);
    // The label is a child of the ring and outside any layout, so it is centred by hand: full
    // width, and (72 - 20) / 2 = 26 px from the top. A change of the ring's size has to be
    // repeated here.
    percent->setGeometry(0, 26, 72, 20);
    auto *bar = new ProgressBar(8);
    bar->setColorRole(&Palette::secondary);
    auto *streak = new Chip(T::streakText(0), std::nullopt, Tone{&Palette::secondary, &Palette::onSecondary});
    auto *motto = onPrimary(T::kMotto, Type::Caption);
    motto->setItalic(true);
    motto->setMaxLines(1);

    // The ring, percentage and bar have no binding of their own: they are refreshed when the
    // completed count is. That is enough only while completionProgress() changes together with
    // completedCount().
    bind(count, watch(&provider_, &MutabaahProvider::completedCount), [=, this](Text *t, int done) {
        t->setText(QString::number(done));
        const double progress = provider_.completionProgress();
        ring->setValue(progress);
        percent->setText(T::percentText(progress));
        bar->setValue(progress);
    });
    bind(streak, watch(&provider_, &MutabaahProvider::currentStreak),
         [](Chip *c, int days) { c->setLabel(T::streakText(days)); });

    return new GradientCard(Column{
                Row{
                    stretch(Column{
                        onPrimary(T::kProgressCaption, Type::Caption),
                        Row{aligned(count, Qt::AlignBottom),
                            aligned(onPrimary(T::totalSuffix(), Type::Body), Qt::AlignBottom), flex()},
                    }),
                    ring,
                },
                bar,
                Row{streak, stretch(motto)}.spacing(space::m),
            }
                                .spacing(space::m),
                            space::l, 20, 150);
}

QWidget *MutabaahScreen::buildWeeklyOverview() {
    // Null placeholders that the loop below overwrites one by one, so all seven are set before the
    // row at the end is put together.
    std::array<Item, 7> columns{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    for (int i = 0; i < 7; ++i) {
        auto *weekday = text(QString(), Type::Caption, &Palette::textMuted);
        weekday->setAlignment(Qt::AlignHCenter);
        auto *dayBar = new DayBar;
        auto *dayNumber = text(QString(), Type::Caption);
        dayNumber->setAlignment(Qt::AlignHCenter);
        auto *column =
            new ChoiceArea(QString(), Column{weekday, aligned(dayBar, Qt::AlignHCenter), dayNumber}.spacing(space::xs),
                           ChoiceArea::Kind::Pick);
        // Gathers everything a column shows from its record into one value. The comparison
        // operator lets two snapshots be compared as a whole, so any new field that affects the
        // column belongs in here.
        struct Look {
            QString date;
            int done = 0;
            bool marked = false;
            bool operator==(const Look &) const = default;
        };
        // Column i stays tied to position i of the seven records, not to a date. When the
        // provider's window of days moves, the same widgets are refilled with other days.
        bind(column, watch(&provider_, [i](const MutabaahProvider &p) {
                 const DailyMutabaahRecord r = p.getRecent7Days().at(static_cast<size_t>(i));
                 return Look{r.date, r.totalCompleted(), r.date == p.selectedDateKey()};
             }),
             [=, this](ChoiceArea *b, const Look &look) {
                 const QDate day = T::recordDay(look.date, provider_.selectedDate().date());
                 weekday->setText(T::weekdayShort(day));
                 dayNumber->setText(QString::number(day.day()));
                 // The cast keeps the division from dropping the fraction. With 20 items, 5 done
                 // gives 0.25 and a 9 px fill, while 0 done is raised to the 0.05 minimum.
                 dayBar->set(T::barFraction(look.done / static_cast<double>(kMutabaahItemCount)),
                             QColor::fromRgba(T::barColor(look.done)));
                 weekday->setType(look.marked ? Type::BodyStrong : Type::Caption);
                 dayNumber->setType(look.marked ? Type::BodyStrong : Type::Caption);
                 b->setChecked(look.marked);
                 b->setAccessibleName(T::weekdayShort(day) + QLatin1Char(' ') + QString::number(day.day()));
                 // The click handler below is connected once, but the column's day can change, so
                 // the day is kept on the widget and read at the time of the click. It has to be
                 // written at every update.
                 b->setProperty("day", day);
             });
        connect(column, &QAbstractButton::clicked, this, [this, column] {
            // The provider takes a date with time, so the bare day is passed as its midnight.
            provider_.setSelectedDate(QDateTime(column->property("day").toDate(), QTime(0, 0)));
        });
        columns[static_cast<size_t>(i)] = stretch(column);
    }
    return (new Panel(Column{
                Row{text(T::kWeekTitle, Type::BodyStrong), flex(), text(T::kWeekTarget, Type::Caption, &Palette::textMuted)},
                Row{columns[0], columns[1], columns[2], columns[3], columns[4], columns[5], columns[6]}.spacing(space::xs),
            }
                            .spacing(space::m)))
        ->fill(&Palette::card)
        ->border(&Palette::border)
        ->radius(16)
        ->padding(space::l);
}

// Builds one group's card: a header with a button for the whole group, then one row per item. The
// reference into groups() stays valid because that list is static; the handlers still copy the
// keys and titles they need.
QWidget *MutabaahScreen::buildCategorySection(int groupIndex) {
    const MutabaahGroup &group = T::groups().at(static_cast<size_t>(groupIndex));
    const QColor accent = QColor::fromRgba(group.color);

    auto *all = new Button(T::groupButtonLabel(false), std::nullopt, Button::Style::Plain);
    all->setCompact(true);
    bind(all, watch(&provider_, [key = group.key](const MutabaahProvider &p) { return p.isGroupDone(key); }),
         [title = group.title](Button *b, bool done) {
             b->setLabel(T::groupButtonLabel(done));
             b->setAccessibleName(T::groupButtonLabel(done) + QStringLiteral(": ") + title);
         });
    // The state is read at the time of the click. A finished group is cleared and any other is
    // completed, so a group with two of four items done gets all four ticked, not the reverse.
    connect(all, &QAbstractButton::clicked, this,
            [this, key = group.key] { provider_.checkAllInGroup(key, !provider_.isGroupDone(key)); });

    auto *rows = new QWidget;
    auto *rowsBox = new QVBoxLayout(rows);
    rowsBox->setContentsMargins(0, 0, 0, 0);
    rowsBox->setSpacing(0);
    for (const MutabaahItem *item : MutabaahProvider::itemsInGroup(group.key)) {
        auto *mark = new RoundTick(accent);
        auto *title = text(item->title, Type::Body);
        auto *hint = text(item->description, Type::Caption, &Palette::textMuted);
        auto *row = new ChoiceArea(
            item->title,
            Row{aligned(mark, Qt::AlignVCenter), stretch(Column{title, hint}.spacing(2))}.spacing(space::m),
            ChoiceArea::Kind::Check);
        // False until the first update has run, so setDone can tell the initial state from a later
        // change. It is shared because the lambda captures by value and its captures are const,
        // yet the flag must persist between calls.
        auto shown = std::make_shared<bool>(false);
        bind(row, watch(&provider_, [id = item->id](const MutabaahProvider &p) { return p.isChecked(id); }),
             [=](ChoiceArea *b, bool done) {
                 b->setChecked(done);
                 mark->setDone(done, *shown);
                 *shown = true;
                 // The font is taken afresh and the strike-out set either way, so unticking an
                 // item also removes the line through its title.
                 QFont f = typeface(Type::Body);
                 f.setStrikeOut(done);
                 title->setTextFont(f);
                 title->setColorRole(done ? &Palette::textMuted : &Palette::text);
             });
        // Only the provider is told; the tick, strike-out and colour follow through the binding
        // above.
        connect(row, &QAbstractButton::clicked, this, [this, id = item->id] { provider_.toggleItem(id); });
        rowsBox->addWidget(row);
    }

    auto *subtitle = text(group.subtitle, Type::Caption, &Palette::textMuted);
    return (new Panel(Column{
                Row{groupBadge(groupIcon(group.icon), accent),
                    stretch(Column{text(group.title, Type::BodyStrong), subtitle}.spacing(2)), all}
                    .spacing(space::m),
                new Divider,
                rows,
            }
                            .spacing(space::s)))
        ->fill(&Palette::card)
        ->border(&Palette::border)
        ->radius(16)
        ->padding(space::m);
}

QWidget *MutabaahScreen::buildFooter() {
    return Row{aligned(new IconView(Icon::InformationOutline, 18, &Palette::textMuted), Qt::AlignTop),
               stretch(text(T::kFooter, Type::Caption, &Palette::textMuted))}
        .spacing(space::s)
        .margins(space::s, space::s);
}

// Does nothing when the widget has no layer stack. The page is made without a parent and handed
// straight to the stack.
void openMutabaahScreen(QWidget *from, MutabaahProvider &provider) {
    if (auto *stack = LayerStack::of(from))
        stack->push(new MutabaahScreen(provider), LayerStack::Kind::Page);
}

} // namespace qalbenta
