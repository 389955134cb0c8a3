/*
 * Shows six tabs above a row of navigation items and builds each tab's widget only once. The
 * constructor fills the stack with placeholders and opens tab 0; the first paint starts a chain of
 * zero-delay timers that builds the rest one by one. Selecting an unbuilt tab builds it at once,
 * and the chain then passes over it. One index ties stack_, items_, tabs_ and factories_ together,
 * so their orders must match.
 */
#include "main/main_navigation_shell.h"

#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/navigation_item.h"
#include "ui/surface.h"
#include "ui/theme.h"
#include "ui/toggle.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace qalbenta {

using namespace ui;

MainNavigationShell::MainNavigationShell(QWidget *banner, std::array<TabFactory, 6> tabs, QWidget *parent)
    : QWidget(parent), factories_(std::move(tabs)) {
    stack_ = new QStackedWidget;
    // Placeholders keep each tab at its index until it is built.
    for (int i = 0; i < 6; ++i)
        stack_->addWidget(new QWidget);

    struct TabItem {
        const char *label;
        Icon outlined;
        Icon filled;
    };
    const TabItem items[6] = {{"Beranda", Icon::HomeOutline, Icon::Home},
                           {"Zikir", Icon::BookOpenOutline, Icon::BookOpen},
                           {"Sholat", Icon::ClockOutline, Icon::Clock},
                           {"Kiblat", Icon::CompassOutline, Icon::Compass},
                           {"Kalender", Icon::CalendarMonthOutline, Icon::CalendarMonth},
                           {"Catatan", Icon::NoteEditOutline, Icon::NoteEdit}};
    auto *bar = new Surface(&Palette::surface);
    bar->setEdges(Qt::TopEdge);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(0);
    for (int i = 0; i < 6; ++i) {
        auto *item = new NavigationItem(QString::fromUtf8(items[i].label), items[i].outlined, items[i].filled);
        items_[static_cast<size_t>(i)] = item;
        row->addWidget(item);
        connect(item, &QAbstractButton::clicked, this, [this, i] { onTabSelected(i); });
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (banner)
        layout->addWidget(banner);
    layout->addWidget(stack_, 1);
    layout->addWidget(bar);
    // Comes last, since it needs both stack_ and items_ filled.
    onTabSelected(0);
}

// The index must be 0 to 5; it is not checked here. The factory runs on first use and is then
// dropped with whatever it captured.
QWidget *MainNavigationShell::tab(int index) {
    const auto i = static_cast<size_t>(index);
    if (!tabs_[i]) {
        tabs_[i] = factories_[i]();
        factories_[i] = nullptr;
        // Fetched before the insertion moves it to index + 1. Deleting it takes it out of the
        // stack, and the later tabs return to their own indexes.
        QWidget *placeholder = stack_->widget(index);
        stack_->insertWidget(index, tabs_[i]);
        delete placeholder;
    }
    return tabs_[i];
}

void MainNavigationShell::buildNextTab() {
    for (int i = 0; i < 6; ++i) {
        if (!tabs_[static_cast<size_t>(i)]) {
            tab(i);
            // Goes back to the event loop between tabs, so input and painting get a turn.
            QTimer::singleShot(0, this, &MainNavigationShell::buildNextTab);
            return;
        }
    }
}

void MainNavigationShell::paintEvent(QPaintEvent *) {
    if (painted_)
        return;
    painted_ = true;
    // Deferred so that tabs are built after this paint event has ended, not during it.
    QTimer::singleShot(0, this, [this] {
        emit firstFrameShown();
        buildNextTab();
    });
}

void MainNavigationShell::onTabSelected(int index) {
    if (index < 0 || index >= 6)
        return;
    selectedTabIndex_ = index;
    stack_->setCurrentWidget(tab(index));
    items_[static_cast<size_t>(index)]->setChecked(true);
}

void MainNavigationShell::onNavigateToTab(int index) {
    // The argument is one less than the tab's index: 0 opens Zikir at index 1 and -1 opens
    // Beranda, while 5 would give 6 and is ignored.
    if (index + 1 >= 0 && index + 1 < 6)
        onTabSelected(index + 1);
}

} // namespace qalbenta
