#pragma once

#include "ui/toggle.h"

#include <QScrollArea>
#include <QVariantAnimation>
#include <QString>

#include <vector>

namespace qalbenta::ui {

// A choice among several: filled with the primary green and a bold white
// label when it is the selected one, outlined with a muted label otherwise.
// It shows what its binding sets (see Toggle); a chip that turns one
// setting on and off reads as a check box (setAccessibleRole).
class ChoiceChip : public Toggle {
    Q_OBJECT
public:
    explicit ChoiceChip(const QString &label, QString key = {}, QWidget *parent = nullptr);
    [[nodiscard]] const QString &key() const { return key_; }
    void setLabel(const QString &label);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString key_;
    // 0 plain, 1 selected; a change of selection fades over 200 ms.
    double selection_ = 0;
    QVariantAnimation *fade_;
};

// A row of chips wider than the page scrolls sideways, by the wheel too.
class ChipStrip : public QScrollArea {
    Q_OBJECT
public:
    explicit ChipStrip(QWidget *row, QWidget *parent = nullptr);
    // The chips side by side, a small gap apart, from the start of the row.
    template <typename C>
    explicit ChipStrip(const std::vector<C *> &chips, QWidget *parent = nullptr)
        : ChipStrip(chipRow(std::vector<QWidget *>(chips.begin(), chips.end())), parent) {}
    // Room around the chips, inside the scrolled area.
    ChipStrip *padding(int horizontal, int vertical);
    [[nodiscard]] QSize sizeHint() const override;
    // Scrolls the strip so the chip is in view.
    void reveal(QWidget *chip);

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    static QWidget *chipRow(const std::vector<QWidget *> &chips);
};

} // namespace qalbenta::ui
