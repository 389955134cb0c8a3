// Every Arabic text the program ships, painted by its own text widget at the
// smallest and the largest size the reader allows: no glyph's ink may leave
// the widget or reach into another line.
#include "data/doa_data.h"
#include "data/sahih_hadith_data.h"
#include "data/sholat_data.h"
#include "data/situational_doa_data.h"
#include "data/sunnah_fasting_data.h"
#include "data/zikir_data.h"
#include "support/painted_text.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/type.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

// The first fault found in a text's painted lines at a width, or an empty string.
QString inkFault(const QString &s, double size, int width) {
    Text text(s);
    text.setArabicStyle(AppThemes::arabicStyle(size));
    text.resize(width, text.heightForWidth(width));
    const QList<test::PaintedLine> lines = test::paintedLines(&text);
    if (lines.isEmpty())
        return QStringLiteral("nothing painted");
    constexpr double kSlack = 0.01;
    const QRectF widget = QRectF(text.rect()).adjusted(-kSlack, -kSlack, kSlack, kSlack);
    const auto box = [](const QRectF &r) {
        return QStringLiteral("(%1, %2)-(%3, %4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRectF ink = lines[i].ink();
        if (!widget.contains(ink))
            return QStringLiteral("line %1: ink %2 out of the widget's %3 x %4 px")
                .arg(i)
                .arg(box(ink))
                .arg(width)
                .arg(text.height());
        if (i > 0 && lines[i - 1].ink().bottom() > ink.top() + kSlack)
            return QStringLiteral("line %1: ink %2 reaches into the line above, %3")
                .arg(i)
                .arg(box(ink))
                .arg(box(lines[i - 1].ink()));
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

// A face's ink is kept for each glyph; a slanted face is not the upright one,
// though the toolkit slants the same file for it. Seen on a doa's italic
// transliteration, whose "j" at a line's start stood where the upright "j"
// would, and so a pixel or two from where the run before had put it.
TEST(TextInk, AnItalicWordKeepsItsOwnInkAfterTheSameWordUpright) {
    loadFonts();
    for (const int px : {13, 14, 15, 16, 17, 18}) {
        SCOPED_TRACE(px);
        QFont font = typeface(Type::Body);
        font.setPixelSize(px);
        Text upright(QStringLiteral("jannata"));
        upright.setTextFont(font);
        upright.resize(upright.sizeHint());
        ASSERT_FALSE(test::paintedLines(&upright).isEmpty());

        font.setItalic(true);
        Text italic(QStringLiteral("jannata"));
        italic.setTextFont(font);
        italic.resize(italic.sizeHint());
        const QList<test::PaintedLine> lines = test::paintedLines(&italic);
        ASSERT_EQ(lines.size(), 1);
        const QRectF ink = lines[0].ink();
        EXPECT_GE(ink.left(), -0.01);
        EXPECT_LE(ink.right(), italic.width() + 0.01);
    }
}

} // namespace
} // namespace qalbenta::ui
