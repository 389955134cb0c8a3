#pragma once

#include <QMargins>
#include <QWidget>

#include <initializer_list>
#include <vector>

namespace qalbenta::ui {

class Box;

// One child of a Row or Column.
struct Item {
    Item(QWidget *w) : widget(w) {} // NOLINT: implicit, so pages read like the page
    Item(Box &box);                  // NOLINT: boxes nest
    Item(Box &&box);                 // NOLINT
    QWidget *widget = nullptr;
    int stretch = 0;
    Qt::Alignment alignment = {};
    int space = -1; // a fixed gap in place of a widget
    bool flexible = false; // a stretch in place of a widget
};

[[nodiscard]] Item stretch(Item item, int factor = 1);
[[nodiscard]] Item aligned(Item item, Qt::Alignment alignment);
[[nodiscard]] Item gap(int pixels);
[[nodiscard]] Item flex();

// A box of children, written as one expression shaped like the page.
class Box {
public:
    Box(Qt::Orientation orientation, std::initializer_list<Item> items);
    Box &spacing(int pixels);
    Box &margins(int all);
    Box &margins(int horizontal, int vertical);
    Box &margins(QMargins m);
    Box &name(const QString &accessibleName);
    operator QWidget *(); // NOLINT: implicit, so boxes nest
    [[nodiscard]] QWidget *widget() { return *this; }

private:
    Qt::Orientation orientation_;
    std::vector<Item> items_;
    int spacing_ = 8;
    QMargins margins_;
    QString name_;
};

struct Row : Box {
    Row(std::initializer_list<Item> items) : Box(Qt::Horizontal, items) {}
};
struct Column : Box {
    Column(std::initializer_list<Item> items) : Box(Qt::Vertical, items) {}
};

// Gives its one child the full width up to a limit, centred.
class ContentColumn : public QWidget {
public:
    ContentColumn(QWidget *child, int maxWidth);
    void setMaxWidth(int maxWidth);
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;
    [[nodiscard]] QSize sizeHint() const override { return child_->sizeHint(); }
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, child_->minimumSizeHint().height()}; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *) override { place(); }

private:
    void place();

    QWidget *child_;
    int maxWidth_;
};

// Centres its child in a column of at most the content width.
[[nodiscard]] ContentColumn *contentColumn(QWidget *child, int maxWidth = 760);

} // namespace qalbenta::ui
