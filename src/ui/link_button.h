#pragma once

#include "ui/type.h"

#include <QAbstractButton>
#include <QColor>

namespace qalbenta::ui {

// A small text that acts as a button and reads as a link: underlined while
// the pointer is over it or the keyboard's focus is on it.
class LinkButton : public QAbstractButton {
    Q_OBJECT
public:
    LinkButton(const QString &label, Type type, QColor ink, QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor ink_;
};

} // namespace qalbenta::ui
