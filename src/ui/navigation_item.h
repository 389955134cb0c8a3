#pragma once

#include "ui/icons.h"
#include "ui/toggle.h"

namespace qalbenta::ui {

// One item of a bottom navigation bar: an outlined icon over its label, the
// icon filled on a soft pill while selected. It shows the selection its
// owner sets (see Toggle); items of one bar exclude each other.
class NavigationItem : public Toggle {
    Q_OBJECT
public:
    NavigationItem(const QString &label, Icon outlined, Icon filled, QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Icon outlined_;
    Icon filled_;
};

} // namespace qalbenta::ui
