#pragma once

#include "ui/text.h"

#include <QWidget>

#include <vector>

class QVariantAnimation;

namespace qalbenta::ui {

// Equal options side by side in a rounded tray. A filled slot stands under
// the current one and slides to the next one chosen over 200 ms; the options
// themselves are the controls, so keys and screen readers reach them as
// they are.
class Segments : public QWidget {
    Q_OBJECT
public:
    explicit Segments(std::vector<QWidget *> options, QWidget *parent = nullptr);
    [[nodiscard]] QWidget *option(int index) const { return options_[static_cast<size_t>(index)]; }
    // The slot takes the colour at once and slides to the option.
    void setCurrent(int index, ColorRole fill);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<QWidget *> options_;
    ColorRole fill_ = &Palette::primary;
    double position_ = 0; // the slot's place, in options from the first
};

} // namespace qalbenta::ui
