#include "ui/logo.h"

#include "ui/icons.h"
#include "ui/theme.h"

#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace qalbenta::ui {

namespace {

// Read as what it is: a reader left to guess the format loads every image
// plug-in to ask it first, in the middle of the first paint.
QImage readLogo(const QString &path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The smallest drawing that still has a pixel for each one painted: the
// small one is read in a twenty-fifth of the large one's time.
const QImage &logoFor(QSize pixels) {
    constexpr int kSmall = 64;
    if (pixels.width() <= kSmall && pixels.height() <= kSmall) {
        static const QImage small = readLogo(QStringLiteral(":/icons/qalbenta-small.png"));
        return small;
    }
    static const QImage large = readLogo(QStringLiteral(":/icons/qalbenta.png"));
    return large;
}

} // namespace

bool paintLogo(QPainter &painter, const QRectF &target) {
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels = (target.size() * ratio).toSize();
    const QImage &logo = logoFor(pixels);
    if (logo.isNull())
        return false;
    // Scaled once per size and scale: smooth scaling is dear at every paint,
    // and the mark is shown at only a few sizes.
    static QHash<QPair<int, int>, QImage> scaled;
    QImage &image = scaled[{pixels.width(), pixels.height()}];
    if (image.isNull())
        image = logo.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(target, image);
    return true;
}

LogoBadge::LogoBadge(int diameter, double ring, int mark, QWidget *parent) : QWidget(parent), ring_(ring), mark_(mark) {
    setFixedSize(diameter, diameter);
}

void LogoBadge::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &c = colors();
    // Two thirds of the ring's width in from the edge keeps its outer rim
    // whole at the sizes in use.
    const double inset = ring_ * 2 / 3;
    p.setPen(QPen(c.secondary, ring_));
    p.setBrush(c.onPrimary);
    p.drawEllipse(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    const QRectF inner((width() - mark_) / 2.0, (height() - mark_) / 2.0, mark_, mark_);
    if (paintLogo(p, inner))
        return;
    p.setFont(iconFont(mark_ * 3 / 5));
    p.setPen(c.primary);
    p.drawText(inner, Qt::AlignCenter, glyph(Icon::MoonWaxingCrescent));
}

} // namespace qalbenta::ui
