/*
 * Builds a bottom sheet that sets which seasonal cards the home shows, and pushes it on the layer
 * stack found from the caller's widget. The widgets hold no settings: a switch asks for a change,
 * the handler passes it to the provider, and a binding on the provider sets the switch, tint and
 * badge. The month rows are built once from the feature list, and afterwards only their look
 * changes. Opening a month closes the sheet and pushes the month's page on the same stack.
 * Provider and share helper are captured by reference, so both have to outlive the sheet.
 */
#include "views/seasonal/islamic_month_option_sheet.h"

#include "ui/accent_panel.h"
#include "ui/area_button.h"
#include "ui/binding.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/sheets.h"
#include "views/seasonal/islamic_month_screen.h"
#include "views/seasonal/seasonal_icons.h"
#include "views/seasonal/seasonal_texts.h"
#include "views/seasonal/seasonal_widgets.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qalbenta {

using namespace ui;
using namespace seasonal;

namespace {

constexpr int kSnackBarMs = 2000;
// The panel opens at this share of the window's height, and its handle drags
// it between the other two.
constexpr double kOpenHeight = 0.85;
// The two limits have to enclose kOpenHeight. By these shares a window 800 high opens the panel at
// 680 and lets it be dragged between 440 and 760.
constexpr double kLowestHeight = 0.55;
constexpr double kHighestHeight = 0.95;

// Takes the title as a finished widget and not as a string, so that a caller can bind its text;
// the card of the current month does so. The stretched column pushes the switch to the right edge.
QWidget *switchRow(Text *title, const QString &subtitle, Switch *control) {
    return Row{aligned(stretch(Column{title, text(subtitle, Type::Caption, &Palette::textMuted)}.spacing(2)),
                       Qt::AlignVCenter),
               aligned(control, Qt::AlignVCenter)}
        .spacing(space::m)
        .margins(0, space::s);
}

// Moving a month's switch: the current month goes through the automatic
// display (and, switched off, loses its forced place too), any other month
// through its forced place.
void moveMonthSwitch(IslamicMonthProvider &provider, int month, bool on) {
    // The current month is read when the switch is moved, not when the sheet was built, so a month
    // that changes while the sheet is open still takes the right branch.
    if (month != provider.currentHijriMonth()) {
        provider.toggleForceMonth(month, on);
        return;
    }
    // A current month's switch reads on when the month is forced or the automatic display is on.
    // With both on, ending the automatic display alone would leave it forced and the switch still
    // on, hence the second call. Switching on leaves the forced place as it is.
    provider.toggleAutoShowCurrentMonth(on);
    if (!on)
        provider.toggleForceMonth(month, false);
}

} // namespace

void showIslamicMonthOptionFolderSheet(QWidget *context, IslamicMonthProvider &provider, ShareHelper &share) {
    LayerStack *stack = LayerStack::of(context);
    // Checked before any widget is created, so that leaving here has nothing to clean up.
    if (!stack)
        return;
    auto *content = new QWidget;
    auto *panel = new WindowShareBody(content, kOpenHeight, 240, kLowestHeight, kHighestHeight);
    auto *sheet = new Sheet(panel);
    // The guarded pointer turns null once the sheet is deleted. Each handler holds its own copy of
    // closeSheet, and a late call then does nothing instead of passing on a dangling pointer.
    QPointer<QWidget> openSheet = sheet;
    auto closeSheet = [stack, openSheet] {
        if (openSheet)
            stack->close(openSheet);
    };

    auto *close = new IconButton(Icon::Close, QStringLiteral("Tutup"));
    // The panel is the context of this and the other connections: they end with it, so no handler
    // runs once the panel is gone.
    QObject::connect(close, &QAbstractButton::clicked, panel, closeSheet);
    auto *mark = (new AccentPanel(new IconView(Icon::BookOpen, 22, &Palette::primaryText), 20, 9))
                     ->look(AccentPanel::Kind::Tint, colors().primary);
    QWidget *header =
        Row{aligned(mark, Qt::AlignVCenter),
            aligned(stretch(Column{text(QStringLiteral("Khazanah 12 Bulan (Atur Tampilan)"), Type::Headline),
                                   text(QStringLiteral("Aktifkan Switch ON untuk memunculkan menu bulan lain (Force "
                                                       "Tampil)"),
                                        Type::Caption, &Palette::textMuted)}
                                .spacing(2)),
                    Qt::AlignVCenter),
            aligned(close, Qt::AlignTop)}
            .spacing(space::m);

    auto *forceAll = new Button(QStringLiteral("Force Tampil Semua"), Icon::Eye, Button::Style::Tonal);
    auto *reset = new Button(QStringLiteral("Reset ke Otomatis"), Icon::Restore, Button::Style::Outlined);
    // Changes the provider only. The month rows further down are not touched from here, they
    // follow through their own bindings.
    QObject::connect(forceAll, &QAbstractButton::clicked, panel, [&provider, panel] {
        provider.enableAllMonthsForce();
        showSnackBar(panel, QStringLiteral("Seluruh 12 fitur bulan Islam diaktifkan (Force ON)."), kSnackBarMs);
    });
    QObject::connect(reset, &QAbstractButton::clicked, panel, [&provider, panel] {
        provider.resetForceMonthsToAuto();
        showSnackBar(panel, QStringLiteral("Dikembalikan ke mode otomatis sesuai bulan Hijriah berjalan."),
                     kSnackBarMs);
    });

    // The three home cards.
    auto *showAll = new Button(QStringLiteral("Tampilkan Semua"), {}, Button::Style::Tonal);
    showAll->setCompact(true);
    auto *hideAll = new Button(QStringLiteral("Sembunyikan Semua"), {}, Button::Style::Outlined);
    hideAll->setCompact(true);
    hideAll->setTone({&Palette::danger, &Palette::danger});
    QObject::connect(showAll, &QAbstractButton::clicked, panel,
                     [&provider] { provider.setAllHomeCardsVisibility(true); });
    QObject::connect(hideAll, &QAbstractButton::clicked, panel,
                     [&provider] { provider.setAllHomeCardsVisibility(false); });

    auto *monthCardTitle = text({}, Type::BodyStrong);
    // Bound because the name depends on the month the provider calls current, which can change
    // under an open sheet.
    bind(monthCardTitle,
         watch(&provider,
               [](const IslamicMonthProvider &p) {
                   return SeasonalTexts::homeCardMonthTitle(p.currentMonthFeature().name);
               }),
         [](Text *t, const QString &s) { t->setText(s); });
    // Wires one card's switch from a getter and a setter of the provider, given as member
    // pointers. The setter receives the state asked for and does not flip the present one, so a
    // repeated request does no harm.
    auto cardSwitch = [&provider, panel](const QString &name, bool (IslamicMonthProvider::*read)() const,
                                         void (IslamicMonthProvider::*change)(bool)) {
        auto *s = new Switch(name);
        bind(s, watch(&provider, read), [](Switch *w, bool on) { w->setChecked(on); });
        QObject::connect(s, &Toggle::toggleRequested, panel, [&provider, change](bool on) { (provider.*change)(on); });
        return s;
    };
    const QString rundownTitle = QStringLiteral("2. Kartu Rundown & Countdown Ramadhan");
    const QString hadithTitle = QStringLiteral("3. Kartu Mutiara Hadits Shahih Pilihan");
    auto *autoSwitch = cardSwitch(QStringLiteral("Kartu Bulan Berjalan"), &IslamicMonthProvider::autoShowCurrentMonth,
                                  &IslamicMonthProvider::toggleAutoShowCurrentMonth);
    // A second binding on the same switch. It replaces the fixed name given above with the card's
    // visible title, so a screen reader names the month too.
    bind(autoSwitch,
         watch(&provider,
               [](const IslamicMonthProvider &p) {
                   return SeasonalTexts::homeCardMonthTitle(p.currentMonthFeature().name);
               }),
         [](Switch *s, const QString &name) { s->setAccessibleName(name); });
    auto *homeCards =
        (new AccentPanel(
             Column{text(QStringLiteral("Kustomisasi 3 Kartu Beranda"), Type::Title),
                    Row{showAll, hideAll, flex()}.spacing(space::s),
                    switchRow(monthCardTitle, QStringLiteral("Jadwal sahur, imsak, subuh, buka & amalan bulan aktif"),
                              autoSwitch),
                    new Divider,
                    switchRow(text(rundownTitle, Type::BodyStrong),
                              QStringLiteral("Hitung mundur waktu & 4 fase persiapan ibadah Ramadhan"),
                              cardSwitch(rundownTitle, &IslamicMonthProvider::showRamadhanRundownCard,
                                         &IslamicMonthProvider::toggleShowRamadhanRundownCard)),
                    new Divider,
                    switchRow(text(hadithTitle, Type::BodyStrong),
                              QStringLiteral("Kutipan hadits shahih random harian & faedah tadabbur"),
                              cardSwitch(hadithTitle, &IslamicMonthProvider::showDailyHadithCard,
                                         &IslamicMonthProvider::toggleShowDailyHadithCard))}
                 .spacing(space::xs),
             16, space::l))
            ->look(AccentPanel::Kind::Card);

    // The twelve months.
    auto *months = new QWidget;
    auto *monthsLayout = new QVBoxLayout(months);
    monthsLayout->setContentsMargins(0, 0, 0, 0);
    monthsLayout->setSpacing(space::s);
    for (const IslamicMonthFeature &f : IslamicMonthProvider::monthFeatures()) {
        // Month and colour are copied because the lambdas below outlive this pass of the loop.
        const int month = f.month;
        const QColor colour = QColor::fromRgba(f.color);
        auto *icon =
            onTheme(new IconView(seasonalIcon(f.icon), 22), [colour](IconView *v) { v->setColor(accentText(colour)); });
        auto *iconBox = (new AccentPanel(icon, 12, space::s))->look(AccentPanel::Kind::Tint, colour);
        auto *badge = new Chip({}, {}, {});
        auto *title = new AccentText(f.title, Type::Label);
        title->setAccent(colour);
        auto *subtitle = text(f.subtitle, Type::Caption, &Palette::textMuted);
        subtitle->setMaxLines(1);
        const QString label = SeasonalTexts::monthChipLabel(f);
        // The text block is one large button beside the small one; both lead to the month's page,
        // while the switch stays a separate target.
        auto *block = new AreaButton(
            label,
            Column{Row{text(label, Type::BodyStrong), aligned(badge, Qt::AlignVCenter), flex()}.spacing(space::s),
                   title, subtitle}
                .spacing(2));
        auto *open = new Button(QStringLiteral("Buka"), {}, Button::Style::Plain);
        open->setCompact(true);
        auto *toggle = new Switch(QStringLiteral("Tampilkan %1 di Beranda").arg(f.name));
        toggle->setOnColor([colour] { return accentFill(colour); });
        auto *row = (new AccentPanel(Row{aligned(iconBox, Qt::AlignVCenter), aligned(stretch(block), Qt::AlignVCenter),
                                         aligned(open, Qt::AlignVCenter), aligned(toggle, Qt::AlignVCenter)}
                                         .spacing(space::s),
                                     14, space::s));
        row->setAccessibleName(QStringLiteral("Bulan ") + label);

        // Everything in a row that changes, gathered into one comparable value, so that tint,
        // badge and switch are set together from the same reading.
        struct Look {
            bool visible;
            bool current;
            bool forced;
            bool on;
            bool operator==(const Look &) const = default;
        };
        bind(row,
             watch(&provider,
                   [month](const IslamicMonthProvider &p) {
                       const bool current = p.currentHijriMonth() == month;
                       const bool forced = p.isMonthForceEnabled(month);
                       // The switch position is worked out apart from the visibility. With month 9
                       // current and the automatic display on, row 9 reads on even if it is not
                       // forced, while row 3 reads on only when forced. moveMonthSwitch is the
                       // counterpart of this rule.
                       return Look{p.isMonthVisible(month), current, forced,
                                   forced || (current && p.autoShowCurrentMonth())};
                   }),
             [badge, toggle, colour](AccentPanel *r, const Look &look) {
                 r->look(look.visible ? AccentPanel::Kind::Tint : AccentPanel::Kind::Card, colour);
                 badge->setLabel(SeasonalTexts::monthBadge(look.current, look.forced));
                 // The current month is tested first, so one that is also forced keeps the current
                 // tone and not the gold one.
                 badge->setTone(look.current  ? Tone{&Palette::tint, &Palette::primaryText}
                                : look.forced ? Tone{&Palette::goldTint, &Palette::goldText}
                                              : Tone{&Palette::border, &Palette::textMuted});
                 toggle->setChecked(look.on);
             });
        QObject::connect(toggle, &Toggle::toggleRequested, panel,
                         [&provider, month](bool on) { moveMonthSwitch(provider, month, on); });
        // The sheet is closed before the page is pushed, so the page does not come to lie over it
        // and going back does not lead to the sheet. The page goes to the captured stack, and the
        // last argument opens its first tab, the schedule.
        auto openMonth = [stack, closeSheet, &provider, &share, month] {
            closeSheet();
            stack->push(new IslamicMonthScreen(provider, share, month, 0), LayerStack::Kind::Page);
        };
        QObject::connect(block, &QAbstractButton::clicked, panel, openMonth);
        QObject::connect(open, &QAbstractButton::clicked, panel, openMonth);
        monthsLayout->addWidget(row);
    }

    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(space::m);
    // Header and the two bulk buttons stay outside the scroll page, so they remain in place while
    // the cards and months scroll beneath them.
    layout->addWidget(header);
    layout->addWidget(Row{stretch(forceAll), stretch(reset)}.spacing(space::m));
    layout->addWidget(new Divider);
    layout->addWidget(new ScrollPage(Column{homeCards, months}.spacing(space::m)), 1);
    panel->setAccessibleName(QStringLiteral("Khazanah 12 Bulan (Atur Tampilan)"));
    stack->push(sheet, LayerStack::Kind::Sheet);
}

} // namespace qalbenta
