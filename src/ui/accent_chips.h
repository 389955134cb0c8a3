#pragma once

#include "ui/toggle.h"

#include <QColor>

namespace qalbenta::ui {

// One of several choices in a colour of its own: filled with it when
// selected, outlined otherwise, with a dot before the label for the current
// one or an eye for one pinned to show.
class AccentChip : public Toggle {
    Q_OBJECT
public:
    enum class Marker { None, Current, Pinned };
    AccentChip(const QString &label, QColor accent, QWidget *parent = nullptr);
    void setSelected(bool selected);
    void setMarker(Marker marker);
    [[nodiscard]] Marker marker() const { return marker_; }
    [[nodiscard]] bool isSelected() const { return isChecked(); }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor accent_;
    Marker marker_ = Marker::None;
};

// A chip that stays pressed, in a colour of its own, while its filter is on.
class FilterChip : public Toggle {
    Q_OBJECT
public:
    explicit FilterChip(QWidget *parent = nullptr);
    void setLabel(const QString &label);
    void setAccent(QColor accent);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor accent_;
};

} // namespace qalbenta::ui
