#pragma once

#include "ui/toggle.h"

#include <QColor>

#include <functional>

namespace qalbenta::ui {

// One colour to choose among others: a small disc of it, ringed in the
// brand's green when chosen. It shows what its owner sets (see Toggle) and
// names itself a radio button.
class ColorSwatch : public Toggle {
    Q_OBJECT
public:
    // The colour is asked at each paint, so that each theme shows it its own way.
    ColorSwatch(const QString &name, std::function<QColor()> color, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<QColor()> color_;
};

} // namespace qalbenta::ui
