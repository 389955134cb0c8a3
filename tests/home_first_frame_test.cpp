// The dashboard's first frame holds the cards that fit on it; the cards below
// follow it, in their place for the keys as for the eye.
#include "support/app_window.h"
#include "views/home/seasonal_section.h"

#include <QApplication>
#include <QTest>

namespace qalbenta {
namespace {

class HomeFirstFrameTest : public ::testing::Test, protected test::AppWindow {
protected:
    QWidget *hadith() { return test::findByName(app.get(), QStringLiteral("Mutiara Hadits Shahih")); }
};

// At 1280x720 the hadith card and those after it are built once the first
// frame is shown, and join the window's focus chain then: Tab still goes from
// the seasonal cards to them.
TEST_F(HomeFirstFrameTest, TabGoesFromTheSeasonalCardsToTheCardsBelowThem) {
    start(QStringLiteral("Beranda"));
    ASSERT_TRUE(test::waitUntil([&] { return hadith() != nullptr; }));
    auto *seasonal = app->findChild<SeasonalSection *>();
    ASSERT_TRUE(seasonal);
    QWidget *last = nullptr;
    for (QWidget *w = seasonal->nextInFocusChain(); seasonal->isAncestorOf(w); w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            last = w;
    ASSERT_TRUE(last);
    last->setFocus(Qt::TabFocusReason);
    QTest::keyClick(last, Qt::Key_Tab);
    QWidget *now = app->focusWidget();
    ASSERT_TRUE(now);
    EXPECT_TRUE(hadith()->isAncestorOf(now)) << "Tab went to " << now->metaObject()->className() << " \""
                                             << now->accessibleName().toStdString() << "\"";
}

// A window tall enough to show the hadith card in its first frame has it
// there: the cards are built before that frame.
TEST_F(HomeFirstFrameTest, ATallWindowHasTheCardsBelowInItsFirstFrame) {
    start(QStringLiteral("Beranda"), {1280, 1600});
    EXPECT_TRUE(hadith());
}

} // namespace
} // namespace qalbenta
