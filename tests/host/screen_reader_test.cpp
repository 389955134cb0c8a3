// The built program as a screen reader user meets it: everything goes over
// the accessibility bus, by accessible name, role and action, and what the
// program shows is read back the same way.
#include "program_fixture.h"
#include "screen_reader.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace qalbenta::host {
namespace {

using test::Accessible;
using test::State;

class ScreenReaderTest : public test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        if (test::ScreenReader::launcher().isEmpty())
            GTEST_SKIP() << "at-spi-bus-launcher is not installed: nothing was driven over the accessibility bus";
        const QString failed = reader_.start(bus_.address(), display_.name());
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
        QProcessEnvironment extra;
        // As when a screen reader runs: the program serves the bus from its start.
        extra.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        start(QStringLiteral(QALBENTA_BUILD_DIR "/Qalbenta"), workDir_.path(), extra);
        ASSERT_EQ(waitForWindows().size(), 1u) << program_.readAllStandardError().toStdString();
        app_ = reader_.application(program_.processId());
        ASSERT_TRUE(app_.valid()) << "the program never registered on the accessibility bus";
    }

    bool shows(const QString &name) { return reader_.find(app_, name).valid(); }

    // Waits until the text is shown or, with false, gone.
    bool waitShown(const QString &name, bool shown = true) {
        return test::waitUntil([&] { return shows(name) == shown; });
    }

    bool waitState(const Accessible &a, State s, bool on) {
        return test::waitUntil([&] { return reader_.has(a, s) == on; });
    }

    // The one shown text that matches, or none.
    QString shownMatching(const Accessible &root, const QRegularExpression &pattern) {
        const auto found =
            reader_.findAll(root, [&](const Accessible &a) { return pattern.match(reader_.name(a)).hasMatch(); });
        return found.size() == 1 ? reader_.name(found.front()) : QString();
    }

    test::ScreenReader reader_;
    Accessible app_;
};

TEST_F(ScreenReaderTest, EveryControlsActionDoesWhatItsClickDoes) {
    // Each tab's action shows its tab: its title comes, the one before goes.
    struct Tab {
        const char *label;
        const char *shows;
    };
    const Tab tabs[] = {{"Zikir", "Zikir Pagi & Petang Sunnah"}, {"Sholat", "Jadwal Sholat"},
                        {"Kiblat", "Arah Kiblat"},               {"Kalender", "Kalender Masehi & Hijriyah"},
                        {"Catatan", "Catatan Muslim"},           {"Beranda", "Fitur Utama"}};
    ASSERT_TRUE(waitShown(QStringLiteral("Fitur Utama")));
    QString before = QStringLiteral("Fitur Utama");
    for (const Tab &t : tabs) {
        const QString label = QString::fromUtf8(t.label);
        SCOPED_TRACE(t.label);
        const Accessible tab = reader_.find(app_, label, QStringLiteral("page tab"));
        ASSERT_TRUE(tab.valid()) << "no page tab named " << t.label;
        EXPECT_FALSE(reader_.has(tab, State::Selected));
        ASSERT_TRUE(reader_.act(tab, QStringLiteral("Toggle"))) << reader_.actions(tab).join(u',').toStdString();
        EXPECT_TRUE(waitShown(QString::fromUtf8(t.shows))) << "the tab did not show";
        EXPECT_TRUE(waitShown(before, false)) << "the tab before stayed";
        EXPECT_TRUE(reader_.has(tab, State::Selected) && reader_.has(tab, State::Checked));
        // A tab chosen again stays chosen.
        ASSERT_TRUE(reader_.act(tab, QStringLiteral("Toggle")));
        EXPECT_TRUE(reader_.has(tab, State::Checked));
        EXPECT_TRUE(shows(QString::fromUtf8(t.shows)));
        int selected = 0;
        for (const Tab &other : tabs)
            selected += reader_.has(reader_.find(app_, QString::fromUtf8(other.label), QStringLiteral("page tab")),
                                    State::Checked);
        EXPECT_EQ(selected, 1);
        before = QString::fromUtf8(t.shows);
    }

    // A dhikr count rises by its button's action.
    ASSERT_TRUE(reader_.act(reader_.find(app_, QStringLiteral("Zikir"), QStringLiteral("page tab")),
                            QStringLiteral("Toggle")));
    ASSERT_TRUE(waitShown(QStringLiteral("Zikir Pagi & Petang Sunnah")));
    const auto counts = reader_.findAll(app_, [&](const Accessible &a) {
        return reader_.name(a).startsWith(QStringLiteral("Hitung (0/")) && reader_.role(a) == u"push button";
    });
    ASSERT_FALSE(counts.empty());
    const QString target = reader_.name(counts.front()).section(u'/', 1).chopped(1);
    ASSERT_TRUE(reader_.act(counts.front(), QStringLiteral("Press")));
    const QString counted = target == u"1" ? QStringLiteral("Selesai (1/1)") : QStringLiteral("Hitung (1/%1)").arg(target);
    EXPECT_TRUE(test::waitUntil([&] { return reader_.name(counts.front()) == counted; }))
        << "shows " << reader_.name(counts.front()).toStdString();

    // The sunnah fasting page, from the home grid: a filter chip and the
    // reminder switch. The home stays under the page, so the page is read.
    ASSERT_TRUE(reader_.act(reader_.find(app_, QStringLiteral("Beranda"), QStringLiteral("page tab")),
                            QStringLiteral("Toggle")));
    ASSERT_TRUE(reader_.act(reader_.waitFor(app_, QStringLiteral("Puasa Sunnah")), QStringLiteral("Press")));
    const Accessible fasting = reader_.waitFor(app_, QStringLiteral("Jadwal Puasa Sunnah"));
    ASSERT_TRUE(fasting.valid());
    const QRegularExpression jadwal(QStringLiteral("^\\d+ Jadwal$"));
    QString all;
    ASSERT_TRUE(test::waitUntil([&] { return !(all = shownMatching(fasting, jadwal)).isEmpty(); }));
    const Accessible every = reader_.find(fasting, QStringLiteral("Semua"));
    const Accessible mondays = reader_.find(fasting, QStringLiteral("Senin & Kamis"));
    ASSERT_TRUE(every.valid() && mondays.valid());
    EXPECT_TRUE(reader_.has(every, State::Checked));
    EXPECT_FALSE(reader_.has(mondays, State::Checked));
    ASSERT_TRUE(reader_.act(mondays, QStringLiteral("Toggle")));
    EXPECT_TRUE(waitState(mondays, State::Checked, true));
    EXPECT_TRUE(waitState(every, State::Checked, false)) << "two chips are on at once";
    // Mondays and Thursdays are never all of the 45 days' fasts.
    EXPECT_TRUE(test::waitUntil([&] {
        const QString now = shownMatching(fasting, jadwal);
        return !now.isEmpty() && now != all;
    })) << "the list still counts " << all.toStdString();

    const Accessible reminder =
        reader_.find(fasting, QStringLiteral("Pengingat H-1 (Jam 17:30)"), QStringLiteral("check box"));
    ASSERT_TRUE(reminder.valid());
    ASSERT_TRUE(waitState(reminder, State::Checked, true));
    ASSERT_TRUE(reader_.act(reminder, QStringLiteral("Toggle")));
    // The confirmation stays two seconds: it is read first.
    EXPECT_TRUE(waitShown(QStringLiteral("Pengingat Puasa H-1 Dinonaktifkan")));
    EXPECT_TRUE(waitState(reminder, State::Checked, false));
    ASSERT_TRUE(reader_.act(reader_.find(fasting, QStringLiteral("Kembali")), QStringLiteral("Press")));
    EXPECT_TRUE(waitShown(QStringLiteral("Jadwal Puasa Sunnah"), false));

    // A checklist row of the day's worship, from the home grid.
    ASSERT_TRUE(reader_.act(reader_.waitFor(app_, QStringLiteral("Mutaba'ah Sunnah")), QStringLiteral("Press")));
    const Accessible tracker = reader_.waitFor(app_, QStringLiteral("Mutaba'ah Yaumiyah"));
    ASSERT_TRUE(tracker.valid());
    const Accessible subuh = reader_.waitFor(tracker, QStringLiteral("Sholat Subuh"), QStringLiteral("check box"));
    ASSERT_TRUE(subuh.valid());
    EXPECT_FALSE(reader_.has(subuh, State::Checked));
    ASSERT_TRUE(reader_.act(subuh, QStringLiteral("Toggle")));
    EXPECT_TRUE(waitState(subuh, State::Checked, true));
    EXPECT_TRUE(test::waitUntil([&] { return reader_.find(tracker, QStringLiteral("5%")).valid(); }))
        << "the day's progress did not count the row";

    // The stored reminder outlives the program.
    x_->requestClose(waitForWindows().at(0).id);
    ASSERT_TRUE(finished()) << "the program did not quit when its window was closed";
    QFile prefs(home_.filePath(QStringLiteral(".local/share/q4tz/Qalbenta/preferences.json")));
    ASSERT_TRUE(prefs.open(QIODevice::ReadOnly));
    const QJsonObject stored = QJsonDocument::fromJson(prefs.readAll()).object();
    EXPECT_EQ(stored.value(QStringLiteral("puasa_sunnah_reminder_h1")), QJsonValue(false));
}

} // namespace
} // namespace qalbenta::host
