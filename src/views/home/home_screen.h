#pragma once

#include "ui/surface.h"
#include "views/home/feature_grid.h"

#include <QDate>
#include <QWidget>

#include <functional>

class QScrollArea;

namespace qalbenta {

class AuthProvider;
class Clock;
class FastingBanner;
class HadithCard;
class HomeHeader;
class IslamicMonthProvider;
class NotesProvider;
class PrayerProvider;
class SeasonalSection;
class ShareHelper;
class StatsProvider;
class SyncProvider;
class UpdateService;
class ZikirProvider;

// The state objects the dashboard reads; all outlive it.
struct HomeServices {
    AuthProvider &auth;
    SyncProvider &sync;
    NotesProvider &notes;
    PrayerProvider &prayer;
    IslamicMonthProvider &seasons;
    ZikirProvider &zikir;
    StatsProvider &stats;
    UpdateService &updates;
    ShareHelper &share;
    const Clock &clock;
};

// What the dashboard opens: every feature as a page, and the sign-in dialog.
struct HomeRoutes {
    FeatureRoutes features;
    std::function<void(QWidget *from)> openSignIn;
};

// The first tab: a pinned header that collapses as the page scrolls, over the
// day's cards and every feature. Kept alive for the whole run, so the hadith
// is drawn and the update check runs once per launch.
class HomeScreen : public ui::Surface {
    Q_OBJECT
public:
    // onNavigateToTab(i) shows the shell's tab i + 1.
    HomeScreen(HomeServices services, HomeRoutes routes, std::function<void(int)> onNavigateToTab,
               QWidget *parent = nullptr);

    void showAccountSheet();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The page's first cards: the prayer countdown, the fasting banner and
    // the seasonal section; the rest follows after the first frame, or
    // before it where those do not fill the page.
    QWidget *buildBody();
    void buildRest();
    // The date chip, the fasting banner and the seasonal cards follow the
    // calendar day; nothing else is rebuilt for it.
    void followDay();

    HomeServices services_;
    HomeRoutes routes_;
    std::function<void(int)> onNavigateToTab_;
    HomeHeader *header_ = nullptr;
    FastingBanner *banner_ = nullptr;
    SeasonalSection *seasonal_ = nullptr;
    HadithCard *hadith_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QWidget *rest_ = nullptr;
    bool restQueued_ = false;
    QDate shownDay_;
    bool updateChecked_ = false;
};

} // namespace qalbenta
