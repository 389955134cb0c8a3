/*
 * Declares a wrapping layout whose height depends on the width it is given, and a helper that puts
 * a list of widgets into one row widget.
 */
#pragma once

#include <QLayout>

#include <vector>

namespace qalbenta {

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
    // A measuring run: the rectangle has the offered width and no height, and apply is false.
    // setGeometry() is the call that brings a real rectangle.
    [[nodiscard]] int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect &rect) override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }

private:
    int arrange(const QRect &rect, bool apply) const;
    // The order here is the index order that count() reports on.
    std::vector<QLayoutItem *> items_;
    int gap_;
};

[[nodiscard]] QWidget *flowRow(std::initializer_list<QWidget *> children, int spacing);

} // namespace qalbenta
