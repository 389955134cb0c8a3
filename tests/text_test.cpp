#include "data/sahih_hadith_data.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/type.h"

#include <gtest/gtest.h>

namespace qalbenta::ui {
namespace {

TEST(Text, ArabicLinesAreTwoPointOneTimesTheSize) {
    loadFonts();
    Text text(QStringLiteral("سُبْحَانَ اللَّهِ"));
    text.setArabicStyle(AppThemes::arabicStyle(24));
    EXPECT_EQ(text.heightForWidth(2000), 51); // one line of 50.4
    text.setText(QStringLiteral("سُبْحَانَ\nاللَّهِ"));
    EXPECT_EQ(text.heightForWidth(2000), 101); // two lines: a line break is kept
}

TEST(Text, ALineLimitCutsAndAnOverlongWordStillWraps) {
    loadFonts();
    Text text(QString(400, QLatin1Char('m')), Type::Body);
    const int one = Text(QStringLiteral("m"), Type::Body).heightForWidth(200);
    EXPECT_GT(text.heightForWidth(200), 3 * one); // broken inside the word
    text.setMaxLines(2);
    EXPECT_EQ(text.heightForWidth(200), Text(QStringLiteral("m\nm"), Type::Body).heightForWidth(200));
    EXPECT_EQ(text.heightForWidth(0), text.heightForWidth(1));
}

// Which end of the cut line the ellipsis stands at: -1 left, 1 right, 0 none.
int ellipsisSide(const QList<QGlyphRun> &runs) {
    double ellipsisX = -1;
    double left = 1e9;
    double right = -1e9;
    for (const QGlyphRun &run : runs) {
        const QList<quint32> ellipsis = run.rawFont().glyphIndexesForString(QString(QChar(0x2026)));
        for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i) {
            const double x = run.positions()[i].x();
            if (!ellipsis.isEmpty() && run.glyphIndexes()[i] == ellipsis.first())
                ellipsisX = x;
            else {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    if (ellipsisX < 0)
        return 0;
    return ellipsisX < left ? -1 : ellipsisX > right ? 1 : 0;
}

TEST(Text, ACutLineEndsWithAnEllipsisAfterAWholeWordAtItsOwnEnd) {
    loadFonts();
    const QString arabic = SahihHadithData::all().front().arabic;
    const QString latin = QStringLiteral("Barang siapa menempuh jalan untuk mencari ilmu, Allah mudahkan baginya jalan "
                                         "menuju surga, dan para malaikat membentangkan sayapnya bagi penuntut ilmu");
    const QString mixed =
        QStringLiteral("Bacalah ") + arabic.section(QLatin1Char(' '), 0, 2) +
        QStringLiteral(" di pagi dan petang hari, setiap hari tanpa terlewat, sampai menjadi kebiasaan");
    struct Case {
        const char *name;
        QString text;
        bool arabic;
        int side;
    };
    const Case cases[] = {
        {"Arabic", arabic, true, -1},
        {"Latin", latin, false, 1},
        {"Latin with an Arabic phrase", mixed, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Text text(c.text, Type::Body);
        if (c.arabic)
            text.setArabicStyle(AppThemes::arabicStyle(26));
        text.setMaxLines(2);
        constexpr int kWidth = 240;
        const QString last = text.lastLine(kWidth);
        ASSERT_TRUE(last.endsWith(QChar(0x2026))) << last.toStdString();
        const QString kept = last.chopped(1);
        // Whole words: what is kept ends where a word of the text ends.
        EXPECT_TRUE(c.text.simplified().contains(kept + QLatin1Char(' '))) << last.toStdString();
        EXPECT_EQ(ellipsisSide(text.lineGlyphs(kWidth).last()), c.side) << last.toStdString();
        EXPECT_EQ(text.lineBoxes(kWidth).size(), 2);
    }
}

TEST(Text, AnArabicTextInABodyTextStandsAtTheRight) {
    loadFonts();
    const QString arabic = SahihHadithData::all().front().arabic.section(QLatin1Char(' '), 0, 2);
    Text text(arabic, Type::Body);
    constexpr int kWidth = 600;
    double left = kWidth;
    const auto lines = text.lineGlyphs(kWidth);
    ASSERT_FALSE(lines.isEmpty());
    for (const QGlyphRun &run : lines.first())
        for (const QPointF &p : run.positions())
            left = std::min(left, p.x());
    EXPECT_GT(left, kWidth / 2.0);
    Text latin(QStringLiteral("Subhanallah"), Type::Body);
    const auto latinLines = latin.lineGlyphs(kWidth);
    ASSERT_FALSE(latinLines.isEmpty());
    ASSERT_FALSE(latinLines.first().isEmpty());
    EXPECT_LT(latinLines.first().first().positions().first().x(), 1.0);
}

} // namespace
} // namespace qalbenta::ui
