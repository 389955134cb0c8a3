#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

namespace qalbenta::ui {

// A round tick, 24 px: an empty ring, or a disc of its colour with a white
// tick, eased from one to the other. It only shows; the line around it
// takes the click.
class RoundTick : public QWidget {
    Q_OBJECT
public:
    explicit RoundTick(QColor accent, QWidget *parent = nullptr);
    // A tick the user just set eases in; one shown as it stands does not.
    void setDone(bool done, bool animated);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor accent_;
    QVariantAnimation anim_;
    double t_ = 0;
};

} // namespace qalbenta::ui
