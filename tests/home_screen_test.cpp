/*
 * Drives a real HomeScreen inside a LayerStack, with real providers over a temporary folder, a
 * test clock and loopback hosts, and checks the result by looking up widgets by the name or text
 * they show. SetUp() stores the preferences and host names; a test may still change these and the
 * clock, then calls build(), which waits for the prayer times and shows the screen. From there
 * tests act through clicks, signIn() or prayer->tick(), and mostly poll for the expected text,
 * because updates travel through the event loop. The clock and the preferences are shared among
 * the providers, so one change reaches several of them.
 */
#include "core/database/local_db_service.h"
#include "core/services/note_sync_engine.h"
#include "core/services/notification_service.h"
#include "core/services/update_service.h"
#include "core/utils/hijri_helper.h"
#include "core/utils/launch.h"
#include "platform/http_client.h"
#include "platform/preferences.h"
#include "providers/auth_provider.h"
#include "providers/islamic_month_provider.h"
#include "providers/notes_provider.h"
#include "providers/prayer_provider.h"
#include "providers/stats_provider.h"
#include "providers/sync_provider.h"
#include "providers/zikir_provider.h"
#include "support/find.h"
#include "support/gate.h"
#include "support/loopback_http_server.h"
#include "support/no_credentials.h"
#include "support/no_opener.h"
#include "support/scoped_env.h"
#include "support/test_clock.h"
#include "support/test_engine.h"
#include "support/wait.h"
#include "ui/layers.h"
#include "ui/text.h"
#include "ui/type.h"
#include "views/common/share_helper.h"
#include "views/home/fasting_banner.h"
#include "views/home/home_header.h"
#include "views/home/home_screen.h"
#include "views/home/home_texts.h"
#include "views/update/update_texts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace qalbenta {
namespace {

using test::findByName;
using test::NoCredentials;
using test::waitUntil;

// A named zone rather than the machine's own, so dates and the midnight test come out the same
// wherever the tests run.
const QTimeZone kJakarta(QByteArrayLiteral("Asia/Jakarta"));

// A sync engine that holds each sync until the test lets it go.
class HeldEngine final : public NoteSyncEngine {
public:
    QCoro::Task<bool> hasPendingNotes(QString) override { co_return false; }
    // The run is counted before the wait, so a held sync already shows in runs. hold is read once
    // per run: set it before the sync starts, since clearing it later does not release a run that
    // is waiting at the gate.
    QCoro::Task<SyncResult> performSync(PostgresConfig, QString) override {
        ++runs;
        if (hold)
            co_await gate.wait();
        // The finish time equals the moment at which the fixture's clock starts, so a sync does
        // not appear to end in the future.
        co_return SyncResult{true, QStringLiteral("ok"), 0, 0,
                             QDateTime(QDate(2026, 3, 10), QTime(10, 52, 51), kJakarta)};
    }
    QCoro::Task<ConnectionTestResult> testConnectionDetailed(PostgresConfig, std::function<void(QString)>) override {
        co_return ConnectionTestResult{};
    }
    bool hold = false;
    // Counts syncs started, not finished.
    int runs = 0;
    test::Gate gate;
};

// Every state object the dashboard reads, on a test clock, with nothing
// reaching past loopback.
class HomeScreenTest : public ::testing::Test {
protected:
    // The member objects exist by the time this runs, so these values reach code that reads them
    // later. PrayerProvider is made in build() for that reason: it must find the saved city when
    // it starts.
    void SetUp() override {
        for (const char *key : {"QALBENTA_PRIMARY_WEB_HOST", "QALBENTA_SECOND_WEB_HOST", "QALBENTA_RELAY_HOST",
                                "QALBENTA_DEV_SERVER", "QALBENTA_DATABASE_HOST"})
            env.set(key, "http://127.0.0.1:9");
        // Fonts come before any widget, because the width tests measure text.
        ui::loadFonts();
        // A city chosen by hand asks nobody where we are.
        preferences.setBoolean(PrayerProvider::kManualCityKey, true);
        // The location test relies on this city being different from the fallback one.
        preferences.setString(PrayerProvider::kSavedCityKey, QStringLiteral("Bogor"));
        // Checked a moment ago: the launch check stays quiet.
        preferences.setInteger(UpdateService::kLastCheckKey, clock.now().toMSecsSinceEpoch());
    }

    // Call this after the last change to clock, preferences or env that the screen should meet at
    // its start. Waiting for loading to end lets tests use prayer->schedule() straight away.
    void build() {
        prayer = std::make_unique<PrayerProvider>(nullptr, http, preferences, clock, kJakarta);
        ASSERT_TRUE(waitUntil([&] { return !prayer->isLoading(); }));
        HomeRoutes routes;
        routes.openSignIn = [this](QWidget *) { ++signInOpened; };
        routes.features.puasaSunnah = [this](QWidget *) { ++fastingOpened; };
        // The screen is given references to the fixture's members and callbacks that write to its
        // counters. The raw pointer goes to the layer stack on the next line, and the fixture does
        // not delete it itself.
        home = new HomeScreen({auth, sync, notes, *prayer, seasons, zikir, stats, updates, share, clock},
                              std::move(routes), [this](int i) { tabs.push_back(i); });
        stack = std::make_unique<ui::LayerStack>(home);
        stack->resize(900, 1400);
        stack->show();
    }

    void signIn(const QString &email, const QString &name) {
        auth.switchAccount(email, name);
        // Started without waiting for it to finish, so the screen may follow a little later; tests
        // look for the result with find().
        launch(notes.updateAuthUser(auth.email(), auth.isLoggedIn()), "notes");
        sync.updateAuthAndNotes(auth.isLoggedIn(), {}, auth.email());
    }

    // Polls for up to three seconds and returns null if nothing turns up. It searches the whole
    // stack, so sheets and snack bars count too. To check that something is absent, tests call
    // findByName directly, as this would first use up its whole wait.
    QWidget *find(const QString &name) {
        QWidget *w = nullptr;
        waitUntil([&] { return (w = findByName(stack.get(), name)) != nullptr; }, 3000);
        return w;
    }
    // Like find(), but matches buttons alone, so a plain label with the same words is not returned
    // where a click is needed.
    QAbstractButton *button(const QString &name) {
        QAbstractButton *b = nullptr;
        waitUntil([&] { return (b = findByName<QAbstractButton>(stack.get(), name)) != nullptr; }, 3000);
        return b;
    }
    // Found by type, because its tooltip changes with the account.
    AccountButton *accountButton() { return stack->findChild<AccountButton *>(); }
    // Heights that follow widths settle over a few layout passes.
    static void settle() {
        // Each round delivers the queued layout requests and then the events they cause, which may
        // queue further requests. The count is a fixed number of rounds, not a wait for a
        // condition.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    }
    // The first shown widget that reaches past the page's right edge.
    std::string overflow() const {
        // Right edges are compared in the page's own coordinates, however deep the widget sits. In
        // a 420 px page, a child starting at 400 with a width of 30 ends at 430 and is reported,
        // while one ending exactly at 420 passes. Hidden widgets are skipped. The returned class
        // and name identify the culprit in the failure message; an empty string means that nothing
        // sticks out.
        for (QWidget *w : home->findChildren<QWidget *>()) {
            if (w->isVisibleTo(home) && w->mapTo(home, QPoint(w->width(), 0)).x() > home->width())
                return std::string(w->metaObject()->className()) + " \"" + w->accessibleName().toStdString() + "\"";
        }
        return {};
    }
    // Needs build() first. It returns once the sheet's title is found, so the caller can look at
    // the rows at once.
    void openSheet() {
        QAbstractButton *b = accountButton();
        ASSERT_TRUE(b);
        b->click();
        ASSERT_TRUE(find(QStringLiteral("Akun Qalbenta")));
    }

    // Declaration order matters from here on. Later members take paths and references from earlier
    // ones, and destruction runs backwards, so the folder outlives the database and preferences
    // kept in it.
    QTemporaryDir dir;
    test::ScopedEnv env;
    test::TestClock clock{QDateTime(QDate(2026, 3, 10), QTime(10, 52, 51), kJakarta)};
    Preferences preferences{dir.filePath(QStringLiteral("preferences.json"))};
    QNetworkAccessManager network;
    HttpClient http{&network};
    LocalDbService database{dir.filePath(QStringLiteral("db")), clock};
    test::NoOpener opener;
    test::RecordingChannel channel{QStringLiteral("com.harmandiloq.zikir/notifications")};
    NotificationService notifications{channel, opener};
    ShareHelper share{opener};
    NoCredentials credentials;
    HeldEngine engine;
    AuthProvider auth{preferences};
    NotesProvider notes{database, clock};
    SyncProvider sync{preferences, credentials, engine, clock};
    IslamicMonthProvider seasons{clock, preferences};
    ZikirProvider zikir{database, clock};
    StatsProvider stats{preferences, http, clock};
    UpdateService updates{preferences, http, notifications, clock, dir.filePath(QStringLiteral("downloads"))};
    // Filled by build() and not by an initialiser, so that SetUp() and the test can choose the
    // city first.
    std::unique_ptr<PrayerProvider> prayer;
    HomeScreen *home = nullptr;
    // Declared after the providers so that it is destroyed before them.
    std::unique_ptr<ui::LayerStack> stack;
    // Counters rather than flags, so a test can tell one request from two.
    int signInOpened = 0;
    int fastingOpened = 0;
    std::vector<int> tabs;
};

// The steps build on one another: the sync click has to leave the sheet open, or the sign-in
// button pressed afterwards would be gone.
TEST_F(HomeScreenTest, AGuestIsGreetedAndSeesTheGuestSheet) {
    build();
    EXPECT_TRUE(find(QStringLiteral("Assalamu'alaikum, Sahabat Jamaah")));
    AccountButton *avatar = accountButton();
    ASSERT_TRUE(avatar);
    // The guest's initial is not taken from the name on show: "Sahabat Jamaah" would give "SJ", in
    // the way "Ahmad Fauzi" gives "AF" in the next test.
    EXPECT_EQ(avatar->initials(), QStringLiteral("U"));
    EXPECT_EQ(avatar->dot(), AccountButton::Dot::Guest);
    EXPECT_EQ(avatar->toolTip(), QStringLiteral("Profil & Akun (Sahabat Jamaah)"));

    openSheet();
    for (const char *shown :
         {"Sahabat Jamaah", "Mode Tamu (Belum Terhubung)", "Tamu", "Masuk dengan Akun Google", "Sinkronkan"})
        EXPECT_TRUE(find(QString::fromUtf8(shown))) << shown;
    // A guest is never told the notes are in the cloud.
    EXPECT_FALSE(findByName(stack.get(), QStringLiteral("Sudah Sinkron")));
    EXPECT_TRUE(find(HomeTexts::syncText(HomeTexts::SyncState::Guest, 0)));
    EXPECT_FALSE(findByName(stack.get(), QStringLiteral("Keluar dari Akun (Logout)")));

    // Syncing as a guest says so and starts nothing.
    button(QStringLiteral("Sinkronkan"))->click();
    EXPECT_TRUE(waitUntil([&] { return stack->snackBarText() == QStringLiteral("Menyinkronkan data ke cloud..."); }));
    // Checked after the snack bar has appeared, when the click has been dealt with. As runs is
    // raised on entry to performSync, zero means that no sync was even begun.
    EXPECT_EQ(engine.runs, 0);
    EXPECT_TRUE(find(QStringLiteral("Akun Qalbenta"))) << "the sheet stays open";

    // The main button closes the sheet, then asks for the sign-in dialog.
    button(QStringLiteral("Masuk dengan Akun Google"))->click();
    EXPECT_TRUE(waitUntil([&] { return signInOpened == 1; }));
    EXPECT_TRUE(waitUntil([&] { return !findByName(stack.get(), QStringLiteral("Mode Tamu (Belum Terhubung)")); }));
}

// One name is used in three ways: "Ahmad Fauzi" greets as "Ahmad", gives the initials "AF" and
// stands in full in the tooltip.
TEST_F(HomeScreenTest, ASignedInNameGreetsByItsFirstWordAndTheSheetFollowsTheSync) {
    build();
    signIn(QStringLiteral("Ahmad@Example.com"), QStringLiteral("Ahmad Fauzi"));
    EXPECT_TRUE(find(QStringLiteral("Assalamu'alaikum, Ahmad")));
    // The same pointer is read again during and after the sync, so the header has to update this
    // button in place and not replace it.
    AccountButton *avatar = accountButton();
    EXPECT_EQ(avatar->initials(), QStringLiteral("AF"));
    EXPECT_EQ(avatar->dot(), AccountButton::Dot::SignedIn);
    EXPECT_EQ(avatar->toolTip(), QStringLiteral("Profil & Akun (Ahmad Fauzi)"));

    openSheet();
    for (const char *shown :
         {"Ahmad Fauzi", "ahmad@example.com", "Akun Aktif", "Ganti Akun Google", "Keluar dari Akun (Logout)"})
        EXPECT_TRUE(find(QString::fromUtf8(shown))) << shown;
    EXPECT_TRUE(find(QStringLiteral("Sudah Sinkron")));

    // A note not yet in the cloud takes "Sudah Sinkron" away.
    test::await(notes.addNote(NewNote{QStringLiteral("Kajian"), QStringLiteral("isi")}));
    EXPECT_TRUE(find(QStringLiteral("1 catatan menunggu sinkronisasi")));
    // Safe from a race because the waiting-note line was found first, so the sheet has already
    // been updated.
    EXPECT_FALSE(findByName(stack.get(), QStringLiteral("Sudah Sinkron")));

    // A sync started elsewhere shows in the sheet and on the header's dot.
    engine.hold = true;
    // The provider is passed as a parameter, not captured. A coroutine copies its parameters into
    // its frame, but captures stay in the lambda object, which is a temporary here and is gone
    // while the sync still waits at the gate.
    launch([](SyncProvider *s) -> QCoro::Task<void> { co_await s->triggerSync(); }(&sync), "sync");
    EXPECT_TRUE(find(QStringLiteral("Sedang Sinkronisasi...")));
    // The closed gate keeps the sync running, so these checks look at a steady state and not at a
    // brief moment.
    EXPECT_EQ(avatar->dot(), AccountButton::Dot::Syncing);
    EXPECT_FALSE(findByName(stack.get(), QStringLiteral("Sinkronkan")));
    engine.gate.open();
    EXPECT_TRUE(waitUntil([&] { return !sync.isSyncing(); }));
    EXPECT_FALSE(findByName(stack.get(), QStringLiteral("Sedang Sinkronisasi...")));
    EXPECT_EQ(avatar->dot(), AccountButton::Dot::SignedIn);
}

// The snack bar text is the sign that the logout has run; the account state, the sheet and the
// greeting are checked after it.
TEST_F(HomeScreenTest, LogoutClosesTheSheetAndSaysSo) {
    build();
    signIn(QStringLiteral("ahmad@example.com"), QStringLiteral("Ahmad Fauzi"));
    openSheet();
    button(QStringLiteral("Keluar dari Akun (Logout)"))->click();
    EXPECT_TRUE(waitUntil([&] { return stack->snackBarText() == QStringLiteral("Anda telah keluar dari akun."); }));
    EXPECT_FALSE(auth.isLoggedIn());
    EXPECT_TRUE(waitUntil([&] { return !findByName(stack.get(), QStringLiteral("Akun Qalbenta")); }));
    EXPECT_TRUE(find(QStringLiteral("Assalamu'alaikum, Sahabat Jamaah")));
}

TEST_F(HomeScreenTest, TheCountdownAdvancesEachSecondAndNothingElseMoves) {
    build();
    const PrayerSchedule &schedule = *prayer->schedule();
    const HomeTexts::Countdown first = HomeTexts::countdown(schedule, prayer->now());
    // Kept so that the last check can compare pointers and not just words.
    QWidget *heading = find(first.heading);
    ASSERT_TRUE(heading);
    ASSERT_TRUE(find(first.time));
    ASSERT_TRUE(find(first.remaining));
    EXPECT_TRUE(find(HomeTexts::qibla(schedule.qiblaDirection())));
    EXPECT_TRUE(find(prayer->locationName()));

    // Time moves by hand and tick() is called directly, so the test does not wait for a real
    // second.
    clock.set(clock.now().addSecs(1));
    prayer->tick();
    const HomeTexts::Countdown next = HomeTexts::countdown(schedule, prayer->now());
    // Without this, an unchanged text would let the next lookup pass on the old countdown.
    ASSERT_NE(next.remaining, first.remaining);
    EXPECT_TRUE(find(next.remaining));
    EXPECT_EQ(findByName(stack.get(), next.heading), heading) << "the heading is kept, not rebuilt";
}

// No detection answers here, so the refresh lands on the fallback city and says so.
TEST_F(HomeScreenTest, TheLocationLinkDetectsAgainAndReportsTheFallback) {
    build();
    // The starting city must differ from the fallback, or the final check would hold without any
    // refresh.
    ASSERT_NE(prayer->locationName(), QStringLiteral("Jakarta, DKI Jakarta"));
    // The link carries the current place name as its own name, so it is looked up by that.
    QAbstractButton *link = button(prayer->locationName());
    ASSERT_TRUE(link);
    link->click();
    EXPECT_TRUE(
        waitUntil([&] { return stack->snackBarText() == QStringLiteral("Lokasi disetel ke: Jakarta, DKI Jakarta"); }));
    EXPECT_TRUE(find(QStringLiteral("Jakarta, DKI Jakarta")));
}

// Left open over midnight, the date chip and the banner turn to the new day.
TEST_F(HomeScreenTest, MidnightChangesTheDateChipAndTheBanner) {
    // The arguments are day, month and year, so this is the first day of the tenth Hijri month.
    // The conversion gives an optional, and value() throws if there is no date for it.
    const QDate eid = HijriHelper::getGregorianFromHijri({1, 10, 1447}).value();
    clock.set(QDateTime(eid.addDays(-1), QTime(23, 59, 59), kJakarta));
    build();
    auto *banner = stack->findChild<FastingBanner *>();
    ASSERT_TRUE(banner);
    // Rules out a banner that shows this kind from the start, so the later check proves a change.
    EXPECT_NE(banner->banner().kind, HomeTexts::BannerKind::Haram);
    EXPECT_TRUE(find(HomeTexts::gregorianDate(eid.addDays(-1))));

    // Two seconds after the first setting, just across midnight; the tick that follows carries the
    // new day to the widgets.
    clock.set(QDateTime(eid, QTime(0, 0, 1), kJakarta));
    prayer->tick();
    EXPECT_TRUE(find(HomeTexts::gregorianDate(eid)));
    EXPECT_TRUE(find(QStringLiteral("1 Syawwal 1447 H")));
    EXPECT_EQ(banner->banner().kind, HomeTexts::BannerKind::Haram);
    EXPECT_TRUE(find(banner->banner().title));
    // This is the banner found before midnight, so it must have been updated in place and must
    // still lead to the fasting page.
    banner->click();
    EXPECT_EQ(fastingOpened, 1);
}

// On every day of a Hijri year, with its banner, seasonal cards and all, the
// dashboard keeps within a 420 px window and the banner's words wrap.
TEST_F(HomeScreenTest, EveryDayOfAHijriYearFitsANarrowWindow) {
    // The range runs from one Hijri new year up to, but not including, the next, which makes 354
    // or 355 days.
    const QDate first = HijriHelper::getGregorianFromHijri({1, 1, 1448}).value();
    const QDate end = HijriHelper::getGregorianFromHijri({1, 1, 1449}).value();
    clock.set(QDateTime(first, QTime(10, 0), kJakarta));
    build();
    stack->resize(420, 860);
    auto *banner = stack->findChild<FastingBanner *>();
    ASSERT_TRUE(banner);
    // Shows that the height check below met text that really had to wrap; with none, it would pass
    // without testing anything.
    int wrapped = 0;
    // One screen is carried through the whole year, so leftovers from the previous day's cards
    // would show up as well.
    for (QDate day = first; day < end; day = day.addDays(1)) {
        clock.set(QDateTime(day, QTime(10, 0), kJakarta));
        prayer->tick();
        settle();
        const std::string when = day.toString(Qt::ISODate).toStdString();
        // Three different failures are told apart: a layout that demands more than 420 px, a page
        // that has been stretched, and a child that sticks out of a page of the right width.
        ASSERT_LE(home->minimumSizeHint().width(), 420) << when;
        ASSERT_EQ(home->width(), 420) << when;
        ASSERT_EQ(overflow(), "") << when;
        for (auto *text : banner->findChildren<ui::Text *>()) {
            if (!text->isVisibleTo(banner))
                continue;
            // A text must be at least as tall as its wrapped lines need at its present width, or
            // the last line would be cut off.
            ASSERT_GE(text->height(), text->heightForWidth(text->width())) << when << " " << text->text().toStdString();
            if (text->width() < text->sizeHint().width())
                ++wrapped;
        }
    }
    // The weekday descriptions are longer than a narrow line.
    EXPECT_GT(wrapped, 0);
}

// The longest place name of the city list is cut on the card, not the page.
TEST_F(HomeScreenTest, TheLongestPlaceNameFitsANarrowWindow) {
    // Replaces the city from SetUp(), so it has to come before build().
    preferences.setString(PrayerProvider::kSavedCityKey, QStringLiteral("Labuan Bajo (Manggarai Barat)"));
    build();
    // Makes sure the long name is really in use before widths are measured.
    ASSERT_TRUE(prayer->locationName().startsWith(QStringLiteral("Labuan Bajo")));
    stack->resize(420, 860);
    settle();
    EXPECT_LE(home->minimumSizeHint().width(), 420);
    EXPECT_EQ(overflow(), "");
}

// The launch check answers while another tab shows: the offer waits for the
// dashboard instead of being lost behind the day's throttle.
TEST_F(HomeScreenTest, AnOfferThatArrivesBehindAnotherTabShowsWhenTheDashboardReturns) {
    test::LoopbackHttpServer dev;
    test::ScriptedReply manifest;
    manifest.body = R"({"version":"1.2.22"})";
    // The delay leaves time to hide the dashboard after the request has arrived but before the
    // answer does.
    manifest.delayMs = 300;
    dev.route(QStringLiteral("/qalbenta/version.json"), manifest);
    env.set("QALBENTA_DEV_SERVER", dev.origin().toUtf8());
    // SetUp() stored a recent check, which would keep the launch check quiet.
    preferences.remove(UpdateService::kLastCheckKey);
    build();
    ASSERT_TRUE(waitUntil([&] { return dev.count(QStringLiteral("/qalbenta/version.json")) == 1; }));
    home->hide(); // what the shell does on a switch to another tab
    // The key was removed above, so its return is the sign that the check has been completed.
    ASSERT_TRUE(waitUntil([&] { return preferences.integer(UpdateService::kLastCheckKey).has_value(); }));
    // Gives an offer that wrongly ignores the hidden dashboard a chance to appear before its
    // absence is checked.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(findByName(stack.get(), QStringLiteral("Perbarui Sekarang")));

    // The check time is fresh again by now, so the offer has to come from the answer already
    // received and not from a new check.
    home->show();
    EXPECT_TRUE(button(QStringLiteral("Perbarui Sekarang")));
    EXPECT_TRUE(find(UpdateTexts::versionLine(QStringLiteral("1.2.22"))));
}

} // namespace
} // namespace qalbenta

namespace qalbenta {
namespace {

// At the narrowest window the snack bar of the account sheet's sync stands
// above the sheet, clear of the sync row it answers.
TEST_F(HomeScreenTest, TheAccountSheetsSyncRowStaysClearOfItsSnackBarAtTheNarrowestWidth) {
    build();
    // Narrowed before the sheet opens, so the sheet is laid out at this width from the start.
    // Nobody is signed in, so the click gives the guest's message.
    stack->resize(420, 860);
    openSheet();
    QAbstractButton *syncNow = button(QStringLiteral("Sinkronkan"));
    ASSERT_TRUE(syncNow);
    syncNow->click();
    const QString message = QStringLiteral("Menyinkronkan data ke cloud...");
    ASSERT_TRUE(waitUntil([&] { return stack->snackBarText() == message; }));
    // Both rectangles are worked out anew on each poll, which gives a bar that is still moving
    // time to settle. The row is mapped into the stack's coordinates so that it can be compared
    // with the bar's geometry.
    EXPECT_TRUE(waitUntil([&] {
        QWidget *bar = findByName(stack.get(), message);
        const QRect row(syncNow->mapTo(stack.get(), QPoint(0, 0)), syncNow->size());
        return bar && bar->isVisible() && !bar->geometry().intersects(row);
    }));
}

} // namespace
} // namespace qalbenta
