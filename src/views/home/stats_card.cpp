/*
 * Shows visitor statistics as a compact card and, on a click, as a detailed sheet. The card builds
 * its widgets once and writes new figures into them whenever the watched StatsProvider value
 * changes. The sheet works from its own copy of the statistics and is put together anew each time
 * it opens. Both take their number formats from SectionTexts, so the same count reads the same in
 * either place.
 */
#include "views/home/stats_card.h"

#include "core/utils/launch.h"
#include "providers/stats_provider.h"
#include "ui/binding.h"
#include "ui/card_button.h"
#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/scroll_page.h"
#include "ui/sheets.h"
#include "ui/text.h"
#include "views/home/section_texts.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace qalbenta {

using namespace ui;

namespace {

// Passed to showSnackBar as the time for the message about a started refresh.
constexpr int kSnackBarMs = 1000;
// The sheet opens at this share of the window's height.
constexpr double kOpenHeight = 0.75;

// One small figure of the card: the value above in its colour, the label below.
QWidget *miniStat(ColorRole colour, const QString &label, Text *value) {
    // The caller creates the value text and keeps the pointer, which lets StatsCard change the
    // figure later without rebuilding the tile. The role set here replaces the one the text was
    // created with, so the colour argument is what counts.
    value->setColorRole(colour);
    value->setAlignment(Qt::AlignHCenter);
    auto *caption = text(label, Type::Caption, &Palette::textMuted, 1);
    caption->setAlignment(Qt::AlignHCenter);
    return (new Panel(Column{value, caption}.spacing(2)))->fill(&Palette::surface)->radius(12)->padding(space::s);
}

// One large figure of the sheet.
QWidget *kpiBox(ColorRole colour, const QString &label, const QString &value) {
    auto *figure = text(value, Type::Headline, colour, 1);
    return (new Panel(Column{text(label, Type::Caption, &Palette::textMuted, 1), figure}.spacing(space::xs)))
        ->fill(&Palette::surface)
        ->radius(14)
        ->padding(space::l, space::m);
}

// The percentage comes in already rounded, and both the figure and the bar use it. With 980 of
// 1450 the text says 68% and the bar is set to 0.68, not 0.6758. As each row is rounded on its
// own, the three need not add up to 100: equal counts give 33 each.
QWidget *platformRow(ColorRole colour, qint64 count, Icon icon, const QString &label, int percent) {
    auto *bar = new ProgressBar(6);
    bar->setColorRole(colour);
    bar->setValue(percent / 100.0);
    auto *figure = text(SectionTexts::platformFigure(count, percent), Type::BodyStrong, colour, 1);
    figure->setAlignment(Qt::AlignRight);
    QWidget *row = Column{Row{aligned(new IconView(icon, 20, colour), Qt::AlignVCenter),
                              aligned(stretch(text(label, Type::Body, &Palette::text, 1)), Qt::AlignVCenter),
                              aligned(figure, Qt::AlignVCenter)}
                              .spacing(space::s),
                          bar}
                       .spacing(space::xs);
    // Names the row after its platform, as the visible label is only one of several texts inside
    // it.
    row->setAccessibleName(label);
    return row;
}

QWidget *heading(const QString &s) {
    return text(s, Type::Title, &Palette::text);
}

} // namespace

StatsCard::StatsCard(StatsProvider &stats, QWidget *parent) : QWidget(parent), stats_(stats) {
    // These four are created empty and kept as members because showFigures writes to them;
    // everything else on the card is fixed once built. They must exist before the content below is
    // put together, since the tiles take them in.
    online_ = new Chip({}, Icon::CircleMedium, {&Palette::tint, &Palette::primaryText});
    today_ = text({}, Type::Title, &Palette::primaryText, 1);
    visits_ = text({}, Type::Title, &Palette::primaryText, 1);
    visitors_ = text({}, Type::Title, &Palette::primaryText, 1);

    auto *content =
        Column{Row{aligned(new IconBadge(Icon::AccountGroup, 40), Qt::AlignVCenter),
                   aligned(stretch(Column{text(QStringLiteral("Statistik Pengunjung & Jamaah"), Type::Title,
                                               &Palette::text, 2),
                                          text(QStringLiteral("Komunitas Ibadah Muslim Shahih"), Type::Caption,
                                               &Palette::textMuted, 1)}
                                       .spacing(2)),
                           Qt::AlignVCenter),
                   aligned(online_, Qt::AlignVCenter)}
                   .spacing(space::m),
               Row{stretch(miniStat(&Palette::primaryText, QStringLiteral("Hari Ini"), today_)),
                   stretch(miniStat(&Palette::goldText, QStringLiteral("Total Kunjungan"), visits_)),
                   stretch(miniStat(&Palette::leaveText, QStringLiteral("Sahabat Jamaah"), visitors_))}
                   .spacing(space::s)}
            .spacing(space::m)
            .widget();
    auto *card = new CardButton(content, QMargins(space::l, space::l, space::l, space::l));
    card->setAccessibleName(QStringLiteral("Statistik Pengunjung & Jamaah"));
    // The provider is handed over, not the figures on display, so the sheet reads the statistics
    // as they are at the time of the click.
    connect(card, &QAbstractButton::clicked, this, [this] { showStatsDetailSheet(this, stats_); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);

    // The one place where figures reach the card, used for the first fill and for every later
    // change, so both are formatted alike. The online count goes into its chip without thousands
    // dots, unlike the three tiles: 1450 reads "1450 Online" there and "1.450" in a tile.
    auto showFigures = [this](const StatsModel &s) {
        online_->setLabel(SectionTexts::onlineChip(s.onlineUsers));
        today_->setText(SectionTexts::grouped(s.todayVisits));
        visits_->setText(SectionTexts::grouped(s.totalVisits));
        visitors_->setText(SectionTexts::grouped(s.totalVisitors));
    };
    // Fills the texts straight away, as they were created empty; the binding after it brings in
    // the later values.
    showFigures(stats_.stats());
    // The lambda is copied into the binding because showFigures is a local that ends with the
    // constructor. It captures this, so the binding is tied to the card as its owner.
    bind(this, watch(&stats_, &StatsProvider::stats),
         [showFigures](StatsCard *, const StatsModel &s) { showFigures(s); });
}

void showStatsDetailSheet(QWidget *from, StatsProvider &stats) {
    LayerStack *stack = LayerStack::of(from);
    // Without a layer stack there is nowhere to show the sheet. The check comes before any widget
    // is created, so returning here leaves nothing behind to delete.
    if (!stack)
        return;
    // The sheet keeps the figures of the moment it opens.
    const StatsModel s = stats.stats();
    // Worked out once, so that the three rows share one total. If only web is reported, with 100,
    // the other two take their fallbacks 380 and 90, the total is 570 and web shows 18%.
    const SectionTexts::PlatformSplit split = SectionTexts::platformSplit(s);

    // Created early but placed in the title row further down, and connected only once body exists,
    // because the handler needs body for its message.
    auto *refresh = new IconButton(Icon::Refresh, QStringLiteral("Segarkan"));

    auto *features = new QWidget;
    auto *featureLayout = new QVBoxLayout(features);
    featureLayout->setContentsMargins(0, 0, 0, 0);
    featureLayout->setSpacing(space::s);
    // Rows follow the order of the list as delivered, without sorting or a limit. An empty list
    // leaves the container empty under its heading.
    for (const PopularFeature &f : s.popularFeatures) {
        auto *count = text(SectionTexts::featureCount(f.count), Type::BodyStrong, &Palette::primaryText, 1);
        count->setAlignment(Qt::AlignRight);
        QWidget *row = Row{aligned(stretch(text(f.name, Type::Body, &Palette::text, 2)), Qt::AlignVCenter),
                           aligned(count, Qt::AlignVCenter)}
                           .spacing(space::m);
        // The row carries the feature's full name for assistive tools, while the visible text is
        // held to two lines.
        row->setAccessibleName(f.name);
        featureLayout->addWidget((new Panel(row))->fill(&Palette::surface)->radius(10)->padding(space::m, space::s));
    }

    auto *privacy = (new Panel(Row{aligned(new IconView(Icon::ShieldCheck, 20, &Palette::primaryText), Qt::AlignTop),
                                   stretch(text(QStringLiteral("Privasi Terjaga: Data dihitung secara agregat dan "
                                                               "anonim. Aplikasi 100% bebas dari iklan dan pelacak "
                                                               "komersial."),
                                                Type::Caption, &Palette::text))}
                                   .spacing(space::s)))
                        ->fill(&Palette::tint)
                        ->border(&Palette::primary, 1, 70)
                        ->radius(12)
                        ->padding(space::m);

    QWidget *scrolled =
        Column{Row{stretch(kpiBox(&Palette::primaryText, QStringLiteral("Total Kunjungan"),
                                  SectionTexts::grouped(s.totalVisits))),
                   stretch(kpiBox(&Palette::goldText, QStringLiteral("Pengunjung Unik"),
                                  SectionTexts::grouped(s.totalVisitors)))}
                   .spacing(space::m),
               Row{stretch(kpiBox(&Palette::leaveText, QStringLiteral("Hari Ini"), SectionTexts::grouped(s.todayVisits))),
                   stretch(kpiBox(&Palette::eventGreen, QStringLiteral("Online Sekarang"),
                                  SectionTexts::onlineNow(s.onlineUsers)))}
                   .spacing(space::m),
               gap(space::s),
               heading(QStringLiteral("Distribusi Platform Pengguna")),
               platformRow(&Palette::primaryText, split.web, Icon::Web, QStringLiteral("Web Browser (PWA)"),
                           SectionTexts::platformPercent(split.web, split.total)),
               platformRow(&Palette::eventGreen, split.android, Icon::Android, QStringLiteral("Aplikasi Android (APK)"),
                           SectionTexts::platformPercent(split.android, split.total)),
               platformRow(&Palette::goldText, split.windows, Icon::MicrosoftWindows,
                           QStringLiteral("Aplikasi PC Windows (64-bit)"),
                           SectionTexts::platformPercent(split.windows, split.total)),
               gap(space::s),
               heading(QStringLiteral("Fitur Paling Banyak Diakses")),
               features,
               gap(space::s),
               privacy}
            .spacing(space::m);
    QScrollArea *scroll = scrollPage(scrolled);

    auto *inner = new QWidget;
    auto *layout = new QVBoxLayout(inner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(space::m);
    layout->addWidget(Row{aligned(new IconView(Icon::AccountGroup, 24, &Palette::primaryText), Qt::AlignVCenter),
                          aligned(stretch(text(QStringLiteral("Statistik Komunitas Qalbenta"), Type::Headline,
                                               &Palette::text, 2)),
                                  Qt::AlignVCenter),
                          aligned(refresh, Qt::AlignVCenter)}
                          .spacing(space::m));
    // The stretch factor gives the scroll area all the height the title row leaves, and since that
    // row sits outside it, the title and the refresh button stay in view while the figures scroll.
    layout->addWidget(scroll, 1);
    auto *body = new WindowShareBody(inner, kOpenHeight, 260);
    body->setAccessibleName(QStringLiteral("Statistik Komunitas Qalbenta"));
    // body is the context object, so the connection ends when the sheet's content is destroyed and
    // the handler cannot run on a dead widget. The provider is captured by reference and has to
    // outlive the sheet.
    QObject::connect(refresh, &QAbstractButton::clicked, body, [&stats, body] {
        launch(stats.refreshStats(), "Error refreshing statistics:");
        // Shown as soon as launch returns and not tied to the outcome: it says that a refresh has
        // begun. New figures reach the card through its binding, while this sheet shows them the
        // next time it is opened.
        showSnackBar(body, QStringLiteral("Memperbarui statistik..."), kSnackBarMs);
    });
    stack->push(new Sheet(body), LayerStack::Kind::Sheet);
}

} // namespace qalbenta
