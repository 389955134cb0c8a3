/*
 * Builds the application's object graph and its screens in one constructor. A Services struct owns
 * the long-lived objects, and the constructor fills it in dependency order, since the providers
 * take references to those made before them. Change signals then carry data onward: the prayer
 * provider drives the dhikr counts, the seasonal programmes and the alarms, while the account
 * drives the notes and the sync. The screens get references to these objects through route lambdas
 * and tab factories, so Services must outlive the widgets, which the destructor sees to.
 */
#include "main/qalbenta_app.h"

#include "core/database/local_db_service.h"
#include "core/services/google_auth_service.h"
#include "core/services/indonesian_holidays.h"
#include "core/services/notification_service.h"
#include "core/services/postgres_sync_service.h"
#include "core/services/update_service.h"
#include "core/utils/launch.h"
#include "main/active_alarm_banner.h"
#include "main/color_scheme.h"
#include "main/main_navigation_shell.h"
#include "platform/audio_player.h"
#include "platform/deployment.h"
#include "platform/location_service.h"
#include "platform/http_client.h"
#include "platform/system_credential_store.h"
#include "platform/paths.h"
#include "platform/preferences.h"
#include "platform/tls_trust.h"
#include "platform/url_opener.h"
#include "providers/alarm_provider.h"
#include "providers/audio_provider.h"
#include "providers/auth_provider.h"
#include "providers/calendar_provider.h"
#include "providers/doa_provider.h"
#include "providers/islamic_month_provider.h"
#include "providers/mutabaah_provider.h"
#include "providers/notes_provider.h"
#include "platform/compass_source.h"
#include "providers/prayer_provider.h"
#include "providers/qibla_provider.h"
#include "providers/quran_provider.h"
#include "providers/stats_provider.h"
#include "providers/sunnah_fasting_reminder.h"
#include "providers/sync_provider.h"
#include "providers/zikir_provider.h"
#include "ui/keyboard.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/type.h"
#include "views/about/about_screen.h"
#include "views/account/google_auth_dialog.h"
#include "views/alarms/alarm_screen.h"
#include "views/calendar/calendar_screen.h"
#include "views/prayer/prayer_screen.h"
#include "views/common/share_helper.h"
#include "views/doa/doa_screen.h"
#include "views/doa/situational_doa_screen.h"
#include "views/fasting/puasa_sunnah_screen.h"
#include "views/home/home_screen.h"
#include "views/mutabaah/mutabaah_screen.h"
#include "views/notes/notes_screen.h"
#include "views/qibla/qibla_screen.h"
#include "views/quran/quran_screen.h"
#include "views/seasonal/islamic_month_option_sheet.h"
#include "views/seasonal/islamic_month_screen.h"
#include "views/sholat/sholat_screen.h"
#include "views/sync/postgres_config_screen.h"
#include "views/zikir/zikir_screen.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace qalbenta {

using namespace ui;

namespace {

// Without the audio plug-in every play ends at once in the player's log.
class AbsentAudioBackend final : public AudioBackend {
public:
    // The folder is ignored, so the root can pass it on without asking which backend it got. A
    // null player from createPlayer means there is nothing to play with.
    void setAssetFolder(const QString &) override {}
    std::unique_ptr<AudioPlayer> createPlayer() override { return nullptr; }
};

// Long enough to be read when it comes with the first frame.
constexpr int kDamageNoticeMs = 10000;

// One salvaged row is enough for the first text: rowsKept 1 says that the readable data was
// restored, rowsKept 0 that new data was begun. Both say that the old copy is kept.
QString recoveryText(const Recovery &recovery) {
    return recovery.rowsKept > 0
               ? QStringLiteral("Data tersimpan rusak. Yang masih terbaca sudah dipulihkan, dan salinan lamanya "
                                "tetap disimpan.")
               : QStringLiteral("Data tersimpan rusak, jadi Qalbenta memulai data baru. Salinan lamanya tetap "
                                "disimpan.");
}

} // namespace

// Members are built from top to bottom and destroyed from bottom to top, so one that refers to
// another must stand below it. The url opener comes before share and notifications, and the
// network manager before http, which takes its address. The same order matters for the pointers
// filled in later: sync stands below postgresSync, and calendar below holidays.
struct QalbentaApp::Services {
    // A given clock is held by reference and not copied, so the caller's object must outlive this
    // one. Without one the reference binds to the member systemClock, which is declared first.
    Services(EngineServices &engine, const Clock *givenClock)
        : clock(givenClock ? *givenClock : systemClock),
          notifications(engine.channel(QStringLiteral("com.harmandiloq.zikir/notifications")), urlOpener) {}
    SystemClock systemClock;
    const Clock &clock;
    Preferences preferences{Paths::preferencesFile()};
    DesktopUrlOpener urlOpener;
    ShareHelper share{urlOpener};
    QNetworkAccessManager network;
    HttpClient http{&network};
    NotificationService notifications;
    // Set by the root once it can show a snack bar; runs on the loop.
    std::function<void(const Recovery &)> tellRecovery;
    // The callback looks at tellRecovery when it runs, not when it is made, so the function can be
    // set after the database service exists. While it is empty a report is passed over without a
    // call.
    LocalDbService database{Paths::databasesDir(), clock, [this](const Recovery &r) {
                                if (tellRecovery)
                                    tellRecovery(r);
                            }};
    AbsentAudioBackend absentAudio;
    // These stay null until the QalbentaApp constructor assigns them. Its lambdas dereference them
    // without a test, so none may run before the objects it uses are made.
    std::unique_ptr<ZikirProvider> zikir;
    std::unique_ptr<PrayerProvider> prayer;
    AbsentCompassSource compass;
    std::unique_ptr<QiblaProvider> qibla;
    std::unique_ptr<IndonesianHolidays> holidays;
    std::unique_ptr<CalendarProvider> calendar;
    std::unique_ptr<SunnahFastingReminder> fastingReminder;
    std::unique_ptr<IslamicMonthProvider> islamicMonth;
    std::unique_ptr<AudioProvider> audio;
    std::unique_ptr<AlarmProvider> alarms;
    std::unique_ptr<ColorScheme> colorScheme;
    SystemCredentialStore credentials;
    std::unique_ptr<AuthProvider> auth;
    std::unique_ptr<NotesProvider> notes;
    std::unique_ptr<PostgresSyncService> postgresSync;
    std::unique_ptr<SyncProvider> sync;
    std::unique_ptr<StatsProvider> stats;
    std::unique_ptr<GoogleAuthService> signIn;
    std::unique_ptr<UpdateService> updates;
    // Created when a screen first reads them.
    std::unique_ptr<DoaProvider> doa;
    std::unique_ptr<QuranProvider> quran;
    std::unique_ptr<MutabaahProvider> mutabaah;
    // Must be filled before the first doas() or quranReader() call, because each passes the folder
    // on only when it creates its provider.
    QString assetFolder;
    // The first call creates the provider and later calls return the same one, so every doa screen
    // works on one set of state. The reference holds as long as Services does.
    DoaProvider &doas() {
        if (!doa)
            doa = std::make_unique<DoaProvider>(preferences, assetFolder);
        return *doa;
    }
    MutabaahProvider &mutabaahTracker() {
        if (!mutabaah)
            mutabaah = std::make_unique<MutabaahProvider>(preferences, clock);
        return *mutabaah;
    }
    // Same pattern as doas(): a session that never opens the Quran screen never builds this
    // provider.
    QuranProvider &quranReader() {
        if (!quran)
            quran = std::make_unique<QuranProvider>(preferences, assetFolder);
        return *quran;
    }
};

// The order of the steps matters throughout: theme and trust settings first, then the providers,
// then the routes that refer to them, and last the widgets that use the routes. A parent is
// optional; the screens and the layer stack are made below this widget either way.
QalbentaApp::QalbentaApp(EngineServices &engine, const Clock *clock, QWidget *parent)
    : QWidget(parent), services_(std::make_unique<Services>(engine, clock)) {
    setAccessibleName(QStringLiteral("Qalbenta"));
    ui::pressButtonsOnReturn();
    // Lambdas below capture s by reference and outlive this constructor. That works because they
    // then refer to the Services object itself, which stays at one heap address for as long as
    // services_ owns it.
    Services &s = *services_;
    // The cast is not checked at run time, so the plug-in registered under this name must really
    // provide an AudioBackend. A null result means that there is no plug-in, and absentAudio takes
    // its place, so the pointer is never null from here on.
    auto *audioBackend = static_cast<AudioBackend *>(engine.pluginService(kAudioPluginName));
    if (!audioBackend)
        audioBackend = &s.absentAudio;
    audioBackend->setAssetFolder(engine.assetFolder());
    s.assetFolder = engine.assetFolder();

    // Before any request: a private deployment's own authority.
    trustDeploymentAuthority();

    // The theme is set once by hand before any screen is built, and the connection after it covers
    // later changes of the desktop setting.
    s.colorScheme = std::make_unique<ColorScheme>();
    AppThemes::instance().setDark(s.colorScheme->isDark(), false);
    connect(s.colorScheme.get(), &ColorScheme::changed, this,
            [this] { AppThemes::instance().setDark(services_->colorScheme->isDark()); });

    // Before the first statement: a damaged database is found at its open.
    s.tellRecovery = [this](const Recovery &recovery) {
        // The stack is looked up when the report arrives, because it is created only near the end
        // of this constructor.
        if (auto *stack = findChild<LayerStack *>())
            stack->showSnackBar(recoveryText(recovery), kDamageNoticeMs, LayerStack::SnackBarTone::Error);
    };

    // The state objects, in the root's order; each starts its own loading.
    // What they store as they start goes to the file in one write.
    Preferences::Batch startWrites(s.preferences);
    s.zikir = std::make_unique<ZikirProvider>(s.database, s.clock);
    // The place is looked for after the first frame; until then the card
    // shows the saved city, or that it is loading.
    s.prayer = std::make_unique<PrayerProvider>(static_cast<LocationService *>(engine.pluginService(kLocationPluginName)),
                                                s.http, s.preferences, s.clock, QTimeZone::systemTimeZone(), nullptr,
                                                PrayerProvider::Locate::WhenStarted);
    // The prayer clock's second also moves the dhikr counts to a new date.
    connect(s.prayer.get(), &ChangeNotifier::changed, s.zikir.get(), [&s] { s.zikir->tick(); });
    // Takes the compass by address and the prayer provider by reference, so both must exist
    // already and must outlive it.
    s.qibla = std::make_unique<QiblaProvider>(&s.compass, *s.prayer);
    s.holidays = std::make_unique<IndonesianHolidays>(s.clock, s.preferences, s.http,
                                                      Deployment::origin(DeploymentKey::HolidayHost));
    // Its first holiday request waits for the first frame, as the place does.
    s.calendar = std::make_unique<CalendarProvider>(s.clock, *s.holidays, nullptr, CalendarProvider::Sync::WhenStarted);
    s.fastingReminder = std::make_unique<SunnahFastingReminder>(s.clock, s.preferences, s.notifications);
    // The seasonal programmes follow the prayer location; each coordinate
    // falls back to the chosen city's on its own.
    s.islamicMonth = std::make_unique<IslamicMonthProvider>(s.clock, s.preferences);
    // Example: with a known latitude of -6.2 and no longitude, the call passes -6.2 together with
    // the selected city's longitude. The lambda is used twice, for the starting values and for
    // each later announcement.
    auto followLocation = [&s] {
        const CityLocation &city = s.prayer->selectedCity();
        s.islamicMonth->updateLocation(s.prayer->locationName(), s.prayer->latitude().value_or(city.latitude),
                                       s.prayer->longitude().value_or(city.longitude));
    };
    // A signal tells only of changes after the connection, so the state that is already there has
    // to be passed on by hand. The alarms, the notes and the sync are primed in the same way
    // below.
    followLocation();
    connect(s.prayer.get(), &ChangeNotifier::changed, s.islamicMonth.get(), followLocation);
    s.audio = std::make_unique<AudioProvider>(*audioBackend, s.http, s.preferences,
                                              QDir(Paths::documentsDir()).filePath(QStringLiteral("offline_audio_cache")));
    // The alarms follow the prayer schedule: each announcement passes it on,
    // and the alarms act only on a changed one.
    s.alarms = std::make_unique<AlarmProvider>(s.notifications, *audioBackend, s.preferences, s.clock);
    s.alarms->updatePrayerSchedule(s.prayer->schedule());
    connect(s.prayer.get(), &ChangeNotifier::changed, s.alarms.get(),
            [&s] { s.alarms->updatePrayerSchedule(s.prayer->schedule()); });

    // The account before the first frame; the notes and the sync follow it.
    s.auth = std::make_unique<AuthProvider>(s.preferences);
    s.notes = std::make_unique<NotesProvider>(s.database, s.clock);
    // Reads the account afresh at each call, so the connection needs no arguments. The notes load
    // as a task given to launch, and this function does not await the result.
    auto followAccount = [&s] { launch(s.notes->updateAuthUser(s.auth->email(), s.auth->isLoggedIn()),
                                       "Error loading notes:"); };
    followAccount();
    connect(s.auth.get(), &ChangeNotifier::changed, s.notes.get(), followAccount);
    s.postgresSync = std::make_unique<PostgresSyncService>(s.database, s.http, s.clock);
    s.sync = std::make_unique<SyncProvider>(s.preferences, s.credentials, *s.postgresSync, s.clock);
    // The sync gets the reload as a callback and so needs no reference to the notes provider. This
    // also runs on every announcement of the notes, often with the same login state and address,
    // so updateAuthAndNotes has to bear repeated calls with equal values.
    auto followNotes = [&s] {
        s.sync->updateAuthAndNotes(
            s.auth->isLoggedIn(), [&s] { launch(s.notes->loadNotes(), "Error loading notes:"); }, s.auth->email());
    };
    followNotes();
    // On an account change Qt calls the slots in the order of their connection, so the notes are
    // told of the new account before the sync is.
    connect(s.auth.get(), &ChangeNotifier::changed, s.sync.get(), followNotes);
    connect(s.notes.get(), &ChangeNotifier::changed, s.sync.get(), followNotes);
    s.stats = std::make_unique<StatsProvider>(s.preferences, s.http, s.clock);
    s.signIn = std::make_unique<GoogleAuthService>(s.http, s.notifications, s.clock);
    s.updates = std::make_unique<UpdateService>(s.preferences, s.http, s.notifications, s.clock, QDir::tempPath());
    // Ends the batch opened before the first provider. A provider that stores something while it
    // is built belongs above this line, or its write is no longer part of the batch.
    startWrites.finish();
    auto openSignIn = [&s](QWidget *from) {
        launch(GoogleAuthDialog::show(from, AccountServices{*s.auth, *s.sync, *s.signIn}), "Sign-in dialog:");
    };

    // The screen is created only once a stack is found, so there is no page to clean up when there
    // is none.
    auto openAlarmSettings = [this, &s] {
        if (auto *stack = findChild<LayerStack *>())
            stack->push(new AlarmScreen(*s.alarms, s.notifications), LayerStack::Kind::Page);
    };
    // The prayer screen sees the alarms through these functions. The list it gets is a copy of ids
    // and switches taken at the time of the call, so it must ask again after a change.
    PrayerScreen::Alarms prayerAlarms{s.alarms.get(),
                                      [&s] {
                                          std::vector<PrayerScreen::AdhanAlarm> list;
                                          for (const AlarmItem &a : s.alarms->alarms())
                                              list.push_back({a.id, a.isEnabled});
                                          return list;
                                      },
                                      [&s](const QString &id) {
                                          // The toggle's success is read from the failure counter.
                                          // With 2 failures before and 2 after, the result is
                                          // true; if storing fails and the counter goes to 3, it
                                          // is false.
                                          const int failures = s.alarms->storeFailures();
                                          s.alarms->toggleAlarm(id);
                                          return s.alarms->storeFailures() == failures;
                                      },
                                      openAlarmSettings};
    // The calendar passes the month it wants opened, whereas the home's islamicMonth route passes
    // nullopt.
    CalendarRoutes calendarRoutes{
        [&s](QWidget *from, int month) { openIslamicMonthScreen(from, *s.islamicMonth, s.share, month, 0); },
        [&s](QWidget *from) { showIslamicMonthOptionFolderSheet(from, *s.islamicMonth, s.share); }};
    // The page is already built when it arrives here, so it must either go to the stack or be
    // deleted. Otherwise it would leak when the starting widget is in no stack.
    auto push = [](QWidget *from, QWidget *page) {
        if (auto *stack = LayerStack::of(from))
            stack->push(page, LayerStack::Kind::Page);
        else
            delete page;
    };
    // audioBackend is captured by value since it is a local pointer; a reference to it would
    // dangle once the constructor returns.
    auto openMoodPage = [&s, audioBackend](QWidget *from) { openSituationalDoaScreen(from, *audioBackend, s.share); };
    // The routes live on inside the home screen, so they copy the local helpers (prayerAlarms,
    // calendarRoutes, openSignIn, push) and refer only to Services. The designated initialisers
    // must keep the order in which FeatureRoutes declares its members.
    FeatureRoutes features{
        .zikir =
            [&s](QWidget *from) {
                // Each opening makes a new screen. It shares its providers with the tab of the
                // same kind, so both show the same counts.
                pushTabScreenAsPage(from, new ZikirScreen(*s.zikir, *s.audio), QStringLiteral("Zikir Sunnah"));
            },
        .prayerTimes =
            [&s, prayerAlarms](QWidget *from) {
                pushTabScreenAsPage(from, new PrayerScreen(*s.prayer, prayerAlarms), QStringLiteral("Jadwal Sholat"));
            },
        .qibla =
            [&s](QWidget *from) {
                pushTabScreenAsPage(from, new QiblaScreen(*s.qibla, *s.prayer), QStringLiteral("Arah Kiblat"));
            },
        .sholatGuide = [&s](QWidget *from) { openSholatScreen(from, *s.audio, s.share); },
        .quran = [&s](QWidget *from) { openQuranScreen(from, s.quranReader(), *s.audio, s.share); },
        .doa = [&s, openMoodPage](QWidget *from) { openDoaScreen(from, s.doas(), *s.audio, s.share, openMoodPage); },
        .moodDoa = openMoodPage,
        .mutabaah = [&s](QWidget *from) { openMutabaahScreen(from, s.mutabaahTracker()); },
        .calendar =
            [&s, calendarRoutes](QWidget *from) {
                pushTabScreenAsPage(from, new CalendarScreen(*s.calendar, *s.fastingReminder, s.clock, calendarRoutes),
                                    QStringLiteral("Kalender Hijri"));
            },
        .puasaSunnah = [&s, push](QWidget *from) { push(from, new PuasaSunnahScreen(s.clock, *s.fastingReminder)); },
        .islamicMonth =
            [&s](QWidget *from) { openIslamicMonthScreen(from, *s.islamicMonth, s.share, std::nullopt, 0); },
        .alarm = [&s, push](QWidget *from) { push(from, new AlarmScreen(*s.alarms, s.notifications)); },
        .notes =
            [&s, openSignIn](QWidget *from) { openNotesScreen(from, *s.notes, *s.sync, *s.auth, s.clock, openSignIn); },
        .about = [&s](QWidget *from) { openAboutScreen(from, *s.updates); },
        .cloudSync = [&s](QWidget *from) { openPostgresConfigScreen(from, *s.sync, *s.notes); },
    };
    // The fonts, registered aside while the state objects were made (or here,
    // where nobody did), before the first text.
    ui::loadFonts();
    // The home is built before the shell that it switches.
    auto shellRef = std::make_shared<QPointer<MainNavigationShell>>();
    // The callback needs a shell that does not exist yet, so it holds a shared slot that is filled
    // after the shell is made. The QPointer in it turns null when the shell is destroyed.
    auto *home = new HomeScreen(
        {*s.auth, *s.sync, *s.notes, *s.prayer, *s.islamicMonth, *s.zikir, *s.stats, *s.updates, s.share, s.clock},
        {std::move(features), openSignIn}, [shellRef](int index) {
            // Calls that come before the slot is filled or after the shell is gone do nothing.
            if (*shellRef)
                (*shellRef)->onNavigateToTab(index);
        });
    // The first factory hands over the home built above and so can serve only one call; the others
    // create their screen when called. The order fixes the tab numbers: home 0, zikir 1, prayer 2,
    // qibla 3, calendar 4, notes 5.
    auto *shell = new MainNavigationShell(
        new ActiveAlarmBanner(*s.alarms),
        {[home] { return home; }, [&s] { return new ZikirScreen(*s.zikir, *s.audio); },
         [&s, prayerAlarms] { return new PrayerScreen(*s.prayer, prayerAlarms); },
         [&s] { return new QiblaScreen(*s.qibla, *s.prayer); },
         [&s, calendarRoutes] { return new CalendarScreen(*s.calendar, *s.fastingReminder, s.clock, calendarRoutes); },
         [&s, openSignIn] { return new NotesScreen(*s.notes, *s.sync, *s.auth, s.clock, openSignIn); }});
    *shellRef = shell;
    // Starts the work that the prayer and calendar providers held back because they were made with
    // WhenStarted. Without these two connections neither would begin on its own.
    connect(shell, &MainNavigationShell::firstFrameShown, s.prayer.get(), &PrayerProvider::startLocating);
    connect(shell, &MainNavigationShell::firstFrameShown, s.calendar.get(), &CalendarProvider::startSyncing);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *stack = new LayerStack(shell);
    // The layout already belongs to this widget, so adding the stack makes it a child of the root.
    // The findChild lookups above and the destructor both depend on that.
    layout->addWidget(stack);
    // The preferences were read while Services was being built, before there was a stack to show a
    // notice on, so the outcome is asked for here.
    if (!s.preferences.setAsideCopy().isEmpty())
        stack->showSnackBar(QStringLiteral("Pengaturan tersimpan rusak, jadi dikembalikan ke bawaan. Salinan lamanya "
                                           "tetap disimpan."),
                            kDamageNoticeMs, LayerStack::SnackBarTone::Error);
    // The player reports a recording that could not start; whatever screen
    // started it, the user hears of it once.
    connect(s.audio.get(), &AudioProvider::playbackFailed, stack, [stack](const QString &error) {
        // The stack is the connection's context object, so the connection ends when the stack is
        // deleted, which happens before the audio provider goes.
        stack->showSnackBar(QStringLiteral("Gagal memutar audio: ") + error, 4000, LayerStack::SnackBarTone::Error);
    });
}

// The coroutine works on services_, so the app object must stay alive until the returned task has
// finished.
QCoro::Task<void> QalbentaApp::initNotifications() { co_await services_->notifications.init(); }

// Members are destroyed after this body but before the QWidget base, which would otherwise delete
// the children only once services_ was gone. Only direct children are listed, because each deletes
// its own descendants and a full list would delete those twice.
QalbentaApp::~QalbentaApp() {
    // Screens go before the state objects they read.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

} // namespace qalbenta
