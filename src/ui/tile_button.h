#pragma once

#include "ui/icons.h"
#include "ui/text.h"

#include <QAbstractButton>

namespace qalbenta::ui {

// A wide button, an icon before its label and a chevron after it, whose
// label wraps instead of being cut, so that a long one stays whole at 420 px.
// Hover, press and focus each look different.
class TileButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Style { Filled, Outlined };
    TileButton(const QString &label, Icon icon, Style style, QWidget *parent = nullptr);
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
    IconView *icon_;
    IconView *chevron_;
    Text *label_;
};

} // namespace qalbenta::ui
