#pragma once

#include "ui/theme.h"
#include "ui/type.h"

#include <QGlyphRun>
#include <QTextLayout>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

namespace qalbenta::ui {

using ColorRole = QColor Palette::*;

// The one text widget: always plain text, laid out with QTextLayout. It wraps
// inside an over-long word, cuts at a line limit with an ellipsis, gives each
// paragraph the direction of its own text, and answers its height for a width.
class Text : public QWidget {
    Q_OBJECT
public:
    explicit Text(QString text = {}, Type type = Type::Body, QWidget *parent = nullptr);

    void setText(const QString &text);
    [[nodiscard]] const QString &text() const { return text_; }
    void setType(Type type);
    void setTextFont(const QFont &font);
    void setColorRole(ColorRole role);
    // A fixed colour overrides the role (for text on a filled surface).
    void setColor(std::optional<QColor> color);
    void setMaxLines(int lines);
    void setAlignment(Qt::Alignment alignment);
    // Line height as a multiple of the font's pixel size; 0 keeps the font's own.
    void setLineHeight(double factor);
    void setItalic(bool italic);
    // Font, line height, direction and colour of Arabic script.
    void setArabicStyle(const ArabicStyle &style);

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Line {
        QTextLine line;
        // The glyphs as painted, where a run stands apart from the layout's
        // own place (a phrase ligature); empty when the line draws itself.
        QList<QGlyphRun> runs;
        double width = 0;
        double top = 0;
        // The ink's left and right ends, as the line was placed.
        double inkLeft = 0;
        double inkRight = 0;
        // How far the line is drawn from where it was placed, along a wider
        // or narrower width that it was not laid out at again.
        double shift = 0;
    };
    struct Layout {
        int width = -1;
        int height = 0;
        bool elided = false;
        bool ligatures = false;
        // One layout for each paragraph, for each has its own direction.
        std::vector<std::unique_ptr<QTextLayout>> paragraphs;
        // The last line of a cut text, in place of the layout's own.
        std::unique_ptr<QTextLayout> cut;
        QList<Line> lines;
    };
    void relayout();
    [[nodiscard]] Layout build(int width) const;
    [[nodiscard]] std::unique_ptr<QTextLayout> paragraph(const QString &s, QTextOption option) const;
    // Places the next line below y, which it moves past the line's box.
    void place(Layout &l, QTextLine line, double &y, int width) const;
    const Layout &layoutFor(int width) const;
    // Moves a layout's lines to a new width where each still fits on its one
    // line; false where the text must be laid out anew.
    bool rewiden(Layout &l, int width) const;
    void remember(int width, int height) const;
    [[nodiscard]] double lineHeightPx() const;

    QString text_;
    QFont font_;
    ColorRole role_ = &Palette::text;
    std::optional<QColor> color_;
    int maxLines_ = 0;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    bool rtl_ = false;
    double lineHeight_ = 1.45;
    // The layout painted, and the heights of the last few widths asked for:
    // a layout pass asks each text at its natural, minimum and real width,
    // and shaping the text again for each would cost a page's every pass.
    mutable Layout cache_;
    // The layout at the widest, where every paragraph stands on one line:
    // kept apart from the one above, so that a pass that asks a narrower width
    // between two wider ones shapes nothing again.
    mutable Layout wide_;
    struct Measure {
        int width = -1;
        int height = 0;
    };
    mutable std::array<Measure, 4> heights_{};
    mutable size_t nextHeight_ = 0;
    mutable int naturalWidth_ = -1;
    // The height at any width from the natural one up, where every paragraph
    // is one line; -1 where a paragraph wraps even at the widest.
    mutable int unwrappedHeight_ = -1;
    // The size of a phrase ligature (ﷺ) in this text; 0 until one is laid out.
    mutable int ligaturePx_ = 0;
};

// The formats that set each Arabic stretch of a Latin text in the Arabic face,
// a little larger than the text, for its letters are smaller at one size:
// from an Arabic letter through the marks, spaces and signs up to the last
// Arabic letter before other script, with the signs that cling to its end
// (﴾, a stop). A phrase ligature (ﷺ) gets ligaturePx, where that is above 0.
[[nodiscard]] QList<QTextLayout::FormatRange> arabicFormats(const QString &s, const QFont &base, int ligaturePx = 0);

// A text in a palette colour, cut to maxLines when that is above 0.
[[nodiscard]] Text *text(const QString &s, Type type, ColorRole role = &Palette::text, int maxLines = 0);

} // namespace qalbenta::ui
