#include "support/wait.h"
#include "ui/controls.h"
#include "ui/virtual_list.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QScrollBar>
#include <QTest>

namespace qalbenta {
namespace {

using test::waitUntil;

// Rows of two buttons over a tall gap, far more than are ever built, between
// a control above the list and one below it, as a screen's bars stand.
struct ListBetweenBars {
    static constexpr int kRows = 60;
    explicit ListBetweenBars(int rowHeight = 160) {
        above = new ui::Button(QStringLiteral("Atas"));
        below = new ui::Button(QStringLiteral("Bawah"));
        list = new ui::VirtualList;
        list->setLookAhead(100);
        list->setFactory([this, rowHeight](int i) {
            auto *row = new QWidget;
            auto *layout = new QVBoxLayout(row);
            for (const char *part : {"a", "b"}) {
                auto *b = new ui::Button(QStringLiteral("Baris %1%2").arg(i).arg(QLatin1String(part)));
                QObject::connect(b, &QAbstractButton::clicked, row, [this, i] { ++presses[i]; });
                layout->addWidget(b);
                layout->addSpacing(rowHeight / 2);
            }
            return row;
        });
        list->setCount(kRows);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(above);
        layout->addWidget(list, 1);
        layout->addWidget(below);
        window.resize(420, 600);
        window.show();
        window.activateWindow();
    }
    [[nodiscard]] bool inView(const QWidget *w) const {
        if (!w || !list->viewport()->isAncestorOf(w))
            return false;
        const QRect r(w->mapTo(list->viewport(), QPoint(0, 0)), w->size());
        return list->viewport()->rect().contains(r);
    }
    static QWidget *focus() { return QApplication::focusWidget(); }
    static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
    }
    QWidget window;
    ui::Button *above = nullptr;
    ui::Button *below = nullptr;
    ui::VirtualList *list = nullptr;
    std::map<int, int> presses;
};

// Tab from the bar above walks every control of every row in order to the bar
// below, each brought into view as it takes the focus; Shift+Tab walks back.
TEST(VirtualListTest, TabAndShiftTabWalkEveryRowInOrderAndInView) {
    ListBetweenBars page;
    ASSERT_TRUE(waitUntil([&] { return page.window.isActiveWindow(); }));
    struct Walk {
        QWidget *from;
        Qt::Key key;
        QWidget *to;
        int first;
        int step;
    };
    for (const Walk &walk : {Walk{page.above, Qt::Key_Tab, page.below, 0, 1},
                             Walk{page.below, Qt::Key_Backtab, page.above, ListBetweenBars::kRows - 1, -1}}) {
        walk.from->setFocus(Qt::OtherFocusReason);
        for (int i = walk.first; i >= 0 && i < ListBetweenBars::kRows; i += walk.step) {
            for (const char *part : walk.step > 0 ? std::vector{"a", "b"} : std::vector{"b", "a"}) {
                page.press(walk.key);
                const QString name = QStringLiteral("Baris %1%2").arg(i).arg(QLatin1String(part));
                ASSERT_TRUE(page.focus()) << name.toStdString();
                ASSERT_EQ(page.focus()->accessibleName(), name);
                ASSERT_TRUE(page.inView(page.focus())) << name.toStdString();
            }
        }
        page.press(walk.key);
        EXPECT_EQ(page.focus(), walk.to);
    }
}

// Coming in from outside lands on what is on the screen, wherever the list
// stands, not on a row built beyond the view.
TEST(VirtualListTest, FocusComingInFromOutsideLandsOnWhatShows) {
    ListBetweenBars page;
    ASSERT_TRUE(waitUntil([&] { return page.window.isActiveWindow(); }));
    page.below->setFocus(Qt::OtherFocusReason);
    page.press(Qt::Key_Backtab);
    ASSERT_TRUE(page.focus() && page.list->isAncestorOf(page.focus()));
    EXPECT_TRUE(page.inView(page.focus()));
    // At most nudged to show it whole.
    EXPECT_LT(page.list->scrollPosition(), 100);

    page.list->scrollToIndex(30);
    page.above->setFocus(Qt::OtherFocusReason);
    page.press(Qt::Key_Tab);
    ASSERT_TRUE(page.focus());
    EXPECT_EQ(page.focus()->accessibleName(), QStringLiteral("Baris 30a"));
    EXPECT_TRUE(page.inView(page.focus()));
}

// After a click outside the controls the list holds the focus, and the keys
// scroll it: End reaches the last row, Home the first, Space and PageDown
// page on, Up and Down move by a line.
TEST(VirtualListTest, TheKeysScrollTheListAfterAClick) {
    ListBetweenBars page;
    ASSERT_TRUE(waitUntil([&] { return page.window.isActiveWindow(); }));
    QWidget *row = page.list->rowWidget(0);
    ASSERT_TRUE(row);
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() - 4));
    ASSERT_TRUE(page.focus() == page.list || page.focus() == page.list->viewport());

    page.press(Qt::Key_End);
    ASSERT_TRUE(page.list->rowWidget(ListBetweenBars::kRows - 1));
    EXPECT_EQ(page.list->scrollPosition(), page.list->maximumScroll());
    EXPECT_TRUE(page.inView(page.list->rowWidget(ListBetweenBars::kRows - 1)->findChildren<ui::Button *>().back()));
    page.press(Qt::Key_Home);
    EXPECT_EQ(page.list->scrollPosition(), 0);

    const int view = page.list->viewport()->height();
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int atLeast;
        int atMost;
    };
    for (const Step &s : {Step{Qt::Key_PageDown, {}, view / 2, view}, Step{Qt::Key_Space, {}, view / 2, view},
                          Step{Qt::Key_Space, Qt::ShiftModifier, -view, -view / 2}, Step{Qt::Key_Down, {}, 1, 80},
                          Step{Qt::Key_Up, {}, -80, -1}, Step{Qt::Key_PageUp, {}, -view, -view / 2}}) {
        const int before = page.list->scrollPosition();
        page.press(s.key, s.mods);
        const int moved = page.list->scrollPosition() - before;
        EXPECT_GE(moved, s.atLeast) << s.key;
        EXPECT_LE(moved, s.atMost) << s.key;
    }
}

// On a focused button Space presses it and the arrows scroll; once the
// button has scrolled out of sight the list takes the focus back, so Space
// pages on instead of pressing what cannot be seen.
TEST(VirtualListTest, SpaceNeverPressesAControlOutOfSight) {
    ListBetweenBars page;
    ASSERT_TRUE(waitUntil([&] { return page.window.isActiveWindow(); }));
    page.above->setFocus(Qt::OtherFocusReason);
    page.press(Qt::Key_Tab);
    QWidget *first = page.focus();
    ASSERT_EQ(first->accessibleName(), QStringLiteral("Baris 0a"));
    page.press(Qt::Key_Space);
    EXPECT_EQ(page.presses[0], 1);
    page.press(Qt::Key_Down);
    EXPECT_GT(page.list->scrollPosition(), 0);
    EXPECT_EQ(page.focus(), first);
    while (page.focus() == first && page.list->scrollPosition() < page.list->maximumScroll())
        page.press(Qt::Key_PageDown);
    ASSERT_TRUE(page.focus() == page.list || page.focus() == page.list->viewport());
    const int before = page.list->scrollPosition();
    page.press(Qt::Key_Space);
    EXPECT_GT(page.list->scrollPosition(), before);
    EXPECT_EQ(page.presses[0], 1);
}

} // namespace
} // namespace qalbenta
