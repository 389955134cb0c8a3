#pragma once

#include "ui/icons.h"

#include <QLineEdit>
#include <QTextEdit>

#include <optional>

namespace qalbenta::ui {

// How a field stands on what lies behind it.
enum class FieldFrame {
    Boxed,  // an edge always, on the panel colour: the forms of a dialog
    Sunken, // an edge always, on the page colour, rising to the panel colour with the focus
    Quiet,  // no surface, an edge only under the mouse or with the focus: writing on a coloured page
};

namespace detail {
// What both fields paint behind Qt's editor.
struct FieldLook {
    FieldFrame frame;
    std::optional<Icon> icon;
    int iconSize = 20;
    // The surface, and the icon in its slot at the start, level with iconY.
    void paint(QWidget *field, bool focused, int iconY) const;
};
} // namespace detail

// The one editable text field: Qt's line edit, so editing, selection and the
// screen reader come from Qt, painted as a rounded field in the theme's
// colours. Its accessible name is its label, or its placeholder where it has
// no label of its own.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    TextField(const QString &accessibleName, const QString &placeholder, FieldFrame frame = FieldFrame::Sunken,
              QWidget *parent = nullptr);
    // An icon in a slot at the start, green while the field has the focus.
    void setLeadingIcon(Icon icon, int size = 20);
    // Room at the end for a control the owner places there.
    void setTrailingSlot(int width);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void placeText();

    detail::FieldLook look_;
    int trailing_ = 0;
};

// The same field over several lines, for plain text only; Tab moves on to
// the next control. On Qt's rich editor, for its plain one gives every
// paragraph one direction: here each takes its own text's. Two classes
// because Qt has two editors.
class TextArea : public QTextEdit {
    Q_OBJECT
public:
    TextArea(const QString &accessibleName, const QString &placeholder, FieldFrame frame = FieldFrame::Sunken,
             QWidget *parent = nullptr);
    // An icon beside the first line, green while the field has the focus.
    void setLeadingIcon(Icon icon, int size = 20);
    // As tall as this many lines; without it the field takes what its layout gives.
    void setVisibleLines(int lines);

protected:
    // The surface lies under the viewport, which QTextEdit paints itself.
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void placeText();

    detail::FieldLook look_;
};

} // namespace qalbenta::ui
