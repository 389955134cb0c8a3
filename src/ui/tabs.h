#pragma once

#include "ui/chips.h"
#include "ui/icons.h"

#include <QAbstractButton>
#include <QPointer>
#include <QStackedWidget>

#include <utility>
#include <vector>

namespace qalbenta::ui {

// A tab of a solid title bar: white on the bar's colour, with a gold line
// under the chosen one. Squeezed below its natural width, it drops its icon.
// Its bar marks the chosen one (see Toggle).
class TabButton : public Toggle {
    Q_OBJECT
public:
    TabButton(const QString &label, Icon icon, QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Icon icon_;
};

// The tabs of a title bar, side by side; they scroll sideways when the bar
// is narrower than they are. The arrow keys on a tab choose its neighbour.
class TabBar : public ChipStrip {
    Q_OBJECT
public:
    // Stretched tabs share the width; otherwise they keep theirs, from the
    // start.
    TabBar(const std::vector<std::pair<QString, Icon>> &tabs, bool stretched, QWidget *parent = nullptr);
    [[nodiscard]] int count() const { return static_cast<int>(tabs_.size()); }
    [[nodiscard]] int current() const { return current_; }
    [[nodiscard]] TabButton *tab(int index) const { return tabs_[static_cast<size_t>(index)]; }
    // Marks the tab, kept within range, and scrolls it into view.
    void select(int index);

signals:
    // A tab was chosen by the mouse or the keyboard.
    void chosen(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TabBar(std::vector<TabButton *> tabs, bool stretched, QWidget *parent);

    std::vector<TabButton *> tabs_;
    int current_ = 0;
};

// Tab pages that a sideways drag turns, from anywhere on the page and over
// its buttons too: the mouse's form of a swipe. A drag that turns a page
// clicks nothing.
class SwipePages : public QStackedWidget {
    Q_OBJECT
public:
    explicit SwipePages(QWidget *parent = nullptr);

signals:
    // -1 for a drag to the left (the next page), +1 to the right.
    void swiped(int direction);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPoint pressed_;
    quint64 pressedAt_ = 0;
    bool tracking_ = false;
};

} // namespace qalbenta::ui
