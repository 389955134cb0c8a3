/*
 * Draws icons as characters of an icon font, either straight into a widget or, for large ones,
 * through a picture kept in QPixmapCache. Both ways build the text and the font with the same two
 * helpers. IconView's setters only store and ask for a repaint, and its paint event then reads the
 * stored state.
 */
#include "ui/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

#include <cmath>

namespace qalbenta::ui {

// These code points lie above 0xFFFF, so the string holds two UTF-16 units: Home, 0xF02DC, becomes
// 0xDB80 0xDEDC.
QString glyph(Icon icon) {
    const char32_t cp = static_cast<char32_t>(icon);
    return QString::fromUcs4(&cp, 1);
}

QFont iconFont(int pixelSize) {
    QFont f(QStringLiteral("Material Design Icons"));
    f.setPixelSize(pixelSize);
    // Without merging, a glyph the font lacks is not borrowed from another font.
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

void paintLargeGlyph(QPainter &p, const QRectF &box, Icon icon, int pixelSize, const QColor &colour,
                     const QRectF &clip, double clipRadius) {
    auto draw = [&](QPainter &on, const QPointF &shift) {
        on.save();
        if (!clip.isNull()) {
            QPainterPath shape;
            shape.addRoundedRect(clip.translated(shift), clipRadius, clipRadius);
            on.setClipPath(shape, Qt::IntersectClip);
        }
        on.setFont(iconFont(pixelSize));
        on.setPen(colour);
        on.drawText(box.translated(shift), Qt::AlignCenter, glyph(icon));
        on.restore();
    };
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // A kept picture would be resampled under scaling or rotation, so only untransformed or
    // shifted painters use one.
    if (p.transform().type() > QTransform::TxTranslate || box.isEmpty()) {
        draw(p, {});
        return;
    }
    // The picture starts on a whole pixel, so that the glyph lands on the
    // same pixels as when drawn in place.
    const QPointF origin(std::floor(box.left()), std::floor(box.top()));
    const QRectF local = box.translated(-origin);
    const QRectF localClip = clip.isNull() ? QRectF() : clip.translated(-origin);
    // The key holds positions relative to the origin: a box at 10.25 and one at 50.25 both give
    // 0.25 and share a picture.
    const QString key = QString::asprintf("qalbenta-glyph:%u:%d:%08x:%.3f,%.3f,%.3f,%.3f:%.3f,%.3f,%.3f,%.3f,%.2f:%.2f",
                                          static_cast<unsigned>(icon), pixelSize, colour.rgba(), local.x(), local.y(),
                                          local.width(), local.height(), localClip.x(), localClip.y(),
                                          localClip.width(), localClip.height(), clipRadius, ratio);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        // Rounded up with a spare pixel for fractional edges: a right edge at 100.25 gives a width
        // of 102.
        const QSize size(static_cast<int>(std::ceil(local.right())) + 1, static_cast<int>(std::ceil(local.bottom())) + 1);
        picture = QPixmap(size * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter on(&picture);
        on.setRenderHints(p.renderHints());
        draw(on, -origin);
        // Painting must end before the pixmap is shared with the cache.
        on.end();
        QPixmapCache::insert(key, picture);
    }
    p.drawPixmap(origin, picture);
}

IconView::IconView(Icon icon, int size, ColorRole role, QWidget *parent)
    : QWidget(parent), icon_(icon), size_(size), role_(role) {
    setFixedSize(size, size);
    // Clicks pass through to whatever lies beneath, such as a button.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconView::setIcon(Icon icon) {
    if (icon == icon_)
        return;
    icon_ = icon;
    update();
}

void IconView::setColorRole(ColorRole role) {
    if (role == role_)
        return;
    role_ = role;
    update();
}

void IconView::setColor(std::optional<QColor> color) {
    if (color == color_)
        return;
    color_ = color;
    update();
}

void IconView::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setFont(iconFont(size_));
    p.setPen(color_.value_or(colors().*role_));
    p.drawText(rect(), Qt::AlignCenter, glyph(icon_));
}

} // namespace qalbenta::ui
