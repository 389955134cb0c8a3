#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QMargins>

#include <functional>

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
        Accent, // a diagonal wash of the colour setAccent gives, under white text
        Brand, // the brand card (see paintBrandCard): leave 3 px of bottom padding for its shadow
    };
    CardButton(QWidget *content, QMargins padding, Look look = Look::Card, QWidget *parent = nullptr);
    void setRadius(int radius);
    // The accent look's fill, asked at every paint so that it follows the theme.
    void setAccent(std::function<QColor()> fill);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look look_;
    int radius_ = 16;
    std::function<QColor()> accent_;
};

} // namespace qalbenta::ui
