#pragma once

#include "ui/icons.h"
#include "ui/text.h"

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace qalbenta {

// One entry of the home's grid: it opens its feature as a page over the
// calling screen.
struct FeatureTile {
    QString title;
    QString subtitle;
    ui::Icon icon;
    ui::ColorRole accent;
    std::function<void(QWidget *from)> open;
};

// Three columns of tiles, each taller than wide; as tall as its rows, so the
// page around it scrolls.
class FeatureGrid : public QWidget {
    Q_OBJECT
public:
    explicit FeatureGrid(std::vector<FeatureTile> tiles, QWidget *parent = nullptr);
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::vector<QAbstractButton *> buttons_;
};

} // namespace qalbenta
