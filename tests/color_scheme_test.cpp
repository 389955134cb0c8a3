/*
 * Sets QALBENTA_THEME to dark, then light, and expects each newly built ColorScheme to follow the
 * value.
 */
#include "main/color_scheme.h"

#include <gtest/gtest.h>

namespace qalbenta {
namespace {

TEST(ColorScheme, ASettingFixesTheTheme) {
    qputenv("QALBENTA_THEME", "dark");
    EXPECT_TRUE(ColorScheme().isDark());
    qputenv("QALBENTA_THEME", "light");
    EXPECT_FALSE(ColorScheme().isDark());
    qunsetenv("QALBENTA_THEME");
}

} // namespace
} // namespace qalbenta
