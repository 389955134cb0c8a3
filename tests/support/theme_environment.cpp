#include "ui/theme.h"

#include <gtest/gtest.h>

namespace {

// The theme's palette is the application's before the first widget, as the
// program has it before its first window.
class ThemeEnvironment : public ::testing::Environment {
public:
    void SetUp() override { qalbenta::ui::AppThemes::instance(); }
};

[[maybe_unused]] ::testing::Environment *const kTheme = ::testing::AddGlobalTestEnvironment(new ThemeEnvironment);

} // namespace
