// Every Arabic text the program ships, laid out in its own text widget at the
// smallest and the largest size the reader allows: no glyph's ink may leave
// the widget or reach into another line's box.
#include "data/doa_data.h"
#include "data/sahih_hadith_data.h"
#include "data/sholat_data.h"
#include "data/situational_doa_data.h"
#include "data/sunnah_fasting_data.h"
#include "data/zikir_data.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QGlyphRun>
#include <QRawFont>

#include <fstream>

namespace qalbenta::ui {
namespace {

const std::string kAssetPath = std::string(QALBENTA_BUILD_DIR) + "/data/app_assets/assets/data/quran_data.json";

QStringList verses() {
    std::ifstream in(kAssetPath);
    if (!in)
        throw std::runtime_error("cannot read " + kAssetPath);
    const auto json = nlohmann::json::parse(in);
    QStringList out;
    for (const auto &surah : json)
        for (const auto &ayah : surah["ayat"])
            out.append(QString::fromStdString(ayah["teksArab"].get<std::string>()));
    return out;
}

QStringList catalogueTexts() {
    QStringList out;
    for (const auto &doa : DoaData::getDoaList(QString()))
        out.append(doa->arabic());
    for (const auto &z : ZikirData::getMorningZikirList())
        out.append(z->arabic());
    for (const auto &z : ZikirData::getEveningZikirList())
        out.append(z->arabic());
    for (const auto &s : SholatData::getSholatList())
        out.append(s.arabic());
    for (const auto &h : SahihHadithData::all())
        out.append(h.arabic);
    for (const auto &d : SituationalDoaData::doas())
        out.append(d.arabic);
    out.append(breakingFastPrayer().arabic);
    out.removeAll(QString());
    return out;
}

// The first fault found in a text's layout at a width, or an empty string.
QString inkFault(const QString &s, double size, int width) {
    Text text(s);
    text.setArabicStyle(AppThemes::arabicStyle(size));
    const int height = text.heightForWidth(width);
    const QList<QRectF> boxes = text.lineBoxes(width);
    const QList<QList<QGlyphRun>> lines = text.lineGlyphs(width);
    if (boxes.size() != lines.size())
        return QStringLiteral("%1 boxes for %2 lines").arg(boxes.size()).arg(lines.size());
    constexpr double kSlack = 0.01;
    const QRectF widget(0, 0, width, height);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        for (const QGlyphRun &run : lines[i]) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < glyphs.size(); ++g) {
                const QRectF ink = font.boundingRect(glyphs[g]).translated(positions[g]);
                if (ink.isEmpty())
                    continue;
                const auto outside = [&](const QRectF &box) {
                    return ink.top() < box.top() - kSlack || ink.bottom() > box.bottom() + kSlack;
                };
                if (outside(widget) || ink.left() < -kSlack || ink.right() > width + kSlack)
                    return QStringLiteral("line %1: ink (%2, %3)-(%4, %5) out of the widget's %6 x %7 px")
                        .arg(i)
                        .arg(ink.left())
                        .arg(ink.top())
                        .arg(ink.right())
                        .arg(ink.bottom())
                        .arg(width)
                        .arg(height);
                if (outside(boxes[i]))
                    return QStringLiteral("line %1: ink (%2, %3) out of its box (%4, %5)")
                        .arg(i)
                        .arg(ink.top())
                        .arg(ink.bottom())
                        .arg(boxes[i].top())
                        .arg(boxes[i].bottom());
            }
        }
    }
    return {};
}

// The reader's smallest and largest Arabic sizes, on a card about as wide as
// the reader's column.
constexpr double kSizes[] = {20, 44};
constexpr int kWidth = 560;

void expectInkInside(const QStringList &texts) {
    loadFonts();
    int faults = 0;
    for (const double size : kSizes) {
        for (const QString &s : texts) {
            const QString fault = inkFault(s, size, kWidth);
            if (fault.isEmpty())
                continue;
            if (++faults <= 5)
                ADD_FAILURE() << size << " px: " << fault.toStdString() << " in " << s.left(40).toStdString();
        }
    }
    EXPECT_EQ(faults, 0);
}

TEST(TextInk, EveryVerseKeepsItsMarksInsideItsOwnLine) {
    expectInkInside(verses());
}

TEST(TextInk, EveryArabicTextOfTheCataloguesKeepsItsMarksInsideItsOwnLine) {
    expectInkInside(catalogueTexts());
}

} // namespace
} // namespace qalbenta::ui
