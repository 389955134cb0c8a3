#include "ui/text.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

namespace qalbenta::ui {

Text::Text(QString text, Type type, QWidget *parent) : QWidget(parent), text_(std::move(text)), font_(typeface(type)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(text_);
}

void Text::setText(const QString &text) {
    if (text == text_)
        return;
    // A shown text of one line that keeps its size, as a countdown does from
    // one second to the next, is only repainted: a new geometry would lay out
    // every layout above it again, once a second.
    const bool measured = isVisible() && naturalWidth_ >= 0 && naturalWidth_ <= width();
    const QSize before = measured ? sizeHint() : QSize();
    text_ = text;
    setAccessibleName(text_);
    if (measured && !text_.contains(QLatin1Char('\n'))) {
        cache_ = {};
        wide_ = {};
        ligaturePx_ = 0;
        heights_ = {};
        naturalWidth_ = -1;
        unwrappedHeight_ = -1;
        if (sizeHint() == before && layoutFor(width()).lines.size() == 1 &&
            layoutFor(width()).height == before.height()) {
            update();
            return;
        }
    }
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
    wide_ = {};
    ligaturePx_ = 0;
    heights_ = {};
    naturalWidth_ = -1;
    unwrappedHeight_ = -1;
    updateGeometry();
    update();
}

namespace {

// Arabic inside a Latin text is set in the Arabic face, a little larger, for
// its letters are smaller than Latin ones at one size. A ligature that holds
// a whole phrase in one glyph (ﷺ) is set as large as its line box allows,
// else it cannot be read at all.
constexpr double kArabicScale = 1.3;
const QString kArabicFamily = QStringLiteral("Amiri");
// The layout keeps positions in 64ths of a pixel: a margin of two of them
// keeps rounding from moving ink past a line's box.
constexpr double kGrid = 2.0 / 64;

bool isPhraseLigature(QChar c) {
    return c.unicode() >= 0xFDF0 && c.unicode() <= 0xFDFD;
}

bool isArabic(QChar c) {
    return c.script() == QChar::Script_Arabic;
}

QFont arabicFace(const QFont &base, int pixelSize) {
    QFont f(kArabicFamily);
    f.setPixelSize(std::max(1, pixelSize));
    f.setWeight(base.weight() >= QFont::DemiBold ? QFont::Bold : QFont::Normal);
    return f;
}

// A raw font's family. The face the toolkit draws boxes with, where no font
// could be loaded at all, has none, and asking it for one reads past an
// empty list; such a face has no tables either.
QString familyOf(const QRawFont &font) {
    return font.fontTable("head").isEmpty() ? QString() : font.familyName();
}

// What tells one face, size, weight and slant from another in the ink cache.
// A slant the toolkit makes from the upright file keeps that file's style name.
size_t faceOf(const QRawFont &font) {
    const QString family = familyOf(font);
    return qHashMulti(0, family, family.isEmpty() ? qHash(font) : 0, font.styleName(), font.pixelSize(), font.weight(),
                      static_cast<int>(font.style()));
}

// A colour emoji face keeps pictures, not outlines, and asking for an outline
// leaves the toolkit drawing its glyph wrongly or not at all.
bool drawsPictures(const QRawFont &font) {
    return !font.fontTable("CBLC").isEmpty() || !font.fontTable("sbix").isEmpty();
}

// A glyph's ink: the rectangle the rasteriser fills, and the outline too,
// which at some sizes reaches a fraction of a pixel past it. Kept once for
// each face, size and glyph, for the outlines are dear to take.
QRectF glyphInk(const QRawFont &font, size_t face, quint32 glyph) {
    struct Key {
        size_t face;
        quint32 glyph;
        bool operator==(const Key &) const = default;
    };
    struct Hash {
        size_t operator()(const Key &k) const { return k.face * 1000003u ^ k.glyph; }
    };
    static std::unordered_map<Key, QRectF, Hash> known;
    const auto [it, added] = known.try_emplace(Key{face, glyph});
    if (added)
        it->second = drawsPictures(font) ? font.boundingRect(glyph)
                                         : font.boundingRect(glyph) | font.pathForGlyph(glyph).boundingRect();
    return it->second;
}

// The size at which ﷺ, the tallest of the phrase ligatures, fills a line box.
int ligatureSize(const QFont &base, double room) {
    const auto inkHeight = [&](int px) {
        const QRawFont font = QRawFont::fromFont(arabicFace(base, px));
        const QList<quint32> glyphs = font.glyphIndexesForString(QString(QChar(0xFDFA)));
        return glyphs.isEmpty() ? 0.0 : glyphInk(font, faceOf(font), glyphs.first()).height();
    };
    constexpr int kReference = 100;
    const double reference = inkHeight(kReference);
    if (reference <= 0)
        return base.pixelSize();
    // Scaled from a large size, then down while the hinted ink is taller.
    int px = static_cast<int>(std::floor(room * kReference / reference));
    while (px > base.pixelSize() && inkHeight(px) > room)
        --px;
    return std::max(px, base.pixelSize());
}

// Where a run set in the phrase ligatures' face stands: its ink centred on
// the line box, so the glyph can be large and the line keep its height.
QList<QGlyphRun> placedRuns(const QTextLine &line, int ligaturePx, double boxCentre) {
    QList<QGlyphRun> runs = line.glyphRuns();
    const double baseline = line.y() + line.ascent();
    for (QGlyphRun &run : runs) {
        const QRawFont font = run.rawFont();
        if (familyOf(font) != kArabicFamily || std::lround(font.pixelSize()) != ligaturePx)
            continue;
        const size_t face = faceOf(font);
        QRectF ink;
        const QList<quint32> glyphs = run.glyphIndexes();
        QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            ink |= glyphInk(font, face, glyphs[i]).translated(positions[i]);
        const double shift = baseline + boxCentre - ink.center().y();
        for (QPointF &p : positions)
            p.ry() += shift;
        run.setPositions(positions);
    }
    return runs;
}

// The ink of a line's runs, from its baseline: the font's ascent and descent
// say nothing of marks stacked above or below a letter, nor of one hanging
// past the line's end.
QRectF inkOf(const QList<QGlyphRun> &runs, const QTextLine &line) {
    double left = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    double top = 0;
    double bottom = 0;
    const double baseline = line.y() + line.ascent();
    for (const QGlyphRun &run : runs) {
        const QRawFont font = run.rawFont();
        const size_t face = faceOf(font);
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QRectF ink = glyphInk(font, face, glyphs[i]).translated(positions[i]);
            if (ink.isEmpty())
                continue;
            left = std::min(left, ink.left());
            right = std::max(right, ink.right());
            top = std::min(top, ink.top() - baseline);
            bottom = std::max(bottom, ink.bottom() - baseline);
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

QList<QTextLayout::FormatRange> arabicFormats(const QString &s, const QFont &base, int ligaturePx) {
    QList<QTextLayout::FormatRange> out;
    // Most texts hold no Arabic, and making the faces' formats costs a text
    // that changes every second (the countdown) more than its scan.
    if (std::none_of(s.cbegin(), s.cend(), isArabic))
        return out;
    QTextCharFormat arabic;
    arabic.setFont(arabicFace(base, static_cast<int>(std::lround(base.pixelSize() * kArabicScale))));
    QTextCharFormat ligature;
    ligature.setFont(ligaturePx > 0 ? arabicFace(base, ligaturePx) : arabic.font());
    const auto add = [&](qsizetype from, qsizetype to) {
        qsizetype at = from;
        for (qsizetype i = from; i <= to; ++i) {
            if (i < to && !isPhraseLigature(s.at(i)))
                continue;
            if (i > at)
                out.append({static_cast<int>(at), static_cast<int>(i - at), arabic});
            if (i < to)
                out.append({static_cast<int>(i), 1, ligature});
            at = i + 1;
        }
    };
    for (qsizetype i = 0; i < s.size();) {
        if (!isArabic(s.at(i))) {
            ++i;
            continue;
        }
        qsizetype last = i;
        qsizetype j = i + 1;
        for (; j < s.size(); ++j) {
            const QChar::Script script = s.at(j).script();
            if (script == QChar::Script_Arabic || script == QChar::Script_Inherited)
                last = j;
            else if (script != QChar::Script_Common)
                break;
        }
        qsizetype end = last + 1;
        while (end < s.size() && s.at(end).script() == QChar::Script_Common && !s.at(end).isSpace())
            ++end;
        add(i, end);
        i = end;
    }
    return out;
}

std::unique_ptr<QTextLayout> Text::paragraph(const QString &s, QTextOption option) const {
    auto layout = std::make_unique<QTextLayout>(s, font_);
    // A paragraph not set right to left takes its direction from its own
    // first strong letter, and then starts at the right like any Arabic one.
    const bool rtl = rtl_ || s.isRightToLeft();
    Qt::Alignment alignment = option.alignment();
    if (rtl && !rtl_ && (alignment & Qt::AlignLeft))
        alignment = (alignment & ~Qt::AlignLeft) | Qt::AlignRight;
    option.setAlignment(alignment);
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    layout->setTextOption(option);
    if (!rtl_)
        layout->setFormats(arabicFormats(s, font_, ligaturePx_));
    return layout;
}

void Text::place(Layout &l, QTextLine line, double &y, int width) const {
    const double lineHeight = lineHeightPx();
    const QFontMetricsF fm(font_);
    // The baseline stands where the text's own font puts it in the box,
    // whatever taller face a run of the line falls back to.
    const double baseline = (lineHeight - fm.ascent() - fm.descent()) / 2 + fm.ascent();
    const double boxCentre = lineHeight / 2 - baseline;
    const bool ligatures = l.ligatures;
    const auto runs = [&] { return ligatures ? placedRuns(line, ligaturePx_, boxCentre) : line.glyphRuns(); };
    // A mark that hangs past either end narrows the line by its overhang.
    double x = 0;
    double lineWidth = width;
    line.setLineWidth(lineWidth);
    line.setPosition(QPointF(x, 0));
    QRectF ink = inkOf(runs(), line);
    for (int pass = 0; pass < 8 && (ink.left() < 0 || ink.right() > width); ++pass) {
        const double left = std::max(0.0, std::ceil(-ink.left()));
        const double right = std::max(0.0, std::ceil(ink.right() - width));
        x += left;
        lineWidth = std::max(1.0, lineWidth - left - right);
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(x, 0));
        ink = inkOf(runs(), line);
    }
    // Where the ink reaches past the box (Amiri's high marks rise well above
    // the font's ascent) the box grows by just that, so lines whose ink fits
    // keep an even rhythm.
    const double above = std::max(0.0, kGrid - (baseline + ink.top()));
    const double below = std::max(0.0, baseline + ink.bottom() + kGrid - lineHeight);
    line.setPosition(QPointF(x, y + above + baseline - line.ascent()));
    l.lines.append({line, ligatures ? runs() : QList<QGlyphRun>{}, lineWidth, y, ink.left(), ink.right()});
    y += above + lineHeight + below;
}

Text::Layout Text::build(int width) const {
    Layout l;
    l.width = width;
    l.ligatures = !rtl_ && std::any_of(text_.cbegin(), text_.cend(), isPhraseLigature);
    if (l.ligatures && ligaturePx_ == 0)
        ligaturePx_ = ligatureSize(font_, lineHeightPx() - 2 * kGrid);
    QTextOption option(alignment_);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QStringList paragraphs = text_.split(QLatin1Char('\n'));
    double y = 0;
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        QTextLayout *layout = l.paragraphs.emplace_back(paragraph(paragraphs[p], option)).get();
        layout->beginLayout();
        bool full = false;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            place(l, line, y, width);
            if (maxLines_ > 0 && l.lines.size() == maxLines_) {
                full = true;
                break;
            }
        }
        layout->endLayout();
        if (!full)
            continue;
        // Cut: the last line shows as much of what is left as fits.
        const QTextLine last = l.lines.last().line;
        QStringList rest{paragraphs[p].mid(last.textStart())};
        rest.append(paragraphs.mid(p + 1));
        const QString left = rest.join(QLatin1Char(' ')).simplified();
        const QString shown = paragraphs[p].mid(last.textStart(), last.textLength()).simplified();
        l.elided = left != shown;
        if (l.elided) {
            const double lineWidth = l.lines.last().width;
            QTextOption cutOption = layout->textOption();
            cutOption.setWrapMode(QTextOption::NoWrap);
            const QString cut = cutToWidth(left, font_, lineWidth);
            l.cut = std::make_unique<QTextLayout>(cut, font_);
            l.cut->setTextOption(cutOption);
            if (!rtl_)
                l.cut->setFormats(arabicFormats(cut, font_, ligaturePx_));
            y = l.lines.last().top;
            l.lines.removeLast();
            l.cut->beginLayout();
            place(l, l.cut->createLine(), y, width);
            l.cut->endLayout();
        }
        break;
    }
    l.height = static_cast<int>(std::ceil(y));
    return l;
}

bool Text::rewiden(Layout &l, int width) const {
    // Where every paragraph stands on one line that fits the new width too,
    // the kept lines only move along it with their alignment. Laying out
    // anew would shape the text again, and a colour emoji's picture is
    // decoded again at each shaping.
    if (l.width == width && !l.paragraphs.empty())
        return true;
    if (l.paragraphs.empty() || l.elided || l.cut || naturalWidth_ < 0 || width < naturalWidth_ ||
        static_cast<size_t>(l.lines.size()) != l.paragraphs.size())
        return false;
    std::vector<double> shifts;
    for (size_t i = 0; i < l.paragraphs.size(); ++i) {
        const Line &line = l.lines[static_cast<qsizetype>(i)];
        // A line narrowed for a mark past its end stands where it was put.
        if (l.paragraphs[i]->lineCount() != 1 || line.width != l.width)
            return false;
        const Qt::Alignment align = l.paragraphs[i]->textOption().alignment();
        const double room = width - l.width;
        const double shift = (align & Qt::AlignRight) ? room : (align & Qt::AlignHCenter) ? room / 2 : 0.0;
        if (line.inkLeft + line.shift + shift < 0 || line.inkRight + line.shift + shift > width)
            return false;
        shifts.push_back(shift);
    }
    for (size_t i = 0; i < shifts.size(); ++i)
        l.lines[static_cast<qsizetype>(i)].shift += shifts[i];
    l.width = width;
    return true;
}

const Text::Layout &Text::layoutFor(int width) const {
    width = std::max(width, 1);
    if (cache_.width == width && !cache_.paragraphs.empty())
        return cache_;
    if (rewiden(wide_, width))
        return wide_;
    if (!rewiden(cache_, width))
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
    // A layout asks each text at every width a box above it might take; where
    // no line wraps, the lines and their ink, and so the height, stay as they
    // are at the natural width.
    if (naturalWidth_ >= 0 && unwrappedHeight_ >= 0 && width >= naturalWidth_)
        return unwrappedHeight_;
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
            // The room for ink past either end of the letters' advances too
            // (a slanted letter's foot, a mark), where it is more than the
            // two pixels every text is given: at a width without it, the
            // line would be narrowed by the ink and wrap.
            double inked = 0;
            for (const Line &line : widest.lines) {
                const QTextLine &t = line.line;
                const double a = t.cursorToX(t.textStart());
                const double b = t.cursorToX(t.textStart() + t.textLength());
                natural = std::max(natural, t.naturalTextWidth());
                inked = std::max(inked, std::ceil(std::max(0.0, std::min(a, b) - line.inkLeft)) + t.naturalTextWidth() +
                                            std::max(0.0, line.inkRight - std::max(a, b)) + kGrid);
            }
            naturalWidth_ = std::min(
                std::max(static_cast<int>(std::ceil(natural)) + 2, static_cast<int>(std::ceil(inked))), kWidest);
            const qsizetype paragraphs = text_.count(QLatin1Char('\n')) + 1;
            if (widest.lines.size() == paragraphs && !widest.elided && !widest.cut)
                unwrappedHeight_ = widest.height;
            if (widest.lines.size() == 1 && !widest.elided)
                remember(naturalWidth_, widest.height);
            if (unwrappedHeight_ >= 0 && &widest == &cache_)
                wide_ = std::exchange(cache_, {});
        }
    }
    return {naturalWidth_, heightForWidth(naturalWidth_)};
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
    for (const Line &line : l.lines) {
        const QPointF at(line.shift, 0);
        if (line.runs.isEmpty()) {
            line.line.draw(&p, at);
            continue;
        }
        for (const QGlyphRun &run : line.runs)
            p.drawGlyphRun(at, run);
    }
}

Text *text(const QString &s, Type type, ColorRole role, int maxLines) {
    auto *t = new Text(s, type);
    t->setColorRole(role);
    t->setMaxLines(maxLines);
    return t;
}

} // namespace qalbenta::ui
