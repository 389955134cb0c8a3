#pragma once

#include "ui/text.h"

#include <QWidget>

namespace qalbenta::ui {

// A flat rectangle of one palette colour behind its children: a page, or a
// bar that spans the window, with a hair line along each edge it is given.
// Read at every paint, so that each step of a theme change reaches it.
class Surface : public QWidget {
    Q_OBJECT
public:
    explicit Surface(ColorRole fill = &Palette::background, QWidget *parent = nullptr);
    void setFill(ColorRole fill);
    void setEdges(Qt::Edges edges, ColorRole line = &Palette::border);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ColorRole fill_;
    Qt::Edges edges_;
    ColorRole line_ = &Palette::border;
};

} // namespace qalbenta::ui
