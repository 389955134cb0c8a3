#pragma once

#include <QAbstractButton>
#include <QMargins>

namespace qalbenta::ui {

// A card that is one button: its content is laid out inside, and controls
// within it still take their own clicks. Hover, press and focus each look
// different.
class CardButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Look {
        Card, // the card colour with a thin border
        Tint, // a pale green wash outlined in green, for a link to another page
    };
    CardButton(QWidget *content, QMargins padding, Look look = Look::Card, QWidget *parent = nullptr);
    void setRadius(int radius);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look look_;
    int radius_ = 16;
};

} // namespace qalbenta::ui
