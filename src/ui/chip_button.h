#pragma once

#include "ui/controls.h"
#include "ui/icons.h"

#include <QAbstractButton>

#include <optional>

namespace qalbenta::ui {

// A tappable pill: a leading icon, its label and an optional trailing mark,
// on its tone's fill. Hover and press shade the fill; disabled turns it idle.
class ChipButton : public QAbstractButton {
    Q_OBJECT
public:
    ChipButton(const QString &label, std::optional<Icon> icon, Tone tone, QWidget *parent = nullptr);
    void setLabel(const QString &label);
    void setIcon(std::optional<Icon> icon);
    void setTrailing(std::optional<Icon> icon);
    void setTone(Tone tone);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<Icon> icon_;
    std::optional<Icon> trailing_;
    Tone tone_;
};

} // namespace qalbenta::ui
