#pragma once

#include <QWidget>

#include <array>

class QStackedWidget;

namespace qalbenta {

class NavItem;

// The root page: the active-alarm banner, six tabs kept alive side by side,
// and the bottom bar.
class MainNavigationShell : public QWidget {
    Q_OBJECT
public:
    // banner stands above the tabs while it is shown; it may be null.
    MainNavigationShell(QWidget *banner, std::array<QWidget *, 6> tabs, QWidget *parent = nullptr);

    [[nodiscard]] int selectedTabIndex() const { return selectedTabIndex_; }
    void onTabSelected(int index);
    // The home dashboard counts the tabs after itself: 0 is "Zikir".
    void onNavigateToTab(int index);

private:
    int selectedTabIndex_ = 0;
    QStackedWidget *stack_;
    std::array<NavItem *, 6> items_{};
};

} // namespace qalbenta
