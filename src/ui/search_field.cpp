#include "ui/search_field.h"

#include "ui/controls.h"

#include <QPainter>

namespace qalbenta::ui {
namespace {

constexpr int kHeight = 48;
constexpr int kIconSlot = 44;

} // namespace

SearchField::SearchField(const QString &placeholder, QWidget *parent) : QLineEdit(parent) {
    setPlaceholderText(placeholder);
    setAccessibleName(placeholder);
    setFrame(false);
    setFont(typeface(Type::Body));
    setTextMargins(kIconSlot, 0, kIconSlot, 0);
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_MacShowFocusRect, false);

    clear_ = new IconButton(Icon::Close, QStringLiteral("Hapus Pencarian"), this);
    clear_->setDiameter(32);
    clear_->setColorRole(&Palette::textMuted);
    clear_->setFocusPolicy(Qt::NoFocus);
    clear_->hide();
    connect(clear_, &QAbstractButton::clicked, this, [this] {
        clear();
        setFocus(Qt::OtherFocusReason);
    });
    connect(this, &QLineEdit::textChanged, this, &SearchField::showClear);

    applyTheme();
    connect(&AppThemes::instance(), &AppThemes::changed, this, &SearchField::applyTheme);
}

void SearchField::setIgnoresBlanks(bool ignores) {
    ignoresBlanks_ = ignores;
    showClear();
}

void SearchField::showClear() {
    clear_->setVisible(ignoresBlanks_ ? !text().trimmed().isEmpty() : !text().isEmpty());
}

void SearchField::applyTheme() {
    const Palette &c = colors();
    QPalette p = palette();
    // The field paints its own surface; Qt's panel stays transparent.
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Text, c.text);
    p.setColor(QPalette::PlaceholderText, c.textMuted);
    p.setColor(QPalette::Highlight, withAlpha(c.primary, 200));
    p.setColor(QPalette::HighlightedText, c.onPrimary);
    setPalette(p);
    update();
}

QSize SearchField::sizeHint() const {
    return {320, kHeight};
}

QSize SearchField::minimumSizeHint() const {
    return {2 * kIconSlot + 48, kHeight};
}

void SearchField::resizeEvent(QResizeEvent *event) {
    QLineEdit::resizeEvent(event);
    clear_->move(width() - clear_->width() - (kIconSlot - clear_->width()) / 2, (height() - clear_->height()) / 2);
}

void SearchField::paintEvent(QPaintEvent *event) {
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const Palette &c = colors();
        const bool focused = hasFocus();
        const bool hovered = underMouse();
        const double pen = focused ? 2.0 : 1.0;
        const QRectF r = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
        const QColor edge = !isEnabled() ? withAlpha(c.border, 120)
                            : focused    ? c.primaryText
                            : hovered    ? withAlpha(c.primaryText, 120)
                                         : c.border;
        p.setPen(QPen(edge, pen));
        p.setBrush(isEnabled() ? (focused ? c.surface : c.background) : withAlpha(c.background, 120));
        p.drawRoundedRect(r, 14, 14);
        p.setFont(iconFont(22));
        p.setPen(focused ? c.primaryText : c.textMuted);
        p.drawText(QRect(0, 0, kIconSlot + 4, height()), Qt::AlignCenter, glyph(Icon::Magnify));
    }
    QLineEdit::paintEvent(event);
}

} // namespace qalbenta::ui
