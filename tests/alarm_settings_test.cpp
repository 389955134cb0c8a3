/*
 * Drives the real alarm screen, its sheets and the ringing banner by widget name, with doubles for
 * the sound, the notification channel, the clock and the opening of links. The fixture loads one
 * day's prayer times at a fixed 05:23. A test then clicks or types, waits for the screen to
 * follow, and checks what the alarm provider holds or what the doubles recorded. Widget lookups
 * poll, because the screen may settle a little after a click. One test needs no widgets and checks
 * the chip and picker texts directly.
 */
#include "core/services/notification_service.h"
#include "main/active_alarm_banner.h"
#include "platform/preferences.h"
#include "providers/alarm_provider.h"
#include "support/find.h"
#include "support/painted_text.h"
#include "support/test_clock.h"
#include "support/test_engine.h"
#include "support/wait.h"
#include "ui/controls.h"
#include "ui/layers.h"
#include "ui/text.h"
#include "ui/type.h"
#include "views/alarms/alarm_screen.h"
#include "views/alarms/alarm_texts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace qalbenta {
namespace {

using test::findByName;
using test::waitUntil;

// Passed to the provider and used for each time made by at(), so the expected clock texts do not
// depend on the zone of the machine that runs the tests.
const QTimeZone kJakarta(QByteArrayLiteral("Asia/Jakarta"));

// Pins each time to one fixed day, so differences are plain clock arithmetic: at(5, 23) to at(5,
// 45) is 22 minutes.
QDateTime at(int h, int m) { return {QDate(2026, 3, 2), QTime(h, m), kJakarta}; }

class NoOpener final : public UrlOpener {
public:
    // Finishes with success without launching anything, so no test can open a browser or a
    // program.
    QCoro::Task<LaunchResult> openUrl(QString) override { co_return LaunchResult{true, {}}; }
    QCoro::Task<LaunchResult> startProgram(QString) override { co_return LaunchResult{true, {}}; }
};

// Starts every sound at once and keeps a list of them.
class ListPlayer final : public AudioPlayer {
public:
    explicit ListPlayer(QStringList *plays) : plays_(plays) {}
    // The listener is dropped, so a sound never reports an end of its own: it counts as playing
    // until the code under test stops it.
    void setListener(Listener *) override {}
    // Calls started before play returns, so the caller must cope with the answer arriving inside
    // its own call.
    void play(const AudioSource &source, Started started) override {
        plays_->append(source.location);
        started({});
    }
    void pause() override {}
    void resume() override {}
    void seek(qint64) override {}
    void stop() override {}

private:
    QStringList *plays_;
};

// The players made here share one list, which therefore keeps the order of sounds across players.
// They hold its address, so this object must outlive them and stay in place.
class ListBackend final : public AudioBackend {
public:
    void setAssetFolder(const QString &) override {}
    std::unique_ptr<AudioPlayer> createPlayer() override { return std::make_unique<ListPlayer>(&plays); }
    QStringList plays;
};

// The members are declared in order of dependence: preferences need the folder, the provider needs
// the four services above it, and the screen needs the provider. Destruction runs backwards, so
// the screen goes first and nothing is left holding a reference to a dead object. Keep that order
// when adding one.
class AlarmSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::loadFonts();
        // The expected texts derive from these times. Sahur is 30 minutes before the first, 04:35,
        // hence its chip of 04:05.
        alarms_.updatePrayerSchedule(PrayerSchedule(at(4, 35), at(5, 50), at(12, 0), at(15, 10), at(18, 5), at(19, 20),
                                                    QStringLiteral("Jakarta Pusat, DKI Jakarta"), 295));
        stack_ = std::make_unique<ui::LayerStack>(new AlarmScreen(alarms_, notifications_));
        stack_->resize(1280, 720);
        stack_->show();
        stack_->activateWindow();
        // Keyboard focus exists only in an active window, so the picker tests depend on this wait.
        // A failure here skips the test body.
        ASSERT_TRUE(waitUntil([&] { return stack_->isActiveWindow(); }));
    }

    QWidget *root() const { return stack_.get(); }

    // Polls for up to three seconds and returns null on timeout. Pass a card as the second
    // argument when a name such as "Tes" occurs in several cards; without it the whole window is
    // searched.
    template <typename W = QWidget> W *find(const QString &name, QWidget *in = nullptr) const {
        W *w = nullptr;
        waitUntil([&] { return (w = findByName<W>(in ? in : root(), name)) != nullptr; }, 3000);
        return w;
    }
    QAbstractButton *button(const QString &name, QWidget *in = nullptr) const { return find<QAbstractButton>(name, in); }
    // Polls as well, since a closed sheet or panel need not vanish within the click that closes
    // it.
    bool gone(const QString &name) const {
        return waitUntil([&] { return findByName(root(), name) == nullptr; }, 3000);
    }
    bool snack(const QString &text) const {
        return waitUntil([&] { return stack_->snackBarText() == text; }, 3000);
    }
    // An alarm's card: the panel round its switch, which bears its title.
    QWidget *card(const QString &title) const {
        // Climbs from the switch and skips panels with another name, so an inner panel is not
        // mistaken for the card. Returns null when the switch or the named panel is not found.
        for (QWidget *w = button(title); w; w = w->parentWidget()) {
            if (qobject_cast<ui::Panel *>(w) && w->accessibleName() == title)
                return w;
        }
        return nullptr;
    }

    QTemporaryDir dir_;
    Preferences preferences_{dir_.filePath(QStringLiteral("preferences.json"))};
    test::TestClock clock_{at(5, 23)};
    test::RecordingChannel channel_{QString::fromLatin1(NotificationService::kChannelName)};
    NoOpener opener_;
    NotificationService notifications_{channel_, opener_};
    ListBackend audio_;
    AlarmProvider alarms_{notifications_, audio_, preferences_, clock_, kJakarta};
    std::unique_ptr<ui::LayerStack> stack_;
};

TEST_F(AlarmSettingsTest, SwitchingAnAlarmOffSilencesItsCardAndKeepsItsTime) {
    QWidget *dhuha = card(QStringLiteral("Sholat Dhuha"));
    ASSERT_TRUE(dhuha);
    ASSERT_TRUE(button(QStringLiteral("Tes"), dhuha));
    button(QStringLiteral("Sholat Dhuha"), dhuha)->click();
    EXPECT_TRUE(snack(QStringLiteral("Sholat Dhuha dinonaktifkan (OFF)")));
    EXPECT_TRUE(find(QStringLiteral("OFF (Mati)"), dhuha));
    EXPECT_TRUE(find(QStringLiteral("Suara & Alarm Dimatikan (Senyap)"), dhuha));
    // Looked up without waiting: the finds above have already seen the card change, and a polling
    // find would spend its full three seconds to prove an absence.
    EXPECT_FALSE(findByName(dhuha, QStringLiteral("Tes")));
    EXPECT_FALSE(findByName(dhuha, QStringLiteral("Nada Lembut (Chime)")));

    // The time chip stays, and still opens the picker.
    button(QStringLiteral("Pukul 07:30"), dhuha)->click();
    ASSERT_TRUE(find(QStringLiteral("ATUR JAM PENGINGAT SHOLAT DHUHA")));
    QTest::keyClick(find(QStringLiteral("Hour")), Qt::Key_Escape);
    EXPECT_TRUE(gone(QStringLiteral("ATUR JAM PENGINGAT SHOLAT DHUHA")));

    // The same card pointer serves before and after the switch, so the screen has to update a card
    // in place rather than build a new one.
    button(QStringLiteral("Sholat Dhuha"), dhuha)->click();
    EXPECT_TRUE(snack(QStringLiteral("Sholat Dhuha diaktifkan (ON)")));
    EXPECT_TRUE(find(QStringLiteral("ON (Aktif)"), dhuha));
}

// The offset sheets: a row sets the offset, closes the sheet and moves the
// chip, also when it is the offset already set.
TEST_F(AlarmSettingsTest, OffsetSheetsMoveTheTimeChip) {
    struct Case {
        const char *card;
        const char *chip;
        const char *sheet;
        const char *row;
        const char *after;
    };
    // The cases run in order on one screen, and each Dzuhur chip is the one the case before left:
    // 12:00, then 11:55, 11:55 again, and back to 12:00. Reordering them breaks the lookups.
    const Case cases[] = {
        {"Alarm Bangun Sahur & Imsak", "Pukul 04:05 (30m sblm Subuh)", "Pilih Waktu Alarm Sahur",
         "45 Menit Sebelum Waktu Subuh", "Pukul 03:50 (45m sblm Subuh)"},
        {"Sholat Dzuhur", "Pukul 12:00", "Waktu Pengingat Sholat Dzuhur", "5 Menit Sebelum Waktu Adzan",
         "Pukul 11:55 (-5m)"},
        {"Sholat Dzuhur", "Pukul 11:55 (-5m)", "Waktu Pengingat Sholat Dzuhur", "5 Menit Sebelum Waktu Adzan",
         "Pukul 11:55 (-5m)"},
        {"Sholat Dzuhur", "Pukul 11:55 (-5m)", "Waktu Pengingat Sholat Dzuhur", "Tepat Saat Masuk Waktu Adzan (0 Menit)",
         "Pukul 12:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        QWidget *alarm = card(QString::fromUtf8(c.card));
        ASSERT_TRUE(alarm);
        QAbstractButton *chip = button(QString::fromUtf8(c.chip), alarm);
        ASSERT_TRUE(chip);
        chip->click();
        // Searched from the root, because the sheet is a layer over the screen and not part of the
        // card.
        QAbstractButton *row = button(QString::fromUtf8(c.row));
        ASSERT_TRUE(row);
        EXPECT_EQ(stack_->depth(), 1);
        row->click();
        EXPECT_TRUE(gone(QString::fromUtf8(c.sheet)));
        EXPECT_TRUE(button(QString::fromUtf8(c.after), alarm));
    }
    // Still the Sahur value from the first case: the Dzuhur changes after it must not leak into
    // another alarm.
    EXPECT_EQ(alarms_.alarms()[0].offsetMinutes, -45);
}

TEST_F(AlarmSettingsTest, TheClockPickerWorksByKeyboardAndCancelChangesNothing) {
    QWidget *dhuha = card(QStringLiteral("Sholat Dhuha"));
    button(QStringLiteral("Pukul 07:30"), dhuha)->click();
    auto *hour = find<QSpinBox>(QStringLiteral("Hour"));
    ASSERT_TRUE(hour);
    ASSERT_TRUE(waitUntil([&] { return hour->hasFocus(); }));
    EXPECT_EQ(hour->text(), QStringLiteral("07"));
    // One step up takes 07 to 08, and Tab must land on the minutes. With 05 typed there, the
    // result is 08:05.
    QTest::keyClick(hour, Qt::Key_Up);
    QTest::keyClick(hour, Qt::Key_Tab);
    auto *minute = find<QSpinBox>(QStringLiteral("Minute"));
    ASSERT_TRUE(minute->hasFocus());
    // Selects the old minutes so that the typed digits replace them instead of being added to
    // them.
    minute->selectAll();
    QTest::keyClicks(minute, QStringLiteral("05"));
    button(QStringLiteral("OK"))->click();
    EXPECT_TRUE(button(QStringLiteral("Pukul 08:05"), dhuha));
    EXPECT_EQ(alarms_.alarms()[9].defaultTime, QStringLiteral("08:05"));

    // A stored time without a colon shows as it stands and opens at 06:00.
    alarms_.updateDefaultTime(QStringLiteral("alarm-dhuha"), QStringLiteral("0730"));
    button(QStringLiteral("Pukul 0730"), dhuha)->click();
    EXPECT_EQ(find<QSpinBox>(QStringLiteral("Hour"))->text(), QStringLiteral("06"));
    EXPECT_EQ(find<QSpinBox>(QStringLiteral("Minute"))->text(), QStringLiteral("00"));
    // Moves the hour off its starting value, so that Cancel has a real edit to throw away; the
    // stored text must survive as 0730.
    QTest::keyClick(find<QSpinBox>(QStringLiteral("Hour")), Qt::Key_Down);
    button(QStringLiteral("Cancel"))->click();
    EXPECT_TRUE(gone(QStringLiteral("Cancel")));
    EXPECT_EQ(alarms_.alarms()[9].defaultTime, QStringLiteral("0730"));
}

TEST_F(AlarmSettingsTest, TheSoundSheetPreviewsWithoutChoosing) {
    QWidget *subuh = card(QStringLiteral("Sholat Subuh"));
    button(QStringLiteral("Suara Adzan Merdu"), subuh)->click();
    ASSERT_TRUE(find(QStringLiteral("Pilih Nada / Suara Pengingat")));
    QList<QAbstractButton *> previews;
    for (QAbstractButton *b : root()->findChildren<QAbstractButton *>()) {
        // Skips buttons that exist but are not shown, so the count covers just the rows of the
        // open sheet.
        if (b->accessibleName() == QLatin1String("Dengar Contoh") && b->isVisible())
            previews.append(b);
    }
    ASSERT_EQ(previews.size(), 6);
    previews[1]->click();
    // Comparing the whole list also proves that opening the sheet played nothing. The alarm keeps
    // its sound and the sheet stays open until a row itself is chosen.
    EXPECT_EQ(audio_.plays, QStringList{QStringLiteral("audio/bedug.wav")});
    EXPECT_EQ(alarms_.alarms()[3].sound, AlarmSound::adhan);
    EXPECT_EQ(stack_->depth(), 1);

    button(QStringLiteral("Beep Pengingat"))->click();
    EXPECT_TRUE(gone(QStringLiteral("Pilih Nada / Suara Pengingat")));
    EXPECT_TRUE(button(QStringLiteral("Beep Pengingat"), subuh));
    EXPECT_EQ(alarms_.alarms()[3].sound, AlarmSound::beep);
}

TEST_F(AlarmSettingsTest, TheRingingPanelSnoozesAndStops) {
    EXPECT_FALSE(findByName(root(), QStringLiteral("Matikan")));
    button(QStringLiteral("Tes"), card(QStringLiteral("Sholat Subuh")))->click();
    // The title gives the prayer's own time, and still does after the snooze, when the clock
    // stands at 05:28.
    ASSERT_TRUE(find(QStringLiteral("🕌 Sholat Subuh (04:35)")));
    EXPECT_TRUE(find(QStringLiteral("Memutar: Suara Adzan Merdu")));
    EXPECT_EQ(channel_.calls.back().arguments.toMap().value(QStringLiteral("id")).toInteger(), 9903);

    button(QStringLiteral("⏰ Tunda 5m"))->click();
    EXPECT_TRUE(snack(QStringLiteral("Pengingat ditunda 5 menit.")));
    EXPECT_TRUE(gone(QStringLiteral("🕌 Sholat Subuh (04:35)")));

    // Five minutes on, the one-second check rings it again.
    clock_.set(at(5, 28));
    // Runs the check directly instead of waiting for a timer. Snoozed at 05:23 for five minutes,
    // the alarm is due exactly at 05:28.
    test::await(alarms_.checkDueAlarms());
    ASSERT_TRUE(find(QStringLiteral("🕌 Sholat Subuh (04:35)")));
    button(QStringLiteral("Matikan"))->click();
    EXPECT_TRUE(gone(QStringLiteral("🕌 Sholat Subuh (04:35)")));
    EXPECT_EQ(channel_.calls.back().method, QStringLiteral("stopAlarmSound"));
}

TEST_F(AlarmSettingsTest, TheHeaderNamesTheNextAlarmAndTheTestBarPlaysAndStops) {
    EXPECT_TRUE(find(QStringLiteral("Berikutnya: Pengingat Zikir Pagi")));
    // The clock stands at 05:23, so 05:45 is 0 hours and 22 minutes away.
    EXPECT_TRUE(find(QStringLiteral("05:45 (0j 22m lagi)")));

    button(QStringLiteral("Tes Bedug"))->click();
    EXPECT_TRUE(find(QStringLiteral("Sedang Memutar Audio...")));
    ASSERT_TRUE(button(QStringLiteral("Hentikan")));
    // While a sound plays, each sound button stops it.
    button(QStringLiteral("Tes Alarm Standar"))->click();
    // The idle caption is back, so the click above only stopped the sound. The list still holds
    // one entry, and it takes a second click to start the other sound.
    EXPECT_TRUE(find(QStringLiteral("Uji Coba Suara & Notifikasi Layar:")));
    EXPECT_EQ(audio_.plays, QStringList{QStringLiteral("audio/bedug.wav")});
    button(QStringLiteral("Tes Alarm Standar"))->click();
    EXPECT_EQ(audio_.plays.back(), QStringLiteral("audio/alarm.wav"));
    button(QStringLiteral("Hentikan"))->click();
    EXPECT_TRUE(gone(QStringLiteral("Hentikan")));

    // The card's and the bar's notification tests differ by one word.
    QList<QAbstractButton *> tests;
    for (QAbstractButton *b : root()->findChildren<QAbstractButton *>()) {
        if (b->accessibleName() == QLatin1String("Tes Notif & Suara"))
            tests.append(b);
    }
    // The card's button comes first and the bar's second; the two messages below tell them apart.
    ASSERT_EQ(tests.size(), 2);
    tests[0]->click();
    EXPECT_TRUE(snack(QStringLiteral("Notifikasi & suara pengingat waktu sholat diaktifkan!")));
    tests[1]->click();
    EXPECT_TRUE(snack(QStringLiteral("Notifikasi & suara pengingat waktu sholat telah diaktifkan!")));
    EXPECT_EQ(channel_.calls.back().arguments.toMap().value(QStringLiteral("id")).toInteger(), 9999);

    // Flips each alarm once, which takes the morning alarm out of the running, so the header must
    // drop its name.
    for (const AlarmItem &a : alarms_.alarms())
        alarms_.toggleAlarm(a.id);
    EXPECT_TRUE(gone(QStringLiteral("Berikutnya: Pengingat Zikir Pagi")));
}

// Both notification tests confirm on a green snack bar, in either theme.
TEST_F(AlarmSettingsTest, TheNotificationTestsConfirmOnGreen) {
    // Waits until the screen is built, since findChildren looks once and does not poll.
    ASSERT_TRUE(button(QStringLiteral("Tes Bedug")));
    QList<QAbstractButton *> tests;
    for (QAbstractButton *b : root()->findChildren<QAbstractButton *>()) {
        if (b->accessibleName() == QLatin1String("Tes Notif & Suara"))
            tests.append(b);
    }
    ASSERT_EQ(tests.size(), 2);
    const QString said[] = {QStringLiteral("Notifikasi & suara pengingat waktu sholat diaktifkan!"),
                            QStringLiteral("Notifikasi & suara pengingat waktu sholat telah diaktifkan!")};
    for (bool dark : {false, true}) {
        ui::AppThemes::instance().setDark(dark, false);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            QTest::mouseClick(tests[i], Qt::LeftButton);
            // The two messages alternate through both themes, so each wait can be met only by a
            // new message, not by the one still showing.
            ASSERT_TRUE(snack(said[i]));
            QWidget *bar = find(said[i]);
            ASSERT_TRUE(bar);
            const QImage image = bar->grab().toImage();
            // Samples near the left edge at mid height, away from the words, and compares with the
            // primary colour of the theme now set.
            EXPECT_EQ(image.pixelColor(6, image.height() / 2).rgb(), ui::colors().primary.rgb());
        }
    }
    // The theme object is shared by the whole process, so the light theme is put back for the
    // tests that follow.
    ui::AppThemes::instance().setDark(false, false);
}

// A screen reader, and a test, finds every control and text by its name.
TEST_F(AlarmSettingsTest, EveryControlAndTextHasAName) {
    ASSERT_TRUE(button(QStringLiteral("Tes Bedug")));
    for (QAbstractButton *b : root()->findChildren<QAbstractButton *>()) {
        if (b->isVisible()) {
            EXPECT_FALSE(b->accessibleName().isEmpty()) << b->metaObject()->className();
        }
    }
    for (ui::Text *t : root()->findChildren<ui::Text *>()) {
        if (t->isVisible()) {
            // The name must equal the text exactly, because the lookups in these tests find texts
            // by it.
            EXPECT_EQ(t->accessibleName(), t->text());
        }
    }
}

TEST(AlarmTexts, ChipsTimesAndPickerStarts) {
    // 127 minutes and 59 seconds give 2 hours and 7 minutes: the spare seconds are dropped, not
    // rounded up.
    EXPECT_EQ(AlarmTexts::nextTime(QDateTime(QDate(2026, 3, 2), QTime(5, 45)),
                                   std::chrono::minutes(127) + std::chrono::seconds(59)),
              QStringLiteral("05:45 (2j 7m lagi)"));

    AlarmItem sahur;
    sahur.type = AlarmType::sahur;
    sahur.offsetMinutes = -30;
    AlarmItem dzuhur;
    dzuhur.type = AlarmType::dzuhur;
    AlarmItem dhuha;
    dhuha.type = AlarmType::dhuha;
    dhuha.defaultTime = QStringLiteral("0730");
    using Kind = AlarmTexts::TimeChipKind;
    // Before any schedule the sahur chip is a blank and its offset.
    EXPECT_EQ(AlarmTexts::timeChip(sahur, {}), (AlarmTexts::TimeChip{Kind::Sahur, QStringLiteral(" (30m sblm Subuh)")}));
    // Unlike Sahur, a prayer alarm without a schedule has no chip at all.
    EXPECT_EQ(AlarmTexts::timeChip(dzuhur, {}), std::nullopt);
    EXPECT_EQ(AlarmTexts::timeChip(dzuhur, QStringLiteral("Pukul 12:00")),
              (AlarmTexts::TimeChip{Kind::Prayer, QStringLiteral("Pukul 12:00")}));
    dzuhur.offsetMinutes = 5;
    // The time is passed in ready made and only the offset is appended, so 12:05 is not shifted
    // again. A positive offset carries no plus sign.
    EXPECT_EQ(AlarmTexts::timeChip(dzuhur, QStringLiteral("Pukul 12:05"))->text, QStringLiteral("Pukul 12:05 (5m)"));
    EXPECT_EQ(AlarmTexts::timeChip(dhuha, QStringLiteral("Pukul 0730")),
              (AlarmTexts::TimeChip{Kind::Clock, QStringLiteral("Pukul 0730")}));

    struct Start {
        const char *stored;
        QTime opens;
    };
    // An unreadable half falls back alone: xx:15 keeps its minutes and opens at 06:15, while 07:yy
    // opens at 07:00. No colon, a third part or an hour of 25 sends the whole time to 06:00.
    for (const Start s : {Start{"07:30", QTime(7, 30)}, Start{"0730", QTime(6, 0)}, Start{"xx:15", QTime(6, 15)},
                          Start{"07:yy", QTime(7, 0)}, Start{"7:30:00", QTime(6, 0)}, Start{"25:00", QTime(6, 0)}}) {
        EXPECT_EQ(AlarmTexts::pickerStart(QString::fromLatin1(s.stored)), s.opens) << s.stored;
    }
}

} // namespace
} // namespace qalbenta

namespace qalbenta {
namespace {

// The banner over the tabs, at the narrowest window: a long title gives way,
// the ringing time does not.
TEST_F(AlarmSettingsTest, TheRingingBannerKeepsItsTimeWholeAtTheNarrowestWidth) {
    struct Case {
        const char *card;
        const char *time;
    };
    for (const Case &c : {Case{"Sholat Isya", "(19:20)"}, Case{"Qiyamul Lail / Sholat Tahajjud", "(03:15)"}}) {
        SCOPED_TRACE(c.card);
        // Made before the alarm rings and outside the layer stack, so it has to pick up the change
        // from the provider by itself.
        ActiveAlarmBanner banner(alarms_);
        button(QStringLiteral("Tes"), card(QString::fromUtf8(c.card)))->click();
        ASSERT_TRUE(waitUntil([&] { return alarms_.activeAlarm().has_value(); }));
        // Qt gives a height of zero or less when a widget's height does not depend on its width;
        // the size hint then serves.
        banner.resize(420, banner.heightForWidth(420) > 0 ? banner.heightForWidth(420) : banner.sizeHint().height());
        banner.show();
        QApplication::processEvents();
        // A minimum width above 420 would make Qt widen the banner, and the checks below would
        // then prove nothing about the narrow case.
        ASSERT_EQ(banner.width(), 420);

        QString headline;
        QRectF ink;
        for (const test::PaintedLine &line : test::paintedLines(&banner)) {
            QString joined;
            // A line may be painted in several pieces, so they are joined before the search. If no
            // line matches, the headline stays empty and the checks below fail.
            for (const test::PaintedItem &item : line.items)
                joined += item.text;
            if (joined.contains(QStringLiteral("Waktunya"))) {
                headline = joined;
                ink = line.ink();
            }
        }
        EXPECT_TRUE(headline.startsWith(QStringLiteral("🕌 Waktunya"))) << headline.toStdString();
        EXPECT_TRUE(headline.endsWith(QString::fromUtf8(c.time))) << headline.toStdString();
        // Painted clear of the stop button, not running under it.
        QAbstractButton *stop = button(QStringLiteral("Matikan"), &banner);
        ASSERT_TRUE(stop);
        // Maps the button's left edge into the banner's coordinates, the ones the painted ink is
        // compared in.
        EXPECT_LE(ink.right(), stop->mapTo(&banner, QPoint(0, 0)).x());
        stop->click();
        // The next case waits for an active alarm, and one left over from this case would satisfy
        // that wait too early.
        ASSERT_TRUE(waitUntil([&] { return !alarms_.activeAlarm().has_value(); }));
    }
}

} // namespace
} // namespace qalbenta
