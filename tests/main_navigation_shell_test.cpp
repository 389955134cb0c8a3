/*
 * Drives a real MainNavigationShell with six factories that count their calls, to pin when each
 * tab is built and which one is shown. The shell gets its tabs from Tabs::factories(); every call
 * raises one entry of Tabs::built, so comparing the whole array checks lateness and build-once
 * together. What the shell does in the background is awaited with waitUntil, while effects
 * expected at once are compared directly after the call.
 */
#include "main/main_navigation_shell.h"
#include "support/find.h"
#include "support/wait.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace qalbenta;
using namespace qalbenta::test;

namespace {

// The factories keep a pointer to this object, so it must outlive the shell they are given to; the
// tests declare it first.
struct Tabs {
    std::array<int, 6> built{};
    std::array<MainNavigationShell::TabFactory, 6> factories() {
        std::array<MainNavigationShell::TabFactory, 6> f;
        for (size_t i = 0; i < 6; ++i)
            f[i] = [this, i] {
                ++built[i];
                auto *tab = new QLabel(QStringLiteral("tab %1").arg(i));
                tab->setAccessibleName(QStringLiteral("tab %1").arg(i));
                return tab;
            };
        return f;
    }
};

} // namespace

TEST(MainNavigationShellTest, OnlyTheFirstTabIsBuiltBeforeTheFirstFrame) {
    Tabs tabs;
    MainNavigationShell shell(nullptr, tabs.factories());
    int shown = 0;
    QObject::connect(&shell, &MainNavigationShell::firstFrameShown, [&] { ++shown; });
    EXPECT_EQ(tabs.built, (std::array<int, 6>{1, 0, 0, 0, 0, 0}));

    shell.resize(420, 700);
    shell.show();
    ASSERT_TRUE(waitUntil([&] { return tabs.built == std::array<int, 6>{1, 1, 1, 1, 1, 1}; }));
    // Told once, however often it paints.
    shell.repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, 1);
    // The rest came in the background: the first tab is still the one shown.
    EXPECT_EQ(shell.selectedTabIndex(), 0);
    EXPECT_TRUE(findByName(&shell, QStringLiteral("tab 0"))->isVisible());
}

TEST(MainNavigationShellTest, ATabChosenBeforeItsTurnIsBuiltOnceAndShown) {
    Tabs tabs;
    MainNavigationShell shell(nullptr, tabs.factories());
    shell.show(); // no frame painted yet
    auto *calendar = findByName<QAbstractButton>(&shell, QStringLiteral("Kalender"));
    ASSERT_TRUE(calendar);
    calendar->click();
    // No events were run since show(), so entry 4 can only come from the click itself: a chosen
    // tab is built on the spot, ahead of 1, 2 and 3.
    EXPECT_EQ(tabs.built, (std::array<int, 6>{1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(shell.selectedTabIndex(), 4);

    // Also proves that the background pass skips tab 4: a second build would give 2 there and the
    // arrays would never match.
    ASSERT_TRUE(waitUntil([&] { return tabs.built == std::array<int, 6>{1, 1, 1, 1, 1, 1}; }));
    EXPECT_TRUE(findByName(&shell, QStringLiteral("tab 4"))->isVisible());
    EXPECT_EQ(findByName(&shell, QStringLiteral("tab 0")), nullptr);
    // The dashboard counts from the tab after itself.
    shell.onNavigateToTab(0);
    EXPECT_TRUE(findByName(&shell, QStringLiteral("tab 1"))->isVisible());
}

namespace {

// Counts the paints a widget gets.
struct PaintCount : QObject {
    int paints = 0;
    // Returns false so that the paint still reaches the widget; the comparison adds 1 for a paint
    // and 0 for other events.
    bool eventFilter(QObject *, QEvent *event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

// An item looks the same pressed as not: the press paints nothing, and the
// release shows the tab it chose and paints the item selected.
TEST(MainNavigationShellTest, APressOnAnItemPaintsNothingUntilTheRelease) {
    Tabs tabs;
    MainNavigationShell shell(nullptr, tabs.factories());
    shell.resize(420, 700);
    shell.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell));
    // Let the background builds finish and the pending paints drain before counting starts, or
    // they would be taken for paints caused by the press.
    ASSERT_TRUE(waitUntil([&] { return tabs.built == std::array<int, 6>{1, 1, 1, 1, 1, 1}; }));
    auto *zikir = findByName<QAbstractButton>(&shell, QStringLiteral("Zikir"));
    ASSERT_TRUE(zikir);
    QCoreApplication::processEvents();
    PaintCount count;
    zikir->installEventFilter(&count);
    QTest::mousePress(zikir, Qt::LeftButton, {}, zikir->rect().center());
    EXPECT_EQ(count.paints, 0);
    EXPECT_TRUE(zikir->isDown());
    EXPECT_EQ(shell.selectedTabIndex(), 0);
    QTest::mouseRelease(zikir, Qt::LeftButton, {}, zikir->rect().center());
    EXPECT_EQ(shell.selectedTabIndex(), 1);
    EXPECT_TRUE(findByName(&shell, QStringLiteral("tab 1"))->isVisible());
    // The repaint after the release comes through the event loop, so it is waited for and not
    // checked at once.
    ASSERT_TRUE(waitUntil([&] { return count.paints > 0; }));
    EXPECT_TRUE(zikir->isChecked());
}
