#include "ui/logo.h"

#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace qalbenta::ui {

bool paintLogo(QPainter &painter, const QRectF &target) {
    // Read as what it is: a reader left to guess the format loads every
    // image plug-in to ask it first, in the middle of the first paint.
    static const QImage logo = [] {
        QImageReader reader(QStringLiteral(":/icons/qalbenta.png"), "png");
        reader.setAutoDetectImageFormat(false);
        return reader.read();
    }();
    if (logo.isNull())
        return false;
    // Scaled once per size and scale: smooth scaling is dear at every paint,
    // and the mark is shown at only a few sizes.
    static QHash<QPair<int, int>, QImage> scaled;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels = (target.size() * ratio).toSize();
    QImage &image = scaled[{pixels.width(), pixels.height()}];
    if (image.isNull())
        image = logo.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(target, image);
    return true;
}

} // namespace qalbenta::ui
