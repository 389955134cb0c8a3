#pragma once

#include "views/home/feature_grid.h"

#include <QWidget>

#include <vector>

namespace qalbenta {

// The first tab: every feature, a tile each.
class HomeScreen : public QWidget {
    Q_OBJECT
public:
    explicit HomeScreen(std::vector<FeatureTile> tiles, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace qalbenta
