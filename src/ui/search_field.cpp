/*
 * Wraps the text field with a clear button whose visibility follows the text: each textChanged
 * runs showClear, and a click on the button empties the field and so hides the button again.
 */
#include "ui/search_field.h"

#include "ui/controls.h"

namespace qalbenta::ui {
namespace {

constexpr int kClearSlot = 44;

} // namespace

SearchField::SearchField(const QString &placeholder, QWidget *parent)
    : TextField(placeholder, placeholder, FieldFrame::Sunken, parent) {
    setLeadingIcon(Icon::Magnify, 22);
    setTrailingSlot(kClearSlot);

    clear_ = new IconButton(Icon::Close, QStringLiteral("Hapus Pencarian"), this);
    clear_->setDiameter(32);
    clear_->setColorRole(&Palette::textMuted);
    // A click leaves the focus where it was; the handler then gives it to the field, so typing can
    // go on.
    clear_->setFocusPolicy(Qt::NoFocus);
    clear_->hide();
    connect(clear_, &QAbstractButton::clicked, this, [this] {
        clear();
        setFocus(Qt::OtherFocusReason);
    });
    connect(this, &QLineEdit::textChanged, this, &SearchField::showClear);
}

void SearchField::setIgnoresBlanks(bool ignores) {
    ignoresBlanks_ = ignores;
    // The new rule may change the answer for text already entered.
    showClear();
}

void SearchField::showClear() {
    clear_->setVisible(ignoresBlanks_ ? !text().trimmed().isEmpty() : !text().isEmpty());
}

QSize SearchField::sizeHint() const { return {320, TextField::sizeHint().height()}; }

void SearchField::resizeEvent(QResizeEvent *event) {
    TextField::resizeEvent(event);
    // Centres the button in the trailing slot: at 32 pixels wide in a slot of 44, it stands 6
    // pixels from the right edge.
    clear_->move(width() - clear_->width() - (kClearSlot - clear_->width()) / 2, (height() - clear_->height()) / 2);
}

} // namespace qalbenta::ui
