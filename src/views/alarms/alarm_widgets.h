#pragma once

#include "ui/controls.h"
#include "ui/icons.h"

#include <QAbstractButton>
#include <QLayout>

#include <optional>
#include <vector>

namespace qalbenta {

// A tappable pill: a leading icon, its label and an optional trailing mark.
class ChipButton : public QAbstractButton {
    Q_OBJECT
public:
    ChipButton(const QString &label, std::optional<ui::Icon> icon, ui::Tone tone, QWidget *parent = nullptr);
    void setLabel(const QString &label);
    void setIcon(std::optional<ui::Icon> icon);
    void setTrailing(std::optional<ui::Icon> icon);
    void setTone(ui::Tone tone);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<ui::Icon> icon_;
    std::optional<ui::Icon> trailing_;
    ui::Tone tone_;
};

// One choice of a sheet: a radio mark and the label, full width.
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

// Lays its children out left to right and wraps them onto new lines.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(int spacing);
    ~FlowLayout() override;
    void addItem(QLayoutItem *item) override;
    [[nodiscard]] int count() const override { return static_cast<int>(items_.size()); }
    [[nodiscard]] QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    [[nodiscard]] QSize sizeHint() const override { return minimumSize(); }
    [[nodiscard]] QSize minimumSize() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect &rect) override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }

private:
    int arrange(const QRect &rect, bool apply) const;
    std::vector<QLayoutItem *> items_;
    int gap_;
};

[[nodiscard]] QWidget *flowRow(std::initializer_list<QWidget *> children, int spacing);

} // namespace qalbenta
