#pragma once

#include "ui/controls.h"

#include <QWidget>

namespace qalbenta::ui {

// A few characters on a small rounded box of a tone: a number or a count
// pinned in a corner of a card. It takes no clicks, so that a press on it
// is the card's.
class Tag : public QWidget {
    Q_OBJECT
public:
    Tag(const QString &text, Tone tone, QWidget *parent = nullptr);
    void setText(const QString &text);
    void setTone(Tone tone);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString text_;
    Tone tone_;
};

} // namespace qalbenta::ui
