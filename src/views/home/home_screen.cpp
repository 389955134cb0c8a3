#include "views/home/home_screen.h"

#include "core/utils/launch.h"
#include "data/sahih_hadith_data.h"
#include "platform/clock.h"
#include "providers/prayer_provider.h"
#include "ui/controls.h"
#include "ui/keyboard.h"
#include "ui/layout.h"
#include "ui/scroll_page.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/type.h"
#include "views/home/account_sheet.h"
#include "views/home/dhikr_progress_card.h"
#include "views/home/fasting_banner.h"
#include "views/home/hadith_card.h"
#include "views/home/home_header.h"
#include "views/home/prayer_countdown_card.h"
#include "views/home/recent_notes_section.h"
#include "views/home/seasonal_section.h"
#include "views/home/stats_card.h"
#include "views/update/update_views.h"

#include <QBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace qalbenta {

using namespace ui;

HomeScreen::HomeScreen(HomeServices services, HomeRoutes routes, std::function<void(int)> onNavigateToTab,
                       QWidget *parent)
    : Surface(&Palette::background, parent), services_(services), routes_(std::move(routes)),
      onNavigateToTab_(std::move(onNavigateToTab)) {
    setAccessibleName(QStringLiteral("Beranda"));
    header_ =
        new HomeHeader(services_.auth, services_.sync, services_.clock,
                       {routes_.features.alarm, routes_.features.about, [this](QWidget *) { showAccountSheet(); }});
    QScrollArea *scroll = scrollPage(buildBody());
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, header_, &HomeHeader::setScrolled);
    scroll_ = scroll;
    scroll->viewport()->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header_);
    layout->addWidget(scroll, 1);

    shownDay_ = services_.clock.now().date();
    connect(&services_.prayer, &ChangeNotifier::changed, this, &HomeScreen::followDay);
}

QWidget *HomeScreen::buildBody() {
    const HomeServices &s = services_;
    const FeatureRoutes &f = routes_.features;
    banner_ = new FastingBanner(s.clock, f.puasaSunnah);
    seasonal_ = new SeasonalSection(s.seasons, s.share);
    // Where the rest goes once built; hidden until then, so that it takes no
    // room, and made now, so that it stands in the focus chain where the
    // rest belongs.
    rest_ = new QWidget;
    auto *restBox = new QVBoxLayout(rest_);
    restBox->setContentsMargins(0, 0, 0, 0);
    rest_->hide();
    return Column{new PrayerCountdownCard(s.prayer, {f.prayerTimes, f.qibla}), banner_, seasonal_, rest_}
        .spacing(space::l)
        .margins(space::l, space::l);
}

void HomeScreen::buildRest() {
    if (hadith_)
        return;
    const HomeServices &s = services_;
    const FeatureRoutes &f = routes_.features;
    hadith_ = new HadithCard(s.seasons, s.share, SahihHadithData::getRandom(),
                             [this] { hadith_->setHadith(SahihHadithData::getRandom(hadith_->hadith().id)); });
    auto *heading = new Text(QStringLiteral("Fitur Utama"), Type::Title);
    auto *badge = new Chip(QStringLiteral("14 Alur Ibadah"), Icon::Creation, {&Palette::goldTint, &Palette::goldText});
    badge->setAccessibleName(QStringLiteral("14 Alur Ibadah"));
    rest_->layout()->addWidget(
        Column{hadith_,
               new DhikrProgressCard(s.zikir, onNavigateToTab_),
               new StatsCard(s.stats),
               gap(space::s),
               // In line with the grid, which stops growing before the column does.
               contentColumn(Row{aligned(stretch(heading), Qt::AlignVCenter), aligned(badge, Qt::AlignVCenter)}
                                 .spacing(space::s),
                             FeatureGrid::widestWidth()),
               new FeatureGrid(homeFeatureTiles(f)),
               gap(space::s),
               new RecentNotesSection(s.auth, s.notes, s.sync, s.clock, routes_.openSignIn, onNavigateToTab_)}
            .spacing(space::l));
    // New widgets join the window's focus chain at its end, past whatever
    // was made since the page; they are moved to follow the seasonal cards.
    followInTabOrder(rest_, rest_);
    rest_->show();
}

bool HomeScreen::eventFilter(QObject *watched, QEvent *event) {
    // Where the first cards do not fill the page's height, the rest is seen
    // in the first frame too, and is built before it.
    if (event->type() == QEvent::Resize && !hadith_ && watched == scroll_->viewport()) {
        QWidget *page = scroll_->widget();
        const QWidget *viewport = scroll_->viewport();
        int height = page->heightForWidth(viewport->width());
        if (height < 0)
            height = page->sizeHint().height();
        if (height < viewport->height())
            buildRest();
    }
    return Surface::eventFilter(watched, event);
}

void HomeScreen::paintEvent(QPaintEvent *event) {
    Surface::paintEvent(event);
    // The cards below the first screen are built once it is painted: they
    // cost the first frame a third of its time, and nobody sees them there.
    if (!hadith_ && !restQueued_) {
        restQueued_ = true;
        QTimer::singleShot(0, this, &HomeScreen::buildRest);
    }
}

void HomeScreen::showAccountSheet() {
    qalbenta::showAccountSheet(this, services_.auth, services_.sync, services_.notes, routes_.openSignIn);
}

void HomeScreen::followDay() {
    const QDate today = services_.clock.now().date();
    if (today == shownDay_)
        return;
    shownDay_ = today;
    header_->refreshDate();
    banner_->refresh();
    seasonal_->refreshForNewDay();
}

void HomeScreen::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (updateChecked_)
        return;
    updateChecked_ = true;
    // After the first frame; the check keeps its own daily throttle.
    QTimer::singleShot(0, this, [this] { launch(checkUpdateOnLaunch(this, services_.updates), "Update check:"); });
}

} // namespace qalbenta
