#pragma once

#include "ui/icons.h"

#include <QMargins>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

class QPainter;

namespace qalbenta::ui {

struct BrandCardState {
    bool pressed = false;
    bool hovered = false;
    bool focused = false;
};

// The brand card's surface: deep green from corner to corner on a soft
// shadow, a mosque in the far corner and a gold edge. The bottom 3 px of
// the rectangle hold the shadow. Only what lies in exposed is painted, where
// it is given (a paint event's rectangle).
void paintBrandCard(QPainter &p, const QRect &rect, BrandCardState state = {}, const QRect &exposed = {});

// The brand card's surface around one child, for a card that is not pressed.
class BrandCard : public QWidget {
    Q_OBJECT
public:
    BrandCard(QWidget *content, QMargins padding, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A plain card of the brand green, deepening from corner to corner, around
// one child.
class GradientCard : public QWidget {
    Q_OBJECT
public:
    // `depth` is how much darker the far corner is, as for QColor::darker.
    GradientCard(QWidget *content, int padding, int radius, int depth, QWidget *parent = nullptr);
    // Deepens from the start to the end rather than corner to corner, by
    // another depth in the dark theme: a bar across the window.
    void deepenAcross(int darkDepth);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int radius_;
    int depth_;
    int darkDepth_;
    bool across_ = false;
};

// A bar across the window on the brand gradient, a faint icon in its far
// corner and a gold hair line along its foot. The icon keeps at least the
// size it has at `minHeight`, so that a bar that shrinks keeps it whole.
class BrandBar : public QWidget {
    Q_OBJECT
public:
    BrandBar(Icon watermark, int minHeight, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Icon watermark_;
    int minHeight_;
};

} // namespace qalbenta::ui
