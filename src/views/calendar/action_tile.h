#pragma once

#include "ui/icons.h"
#include "ui/text.h"

#include <QAbstractButton>

namespace qalbenta {

// A wide button whose label wraps instead of being cut: the calendar's long
// labels must stay whole at 420 pixels.
class ActionTile : public QAbstractButton {
    Q_OBJECT
public:
    enum class Style { Filled, Outlined };
    ActionTile(const QString &label, ui::Icon icon, Style style);
    void setLabel(const QString &label);

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] QRect labelRect(int width, int height) const;

    Style style_;
    ui::IconView *icon_;
    ui::IconView *chevron_;
    ui::Text *label_;
};

} // namespace qalbenta
