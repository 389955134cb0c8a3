#pragma once

#include "ui/controls.h"

#include <QString>
#include <QWidget>

namespace qalbenta::ui {

// A short label, such as a number, on a round disc of its tone, in the
// widget's font. Clicks pass through it to what it stands on.
class LabelBadge : public QWidget {
    Q_OBJECT
public:
    LabelBadge(const QString &label, int size, Tone tone = {&Palette::tint, &Palette::primaryText},
               QWidget *parent = nullptr);
    void setTone(Tone tone);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString label_;
    Tone tone_;
};

} // namespace qalbenta::ui
