#pragma once

#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <optional>

class QWidget;

namespace qalbenta::test {

// One text item a widget painted: a run of one font and one direction. Where
// glyphs were painted without their text, the string is empty and the
// baseline unknown.
struct PaintedItem {
    QString text;
    QString family;
    double pixelSize = 0;
    bool rightToLeft = false;
    std::optional<double> baseline;
    // The outlines of its glyphs, in the widget's coordinates and unclipped.
    QPainterPath outline;
    [[nodiscard]] QRectF ink() const { return outline.boundingRect(); }
};

// The items painted on one baseline, from left to right.
struct PaintedLine {
    double baseline = 0;
    QList<PaintedItem> items;
    [[nodiscard]] QRectF ink() const;
    // The ink of each closed outline (a letter's body, a dot, a mark), from left to right.
    [[nodiscard]] QList<QRectF> parts() const;
};

// Paints the widget, at its present size, on a device that keeps the text it
// is given instead of pixels, and answers the items in painting order.
QList<PaintedItem> paintedItems(QWidget *widget);
// The items with a known baseline, gathered into lines from top to bottom.
QList<PaintedLine> paintedLines(QWidget *widget);

} // namespace qalbenta::test
