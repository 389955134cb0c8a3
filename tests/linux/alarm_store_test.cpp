/*
 * Drives an AlarmProvider whose preferences lie on a small volume of the test's own, and checks
 * what it and its screens show once that volume takes no more writes. The fixture stores one
 * change while there is room. Each test then calls failWrites(), makes further changes and
 * compares the provider or the widgets with what a second provider reads from the same file.
 * Setting changes must fall back to the stored state, while a snooze must stay in force and warn
 * the user. Time comes from a clock the tests set by hand.
 */
#include "core/services/notification_service.h"
#include "main/active_alarm_banner.h"
#include "platform/preferences.h"
#include "providers/alarm_provider.h"
#include "support/find.h"
#include "support/small_volume.h"
#include "support/test_clock.h"
#include "support/test_engine.h"
#include "support/wait.h"
#include "ui/controls.h"
#include "ui/layers.h"
#include "ui/type.h"
#include "views/alarms/alarm_screen.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include <memory>

namespace qalbenta {
namespace {

using test::findByName;
using test::waitUntil;

// Both the test times and the provider use this zone, so results do not depend on the zone of the
// machine.
const QTimeZone kJakarta(QByteArrayLiteral("Asia/Jakarta"));

QDateTime at(int h, int m, int s = 0) { return {QDate(2026, 3, 2), QTime(h, m, s), kJakarta}; }

class NoOpener final : public UrlOpener {
public:
    QCoro::Task<LaunchResult> openUrl(QString) override { co_return LaunchResult{true, {}}; }
    QCoro::Task<LaunchResult> startProgram(QString) override { co_return LaunchResult{true, {}}; }
};

class SilentPlayer final : public AudioPlayer {
public:
    void setListener(Listener *) override {}
    // Calls back before it returns, so a caller that waits for the start goes on at once although
    // nothing is heard.
    void play(const AudioSource &, Started started) override { started({}); }
    void pause() override {}
    void resume() override {}
    void seek(qint64) override {}
    void stop() override {}
};

class SilentBackend final : public AudioBackend {
public:
    void setAssetFolder(const QString &) override {}
    std::unique_ptr<AudioPlayer> createPlayer() override { return std::make_unique<SilentPlayer>(); }
};

// Compared as a whole with the snack bar, so a change of wording in the application must be made
// here too.
const QString kNotSaved = QStringLiteral("Pengaturan alarm gagal disimpan. Periksa ruang penyimpanan perangkat, lalu coba lagi.");

// The preferences on a disk that the test fills once the first settings
// are stored.
class AlarmStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, which leaves preferences_ and alarms_ null.
        if (!disk_.usable() && ::geteuid() == 0)
            GTEST_SKIP() << "a full disk needs a file system of the test's own, and this machine would not mount one";
        preferences_ = std::make_unique<Preferences>(disk_.path() + QStringLiteral("/preferences.json"));
        alarms_ = std::make_unique<AlarmProvider>(notifications_, audio_, *preferences_, clock_, kJakarta);
        // The screen tests read the 04:35 back from the widgets: 30 minutes before it gives the
        // 04:05 on the Sahur card.
        alarms_->updatePrayerSchedule(PrayerSchedule(at(4, 35), at(5, 50), at(12, 0), at(15, 10), at(18, 5),
                                                     at(19, 20), QStringLiteral("Jakarta Pusat, DKI Jakarta"), 295));
        // Stored while there is room: Dhuha off.
        alarms_->toggleAlarm(QStringLiteral("alarm-dhuha"));
        // Shows that the first toggle reached the disk, so the tests start from a stored state
        // that differs from the default.
        ASSERT_FALSE(stored(QStringLiteral("alarm-dhuha")).isEnabled);
    }

    // What a new run would read.
    AlarmItem stored(const QString &id) const {
        // A second Preferences on the same path sees only what was written, not what preferences_
        // holds in memory.
        Preferences fresh(preferences_->filePath());
        AlarmProvider reread(notifications_, audio_, fresh, clock_, kJakarta);
        for (const AlarmItem &a : reread.alarms()) {
            if (a.id == id)
                return a;
        }
        throw std::runtime_error("no such alarm");
    }
    const AlarmItem &shown(const QString &id) const {
        for (const AlarmItem &a : alarms_->alarms()) {
            if (a.id == id)
                return a;
        }
        throw std::runtime_error("no such alarm");
    }

    test::SmallVolume disk_{256};
    // 05:23 lies after the 04:35 of the schedule and before its 05:50; a snooze of 5 minutes from
    // here ends at 05:28.
    test::TestClock clock_{at(5, 23)};
    mutable test::RecordingChannel channel_{QString::fromLatin1(NotificationService::kChannelName)};
    NoOpener opener_;
    // Mutable, as is audio_, because the const stored() hands both to a provider of its own.
    mutable NotificationService notifications_{channel_, opener_};
    mutable SilentBackend audio_;
    std::unique_ptr<Preferences> preferences_;
    // Declared after everything it refers to, so it is destroyed before any of it.
    std::unique_ptr<AlarmProvider> alarms_;
};

// Each change that cannot be written leaves the alarm as it is stored.
TEST_F(AlarmStoreTest, AChangeThatCannotBeStoredIsUndone) {
    ASSERT_TRUE(disk_.failWrites());
    // A copy, because shown() returns a reference that could follow the changes below.
    const AlarmItem before = shown(QStringLiteral("alarm-dhuha"));
    alarms_->toggleAlarm(QStringLiteral("alarm-dhuha"));
    alarms_->updateSound(QStringLiteral("alarm-dhuha"), AlarmSound::beep);
    alarms_->updateDefaultTime(QStringLiteral("alarm-dhuha"), QStringLiteral("08:15"));
    alarms_->updateOffset(QStringLiteral("alarm-dhuha"), -10);
    EXPECT_EQ(shown(QStringLiteral("alarm-dhuha")), before);
    EXPECT_EQ(stored(QStringLiteral("alarm-dhuha")), before);
    // The time shown is the old 07:30, with neither the 08:15 nor the offset of -10 left in it.
    EXPECT_EQ(alarms_->getFormattedTargetTime(shown(QStringLiteral("alarm-dhuha"))), QStringLiteral("Pukul 07:30"));
}

class AlarmStoreScreenTest : public AlarmStoreTest {
protected:
    void SetUp() override {
        AlarmStoreTest::SetUp();
        // A skip or a failed assertion in the base SetUp ends only that function; without this
        // check the null alarms_ would be dereferenced below.
        if (IsSkipped() || HasFatalFailure())
            return;
        ui::loadFonts();
        stack_ = std::make_unique<ui::LayerStack>(new AlarmScreen(*alarms_, notifications_));
        stack_->resize(1280, 720);
        stack_->show();
    }
    // Polls for up to 3 seconds, since widgets may appear later, and returns null when the time
    // runs out. Without a parent it searches the whole stack.
    template <typename W = QWidget> W *find(const QString &name, QWidget *in = nullptr) const {
        W *w = nullptr;
        waitUntil([&] { return (w = findByName<W>(in ? in : stack_.get(), name)) != nullptr; }, 3000);
        return w;
    }
    QWidget *card(const QString &title) const {
        // The title may first match a label or a button inside the card, so this climbs the
        // parents to the panel that carries the same accessible name.
        for (QWidget *w = find(title); w; w = w->parentWidget()) {
            if (qobject_cast<ui::Panel *>(w) && w->accessibleName() == title)
                return w;
        }
        return nullptr;
    }
    bool snack(const QString &text) const {
        return waitUntil([&] { return stack_->snackBarText() == text; }, 3000);
    }
    std::unique_ptr<ui::LayerStack> stack_;
};

TEST_F(AlarmStoreScreenTest, TheSwitchAndTheSheetsShowWhatIsStored) {
    QWidget *subuh = card(QStringLiteral("Sholat Subuh"));
    ASSERT_TRUE(subuh);
    ASSERT_TRUE(disk_.failWrites());

    auto *toggle = find<QAbstractButton>(QStringLiteral("Sholat Subuh"), subuh);
    ASSERT_TRUE(test::act(toggle, QStringLiteral("Toggle")));
    // Waiting for the message first makes sure the failed write has been handled before the switch
    // is read; it must be back on.
    EXPECT_TRUE(snack(kNotSaved));
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(find(QStringLiteral("ON (Aktif)"), subuh));
    EXPECT_TRUE(stored(QStringLiteral("alarm-subuh")).isEnabled);

    QWidget *sahur = card(QStringLiteral("Alarm Bangun Sahur & Imsak"));
    // The button is found by its present text, 04:35 less 30 minutes. Had the choice of 45 minutes
    // been kept, the card would no longer say 04:05.
    find<QAbstractButton>(QStringLiteral("Pukul 04:05 (30m sblm Subuh)"), sahur)->click();
    find<QAbstractButton>(QStringLiteral("45 Menit Sebelum Waktu Subuh"))->click();
    EXPECT_TRUE(waitUntil([&] { return stack_->depth() == 0; }));
    EXPECT_TRUE(snack(kNotSaved));
    EXPECT_TRUE(find(QStringLiteral("Pukul 04:05 (30m sblm Subuh)"), sahur));

    find<QAbstractButton>(QStringLiteral("Suara Adzan Merdu"), subuh)->click();
    find<QAbstractButton>(QStringLiteral("Beep Pengingat"))->click();
    EXPECT_TRUE(snack(kNotSaved));
    EXPECT_TRUE(find(QStringLiteral("Suara Adzan Merdu"), subuh));
    // Looks once through findByName, as find() would spend its full 3 seconds waiting for
    // something that must be absent.
    EXPECT_FALSE(findByName(subuh, QStringLiteral("Beep Pengingat")));
}

// The snooze still holds while the program runs, and the user learns that
// a restart would lose it.
TEST_F(AlarmStoreScreenTest, ASnoozeThatCannotBeStoredSaysSo) {
    find<QAbstractButton>(QStringLiteral("Tes"), card(QStringLiteral("Sholat Subuh")))->click();
    ASSERT_TRUE(find(QStringLiteral("⏰ Tunda 5m")));
    // The disk fails only after the reminder is up, so the snooze is the write under test.
    ASSERT_TRUE(disk_.failWrites());
    find<QAbstractButton>(QStringLiteral("⏰ Tunda 5m"))->click();
    EXPECT_TRUE(snack(QStringLiteral("Pengingat ditunda 5 menit, tetapi gagal disimpan. Biarkan aplikasi tetap terbuka.")));
    // Five minutes after the 05:23 of the fixture the snooze is due, and the check must raise the
    // reminder again from memory alone.
    clock_.set(at(5, 28));
    test::await(alarms_->checkDueAlarms());
    EXPECT_TRUE(find(QStringLiteral("🕌 Sholat Subuh (04:35)")));
}

// The shell's banner says the same of its snooze.
TEST_F(AlarmStoreTest, TheBannersSnoozeThatCannotBeStoredSaysSo) {
    ui::loadFonts();
    // A local stack, so the banner is gone before the fixture destroys the provider it refers to.
    ui::LayerStack stack(new ActiveAlarmBanner(*alarms_));
    stack.resize(1280, 200);
    stack.show();
    test::await(alarms_->testSingleAlarm(alarms_->alarms()[3]));
    QAbstractButton *later = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (later = findByName<QAbstractButton>(&stack, QStringLiteral("⏰ Tunda 5m"))); }));
    ASSERT_TRUE(disk_.failWrites());
    ASSERT_TRUE(test::act(later, QStringLiteral("Press")));
    EXPECT_TRUE(waitUntil([&] {
        return stack.snackBarText() ==
               QStringLiteral("Pengingat ditunda 5 menit, tetapi gagal disimpan. Biarkan aplikasi tetap terbuka.");
    }));
}

} // namespace
} // namespace qalbenta
