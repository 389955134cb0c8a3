#pragma once

#include <QAbstractButton>
#include <QColor>

#include <functional>

namespace qalbenta::ui {

// A card that is one button, on a colour its owner works out (asked at each
// paint, so that a colour the user picked follows the theme): shifted while
// pressed, its hair edge green under the pointer or gold when marked, and
// the focus ring just inside. The owner lays out its content.
class ColoredCardButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ColoredCardButton(QWidget *parent = nullptr);
    void setColor(std::function<QColor()> color);
    void setShape(double radius, double edge);
    void setMarked(bool marked);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<QColor()> color_;
    double radius_ = 16;
    double edge_ = 1;
    bool marked_ = false;
};

} // namespace qalbenta::ui
