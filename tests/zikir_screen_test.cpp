#include "main/qalbenta_app.h"
#include "support/find.h"
#include "support/fresh_home.h"
#include "support/test_clock.h"
#include "support/test_engine.h"
#include "support/wait.h"
#include "ui/text.h"
#include "ui/type.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QTest>

namespace qalbenta {
namespace {

using test::findByName;
using test::waitUntil;

class ZikirScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::loadFonts();
        app = std::make_unique<QalbentaApp>(engine, &clock);
        app->resize(1280, 720);
        app->show();
        auto *tab = findByName<QAbstractButton>(app.get(), QStringLiteral("Zikir"));
        ASSERT_TRUE(tab);
        tab->click();
    }
    QAbstractButton *button(const QString &name) {
        QAbstractButton *b = nullptr;
        waitUntil([&] { return (b = findByName<QAbstractButton>(app.get(), name)) != nullptr; }, 5000);
        return b;
    }
    test::FreshHome home;
    test::TestEngine engine;
    // A weekday morning, away from every default alarm and from midnight,
    // which would start the counts again at 0.
    test::TestClock clock{QDateTime(QDate(2026, 11, 3), QTime(9, 10))};
    std::unique_ptr<QalbentaApp> app;
};

TEST_F(ZikirScreenTest, CountingByMouseCompletesACard) {
    QAbstractButton *count = button(QStringLiteral("Hitung (0/1)"));
    ASSERT_TRUE(count);
    QTest::mouseClick(count, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return findByName(app.get(), QStringLiteral("Selesai (1/1)")) != nullptr; }));
    EXPECT_FALSE(findByName<QAbstractButton>(app.get(), QStringLiteral("Selesai (1/1)"))->isEnabled());
    EXPECT_TRUE(findByName(app.get(), QStringLiteral("1/20 selesai (5%)")));
}

TEST_F(ZikirScreenTest, TheFocusCounterCountsWithSpaceAndEscapeLeaves) {
    QAbstractButton *focus = button(QStringLiteral("Mode Tasbih Fokus"));
    ASSERT_TRUE(focus);
    focus->click();
    QWidget *circle = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (circle = findByName(app.get(), QStringLiteral("Ketuk untuk Menghitung"))); }));
    ASSERT_TRUE(waitUntil([&] { return circle->hasFocus(); }, 3000));
    QTest::keyClick(circle, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return findByName(app.get(), QStringLiteral("Alhamdulillah Selesai")) != nullptr; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !findByName(app.get(), QStringLiteral("Mode Tasbih Fokus"))->isWindow(); }));
    EXPECT_TRUE(waitUntil([&] { return findByName(app.get(), QStringLiteral("Selesai (1/1)")) != nullptr; }));
}

TEST_F(ZikirScreenTest, ResetAllAsksFirstAndConfirms) {
    QAbstractButton *count = button(QStringLiteral("Hitung (0/1)"));
    ASSERT_TRUE(count);
    count->click();
    ASSERT_TRUE(waitUntil([&] { return findByName(app.get(), QStringLiteral("Selesai (1/1)")) != nullptr; }));
    button(QStringLiteral("Reset Semua Hitungan"))->click();
    QAbstractButton *confirm = button(QStringLiteral("Reset"));
    ASSERT_TRUE(confirm);
    confirm->click();
    EXPECT_TRUE(waitUntil([&] { return findByName(app.get(), QStringLiteral("Seluruh hitungan zikir telah direset.")); }));
    EXPECT_TRUE(waitUntil([&] { return findByName(app.get(), QStringLiteral("Hitung (0/1)")) != nullptr; }));
}

// A whole period by keyboard alone: the focus counter counts on Space and
// moves on by itself.
TEST_F(ZikirScreenTest, AWholePeriodCanBeCountedWithTheKeyboardAlone) {
    QAbstractButton *focus = button(QStringLiteral("Mode Tasbih Fokus"));
    ASSERT_TRUE(focus);
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_Space);
    QWidget *circle = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        circle = findByName(app.get(), QStringLiteral("Ketuk untuk Menghitung"));
        return circle && circle->hasFocus();
    }));
    auto *next = findByName<QAbstractButton>(app.get(), QStringLiteral("Berikutnya"));
    ASSERT_TRUE(next);
    for (int presses = 0; presses < 1000; ++presses) {
        const bool complete = circle->accessibleName() == QStringLiteral("Alhamdulillah Selesai");
        if (complete && !next->isEnabled())
            break;
        if (complete) {
            // The counter moves on to the next record by itself.
            ASSERT_TRUE(waitUntil([&] { return circle->accessibleName() == QStringLiteral("Ketuk untuk Menghitung"); }));
            continue;
        }
        ASSERT_TRUE(circle->hasFocus());
        const QString before = circle->accessibleDescription();
        // QTest marks a key pressed again as held down; a tap is a fresh press.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(circle, &press);
        QApplication::sendEvent(circle, &release);
        ASSERT_TRUE(waitUntil([&] { return circle->accessibleDescription() != before; }));
    }
    QTest::keyClick(circle, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return findByName(app.get(), QStringLiteral("20/20 selesai (100%)")); }));
}

// A screen reader, and a test, finds every control and text by its name.
TEST_F(ZikirScreenTest, EveryControlAndTextHasAName) {
    ASSERT_TRUE(button(QStringLiteral("Hitung (0/1)")));
    int controls = 0;
    for (QAbstractButton *b : app->findChildren<QAbstractButton *>()) {
        if (!b->isVisible())
            continue;
        ++controls;
        EXPECT_FALSE(b->accessibleName().isEmpty()) << b->metaObject()->className();
    }
    EXPECT_GT(controls, 10);
    for (ui::Text *t : app->findChildren<ui::Text *>()) {
        if (t->isVisible()) {
            EXPECT_EQ(t->accessibleName(), t->text());
        }
    }
}

} // namespace
} // namespace qalbenta
