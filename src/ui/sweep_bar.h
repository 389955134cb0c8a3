#pragma once

#include <QWidget>

namespace qalbenta::ui {

// A thin bar with a travelling stripe, for work whose share done is not
// known yet. It moves only while shown.
class SweepBar : public QWidget {
    Q_OBJECT
public:
    explicit SweepBar(int thickness = 8, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int timer_ = 0;
    int phase_ = 0;
};

} // namespace qalbenta::ui
