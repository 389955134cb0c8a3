#pragma once

#include <QAbstractButton>

namespace qalbenta::ui {

// One choice of a list, full width: a radio mark and the label. The chosen
// one is washed and bold; the others shade under the mouse and the press.
class OptionRow : public QAbstractButton {
    Q_OBJECT
public:
    OptionRow(const QString &label, bool selected, QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool selected_;
};

} // namespace qalbenta::ui
