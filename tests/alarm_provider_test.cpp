/*
 * Drives AlarmProvider through whole days with a clock set by hand, a channel that records calls
 * and a fake audio back end. One tick sets the clock and runs the due check to its end; the tests
 * then read the notifications back from the channel and the sounds from the back end. Preferences
 * live in a temporary file that outlasts the provider, so a restart shows what was stored and what
 * was only in memory. The last test swaps the fake for the real audio module and the shipped
 * sounds.
 */
#include "providers/alarm_provider.h"

#include "core/services/notification_service.h"
#include "core/utils/kemenag_prayer_calculator.h"
#include "data/city_table.h"
#include "platform/preferences.h"
#include "plugins/audio/audio_plugin.h"
#include "providers/prayer_provider.h"
#include "support/log_capture.h"
#include "support/audio_output.h"
#include "support/module_backend.h"
#include "support/test_clock.h"
#include "support/test_engine.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <QCborMap>
#include <QLibrary>
#include <QTemporaryDir>

#include <limits>
#include <map>
#include <memory>
#include <set>

namespace qalbenta {
namespace {

using test::LogCapture;

// Fixed, so that the results do not depend on the zone of the machine running the tests.
const QTimeZone kJakarta(QByteArrayLiteral("Asia/Jakarta"));

QDateTime at(int y, int m, int d, int h, int min, int s = 0) { return {QDate(y, m, d), QTime(h, min, s), kJakarta}; }

// NotificationService needs an opener; this one reports success and starts nothing.
class NoOpener final : public UrlOpener {
public:
    QCoro::Task<LaunchResult> openUrl(QString) override { co_return LaunchResult{true, {}}; }
    QCoro::Task<LaunchResult> startProgram(QString) override { co_return LaunchResult{true, {}}; }
};

// A player that starts at once, or fails for the listed assets, and
// completes when the test says so.
class FakePlayer final : public AudioPlayer {
public:
    // Both pointers are borrowed from the back end, which therefore has to outlive the player.
    explicit FakePlayer(std::vector<QString> *plays, const std::set<QString> *missing)
        : plays_(plays), missing_(missing) {}
    void setListener(Listener *listener) override { listener_ = listener; }
    // An empty string reports a good start, any other text is the error. The callback runs before
    // play() returns, and the attempt is recorded even when it fails.
    void play(const AudioSource &source, Started started) override {
        plays_->push_back(source.location);
        started(missing_->count(source.location) ? QStringLiteral("no such asset: ") + source.location : QString());
    }
    void pause() override {}
    void resume() override {}
    void seek(qint64) override {}
    void stop() override { ++stops; }
    // Stands for a sound reaching its natural end, as opposed to being stopped.
    void complete() {
        if (listener_)
            listener_->onCompleted();
    }
    int stops = 0;

private:
    std::vector<QString> *plays_;
    const std::set<QString> *missing_;
    Listener *listener_ = nullptr;
};

// The list of plays belongs to the back end and not to a player, so it keeps growing across
// restarts of the provider.
class FakeBackend final : public AudioBackend {
public:
    void setAssetFolder(const QString &) override {}
    std::unique_ptr<AudioPlayer> createPlayer() override {
        auto player = std::make_unique<FakePlayer>(&plays, &missing);
        last = player.get();
        return player;
    }
    std::vector<QString> plays;
    std::set<QString> missing;
    // Borrowed: the provider side owns the player, so this is valid only until that player is
    // destroyed.
    FakePlayer *last = nullptr;
};

// One showNotification call, decoded from the arguments sent over the channel.
struct Shown {
    int id;
    QString title;
    QString message;
    QString soundType;
};

// Computes a city's prayer times for a day with the real calculator. The results are cached by
// city and day because the week test asks at every tick, more than 20000 times, for only a handful
// of pairs.
PrayerSchedule scheduleFor(const QString &cityName, QDate day) {
    static std::map<std::pair<QString, QDate>, PrayerSchedule> computed;
    if (const auto it = computed.find({cityName, day}); it != computed.end())
        return it->second;
    const CityLocation &city = IslamicCities::cityByName(cityName);
    const KemenagPrayerTimes t =
        KemenagPrayerCalculator::calculate(city.latitude, city.longitude, QDateTime(day, QTime(12, 0), kJakarta), kJakarta);
    // City and province are joined in the same form as the provider's own fallback, such as
    // "Bogor, Jawa Barat", so an equal place compares equal.
    const PrayerSchedule schedule(t.subuh, t.syuruq, t.dzuhur, t.ashar, t.maghrib, t.isya,
                                  city.name + QStringLiteral(", ") + city.province, 0);
    computed.emplace(std::pair{cityName, day}, schedule);
    return schedule;
}

class AlarmProviderTest : public ::testing::Test {
protected:
    // Created on first use, so a test can fill the preferences before the provider loads them.
    AlarmProvider &provider() {
        if (!provider_)
            provider_ = std::make_unique<AlarmProvider>(notifications_, backend_, preferences_, clock_, kJakarta);
        return *provider_;
    }
    // Destroys the old provider before building the new one, so the two never share the store.
    // Preferences, clock, channel and back end stay as they are.
    void restart() {
        provider_.reset();
        provider();
    }
    // One tick of the one-second check at the clock's time. Every peer here
    // answers at once, so the tick has finished when this returns.
    void tick(const QDateTime &t) {
        // The clock comes first, because the check takes the present time from it.
        clock_.set(t);
        test::await(provider().checkDueAlarms());
    }
    // Rebuilt from every call recorded so far, oldest first. To count from zero again a test
    // clears channel_.calls.
    std::vector<Shown> shown() const {
        std::vector<Shown> list;
        for (const auto &call : channel_.calls) {
            if (call.method != QLatin1String("showNotification"))
                continue;
            const QCborMap m = call.arguments.toMap();
            list.push_back({static_cast<int>(m.value(QStringLiteral("id")).toInteger()),
                            m.value(QStringLiteral("title")).toString(), m.value(QStringLiteral("message")).toString(),
                            m.value(QStringLiteral("soundType")).toString()});
        }
        return list;
    }
    int calls(const char *method) const {
        return static_cast<int>(std::count_if(channel_.calls.begin(), channel_.calls.end(),
                                              [&](const auto &c) { return c.method == QLatin1String(method); }));
    }
    // The reference points into the provider's own list, so it must not be kept across restart().
    // An unknown id throws, which fails the test at once.
    const AlarmItem &alarm(const QString &id) {
        for (const AlarmItem &a : provider().alarms()) {
            if (a.id == id)
                return a;
        }
        throw std::runtime_error("no such alarm");
    }
    // Every alarm off but the one named, so a test sees one alarm alone.
    void only(const QString &id) {
        // Only switches alarms off: a named alarm that was already off stays off. The list is
        // walked while it is toggled, which relies on toggleAlarm changing items in place.
        for (const AlarmItem &a : provider().alarms()) {
            if (a.id != id && a.isEnabled)
                provider().toggleAlarm(a.id);
        }
    }

    // Members are destroyed in reverse order, so the provider, declared last, goes before
    // everything it holds a reference to, and the folder outlives the preferences file in it.
    QTemporaryDir dir_;
    Preferences preferences_{dir_.filePath(QStringLiteral("preferences.json"))};
    test::TestClock clock_{at(2026, 3, 2, 9, 0)};
    test::RecordingChannel channel_{QString::fromLatin1(NotificationService::kChannelName)};
    NoOpener opener_;
    NotificationService notifications_{channel_, opener_};
    FakeBackend backend_;
    std::unique_ptr<AlarmProvider> provider_;
};

// Seven days of ticks, across each midnight, a restart in the middle of an
// alarm's minute and a move to a city whose prayers come later: every
// enabled alarm is notified once a day, at the minute then in force, and
// every notified minute rings.
TEST_F(AlarmProviderTest, EachEnabledAlarmRingsOnceADayThroughAWeek) {
    provider().toggleAlarm(QStringLiteral("alarm-dhuha")); // one that is off never rings

    const QDate first(2026, 3, 1); // a Sunday
    const QDateTime moveAt = at(2026, 3, 5, 15, 40);
    const QString jakarta = QStringLiteral("Jakarta Pusat");
    const QString aceh = QStringLiteral("Banda Aceh");
    auto cityAt = [&](const QDateTime &t) { return t < moveAt ? jakarta : aceh; };
    auto minuteOf = [](const QDateTime &t) {
        const QTime local = t.toTimeZone(kJakarta).time();
        return QTime(local.hour(), local.minute());
    };

    std::map<std::pair<QDate, QString>, std::vector<QTime>> rang; // by day and alarm
    std::set<QDateTime> ringingMinutes;
    size_t seen = 0;
    bool restarted = false;
    // A step of 29 seconds puts at least two ticks into every minute, so no minute is missed and
    // each alarm is also checked again within the minute it rang. As 29 does not divide 60, the
    // second of the tick keeps shifting.
    for (QDateTime t = QDateTime(first, QTime(0, 0), kJakarta); t < QDateTime(first.addDays(7), QTime(0, 0), kJakarta);
         t = t.addSecs(29)) {
        // As the root does at every announcement of the prayer state.
        provider().updatePrayerSchedule(scheduleFor(cityAt(t), t.date()));
        tick(t);
        const auto list = shown();
        // The list holds all notifications since the start; seen marks how many were already
        // sorted into days.
        for (; seen < list.size(); ++seen) {
            // A due alarm's notification id is 1000 plus its place in the list, so 1001 is the
            // second alarm.
            const QString id = provider().alarms()[static_cast<size_t>(list[seen].id - 1000)].id;
            rang[{t.date(), id}].push_back(minuteOf(t));
            // A set, because alarms that share a minute, such as Maghrib and breaking the fast,
            // give two notifications but one sound.
            ringingMinutes.insert(QDateTime(t.date(), minuteOf(t), kJakarta));
        }
        // Happens once, on the third day, at the tick where Dzuhur has become the active alarm.
        if (!restarted && t.date() == first.addDays(2) && provider().activeAlarm() &&
            provider().activeAlarm()->id == QLatin1String("alarm-dzuhur")) {
            restarted = true;
            restart();
            provider().updatePrayerSchedule(scheduleFor(cityAt(t), t.date()));
            tick(t); // the same second, inside the minute that just rang
            // The new provider knows nothing of the ring except through the store, so silence here
            // proves that the fired key was saved by then.
            EXPECT_EQ(shown().size(), seen);
        }
    }
    // Without this, a week in which the restart never came about would pass unnoticed.
    ASSERT_TRUE(restarted);
    // Each rung minute played one sound.
    EXPECT_EQ(backend_.plays.size(), ringingMinutes.size());

    for (int d = 0; d < 7; ++d) {
        const QDate day = first.addDays(d);
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        // A prayer-linked alarm's minute in the city in force at that minute.
        auto prayer = [&](const QDateTime &(PrayerSchedule::*time)() const, int offset) {
            // The minute the alarm would have in each city, with the offset in minutes turned into
            // seconds.
            const QTime j = minuteOf((scheduleFor(jakarta, day).*time)().addSecs(offset * 60));
            const QTime a = minuteOf((scheduleFor(aceh, day).*time)().addSecs(offset * 60));
            // If Jakarta's minute lies before the move, it rang there; otherwise Banda Aceh's
            // counts. On the day of the move Ashar is thus taken from Jakarta and Maghrib from
            // Banda Aceh.
            return QDateTime(day, j, kJakarta) < moveAt ? j : a;
        };
        std::map<QString, QTime> expected{
            {QStringLiteral("alarm-sahur"), prayer(&PrayerSchedule::subuh, -30)},
            {QStringLiteral("alarm-buka-puasa"), prayer(&PrayerSchedule::maghrib, 0)},
            {QStringLiteral("alarm-subuh"), prayer(&PrayerSchedule::subuh, 0)},
            {QStringLiteral("alarm-dzuhur"), prayer(&PrayerSchedule::dzuhur, 0)},
            {QStringLiteral("alarm-ashar"), prayer(&PrayerSchedule::ashar, 0)},
            {QStringLiteral("alarm-maghrib"), prayer(&PrayerSchedule::maghrib, 0)},
            {QStringLiteral("alarm-isya"), prayer(&PrayerSchedule::isya, 0)},
            {QStringLiteral("alarm-tahajjud"), QTime(3, 15)},
            {QStringLiteral("alarm-zikir-pagi"), QTime(5, 45)},
            {QStringLiteral("alarm-zikir-petang"), QTime(16, 30)},
        };
        // Sunday and Wednesday evenings only.
        if (day.dayOfWeek() == 7 || day.dayOfWeek() == 3)
            expected[QStringLiteral("alarm-puasa-sunnah")] = QTime(20, 30);
        // The total catches what the loop below cannot see: rings of alarms that are not expected
        // at all, such as Dhuha, which is off, or the fasting reminder on a Monday.
        size_t ringsThatDay = 0;
        for (const auto &[key, minutes] : rang)
            ringsThatDay += key.first == day ? minutes.size() : 0;
        EXPECT_EQ(ringsThatDay, expected.size());
        for (const auto &[id, minute] : expected) {
            SCOPED_TRACE(id.toStdString());
            // A list of exactly one minute, so a second ring on the same day fails as well as a
            // wrong minute.
            const std::vector<QTime> once{minute};
            // The extra parentheses keep the macro from splitting its argument at the comma inside
            // the braces.
            EXPECT_EQ((rang[{day, id}]), once);
        }
    }
    // The move came between Jakarta's Ashar and Banda Aceh's later one,
    // which therefore did not ring it a second time.
    EXPECT_LT(minuteOf(scheduleFor(jakarta, moveAt.date()).ashar()), moveAt.time());
    EXPECT_GT(minuteOf(scheduleFor(aceh, moveAt.date()).ashar()), moveAt.time());
}

TEST_F(AlarmProviderTest, MaghribAndBreakingTheFastRingTogetherAndTheLastAdhanAlarmIsActive) {
    provider().updatePrayerSchedule(scheduleFor(QStringLiteral("Jakarta Pusat"), QDate(2026, 3, 2)));
    // Only hour and minute are used for the tick, which comes five seconds into the minute: an
    // alarm is due for its whole minute, not just at its first second.
    const QTime maghrib = provider().prayerSchedule()->maghrib().toTimeZone(kJakarta).time();
    tick(QDateTime(QDate(2026, 3, 2), QTime(maghrib.hour(), maghrib.minute(), 5), kJakarta));

    const auto list = shown();
    ASSERT_EQ(list.size(), 2u);
    const QString hhmm = maghrib.toString(QStringLiteral("HH:mm"));
    EXPECT_EQ(list[0].id, 1001);
    EXPECT_EQ(list[0].title, QStringLiteral("🕌 Waktunya Alarm Berbuka Puasa (%1)").arg(hhmm));
    EXPECT_EQ(list[0].message, QStringLiteral("Tepat saat masuk waktu Maghrib untuk menyegerakan berbuka puasa. • Nada: "
                                              "Suara Adzan Merdu"));
    EXPECT_EQ(list[0].soundType, QStringLiteral("adhan"));
    EXPECT_EQ(list[1].id, 1006);
    // Both alarms are due in the same check. The later one in the list ends up on the banner,
    // while the sound is started once for the two.
    ASSERT_TRUE(provider().activeAlarm());
    EXPECT_EQ(provider().activeAlarm()->title, QStringLiteral("Sholat Maghrib"));
    EXPECT_EQ(provider().activeAlarmTime(), hhmm);
    EXPECT_EQ(backend_.plays, std::vector<QString>{QStringLiteral("audio/adzan.mp3")});
    EXPECT_TRUE(provider().isPlayingSound());
}

TEST_F(AlarmProviderTest, ASnoozedAlarmRingsAgainFiveMinutesLater) {
    only(QStringLiteral("alarm-zikir-pagi"));
    tick(at(2026, 3, 2, 5, 45, 20));
    ASSERT_TRUE(provider().activeAlarm());
    // Snoozed at 05:45:20, so it is due at 05:50:20 to the second: the tick at 05:50:19 stays
    // silent and the next one rings.
    test::await(provider().snoozeActiveAlarm());
    EXPECT_FALSE(provider().activeAlarm());
    EXPECT_FALSE(provider().isPlayingSound());
    EXPECT_EQ(calls("stopAlarmSound"), 1);

    // Ticks at seconds 21, 34 and 47 of the alarm's own minute, which is still running: the
    // snoozed alarm must not count as due again there.
    for (int s = 21; s < 60; s += 13)
        tick(at(2026, 3, 2, 5, 45, s));
    tick(at(2026, 3, 2, 5, 50, 19));
    EXPECT_EQ(shown().size(), 1u);
    tick(at(2026, 3, 2, 5, 50, 20));
    const auto list = shown();
    ASSERT_EQ(list.size(), 2u);
    // The second ring uses the same notification id, and its title still names 05:45, the alarm's
    // own time, not the minute of the snooze.
    EXPECT_EQ(list[1].id, list[0].id);
    EXPECT_EQ(list[1].title, QStringLiteral("🕌 Waktunya Pengingat Zikir Pagi (05:45)"));
    ASSERT_TRUE(provider().activeAlarm());
    EXPECT_EQ(provider().activeAlarm()->id, QStringLiteral("alarm-zikir-pagi"));
    EXPECT_EQ(backend_.plays.size(), 2u);

    // Once: the next ticks ring nothing more, and a sound that ends ends it.
    tick(at(2026, 3, 2, 5, 50, 33));
    tick(at(2026, 3, 2, 5, 56, 0));
    EXPECT_EQ(shown().size(), 2u);
    backend_.last->complete();
    EXPECT_FALSE(provider().activeAlarm());
}

// A restart within the five minutes keeps the snooze; one that comes more
// than ten minutes after it was due does not ring it.
TEST_F(AlarmProviderTest, ASnoozeOutlivesARestart) {
    only(QStringLiteral("alarm-zikir-pagi"));
    tick(at(2026, 3, 2, 5, 45, 20));
    test::await(provider().snoozeActiveAlarm());
    restart();
    // Before the snooze is due, the new provider neither rings at once nor takes 05:45 for a
    // missed minute.
    tick(at(2026, 3, 2, 5, 47, 0));
    EXPECT_EQ(shown().size(), 1u);
    // One second past the due time, so a snooze read back from the store need not be met on its
    // exact second.
    tick(at(2026, 3, 2, 5, 50, 21));
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown()[1].title, QStringLiteral("🕌 Waktunya Pengingat Zikir Pagi (05:45)"));
    ASSERT_TRUE(provider().activeAlarm());
    EXPECT_EQ(provider().activeAlarm()->id, QStringLiteral("alarm-zikir-pagi"));
    restart();
    tick(at(2026, 3, 2, 5, 51, 0));
    EXPECT_EQ(shown().size(), 2u); // rung once, not again after a restart

    test::await(provider().snoozeActiveAlarm());
    restart();
    tick(at(2026, 3, 2, 6, 7, 0)); // due 05:56, more than ten minutes ago
    EXPECT_EQ(shown().size(), 2u);
    EXPECT_FALSE(provider().activeAlarm());
}

// The clock jumps over an alarm's minute (a suspend, a corrected clock): an
// alarm passed within the last ten minutes rings at once, and once; an
// older one stays quiet.
TEST_F(AlarmProviderTest, AMinuteTheClockJumpedOverRingsWithinTenMinutes) {
    struct Case {
        const char *name;
        QDateTime before;
        QDateTime after;
        bool rings;
    };
    // The alarm stands at 07:30 and the limit is exclusive: at 07:39:59 it is still caught up, at
    // 07:40:00 it no longer is. The first case skips the whole minute between two ticks little
    // more than a minute apart.
    const Case cases[] = {
        {"a second over the minute", at(2026, 3, 2, 7, 29, 42), at(2026, 3, 2, 7, 31, 0), true},
        {"a short suspend", at(2026, 3, 2, 7, 20, 0), at(2026, 3, 2, 7, 39, 59), true},
        {"a long suspend", at(2026, 3, 2, 7, 20, 0), at(2026, 3, 2, 7, 40, 0), false},
        {"over midnight", at(2026, 3, 1, 23, 59, 30), at(2026, 3, 2, 0, 1, 0), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        provider_.reset();
        channel_.calls.clear();
        // All cases use the same alarm, day and minute. Without removing the key of the previous
        // ring, a later case would stay silent for the wrong reason.
        preferences_.remove(AlarmProvider::kTriggeredKeysKey);
        only(QStringLiteral("alarm-dhuha"));
        tick(c.before);
        tick(c.after);
        ASSERT_EQ(shown().size(), c.rings ? 1u : 0u);
        if (c.rings) {
            EXPECT_EQ(shown()[0].title, QStringLiteral("🕌 Waktunya Sholat Dhuha (07:30)"));
        }
        // The ticks after the catch-up still lie within the ten minutes, so only the recorded key
        // keeps the alarm from ringing again.
        tick(c.after.addSecs(1));
        tick(c.after.addSecs(30));
        EXPECT_EQ(shown().size(), c.rings ? 1u : 0u);
    }
    // An alarm just before midnight, jumped over into the next day.
    provider_.reset();
    channel_.calls.clear();
    only(QStringLiteral("alarm-zikir-petang"));
    // The earlier cases switched this alarm off and that was stored, so it has to be switched on
    // again here.
    if (!alarm(QStringLiteral("alarm-zikir-petang")).isEnabled)
        provider().toggleAlarm(QStringLiteral("alarm-zikir-petang"));
    provider().updateDefaultTime(QStringLiteral("alarm-zikir-petang"), QStringLiteral("23:59"));
    tick(at(2026, 3, 1, 23, 58, 50));
    // Three minutes late, but on the next date: the check also has to consider yesterday's minute,
    // since today's 23:59 is still to come.
    tick(at(2026, 3, 2, 0, 2, 0));
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].title, QStringLiteral("🕌 Waktunya Pengingat Zikir Petang (23:59)"));
}

// Numbers from the store are brought into range before any sum: an offset
// of 2^62 minutes overflowed the seconds. The target stays within a day of
// the prayer, and a clock time far past the day has no target.
TEST_F(AlarmProviderTest, StoredNumbersOutOfRangeAreBroughtIntoRange) {
    // Minutes become seconds by a factor of 60, and overflow of signed integers is undefined. Even
    // wrapping would mislead: 2^62 * 60 is 15 * 2^64, which wraps to zero and looks like no
    // offset, while 2^61 * 60 does not. Hence both powers, both signs and the two limits.
    const qint64 offsets[] = {qint64(1) << 62, -(qint64(1) << 62), qint64(1) << 61, -(qint64(1) << 61),
                              std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()};
    for (const qint64 offset : offsets) {
        SCOPED_TRACE(offset);
        provider_.reset();
        // Written while no provider exists, because the settings are read when the next one is
        // created.
        preferences_.setString(AlarmProvider::kSavedAlarmsKey,
                               QString::fromStdString(Json::array({Json{{"id", "alarm-isya"}, {"offsetMinutes", offset}},
                                                                   Json{{"id", "alarm-dhuha"}, {"defaultTime", "99999999:30"}}})
                                                          .dump()));
        provider().updatePrayerSchedule(PrayerSchedule(at(2026, 3, 2, 4, 35), at(2026, 3, 2, 5, 50),
                                                       at(2026, 3, 2, 12, 0), at(2026, 3, 2, 15, 10),
                                                       at(2026, 3, 2, 18, 5), at(2026, 3, 2, 19, 20),
                                                       QStringLiteral("Test"), 0));
        const auto target = provider().getAlarmTargetTime(alarm(QStringLiteral("alarm-isya")), at(2026, 3, 2, 9, 0));
        ASSERT_TRUE(target && target->isValid());
        // Measured from the plain Isya time of 19:20, in either direction.
        EXPECT_LE(std::abs(at(2026, 3, 2, 19, 20).secsTo(*target)), 24 * 3600);
        EXPECT_FALSE(provider().getAlarmTargetTime(alarm(QStringLiteral("alarm-dhuha"))));
        // Without a target the stored text is shown unchanged, so the user can still see what was
        // entered.
        EXPECT_EQ(provider().getFormattedTargetTime(alarm(QStringLiteral("alarm-dhuha"))),
                  QStringLiteral("Pukul 99999999:30"));
        // The check and the next alarm run over them without a fault.
        tick(at(2026, 3, 2, 19, 20, 0));
        // Other alarms are still enabled, and the one without a target must not keep them from
        // being found.
        EXPECT_TRUE(provider().getNextUpcomingAlarm());
    }
}

TEST_F(AlarmProviderTest, ASnoozedAlarmSwitchedOffMeanwhileStaysQuiet) {
    only(QStringLiteral("alarm-dhuha"));
    tick(at(2026, 3, 2, 7, 30));
    test::await(provider().snoozeActiveAlarm());
    provider().toggleAlarm(QStringLiteral("alarm-dhuha"));
    // Ten seconds after the snooze fell due at 07:35:00; whether the alarm is enabled is therefore
    // looked at when it is due and not only when it is snoozed.
    tick(at(2026, 3, 2, 7, 35, 10));
    EXPECT_EQ(shown().size(), 1u);
    EXPECT_FALSE(provider().activeAlarm());
}

// A time the user moves may ring again that day at the new minute; a minute
// already rung never rings twice, not even across a restart.
TEST_F(AlarmProviderTest, AMovedClockTimeRingsAgainAtItsNewMinute) {
    only(QStringLiteral("alarm-dhuha"));
    tick(at(2026, 3, 2, 7, 30));
    restart();
    tick(at(2026, 3, 2, 7, 30, 40));
    // Same minute after a restart, still one notification.
    EXPECT_EQ(shown().size(), 1u);
    provider().updateDefaultTime(QStringLiteral("alarm-dhuha"), QStringLiteral("08:15"));
    tick(at(2026, 3, 2, 8, 15, 1));
    // The fired key contains the time as well as the id and date, so 08:15 makes a new key and the
    // one for 07:30 does not hold it back.
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown()[1].title, QStringLiteral("🕌 Waktunya Sholat Dhuha (08:15)"));
}

TEST_F(AlarmProviderTest, StoredSettingsMergeByIdAndKeepTheBuiltInTexts) {
    // Each entry tests one rule of the merge: wrong type, missing field, unknown sound, empty
    // time, time without a colon, unknown id and no id at all. The last two are passed over.
    preferences_.setString(AlarmProvider::kSavedAlarmsKey, QStringLiteral(R"([
        {"id": "alarm-subuh", "isEnabled": true, "title": "Renamed"},
        {"id": "alarm-dzuhur"},
        {"id": "alarm-ashar", "isEnabled": 1, "sound": "trumpet", "offsetMinutes": -10},
        {"id": "alarm-dhuha", "defaultTime": "", "sound": "beep"},
        {"id": "alarm-zikir-pagi", "defaultTime": "0730", "isEnabled": 0},
        {"id": "nobody", "isEnabled": 0},
        {"isEnabled": 0}])"));
    // A fired key is the alarm's id, the date and the minute, joined by underscores.
    preferences_.setStringList(AlarmProvider::kTriggeredKeysKey, {QStringLiteral("alarm-isya_2026-03-02_19:20")});

    EXPECT_FALSE(alarm(QStringLiteral("alarm-subuh")).isEnabled); // a stored true counts as off
    EXPECT_EQ(alarm(QStringLiteral("alarm-subuh")).title, QStringLiteral("Sholat Subuh"));
    // An entry with no isEnabled leaves the built-in state.
    EXPECT_TRUE(alarm(QStringLiteral("alarm-dzuhur")).isEnabled);
    // An unknown sound name falls back to adhan, while the valid offset in the same entry is still
    // taken.
    EXPECT_EQ(alarm(QStringLiteral("alarm-ashar")).sound, AlarmSound::adhan);
    EXPECT_EQ(alarm(QStringLiteral("alarm-ashar")).offsetMinutes, -10);
    // An empty time does not replace the built-in 07:30; the sound beside it is applied.
    EXPECT_EQ(alarm(QStringLiteral("alarm-dhuha")).defaultTime, QStringLiteral("07:30"));
    EXPECT_EQ(alarm(QStringLiteral("alarm-dhuha")).sound, AlarmSound::beep);
    // No colon: no target, shown as it stands.
    const AlarmItem &pagi = alarm(QStringLiteral("alarm-zikir-pagi"));
    EXPECT_FALSE(provider().getAlarmTargetTime(pagi));
    EXPECT_EQ(provider().getFormattedTargetTime(pagi), QStringLiteral("Pukul 0730"));
    // The stored key of that minute holds across the restart.
    only(QStringLiteral("alarm-isya"));
    provider().updatePrayerSchedule(PrayerSchedule(at(2026, 3, 2, 4, 35), at(2026, 3, 2, 5, 50), at(2026, 3, 2, 12, 0),
                                                   at(2026, 3, 2, 15, 10), at(2026, 3, 2, 18, 5),
                                                   at(2026, 3, 2, 19, 20), QStringLiteral("Test"), 0));
    tick(at(2026, 3, 2, 19, 20, 30));
    EXPECT_TRUE(shown().empty());

    // What the screens change is stored whole, and read back by a new run.
    provider().updateOffset(QStringLiteral("alarm-sahur"), -45);
    provider().updateSound(QStringLiteral("alarm-sahur"), AlarmSound::vibrateOnly);
    const Json stored = Json::parse(preferences_.string(AlarmProvider::kSavedAlarmsKey)->toStdString());
    // The whole list is written, including alarms the stored one never named, and the unknown
    // entry is gone.
    ASSERT_EQ(stored.size(), 12u);
    // Compared as text, which also pins the order of the keys and isEnabled as the number 0 rather
    // than false.
    EXPECT_EQ(stored[0].dump(), R"({"id":"alarm-sahur","type":"sahur","title":"Alarm Bangun Sahur & Imsak",)"
                                R"("category":"Puasa & Sahur","description":"Mengingatkan waktu santap sahur sebelum )"
                                R"(adzan Subuh berkumandang.","isEnabled":0,"offsetMinutes":-45,"sound":"vibrateOnly",)"
                                R"("defaultTime":""})");
    // A copy, since restart() destroys the list it is compared with.
    const std::vector<AlarmItem> before = provider().alarms();
    restart();
    EXPECT_EQ(provider().alarms(), before);
}

// A stored list that cannot be read leaves the built-in alarms (those merged
// before the fault keep their values), touches no other key and rings as
// before.
TEST_F(AlarmProviderTest, ACorruptStoredListFallsBackAndTouchesNothingElse) {
    struct Case {
        const char *name;
        Json stored;
        bool subuhOn;
    };
    // A bare literal becomes a JSON string, so the first three cases are stored text with bad
    // content and the fourth is an array where text belongs. In the last case Subuh is merged and
    // stays off before "ten" stops the reading at Dzuhur.
    const Case cases[] = {
        {"not JSON", "[{\"id\": \"alarm-subuh\", \"isEnab", true},
        {"not a list", R"({"id": "alarm-subuh", "isEnabled": 0})", true},
        {"not objects", "[1, 2, 3]", true},
        {"not text", Json::array({1, 2}), true},
        {"an offset that is not an integer",
         R"([{"id": "alarm-subuh", "isEnabled": 0}, {"id": "alarm-dzuhur", "offsetMinutes": "ten"}])", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        provider_.reset();
        channel_.calls.clear();
        preferences_.setValue(AlarmProvider::kSavedAlarmsKey, c.stored);
        preferences_.setStringList(AlarmProvider::kTriggeredKeysKey, {QStringLiteral("alarm-dhuha_2026-03-02_07:30")});
        preferences_.setString(PrayerProvider::kSavedCityKey, QStringLiteral("Bogor"));
        // Read through a second Preferences object, so the text compared later is what stands in
        // the file and not what is in memory.
        const std::string before = Preferences(preferences_.filePath()).value(AlarmProvider::kSavedAlarmsKey)->dump();

        // Has to exist before provider() is called, because loading happens while the provider is
        // built.
        LogCapture log;
        AlarmProvider &p = provider();
        EXPECT_TRUE(LogCapture::has(QStringLiteral("Error loading saved alarms: ")));
        ASSERT_EQ(p.alarms().size(), 12u);
        EXPECT_EQ(alarm(QStringLiteral("alarm-subuh")).isEnabled, c.subuhOn);
        EXPECT_EQ(alarm(QStringLiteral("alarm-dzuhur")).offsetMinutes, 0);
        // With no schedule handed over yet, the provider makes its own from the stored city, even
        // though the alarm list was unreadable.
        EXPECT_EQ(p.prayerSchedule()->locationName(), QStringLiteral("Bogor, Jawa Barat"));

        const Preferences reread(preferences_.filePath());
        // The unreadable list must stay in the file as it was: falling back to the built-in alarms
        // may not write them over it.
        EXPECT_EQ(reread.value(AlarmProvider::kSavedAlarmsKey)->dump(), before);
        EXPECT_EQ(reread.string(PrayerProvider::kSavedCityKey), QStringLiteral("Bogor"));
        EXPECT_EQ(reread.stringList(AlarmProvider::kTriggeredKeysKey),
                  QStringList{QStringLiteral("alarm-dhuha_2026-03-02_07:30")});
        // The stored keys were not read, so Dhuha rings in that minute.
        tick(at(2026, 3, 2, 7, 30, 10));
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0].id, 1009);
    }
}

TEST_F(AlarmProviderTest, TargetsAndTheNextUpcomingAlarm) {
    provider().updatePrayerSchedule(PrayerSchedule(at(2026, 3, 2, 4, 35), at(2026, 3, 2, 5, 50), at(2026, 3, 2, 12, 0),
                                                   at(2026, 3, 2, 15, 10), at(2026, 3, 2, 18, 5),
                                                   at(2026, 3, 2, 19, 20), QStringLiteral("Test"), 0));
    // The schedule's own date is never used: its hours hold on any day.
    clock_.set(at(2026, 3, 4, 1, 0));
    // Subuh at 04:35 less the built-in 30 minutes gives 04:05.
    EXPECT_EQ(provider().getFormattedTargetTime(alarm(QStringLiteral("alarm-sahur"))), QStringLiteral("Pukul 04:05"));
    EXPECT_EQ(provider().getAlarmTargetTime(alarm(QStringLiteral("alarm-isya"))), at(2026, 3, 4, 19, 20));
    provider().updateOffset(QStringLiteral("alarm-dzuhur"), -5);
    EXPECT_EQ(provider().getFormattedTargetTime(alarm(QStringLiteral("alarm-dzuhur"))), QStringLiteral("Pukul 11:55"));

    struct Case {
        QDateTime now;
        const char *id;
        QDateTime target;
    };
    // The other alarms are off, so each answer below can only be this weekly one, up to four days
    // ahead.
    only(QStringLiteral("alarm-puasa-sunnah"));
    const Case cases[] = {
        {at(2026, 3, 2, 9, 0), "alarm-puasa-sunnah", at(2026, 3, 4, 20, 30)},   // Monday: Wednesday evening
        {at(2026, 3, 4, 20, 30), "alarm-puasa-sunnah", at(2026, 3, 8, 20, 30)}, // on the minute: the next one
        {at(2026, 3, 7, 23, 59), "alarm-puasa-sunnah", at(2026, 3, 8, 20, 30)}, // Saturday: Sunday
    };
    for (const Case &c : cases) {
        clock_.set(c.now);
        const auto next = provider().getNextUpcomingAlarm();
        ASSERT_TRUE(next);
        EXPECT_EQ(next->alarm.id, QLatin1String(c.id));
        EXPECT_EQ(next->targetTime, c.target);
        // The remaining time is counted in milliseconds from the clock's present time.
        EXPECT_EQ(next->remaining.count(), c.now.msecsTo(c.target));
    }
    provider().toggleAlarm(QStringLiteral("alarm-puasa-sunnah"));
    // With no alarm enabled there is no next one, rather than one with an empty target.
    EXPECT_FALSE(provider().getNextUpcomingAlarm());
    provider().toggleAlarm(QStringLiteral("alarm-tahajjud"));
    provider().toggleAlarm(QStringLiteral("alarm-zikir-petang"));
    clock_.set(at(2026, 3, 2, 16, 0));
    // At 16:00 the evening reminder at 16:30 is half an hour away, while 03:15 has passed and
    // comes again only tomorrow: the nearest target wins, not the earliest time of day.
    EXPECT_EQ(provider().getNextUpcomingAlarm()->alarm.id, QStringLiteral("alarm-zikir-petang"));
}

TEST_F(AlarmProviderTest, TheScheduleIsAnnouncedOnlyWhenItsPrayersOrPlaceChange) {
    int announced = 0;
    QObject::connect(&provider(), &ChangeNotifier::changed, [&] { ++announced; });
    const PrayerSchedule jakarta = scheduleFor(QStringLiteral("Jakarta Pusat"), QDate(2026, 3, 2));
    provider().updatePrayerSchedule(jakarta);
    EXPECT_EQ(announced, 0); // the fallback was already Jakarta Pusat's
    // No schedule means nothing new is known; the old one stays, without an announcement.
    provider().updatePrayerSchedule(std::nullopt);
    EXPECT_TRUE(provider().prayerSchedule());
    // Equal in prayers and place, different only in the last value, which must not count as a
    // change.
    provider().updatePrayerSchedule(PrayerSchedule(jakarta.subuh(), jakarta.syuruq(), jakarta.dzuhur(), jakarta.ashar(),
                                                   jakarta.maghrib(), jakarta.isya(), jakarta.locationName(), 123));
    EXPECT_EQ(announced, 0);
    // The next day moves the prayer times; after that the day stays the same and the place
    // changes.
    provider().updatePrayerSchedule(scheduleFor(QStringLiteral("Jakarta Pusat"), QDate(2026, 3, 3)));
    EXPECT_EQ(announced, 1);
    provider().updatePrayerSchedule(scheduleFor(QStringLiteral("Bogor"), QDate(2026, 3, 3)));
    EXPECT_EQ(announced, 2);
}

// Each way a sound ends, and what stays on the banner.
TEST_F(AlarmProviderTest, SoundsEndStopOrFailAndTheActiveAlarmFollows) {
    // Makes the bedug sound fail to start.
    backend_.missing.insert(QStringLiteral("audio/bedug.wav"));
    struct Case {
        AlarmSound sound;
        bool playingAfterStart;
        bool activeAfterStart;
        bool logged;
    };
    // A vibrating alarm plays nothing and a failed sound stops at once, yet both stay on the
    // banner until stopped. Only the failure is logged.
    const Case cases[] = {
        {AlarmSound::chime, true, true, false},
        {AlarmSound::vibrateOnly, false, true, false},
        {AlarmSound::bedug, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(alarmSoundName(c.sound).toStdString());
        LogCapture log;
        provider().updateSound(QStringLiteral("alarm-tahajjud"), c.sound);
        test::await(provider().testSingleAlarm(alarm(QStringLiteral("alarm-tahajjud"))));
        // A copy, because shown() returns a temporary list.
        const Shown last = shown().back();
        // An alarm that is tried out gets an id outside the range from 1000 up that due alarms
        // use.
        EXPECT_EQ(last.id, 9908);
        EXPECT_EQ(last.title, QStringLiteral("🕌 Waktunya Qiyamul Lail / Sholat Tahajjud (03:15)"));
        EXPECT_EQ(last.soundType, alarmSoundName(c.sound));
        EXPECT_EQ(provider().isPlayingSound(), c.playingAfterStart);
        EXPECT_EQ(bool(provider().activeAlarm()), c.activeAfterStart);
        EXPECT_EQ(LogCapture::has(QStringLiteral("Error playing alarm sound: no such asset")), c.logged);
        test::await(provider().stopSoundTest());
        EXPECT_FALSE(provider().activeAlarm());
        EXPECT_FALSE(provider().isPlayingSound());
    }
    // One stop call for each case, including the two where no sound was playing.
    EXPECT_EQ(calls("stopAlarmSound"), 3);

    // A sound that plays to its end takes the alarm off the banner.
    test::await(provider().triggerTestNotificationAndSound());
    EXPECT_EQ(shown().back().id, 9999);
    // This general test has no alarm time of its own and shows the clock's present time, here the
    // fixture's 09:00.
    EXPECT_EQ(shown().back().title, QStringLiteral("🕌 Pengingat Waktu Sholat & Ibadah (09:00)"));
    EXPECT_EQ(provider().activeAlarm()->id, QStringLiteral("test-alarm-notif"));
    backend_.last->complete();
    EXPECT_FALSE(provider().activeAlarm());
    EXPECT_FALSE(provider().isPlayingSound());
    // Tests record no fired key.
    EXPECT_FALSE(preferences_.stringList(AlarmProvider::kTriggeredKeysKey));
}

using test::ModuleBackend;

TEST_F(AlarmProviderTest, EveryShippedAlarmSoundPlaysOnTheAudioBackEnd) {
    // Leaves the test as skipped on a machine without an audio output.
    QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT();
    ModuleBackend audio;
    ASSERT_TRUE(audio.loaded());
    audio.setAssetFolder(QStringLiteral(QALBENTA_BUILD_DIR "/data/app_assets"));
    // A separate provider on the real back end; the fixture's own is never created here, as
    // provider() is not called. It is declared after the back end and so is destroyed before it.
    AlarmProvider p(notifications_, audio, preferences_, clock_, kJakarta);
    LogCapture log;
    // vibrateOnly is left out because it plays no sound. Each sound starts without the one before
    // being stopped, so this also covers replacing a sound that is still playing.
    for (AlarmSound sound : {AlarmSound::adhan, AlarmSound::bedug, AlarmSound::alarm, AlarmSound::chime, AlarmSound::beep}) {
        SCOPED_TRACE(alarmSoundName(sound).toStdString());
        test::await(p.testSound(sound));
        EXPECT_TRUE(p.isPlayingSound());
    }
    EXPECT_FALSE(LogCapture::has(QStringLiteral("Error playing alarm sound")));
    // The beep, the last and shortest, plays to its end.
    EXPECT_TRUE(test::waitUntil([&] { return !p.isPlayingSound(); }, 15000));
}

} // namespace
} // namespace qalbenta
