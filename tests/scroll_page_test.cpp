#include "support/wait.h"
#include "ui/controls.h"
#include "ui/scroll_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace qalbenta {
namespace {

// A page of many buttons over a bar with one button of its own, as the
// dashboard stands over the tab bar.
struct PageOverBar {
    PageOverBar() {
        auto *column = new QWidget;
        auto *buttons = new QVBoxLayout(column);
        for (int i = 0; i < 30; ++i) {
            auto *b = new QPushButton(QStringLiteral("Baris %1").arg(i));
            b->setFixedHeight(40);
            buttons->addWidget(b);
            last = b;
        }
        area = ui::scrollPage(column);
        bar = new QPushButton(QStringLiteral("Beranda"));
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(area, 1);
        layout->addWidget(bar);
        window.resize(320, 300);
        window.show();
        window.activateWindow();
    }
    bool inView(QWidget *w) const {
        return area->viewport()->rect().contains(QRect(w->mapTo(area->viewport(), QPoint(0, 0)), w->size()));
    }
    QWidget window;
    QScrollArea *area = nullptr;
    QPushButton *last = nullptr;
    QPushButton *bar = nullptr;
};

TEST(ScrollPageTest, FocusComingBackFromOutsideThePageIsScrolledIntoView) {
    PageOverBar page;
    ASSERT_TRUE(test::waitUntil([&] { return page.window.isActiveWindow(); }));
    page.bar->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(page.inView(page.last));
    QTest::keyClick(page.bar, Qt::Key_Backtab);
    ASSERT_TRUE(page.last->hasFocus());
    EXPECT_TRUE(page.inView(page.last));
}

// A column of the kit's buttons, which take the focus from Tab only.
struct KitPage {
    KitPage() {
        auto *column = new QWidget;
        auto *buttons = new QVBoxLayout(column);
        for (int i = 0; i < 30; ++i) {
            auto *b = new ui::Button(QStringLiteral("Baris %1").arg(i));
            b->setFixedHeight(40);
            QObject::connect(b, &QAbstractButton::clicked, b, [this, i] { ++presses[i]; });
            buttons->addWidget(b);
            rows.push_back(b);
        }
        area = ui::scrollPage(column);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(area, 1);
        window.resize(320, 300);
        window.show();
        window.activateWindow();
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
    }
    [[nodiscard]] int value() const { return area->verticalScrollBar()->value(); }
    QWidget window;
    QScrollArea *area = nullptr;
    std::vector<ui::Button *> rows;
    std::map<int, int> presses;
};

// A click on a button leaves the focus on the page, and the keys scroll it:
// End, Home, Space and Shift+Space, PageDown and PageUp, Down and Up.
TEST(ScrollPageTest, AfterAClickTheKeysScrollThePage) {
    KitPage page;
    ASSERT_TRUE(test::waitUntil([&] { return page.window.isActiveWindow(); }));
    QTest::mouseClick(page.rows[1], Qt::LeftButton);
    ASSERT_EQ(page.presses[1], 1);
    ASSERT_EQ(QApplication::focusWidget(), page.area);
    QScrollBar *bar = page.area->verticalScrollBar();
    page.press(Qt::Key_End);
    EXPECT_EQ(page.value(), bar->maximum());
    page.press(Qt::Key_Home);
    EXPECT_EQ(page.value(), 0);
    const int view = page.area->viewport()->height();
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int atLeast;
        int atMost;
    };
    for (const Step &s : {Step{Qt::Key_Space, {}, view / 2, view}, Step{Qt::Key_Space, Qt::ShiftModifier, -view, -view / 2},
                          Step{Qt::Key_PageDown, {}, view / 2, view}, Step{Qt::Key_Down, {}, 1, 60},
                          Step{Qt::Key_Up, {}, -60, -1}, Step{Qt::Key_PageUp, {}, -view, -view / 2}}) {
        const int before = page.value();
        page.press(s.key, s.mods);
        EXPECT_GE(page.value() - before, s.atLeast) << s.key;
        EXPECT_LE(page.value() - before, s.atMost) << s.key;
    }
    EXPECT_EQ(page.presses[1], 1);
}

// Space presses the focused button; once the page has scrolled it out of
// sight, the page takes the focus and Space scrolls on instead.
TEST(ScrollPageTest, SpaceNeverPressesAButtonOutOfSight) {
    KitPage page;
    ASSERT_TRUE(test::waitUntil([&] { return page.window.isActiveWindow(); }));
    page.rows[0]->setFocus(Qt::TabFocusReason);
    page.press(Qt::Key_Space);
    EXPECT_EQ(page.presses[0], 1);
    page.press(Qt::Key_PageDown);
    page.press(Qt::Key_PageDown);
    ASSERT_EQ(QApplication::focusWidget(), page.area);
    const int before = page.value();
    page.press(Qt::Key_Space);
    EXPECT_GT(page.value(), before);
    EXPECT_EQ(page.presses[0], 1);
}

// Tab from the page itself goes on from what is on the screen, not from
// the page's top.
TEST(ScrollPageTest, TabFromThePageGoesOnFromWhatShows) {
    KitPage page;
    ASSERT_TRUE(test::waitUntil([&] { return page.window.isActiveWindow(); }));
    QTest::mouseClick(page.rows[1], Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), page.area);
    page.press(Qt::Key_End);
    const int bottom = page.value();
    ASSERT_GT(bottom, 0);
    page.press(Qt::Key_Tab);
    QWidget *w = QApplication::focusWidget();
    ASSERT_TRUE(w && page.area->widget()->isAncestorOf(w));
    EXPECT_TRUE(page.area->viewport()->rect().intersects(QRect(w->mapTo(page.area->viewport(), QPoint(0, 0)), w->size())));
    EXPECT_GT(page.value(), bottom - page.area->viewport()->height() / 2);
}

} // namespace
} // namespace qalbenta
