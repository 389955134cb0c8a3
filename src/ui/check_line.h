#pragma once

#include "ui/toggle.h"

#include <QColor>

namespace qalbenta::ui {

// A tappable line with a check box in front of its content. Ticked lines
// may be washed and outlined in a colour.
class CheckLine : public Toggle {
    Q_OBJECT
public:
    CheckLine(const QString &accessibleName, QWidget *content, QColor accent, bool outlineWhenTicked,
              QWidget *parent = nullptr);
    void setTicked(bool ticked);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor accent_;
    bool outline_;
};

} // namespace qalbenta::ui
