#pragma once

#include <QRectF>
#include <QWidget>

class QPainter;

namespace qalbenta::ui {

// Paints the product mark into the rectangle; false when the picture cannot
// be read, so the caller can draw a stand-in. The mark is rendered from the
// logo's drawing at build time, large enough for any screen's scale.
bool paintLogo(QPainter &painter, const QRectF &target);

// The product mark centred on a white disc inside a gold ring; a crescent
// stands in when the picture cannot be read.
class LogoBadge : public QWidget {
    Q_OBJECT
public:
    // `mark` is the side of the square the mark fills.
    LogoBadge(int diameter, double ring, int mark, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double ring_;
    int mark_;
};

} // namespace qalbenta::ui
