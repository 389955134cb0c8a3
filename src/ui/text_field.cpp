/*
 * Gives Qt's one-line and multi-line editors a common frame, fill and leading icon. Each editor
 * keeps a look that is painted first, and Qt then draws text, cursor and selection over it.
 * placeText() turns the frame's padding and the icon's slot into margins, so it runs again
 * whenever one of the things it reads changes. Arabic is recognised as it is typed: the one-line
 * field moves it to the right, the area sets it in its own face.
 */
#include "ui/text_field.h"

#include "ui/controls.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/type.h"

#include <QPainter>
#include <QSyntaxHighlighter>
#include <QTextDocument>

#include <algorithm>

namespace qalbenta::ui {
namespace {

constexpr int kMinHeight = 48;
constexpr int kIconSlot = 44;

int padding(FieldFrame frame) { return frame == FieldFrame::Quiet ? space::s : space::m; }

// Qt's editor draws the text, in the application's palette; the field
// paints everything behind it.
void clearBase(QWidget *field) {
    QPalette p = field->palette();
    // An opaque base would let the editor's own background cover the frame painted before it.
    p.setColor(QPalette::Base, Qt::transparent);
    field->setPalette(p);
}

// QLineEdit and QTextEdit share these setters but no base that has them.
template <typename Editor> void setUp(Editor *field, const QString &accessibleName, const QString &placeholder) {
    field->setAccessibleName(accessibleName);
    field->setPlaceholderText(placeholder);
    field->setFont(typeface(Type::Body));
    // Makes Qt repaint the field as the pointer enters or leaves, which the hover edge in
    // FieldLook::paint() relies on.
    field->setAttribute(Qt::WA_Hover);
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
    clearBase(field);
}

// Sets Arabic in the Arabic face as the text widget does, for display only:
// what is typed stays plain text.
class ArabicFace : public QSyntaxHighlighter {
public:
    explicit ArabicFace(QTextDocument *document) : QSyntaxHighlighter(document) {}

protected:
    void highlightBlock(const QString &block) override {
        // The ranges count from the start of the block, as setFormat() expects. With no ligature
        // size given, phrase ligatures get the size of the other Arabic: 21 pixels beside a 16
        // pixel font (16 * 1.3, rounded).
        for (const QTextLayout::FormatRange &range : arabicFormats(block, document()->defaultFont()))
            setFormat(range.start, range.length, range.format);
    }
};

} // namespace

void detail::FieldLook::paint(QWidget *field, bool focused, int iconY) const {
    QPainter p(field);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &c = colors();
    const bool quiet = frame == FieldFrame::Quiet;
    const bool enabled = field->isEnabled();
    const double pen = focused ? (quiet ? 1.5 : 2.0) : 1.0;
    const QColor hidden = withAlpha(c.border, 0);
    // The first match wins: disabled hides focus and hover, and focus hides hover. A quiet field
    // thus shows an edge only while enabled and either focused or under the pointer.
    const QColor edge = !enabled              ? (quiet ? hidden : withAlpha(c.border, 120))
                        : focused             ? c.primaryText
                        : field->underMouse() ? withAlpha(c.primaryText, quiet ? 110 : 120)
                        : quiet               ? hidden
                                              : c.border;
    p.setPen(QPen(edge, pen));
    switch (frame) {
    case FieldFrame::Boxed: p.setBrush(enabled ? c.surface : withAlpha(c.background, 120)); break;
    case FieldFrame::Sunken:
        p.setBrush(enabled ? (focused ? c.surface : c.background) : withAlpha(c.background, 120));
        break;
    case FieldFrame::Quiet: p.setBrush(Qt::NoBrush); break;
    }
    const int radius = frame == FieldFrame::Boxed ? 12 : quiet ? 10 : 14;
    // A stroke runs along the middle of its path, so the box shrinks by half the pen: a 2 pixel
    // pen moves each side in by 1, and none of the stroke is clipped at the widget's border.
    p.drawRoundedRect(QRectF(field->rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), radius, radius);
    if (!icon)
        return;
    p.setFont(iconFont(iconSize));
    p.setPen(focused ? c.primaryText : c.textMuted);
    // iconY is the icon's middle, not its top: the box reaches iconSize above and below it.
    p.drawText(QRect(0, iconY - iconSize, kIconSlot + 4, 2 * iconSize), Qt::AlignCenter, glyph(*icon));
}

TextField::TextField(const QString &accessibleName, const QString &placeholder, FieldFrame frame, QWidget *parent)
    : QLineEdit(parent), look_{frame, std::nullopt} {
    setFrame(false);
    setUp(this, accessibleName, placeholder);
    placeText();
    // An entry in Arabic stands at the right, as any Arabic line does.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Emptying the field brings it back to the left, for an empty text is not right to left.
        setAlignment((text.isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    });
}

void TextField::setLeadingIcon(Icon icon, int size) {
    look_.icon = icon;
    look_.iconSize = size;
    placeText();
}

void TextField::setTrailingSlot(int width) {
    trailing_ = width;
    placeText();
}

void TextField::placeText() {
    const int pad = padding(look_.frame);
    // A trailing slot replaces the padding on its side and is not added to it; a width of 0 brings
    // the padding back.
    setTextMargins(look_.icon ? kIconSlot : pad, 0, trailing_ > 0 ? trailing_ : pad, 0);
}

QSize TextField::sizeHint() const { return {280, std::max(kMinHeight, QLineEdit::sizeHint().height())}; }

QSize TextField::minimumSizeHint() const {
    const QMargins m = textMargins();
    // Keeps at least 48 pixels for the text between the margins: with an icon and a trailing slot
    // of 60, 44 + 60 + 48 = 152 wins over 120.
    return {std::max(120, m.left() + m.right() + 48), sizeHint().height()};
}

void TextField::paintEvent(QPaintEvent *event) {
    look_.paint(this, hasFocus(), height() / 2);
    QLineEdit::paintEvent(event);
}

TextArea::TextArea(const QString &accessibleName, const QString &placeholder, FieldFrame frame, QWidget *parent)
    : QTextEdit(parent), look_{frame, std::nullopt} {
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setTabChangesFocus(true);
    setVerticalScrollBar(new ScrollBar);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport lies over the field, so it must not fill itself, or it would hide the frame
    // painted beneath.
    viewport()->setAutoFillBackground(false);
    document()->setDocumentMargin(space::s);
    setUp(this, accessibleName, placeholder);
    // The document is the highlighter's parent and deletes it.
    new ArabicFace(document());
    placeText();
}

void TextArea::setLeadingIcon(Icon icon, int size) {
    look_.icon = icon;
    look_.iconSize = size;
    placeText();
}

void TextArea::setVisibleLines(int lines) {
    const QMargins m = viewportMargins();
    const int margin = static_cast<int>(document()->documentMargin());
    // Measured from the font and margins at the time of the call; the height then stays fixed and
    // longer text scrolls.
    setFixedHeight(fontMetrics().lineSpacing() * lines + 2 * margin + m.top() + m.bottom() + 4);
}

void TextArea::placeText() {
    // The document's own margin makes up the rest of the padding.
    const int inset = padding(look_.frame) - space::s;
    const int vertical = look_.frame == FieldFrame::Quiet ? 0 : space::xs;
    // With an icon, the text starts at kIconSlot - space::s + space::s = 44, the same place as in
    // the one-line field.
    setViewportMargins(look_.icon ? kIconSlot - space::s : inset, vertical, inset, vertical);
}

bool TextArea::event(QEvent *event) {
    // In a scroll area paintEvent() serves the viewport; the field's own paint event arrives here,
    // where the frame can also cover the margins around the viewport. The icon is centred on the
    // first line's place, however tall the area is.
    if (event->type() == QEvent::Paint) {
        const int firstLine = viewportMargins().top() + static_cast<int>(document()->documentMargin());
        look_.paint(this, hasFocus(), firstLine + fontMetrics().lineSpacing() / 2);
    }
    return QTextEdit::event(event);
}

void TextArea::focusInEvent(QFocusEvent *event) {
    QTextEdit::focusInEvent(event);
    // Repaints the field itself and not just its viewport, since the edge, fill and icon colour
    // depend on focus.
    update();
}

void TextArea::focusOutEvent(QFocusEvent *event) {
    QTextEdit::focusOutEvent(event);
    update();
}

} // namespace qalbenta::ui
