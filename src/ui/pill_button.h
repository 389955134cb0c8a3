#pragma once

#include "ui/icons.h"

#include <QAbstractButton>

namespace qalbenta::ui {

class Text;

// A small pill of an icon and one line of white type, for a brand-coloured
// card: see-through at rest (with a faint edge when framed), whiter under
// the pointer or the keyboard's focus and when pressed, edged in gold when
// focused. A long label is cut with an ellipsis.
class PillButton : public QAbstractButton {
    Q_OBJECT
public:
    // A framed pill's icon is gold.
    PillButton(Icon icon, bool framed, QWidget *parent = nullptr);
    // The shown text, which is also the accessible name.
    void setLabel(const QString &label);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Text *label_;
    bool framed_;
};

} // namespace qalbenta::ui
