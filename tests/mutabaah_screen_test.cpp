/*
 * Runs the checklist screen in a real LayerStack over a real Preferences file, and compares what
 * it shows with what the provider and the file hold. A test sets the clock and plants records,
 * calls open() to build the provider and the screen on them, and then works the controls through
 * their accessible names. The screen may update a moment after an action, so the fixture's lookups
 * poll for up to three seconds. Results that must have been saved are read with a separate store,
 * so that a tick held only in memory does not pass.
 */
#include "models/mutabaah_record.h"
#include "platform/preferences.h"
#include "providers/mutabaah_provider.h"
#include "support/find.h"
#include "support/small_volume.h"
#include "support/test_clock.h"
#include "support/wait.h"
#include "ui/controls.h"
#include "ui/layers.h"
#include "ui/text.h"
#include "ui/type.h"
#include "views/mutabaah/mutabaah_screen.h"
#include "views/mutabaah/mutabaah_texts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTemporaryDir>

#include <memory>

namespace qalbenta {
namespace {

using test::act;
using test::findByName;
using test::TestClock;
using test::waitUntil;

const QDate kToday(2026, 12, 21);

// The key the provider stores a day under, for planting and reading records directly.
std::string dayKey(QDate d) {
    return MutabaahProvider::kRecordPrefix + mutabaahDayKey(d).toStdString();
}

// Must return void for ASSERT_TRUE to compile. A failed assert leaves only this helper; the
// calling test goes on.
void storeTicks(Preferences &prefs, QDate day, const QStringList &ids) {
    DailyMutabaahRecord r{mutabaahDayKey(day), {}, {}};
    for (const QString &id : ids)
        r.checkedItems.insert(id, true);
    ASSERT_TRUE(prefs.setString(dayKey(day), QString::fromStdString(r.toJson().dump())));
}

// The ticks of a day as the file holds them, read by a store of its own, in
// the order of the ids; "none stored" when there is no record.
std::string storedTicks(const QString &file, QDate day) {
    Preferences reread(file);
    // An absent record and a record without ticks stay apart: the first gives "none stored", the
    // second an empty string, as after a tick was taken back.
    const auto text = reread.string(dayKey(day));
    if (!text)
        return "none stored";
    QStringList done;
    // parse() throws on text that is not JSON, so this is for days holding a proper record.
    const auto r = DailyMutabaahRecord::fromJson(nlohmann::ordered_json::parse(text->toStdString()));
    for (auto it = r.checkedItems.cbegin(); it != r.checkedItems.cend(); ++it)
        if (it.value())
            done << it.key();
    return done.join(QLatin1Char(',')).toStdString();
}

TEST(MutabaahTextsTest, LabelsAndOverviewColours) {
    EXPECT_EQ(MutabaahTexts::percentText(0.0), QStringLiteral("0%"));
    EXPECT_EQ(MutabaahTexts::percentText(7 / 20.0), QStringLiteral("35%"));
    EXPECT_EQ(MutabaahTexts::percentText(1.0), QStringLiteral("100%"));
    EXPECT_EQ(MutabaahTexts::streakText(0), QStringLiteral("🔥 0 Hari Istiqamah"));
    EXPECT_EQ(MutabaahTexts::totalSuffix(), QStringLiteral(" / 20 amalan"));
    EXPECT_EQ(MutabaahTexts::selectedDateLine(kToday), QStringLiteral("Senin, 21 Desember 2026"));
    // An empty day still gets a bar of 5%, so its column does not vanish.
    EXPECT_DOUBLE_EQ(MutabaahTexts::barFraction(0), 0.05);
    EXPECT_DOUBLE_EQ(MutabaahTexts::barFraction(0.6), 0.6);
    // A date that cannot be read falls back to the day passed in.
    EXPECT_EQ(MutabaahTexts::recordDay(QStringLiteral("bukan tanggal"), kToday), kToday);

    // The pairs sit on both sides of each change of colour: 12 and 11, 5 and 4, 1 and 0. Moving a
    // limit by one tick fails here.
    const std::vector<std::pair<int, QRgb>> fills = {
        {20, 0xFF0F5132}, {12, 0xFF0F5132}, {11, 0xFFD4AF37}, {5, 0xFFD4AF37}, {4, 0xFFFFB74D}, {1, 0xFFFFB74D}, {0, 0xFFE0E0E0}};
    for (const auto &[done, rgb] : fills)
        EXPECT_EQ(MutabaahTexts::barColor(done), rgb) << done;

    ASSERT_EQ(MutabaahTexts::groups().size(), 6U);
    // The texts and the provider each name the groups; a key that only the texts know would give a
    // section without rows.
    for (const auto &g : MutabaahTexts::groups())
        EXPECT_FALSE(MutabaahProvider::itemsInGroup(g.key).empty()) << g.key.toStdString();
}

// Holds the store, the provider and the layer stack for one screen. SetUp stops short of opening
// it, so a test can first plant records, move the clock or swap the store.
class MutabaahScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::loadFonts();
        ASSERT_TRUE(dir.isValid());
        clock.at = QDateTime(kToday, QTime(9, 30));
        prefs = std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.json")));
        base = new QWidget;
        stack = std::make_unique<ui::LayerStack>(base);
        stack->resize(900, 720);
        stack->show();
    }
    void TearDown() override {
        // Closes every layer and then delivers the pending deletions by hand, as no event loop
        // runs here to do it. The screens work on the provider, so they must be gone while it
        // still exists.
        while (stack->pop()) {
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stack.reset();
    }
    // How many snack bars have said this since the call.
    std::shared_ptr<int> countSnackBars(const QString &message) {
        // Shared between the test and the filter, so the number can be read whichever of the two
        // goes first. The filter itself belongs to the stack and is deleted with it.
        auto count = std::make_shared<int>(0);
        stack->installEventFilter(new SnackCounter(stack.get(), message, count));
        return count;
    }
    // Counts widgets put directly on the stack under a given accessible name. The name is read at
    // the moment the child is added, so a bar named only afterwards would not be counted.
    struct SnackCounter : QObject {
        SnackCounter(QObject *parent, QString m, std::shared_ptr<int> c)
            : QObject(parent), message(std::move(m)), count(std::move(c)) {}
        bool eventFilter(QObject *, QEvent *e) override {
            if (e->type() == QEvent::ChildAdded) {
                auto *w = qobject_cast<QWidget *>(static_cast<QChildEvent *>(e)->child());
                if (w && w->accessibleName() == message)
                    ++*count;
            }
            // The event is only watched; the stack still gets it.
            return false;
        }
        QString message;
        std::shared_ptr<int> count;
    };
    // Call this after the store and the clock are set up: the provider loads from them here, and
    // the screen is built on that provider. It returns once the top layer is visible.
    void open() {
        provider = std::make_unique<MutabaahProvider>(*prefs, clock);
        openMutabaahScreen(base, *provider);
        ASSERT_TRUE(waitUntil([&] { return stack->top() && stack->top()->isVisible(); }));
    }
    // Waits for a control that may appear only after a refresh, and gives null when three seconds
    // pass without it. The outcome of waitUntil is not needed, since b holds what the last poll
    // found.
    QAbstractButton *button(const QString &name) {
        QAbstractButton *b = nullptr;
        waitUntil([&] { return (b = findByName<QAbstractButton>(stack.get(), name)) != nullptr; }, 3000);
        return b;
    }
    // Matches a whole text that is visible, anywhere below the stack; a hidden label with the same
    // words does not count.
    bool showsText(const QString &s) {
        return waitUntil(
            [&] {
                for (auto *t : stack->findChildren<ui::Text *>())
                    if (t->text() == s && t->isVisible())
                        return true;
                return false;
            },
            3000);
    }
    bool noButton(const QString &name) {
        return waitUntil([&] { return findByName<QAbstractButton>(stack.get(), name) == nullptr; }, 3000);
    }

    // The order matters at destruction, which runs from the bottom up: the stack goes first, then
    // the provider, then the store and the clock it was built on, and the folder last.
    QTemporaryDir dir;
    TestClock clock;
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<MutabaahProvider> provider;
    QWidget *base = nullptr;
    std::unique_ptr<ui::LayerStack> stack;
};

TEST_F(MutabaahScreenTest, EmptyDayShowsNothingDone) {
    open();
    EXPECT_TRUE(showsText(QStringLiteral("0")));
    EXPECT_TRUE(showsText(QStringLiteral("0%")));
    EXPECT_TRUE(showsText(QStringLiteral("Senin, 21 Desember 2026")));
    EXPECT_NE(findByName(stack.get(), QStringLiteral("🔥 0 Hari Istiqamah")), nullptr);
}

TEST_F(MutabaahScreenTest, GroupButtonFollowsTheTicks) {
    open();
    for (const MutabaahItem *item : MutabaahProvider::itemsInGroup(QStringLiteral("fardhu"))) {
        auto *row = button(item->title);
        ASSERT_NE(row, nullptr) << item->title.toStdString();
        row->click();
    }
    // The group's button changes its name with its state: "Semua" while an item is open, "Batal"
    // once all five are ticked. Finding it under the new name is the proof that the screen
    // followed the rows.
    auto *undo = button(QStringLiteral("Batal: Sholat Fardhu 5 Waktu"));
    ASSERT_NE(undo, nullptr);
    // 5 of 20 items are 25%, and five ticks are also what makes today count for the streak.
    EXPECT_TRUE(showsText(QStringLiteral("25%")));
    EXPECT_TRUE(findByName(stack.get(), QStringLiteral("🔥 1 Hari Istiqamah")));
    undo->click();
    ASSERT_NE(button(QStringLiteral("Semua: Sholat Fardhu 5 Waktu")), nullptr);
    EXPECT_EQ(provider->completedCount(), 0);
}

TEST_F(MutabaahScreenTest, NavigatesDaysAndOpensAStoredDayFromTheOverview) {
    // Six days back is the oldest day the overview shows, so the record belongs to its leftmost
    // column, "Sel 15".
    DailyMutabaahRecord old{mutabaahDayKey(kToday.addDays(-6)), {{QStringLiteral("sholat_subuh"), true}}, {}};
    prefs->setString(MutabaahProvider::kRecordPrefix + old.date.toStdString(), QString::fromStdString(old.toJson().dump()));
    open();
    // Two controls carry the name "Hari Ini": a chip while today is shown, and a button leading
    // back on other days. The type in the lookup tells them apart.
    auto badge = [&] { return findByName<ui::Chip>(stack.get(), QStringLiteral("Hari Ini")); };
    ASSERT_TRUE(waitUntil([&] { return badge() != nullptr; }));

    button(QStringLiteral("Hari Berikutnya"))->click();
    EXPECT_TRUE(showsText(QStringLiteral("Selasa, 22 Desember 2026")));
    // The chip goes as soon as another day is shown; the button pressed next has the same name but
    // is no chip.
    EXPECT_TRUE(waitUntil([&] { return badge() == nullptr; }));
    button(QStringLiteral("Hari Ini"))->click();
    EXPECT_TRUE(showsText(QStringLiteral("Senin, 21 Desember 2026")));
    EXPECT_TRUE(waitUntil([&] { return badge() != nullptr; }));

    auto *leftmost = button(QStringLiteral("Sel 15"));
    ASSERT_NE(leftmost, nullptr);
    leftmost->click();
    EXPECT_TRUE(showsText(QStringLiteral("Selasa, 15 Desember 2026")));
    // The column opened its own day with the planted tick, not just a new date line.
    EXPECT_TRUE(provider->isChecked(QStringLiteral("sholat_subuh")));
    EXPECT_TRUE(showsText(QStringLiteral("1")));
}

// A row ticked by the mouse keeps no focus: the next Space goes where the
// focus was and leaves the tick.
TEST_F(MutabaahScreenTest, AClickedRowKeepsItsTickThroughTheNextSpace) {
    // Without an active window no widget has the focus, and the check on hasFocus() below would
    // pass for the wrong reason.
    stack->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return stack->isActiveWindow(); }));
    open();
    auto *row = button(QStringLiteral("Sholat Subuh"));
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return provider->isChecked(QStringLiteral("sholat_subuh")); }));
    EXPECT_FALSE(row->hasFocus());
    // Space goes to whichever widget has the focus, as a real key press would. If the row had kept
    // it, this would take the tick back.
    if (QWidget *focus = QApplication::focusWidget())
        QTest::keyClick(focus, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_TRUE(provider->isChecked(QStringLiteral("sholat_subuh")));
}

// A full disk: a tick or a group action that is not stored is not shown, and
// one snack bar for each says so.
TEST_F(MutabaahScreenTest, WhatCannotBeStoredIsNotShown) {
    test::SmallVolume full;
    const QString file = QDir(full.path()).filePath(QStringLiteral("prefs.json"));
    // Replaces the store from SetUp before open(), so the provider is built on the one whose
    // writes will fail.
    prefs = std::make_unique<Preferences>(file);
    // The two ticks have to be stored while writes still work; they are the state each failed
    // action must leave in place.
    storeTicks(*prefs, kToday, {QStringLiteral("sholat_subuh"), QStringLiteral("sholat_dzuhur")});
    if (!full.failWrites())
        GTEST_SKIP() << "no folder here refuses a write";
    open();
    ASSERT_TRUE(showsText(QStringLiteral("10%")));
    // Installed after the screen is open, so only messages caused by the actions below are
    // counted.
    const auto told = countSnackBars(MutabaahTexts::kSaveFailed);

    // One failing action: a label for the output, the accessible name of the control, and the
    // accessibility action to run on it. Rows are toggled, the group button is pressed.
    struct Action {
        const char *name;
        QString control;
        QString action;
    };
    // A new tick, the removal of a stored one, and a group action that would add three more: each
    // would change the count in its own way if it were shown.
    const std::vector<Action> actions = {
        {"tick", QStringLiteral("Sholat Ashar"), QStringLiteral("Toggle")},
        {"untick", QStringLiteral("Sholat Subuh"), QStringLiteral("Toggle")},
        {"group", QStringLiteral("Semua: Sholat Fardhu 5 Waktu"), QStringLiteral("Press")},
    };
    int expectedTold = 0;
    for (const Action &a : actions) {
        ASSERT_TRUE(act(button(a.control), a.action)) << a.name;
        ++expectedTold;
        // The count runs on over all actions, so the second one waits for 2. A bar left over from
        // the action before cannot satisfy it.
        EXPECT_TRUE(waitUntil([&] { return *told == expectedTold; }, 3000)) << a.name << ": told " << *told;
        EXPECT_EQ(stack->snackBarText().toStdString(), MutabaahTexts::kSaveFailed.toStdString()) << a.name;
        // Still the two planted ticks, and 2 of 20 is the 10% checked next.
        EXPECT_EQ(provider->completedCount(), 2) << a.name;
        EXPECT_TRUE(showsText(QStringLiteral("10%"))) << a.name;
        EXPECT_TRUE(button(QStringLiteral("Sholat Subuh"))->isChecked()) << a.name;
        EXPECT_FALSE(button(QStringLiteral("Sholat Ashar"))->isChecked()) << a.name;
        // The button would be called "Batal" if the group had been shown as done.
        EXPECT_TRUE(button(QStringLiteral("Semua: Sholat Fardhu 5 Waktu"))) << a.name;
        // The store's own copy holds no more than the file either.
        EXPECT_EQ(prefs->string(dayKey(kToday)).value_or(QString()).toStdString(),
                  Preferences(file).string(dayKey(kToday)).value_or(QString()).toStdString())
            << a.name;
    }
    // In the order of the ids, so dzuhur comes before subuh although it was planted second.
    EXPECT_EQ(storedTicks(file, kToday), "sholat_dzuhur,sholat_subuh");
    // Checked again at the end, so a second bar arriving late for an action is noticed too.
    EXPECT_EQ(*told, 3);
}

// Left open over midnight, the checklist turns to the new day by itself, and
// the next tick goes to the day it shows.
TEST_F(MutabaahScreenTest, MidnightTurnsTheChecklistToTheNewDay) {
    // One second before midnight, so the first tick still belongs to the 21st.
    clock.set(QDateTime(kToday, QTime(23, 59, 59)));
    open();
    ASSERT_TRUE(act(button(QStringLiteral("Sholat Isya")), QStringLiteral("Toggle")));
    ASSERT_TRUE(waitUntil([&] { return provider->completedCount() == 1; }));

    // Nothing is pressed after this: the new date line and the 0% must come from the screen's own
    // following of the clock.
    clock.set(QDateTime(kToday.addDays(1), QTime(0, 0, 1)));
    EXPECT_TRUE(showsText(QStringLiteral("Selasa, 22 Desember 2026")));
    EXPECT_TRUE(showsText(QStringLiteral("0%")));
    EXPECT_TRUE(findByName<ui::Chip>(stack.get(), QStringLiteral("Hari Ini")));
    EXPECT_FALSE(button(QStringLiteral("Sholat Isya"))->isChecked());
    ASSERT_TRUE(act(button(QStringLiteral("Sholat Subuh")), QStringLiteral("Toggle")));
    // Each tick is stored under the day that was on the page when it was made: Subuh on the 22nd,
    // Isya on the 21st.
    EXPECT_EQ(storedTicks(prefs->filePath(), kToday.addDays(1)), "sholat_subuh");
    EXPECT_EQ(storedTicks(prefs->filePath(), kToday), "sholat_isya");
    // Yesterday's column keeps its tick; the new day is the last column.
    EXPECT_TRUE(button(QStringLiteral("Sel 22")));
}

// After the clock jumped (a machine woken at dawn), a tap on the stale day
// writes nothing: the checklist turns to the new day, and the next tap ticks it.
TEST_F(MutabaahScreenTest, ATapAfterTheClockJumpedNeverWritesTheDayBefore) {
    clock.set(QDateTime(kToday, QTime(21, 0)));
    open();
    // Subuh is ticked on the 21st first, so that a wrong write later shows: a second toggle
    // reaching that day would untick it and leave an empty string.
    ASSERT_TRUE(act(button(QStringLiteral("Sholat Subuh")), QStringLiteral("Toggle")));
    ASSERT_TRUE(waitUntil([&] { return provider->completedCount() == 1; }));

    clock.set(QDateTime(kToday.addDays(1), QTime(5, 0)));
    // The page still shows the 21st at this moment. The tap is spent on turning the page and
    // writes to neither day.
    ASSERT_TRUE(act(button(QStringLiteral("Sholat Subuh")), QStringLiteral("Toggle")));
    EXPECT_TRUE(showsText(QStringLiteral("Selasa, 22 Desember 2026")));
    EXPECT_EQ(storedTicks(prefs->filePath(), kToday), "sholat_subuh");
    // The tap is not carried over to the new day either, since the user aimed it at a row of the
    // old one.
    EXPECT_EQ(storedTicks(prefs->filePath(), kToday.addDays(1)), "none stored");
    EXPECT_FALSE(button(QStringLiteral("Sholat Subuh"))->isChecked());

    // The same row again, now on the page of the 22nd: this time the tick is stored there, and the
    // record of the 21st stays as it was.
    ASSERT_TRUE(act(button(QStringLiteral("Sholat Subuh")), QStringLiteral("Toggle")));
    EXPECT_TRUE(button(QStringLiteral("Sholat Subuh"))->isChecked());
    EXPECT_EQ(storedTicks(prefs->filePath(), kToday.addDays(1)), "sholat_subuh");
    EXPECT_EQ(storedTicks(prefs->filePath(), kToday), "sholat_subuh");
}

} // namespace
} // namespace qalbenta
