#pragma once

#include <QAbstractButton>

namespace qalbenta::ui {

// A block of content that acts as one button: it shades under the mouse
// and the press, and rings its keyboard focus.
class AreaButton : public QAbstractButton {
    Q_OBJECT
public:
    AreaButton(const QString &accessibleName, QWidget *content, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace qalbenta::ui
