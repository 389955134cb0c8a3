#pragma once

#include "ui/text.h"

#include <QAbstractButton>

#include <optional>

namespace qalbenta::ui {

// A button whose face is a rounded box of palette roles, for a row or a
// banner that lays out its own content. Under the pointer it takes its hover
// fill, or else a thicker edge; pressed, its pressed fill, or else a darker
// one; with the keyboard's focus, an edge of the focus role.
class SurfaceButton : public QAbstractButton {
    Q_OBJECT
public:
    struct Face {
        ColorRole fill = &Palette::surface;
        ColorRole edge = &Palette::border;
        int edgeAlpha = 255;
        double edgeWidth = 1;
        std::optional<ColorRole> hoverFill = std::nullopt;
        std::optional<ColorRole> pressedFill = std::nullopt;
        ColorRole focusEdge = &Palette::primaryText;
        int radius = 12;
        // How far the edge's middle stands inside the widget; half its width when unset.
        std::optional<double> inset = std::nullopt;
    };
    explicit SurfaceButton(Face face, QWidget *parent = nullptr);
    void setFace(Face face);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Face face_;
};

} // namespace qalbenta::ui
