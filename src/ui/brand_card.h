#pragma once

#include <QRect>

class QPainter;

namespace qalbenta::ui {

struct BrandCardState {
    bool pressed = false;
    bool hovered = false;
    bool focused = false;
};

// The brand card's surface: deep green from corner to corner on a soft
// shadow, a mosque in the far corner and a gold edge. The bottom 3 px of
// the rectangle hold the shadow.
void paintBrandCard(QPainter &p, const QRect &rect, BrandCardState state = {});

} // namespace qalbenta::ui
