#pragma once

#include <QWidget>

#include <array>
#include <functional>

class QStackedWidget;

namespace qalbenta {

namespace ui {
class NavigationItem;
}

// The root page: the active-alarm banner, six tabs kept alive side by side,
// and the bottom bar.
class MainNavigationShell : public QWidget {
    Q_OBJECT
public:
    using TabFactory = std::function<QWidget *()>;
    // banner stands above the tabs while it is shown; it may be null. The
    // first tab is built at once; the others after the first frame, one
    // each turn of the event loop, or at once when chosen before that.
    MainNavigationShell(QWidget *banner, std::array<TabFactory, 6> tabs, QWidget *parent = nullptr);

    [[nodiscard]] int selectedTabIndex() const { return selectedTabIndex_; }
    void onTabSelected(int index);
    // The home dashboard counts the tabs after itself: 0 is "Zikir".
    void onNavigateToTab(int index);

signals:
    // Once, on the turn of the event loop after the first paint: work that
    // the first frame need not wait for starts here.
    void firstFrameShown();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *tab(int index);
    void buildNextTab();

    int selectedTabIndex_ = 0;
    QStackedWidget *stack_;
    std::array<TabFactory, 6> factories_;
    std::array<QWidget *, 6> tabs_{};
    std::array<ui::NavigationItem *, 6> items_{};
    bool painted_ = false;
};

} // namespace qalbenta
