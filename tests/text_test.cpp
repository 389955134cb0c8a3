#include "ui/text.h"
#include "ui/theme.h"
#include "ui/type.h"

#include <gtest/gtest.h>

namespace qalbenta::ui {
namespace {

TEST(Text, ArabicLinesAreTwoPointOneTimesTheSize) {
    loadFonts();
    Text text(QStringLiteral("سُبْحَانَ اللَّهِ"));
    text.setArabicStyle(AppThemes::arabicStyle(24));
    EXPECT_EQ(text.heightForWidth(2000), 51); // one line of 50.4
    text.setText(QStringLiteral("سُبْحَانَ\nاللَّهِ"));
    EXPECT_EQ(text.heightForWidth(2000), 101); // two lines: a line break is kept
}

TEST(Text, ALineLimitCutsAndAnOverlongWordStillWraps) {
    loadFonts();
    Text text(QString(400, QLatin1Char('m')), Type::Body);
    const int one = Text(QStringLiteral("m"), Type::Body).heightForWidth(200);
    EXPECT_GT(text.heightForWidth(200), 3 * one); // broken inside the word
    text.setMaxLines(2);
    EXPECT_EQ(text.heightForWidth(200), Text(QStringLiteral("m\nm"), Type::Body).heightForWidth(200));
    EXPECT_EQ(text.heightForWidth(0), text.heightForWidth(1));
}

} // namespace
} // namespace qalbenta::ui
