#include "main/main_navigation_shell.h"
#include "support/find.h"
#include "support/wait.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

using namespace qalbenta;
using namespace qalbenta::test;

namespace {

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
    EXPECT_EQ(tabs.built, (std::array<int, 6>{1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(shell.selectedTabIndex(), 4);

    ASSERT_TRUE(waitUntil([&] { return tabs.built == std::array<int, 6>{1, 1, 1, 1, 1, 1}; }));
    EXPECT_TRUE(findByName(&shell, QStringLiteral("tab 4"))->isVisible());
    EXPECT_EQ(findByName(&shell, QStringLiteral("tab 0")), nullptr);
    // The dashboard counts from the tab after itself.
    shell.onNavigateToTab(0);
    EXPECT_TRUE(findByName(&shell, QStringLiteral("tab 1"))->isVisible());
}
