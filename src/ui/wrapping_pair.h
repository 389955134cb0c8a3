#pragma once

#include <QWidget>

namespace qalbenta::ui {

// Two groups of controls side by side, the second under the first when
// the width holds only one. The first takes the width the second leaves,
// and a group that grows or shrinks (a chip shown or hidden) re-decides.
class WrappingPair : public QWidget {
    Q_OBJECT
public:
    WrappingPair(QWidget *first, QWidget *second, QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(int width);

    QWidget *first_;
    QWidget *second_;
    bool wrapped_ = false;
};

} // namespace qalbenta::ui
