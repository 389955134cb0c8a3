/*
 * Writes the per-user registry value that ColorScheme follows, then checks the state it starts
 * with and the changes it announces. Both tests work on the same real value, so each ends by
 * writing 1 back.
 */
#include "main/color_scheme.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <windows.h>

namespace qalbenta {
namespace {

const wchar_t kKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

bool setAppsUseLightTheme(DWORD value) {
    return RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"AppsUseLightTheme", REG_DWORD, &value, sizeof(value)) ==
           ERROR_SUCCESS;
}

TEST(ColorScheme, FollowsTheAppModeLive) {
    qunsetenv("QALBENTA_THEME");
    ASSERT_TRUE(setAppsUseLightTheme(0));
    ColorScheme scheme;
    EXPECT_TRUE(scheme.isDark());

    // Created after the scheme, so the count covers later changes only: 1 once the value turns to
    // 1, 2 once it returns to 0.
    QSignalSpy changed(&scheme, &ColorScheme::changed);
    ASSERT_TRUE(setAppsUseLightTheme(1));
    EXPECT_TRUE(test::waitUntil([&] { return changed.count() == 1; }));
    EXPECT_FALSE(scheme.isDark());

    // Heard again after the first change, not only once.
    ASSERT_TRUE(setAppsUseLightTheme(0));
    EXPECT_TRUE(test::waitUntil([&] { return changed.count() == 2; }));
    EXPECT_TRUE(scheme.isDark());
    setAppsUseLightTheme(1);
}

TEST(ColorScheme, AValueOfAnotherTypeLeavesTheLightDefault) {
    qunsetenv("QALBENTA_THEME");
    const wchar_t text[] = L"0";
    // The text fills 4 bytes, as many as a DWORD, so size alone cannot tell the two apart.
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"AppsUseLightTheme", REG_SZ, text, sizeof(text)),
              ERROR_SUCCESS);
    EXPECT_FALSE(ColorScheme().isDark());
    setAppsUseLightTheme(1);
}

} // namespace
} // namespace qalbenta
