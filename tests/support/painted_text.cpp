/*
 * Captures the text a widget paints by rendering it to a device that has no pixels. paintedItems()
 * runs the widget's painting through TextDevice, whose TextEngine starts an item for each text
 * call and gathers the glyph outlines that follow into it. paintedLines() then groups those items
 * by baseline for checks on layout.
 */
#include "support/painted_text.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>

namespace qalbenta::test {

namespace {

// Keeps text and drops everything else. Qt's own fallback for an engine that
// cannot draw text turns each item into its glyphs' outlines and fills them,
// so the outlines arrive here as paths, in the painter's coordinates.
class TextEngine : public QPaintEngine {
public:
    // Claiming all features makes QPainter pass shapes untransformed, with the transform as state,
    // so the engine maps them itself.
    TextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &changed) override {
        if (changed.state() & QPaintEngine::DirtyTransform)
            transform_ = changed.transform();
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    // Paths that arrive outside drawTextItem() are ordinary shapes, and current_ is null for them.
    void drawPath(const QPainterPath &path) override {
        if (current_)
            current_->outline.addPath(transform_.map(path));
    }
    void drawTextItem(const QPointF &p, const QTextItem &item) override {
        PaintedItem painted;
        painted.text = item.text();
        painted.family = item.font().family();
        painted.pixelSize = item.font().pixelSize();
        painted.rightToLeft = item.renderFlags() & QTextItem::RightToLeft;
        // A glyph run is painted from the origin with its glyphs' own places.
        if (!painted.text.isEmpty())
            painted.baseline = transform_.map(p).y();
        items.append(painted);
        // The base class call below turns the glyphs into drawPath() calls, which land in this
        // item. The pointer is cleared right after, as a later append may move the items and later
        // paths are not text.
        current_ = &items.last();
        QPaintEngine::drawTextItem(p, item);
        current_ = nullptr;
    }
    [[nodiscard]] Type type() const override { return QPaintEngine::User; }

    QList<PaintedItem> items;

private:
    QTransform transform_;
    PaintedItem *current_ = nullptr;
};

class TextDevice : public QPaintDevice {
public:
    explicit TextDevice(QSize size) : size_(size) {}
    [[nodiscard]] QPaintEngine *paintEngine() const override { return &engine; }

    // Mutable because paintEngine() is const but must hand out a writable engine.
    mutable TextEngine engine;

protected:
    [[nodiscard]] int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        // Millimetres at 96 dots per inch: 960 pixels are 10 inches, or 254 mm.
        case PdmWidthMM: return size_.width() * 254 / 960;
        case PdmHeightMM: return size_.height() * 254 / 960;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        // Qt passes the ratio as a scaled integer, so a ratio of 1 is the scale itself.
        case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize size_;
};

} // namespace

QRectF PaintedLine::ink() const {
    QRectF out;
    for (const PaintedItem &item : items)
        out |= item.ink();
    return out;
}

// A letter's hole is a contour of its own, so an "o" usually gives two rectangles, one inside the
// other.
QList<QRectF> PaintedLine::parts() const {
    QList<QRectF> out;
    for (const PaintedItem &item : items)
        for (const QPolygonF &contour : item.outline.toSubpathPolygons())
            out.append(contour.boundingRect());
    std::sort(out.begin(), out.end(), [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
    return out;
}

QList<PaintedItem> paintedItems(QWidget *widget) {
    TextDevice device(widget->size());
    {
        // The inner block ends the painter before the items are read and before the device goes.
        QPainter painter(&device);
        widget->render(&painter);
    }
    return device.engine.items;
}

QList<PaintedLine> paintedLines(QWidget *widget) {
    // The key is the baseline in sixteenths of a pixel: 20.00 and 20.02 both round to 320, while
    // 20.10 gives 322. The map's ordering yields the lines from top to bottom.
    std::map<long, PaintedLine> lines;
    for (const PaintedItem &item : paintedItems(widget)) {
        if (!item.baseline)
            continue;
        // Items of one line share their baseline to well within a 64th of a pixel.
        PaintedLine &line = lines[std::lround(*item.baseline * 16)];
        line.baseline = *item.baseline;
        line.items.append(item);
    }
    QList<PaintedLine> out;
    for (auto &[key, line] : lines) {
        // Sorted by where the ink lies, so right-to-left text comes in visual order, not reading
        // order.
        std::sort(line.items.begin(), line.items.end(),
                  [](const PaintedItem &a, const PaintedItem &b) { return a.ink().left() < b.ink().left(); });
        out.append(line);
    }
    return out;
}

} // namespace qalbenta::test
