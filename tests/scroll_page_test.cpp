#include "support/wait.h"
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

} // namespace
} // namespace qalbenta
