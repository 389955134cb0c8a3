#pragma once

#include <QRectF>

class QPainter;

namespace qalbenta::ui {

// Paints the product mark into the rectangle; false when the picture cannot
// be read, so the caller can draw a stand-in. The mark is rendered from the
// logo's drawing at build time, large enough for any screen's scale.
bool paintLogo(QPainter &painter, const QRectF &target);

} // namespace qalbenta::ui
