#include "ui/text.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextOption>

#include <cmath>
#include <limits>

namespace qalbenta::ui {

Text::Text(QString text, Type type, QWidget *parent) : QWidget(parent), text_(std::move(text)), font_(typeface(type)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(text_);
    connect(&AppThemes::instance(), &AppThemes::changed, this, qOverload<>(&QWidget::update));
}

void Text::setText(const QString &text) {
    if (text == text_)
        return;
    text_ = text;
    setAccessibleName(text_);
    relayout();
}

void Text::setType(Type type) {
    setTextFont(typeface(type));
}

void Text::setTextFont(const QFont &f) {
    if (f == font_)
        return;
    font_ = f;
    relayout();
}

void Text::setColorRole(ColorRole role) {
    if (role == role_)
        return;
    role_ = role;
    update();
}

void Text::setColor(std::optional<QColor> color) {
    if (color == color_)
        return;
    color_ = color;
    update();
}

void Text::setMaxLines(int lines) {
    maxLines_ = lines;
    relayout();
}

void Text::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    relayout();
}

void Text::setRightToLeft(bool rtl) {
    rtl_ = rtl;
    relayout();
}

void Text::setLineHeight(double factor) {
    lineHeight_ = factor;
    relayout();
}

void Text::setArabicStyle(const ArabicStyle &style) {
    if (style.color)
        setColorRole(style.color);
    // Shaping Arabic is the dearest thing a card does: only a new font,
    // line height or direction lays it out again.
    if (rtl_ && lineHeight_ == style.lineHeight && font_ == style.font)
        return;
    rtl_ = true;
    lineHeight_ = style.lineHeight;
    font_ = style.font;
    relayout();
}

void Text::setItalic(bool italic) {
    QFont f = font_;
    f.setItalic(italic);
    setTextFont(f);
}

double Text::lineHeightPx() const {
    const QFontMetricsF fm(font_);
    return lineHeight_ > 0 ? std::max(lineHeight_ * font_.pixelSize(), fm.height()) : fm.lineSpacing();
}

void Text::relayout() {
    cache_ = {};
    heights_ = {};
    naturalWidth_ = -1;
    updateGeometry();
    update();
}

namespace {

// A laid-out line's ink, from its own top: the font's ascent and descent say
// nothing of marks stacked above or below a letter, nor of one hanging past
// the line's end.
QRectF inkOf(const QTextLine &line) {
    double left = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    double top = 0;
    double bottom = line.height();
    for (const QGlyphRun &run : line.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QRectF ink = font.boundingRect(glyphs[i]).translated(positions[i]);
            if (ink.isEmpty())
                continue;
            left = std::min(left, ink.left());
            right = std::max(right, ink.right());
            top = std::min(top, ink.top() - line.y());
            bottom = std::max(bottom, ink.bottom() - line.y());
        }
    }
    if (left > right)
        left = right = line.x();
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The longest run of whole words from the start of rest that fits the width
// with an ellipsis after it; a word too long for the line is cut inside it.
// The ellipsis goes at the logical end, so a right-to-left line shows it at
// its left end.
QString cutToWidth(const QString &rest, const QFont &font, double width) {
    const QFontMetricsF fm(font);
    const QString ellipsis(QChar(0x2026));
    const auto fits = [&](const QString &s) { return fm.horizontalAdvance(s + ellipsis) <= width; };
    QString best;
    for (qsizetype i = 1; i <= rest.size(); ++i) {
        const bool wordEnd = i == rest.size() || rest.at(i).isSpace();
        if (!wordEnd || rest.at(i - 1).isSpace())
            continue;
        const QString candidate = rest.left(i);
        if (!fits(candidate))
            break;
        best = candidate;
    }
    if (best.isEmpty()) {
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, rest);
        for (qsizetype at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary()) {
            if (!fits(rest.left(at)))
                break;
            best = rest.left(at);
        }
    }
    return best + ellipsis;
}

} // namespace

Text::Layout Text::build(int width) const {
    Layout l;
    l.width = width;
    QString shown = text_;
    // A line break in the text is a line separator to the layout.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    l.layout = std::make_unique<QTextLayout>(shown, font_);
    // A text not set right to left takes its direction from its own first
    // strong letter, and then starts at the right like any Arabic paragraph.
    const bool rtl = rtl_ || text_.isRightToLeft();
    Qt::Alignment alignment = alignment_;
    if (rtl && !rtl_ && (alignment & Qt::AlignLeft))
        alignment = (alignment & ~Qt::AlignLeft) | Qt::AlignRight;
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    l.layout->setTextOption(option);
    const double lineHeight = lineHeightPx();
    double y = 0;
    int lines = 0;
    l.layout->beginLayout();
    for (;;) {
        QTextLine line = l.layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // Centre the glyphs in the line box; where the ink reaches past it
        // (Amiri's high marks rise well above the font's ascent) the box
        // grows by just that, so lines whose ink fits keep an even rhythm.
        // A mark that hangs past either end narrows the line by its overhang.
        double x = 0;
        double lineWidth = width;
        line.setPosition(QPointF(x, 0));
        QRectF ink = inkOf(line);
        for (int pass = 0; pass < 8 && (ink.left() < 0 || ink.right() > width); ++pass) {
            const double left = std::max(0.0, std::ceil(-ink.left()));
            const double right = std::max(0.0, std::ceil(ink.right() - width));
            x += left;
            lineWidth = std::max(1.0, lineWidth - left - right);
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(x, 0));
            ink = inkOf(line);
        }
        const double centred = (lineHeight - line.height()) / 2;
        // The layout keeps positions in 64ths of a pixel: a margin of two
        // of them keeps rounding from moving ink past the box.
        constexpr double kGrid = 2.0 / 64;
        const double above = std::max(0.0, kGrid - (centred + ink.top()));
        const double below = std::max(0.0, centred + ink.bottom() + kGrid - lineHeight);
        line.setPosition(QPointF(x, y + above + centred));
        const double box = above + lineHeight + below;
        l.boxes.append(QRectF(0, y, width, box));
        y += box;
        ++lines;
        if (maxLines_ > 0 && lines == maxLines_) {
            l.elided = line.textStart() + line.textLength() < text_.size();
            if (l.elided) {
                const QString rest = shown.mid(line.textStart()).simplified();
                l.cut = std::make_unique<QTextLayout>(cutToWidth(rest, font_, lineWidth), font_);
                QTextOption cutOption = option;
                cutOption.setWrapMode(QTextOption::NoWrap);
                l.cut->setTextOption(cutOption);
                l.cut->beginLayout();
                QTextLine cutLine = l.cut->createLine();
                cutLine.setLineWidth(lineWidth);
                cutLine.setPosition(line.position());
                l.cut->endLayout();
            }
            break;
        }
    }
    l.layout->endLayout();
    l.height = static_cast<int>(std::ceil(y));
    return l;
}

const Text::Layout &Text::layoutFor(int width) const {
    width = std::max(width, 1);
    if (cache_.width != width || !cache_.layout)
        cache_ = build(width);
    return cache_;
}

int Text::heightForWidth(int width) const {
    if (text_.isEmpty())
        return 0;
    width = std::max(width, 1);
    for (const Measure &m : heights_)
        if (m.width == width)
            return m.height;
    // The layout is kept: the width asked last is mostly the one painted.
    const int height = layoutFor(width).height;
    remember(width, height);
    return height;
}

void Text::remember(int width, int height) const {
    heights_[nextHeight_] = {width, height};
    nextHeight_ = (nextHeight_ + 1) % heights_.size();
}

QSize Text::sizeHint() const {
    constexpr int kWidest = 640;
    if (naturalWidth_ < 0) {
        if (text_.isEmpty()) {
            naturalWidth_ = 2;
        } else {
            // One layout at the widest gives the natural width and, for a
            // text of one line, its height there too.
            const Layout &widest = layoutFor(kWidest);
            double natural = 0;
            for (int i = 0; i < widest.layout->lineCount(); ++i)
                natural = std::max(natural, widest.layout->lineAt(i).naturalTextWidth());
            naturalWidth_ = std::min(static_cast<int>(std::ceil(natural)) + 2, kWidest);
            if (widest.layout->lineCount() == 1 && !widest.elided)
                remember(naturalWidth_, widest.height);
        }
    }
    return {naturalWidth_, heightForWidth(naturalWidth_)};
}

QList<QRectF> Text::lineBoxes(int width) const {
    return text_.isEmpty() ? QList<QRectF>{} : layoutFor(width).boxes;
}

QList<QList<QGlyphRun>> Text::lineGlyphs(int width) const {
    QList<QList<QGlyphRun>> out;
    if (text_.isEmpty())
        return out;
    const Layout &l = layoutFor(width);
    for (int i = 0; i < l.layout->lineCount(); ++i)
        out.append(l.cut && i == l.layout->lineCount() - 1 ? l.cut->lineAt(0).glyphRuns()
                                                           : l.layout->lineAt(i).glyphRuns());
    return out;
}

QString Text::lastLine(int width) const {
    if (text_.isEmpty())
        return {};
    const Layout &l = layoutFor(width);
    if (l.cut)
        return l.cut->text();
    const QTextLine line = l.layout->lineAt(l.layout->lineCount() - 1);
    return l.layout->text().mid(line.textStart(), line.textLength());
}

QSize Text::minimumSizeHint() const {
    return {std::min(sizeHint().width(), 24), 0};
}

void Text::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    update();
}

void Text::paintEvent(QPaintEvent *) {
    if (text_.isEmpty())
        return;
    const Layout &l = layoutFor(width());
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(color_.value_or(colors().*role_));
    p.setFont(font_);
    const int count = l.layout->lineCount();
    for (int i = 0; i < count; ++i) {
        const QTextLine line = l.layout->lineAt(i);
        if (l.cut && i == count - 1) {
            l.cut->draw(&p, QPointF(0, 0));
        } else {
            line.draw(&p, QPointF(0, 0));
        }
    }
}

Text *text(const QString &s, Type type, ColorRole role, int maxLines) {
    auto *t = new Text(s, type);
    t->setColorRole(role);
    t->setMaxLines(maxLines);
    return t;
}

} // namespace qalbenta::ui
