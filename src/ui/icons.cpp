#include "ui/icons.h"

#include <QPainter>

namespace qalbenta::ui {

QString glyph(Icon icon) {
    const char32_t cp = static_cast<char32_t>(icon);
    return QString::fromUcs4(&cp, 1);
}

QFont iconFont(int pixelSize) {
    QFont f(QStringLiteral("Material Design Icons"));
    f.setPixelSize(pixelSize);
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

IconView::IconView(Icon icon, int size, ColorRole role, QWidget *parent)
    : QWidget(parent), icon_(icon), size_(size), role_(role) {
    setFixedSize(size, size);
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
