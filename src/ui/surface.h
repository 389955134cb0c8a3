#pragma once

#include "ui/text.h"

#include <QWidget>

#include <functional>

namespace qalbenta::ui {

// A flat rectangle of one palette colour behind its children: a page, or a
// bar that spans the window, with a hair line along each edge it is given.
// Read at every paint, so that each step of a theme change reaches it.
class Surface : public QWidget {
    Q_OBJECT
public:
    explicit Surface(ColorRole fill = &Palette::background, QWidget *parent = nullptr);
    void setFill(ColorRole fill);
    // A colour worked out at each paint in place of a role: one the user
    // picked, which each theme shows in its own way.
    void setFill(std::function<QColor()> source);
    void setEdges(Qt::Edges edges, ColorRole line = &Palette::border);
    // Rounded corners, for a surface that stands on another: a dialog.
    // A rounded surface draws no edges.
    void setRadius(int radius);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ColorRole fill_;
    std::function<QColor()> source_;
    int radius_ = 0;
    Qt::Edges edges_;
    ColorRole line_ = &Palette::border;
};

} // namespace qalbenta::ui
