#pragma once

#include "ui/toggle.h"

namespace qalbenta::ui {

// A whole area that is one choice, its children carrying the content: a
// line to tick, or one of several to pick. It paints its hover, press and
// focus, and a picked one is washed and outlined. It shows what its binding
// sets (see Toggle).
class ChoiceArea : public Toggle {
    Q_OBJECT
public:
    enum class Kind {
        Check, // read as a check box; the content shows the tick
        Pick,  // read as a radio button; the picked one is marked
    };
    ChoiceArea(const QString &accessibleName, QWidget *content, Kind kind, QWidget *parent = nullptr);
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool marks_;
};

} // namespace qalbenta::ui
