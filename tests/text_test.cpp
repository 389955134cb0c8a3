#include "data/sahih_hadith_data.h"
#include "support/painted_text.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/type.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QVBoxLayout>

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

// Which end of a painted line an ellipsis stands at, -1 left, 1 right, 0
// none: three level dots of one size at the end of the line's ink.
int ellipsisSide(const test::PaintedLine &line) {
    const QList<QRectF> parts = line.parts();
    if (parts.size() < 4)
        return 0;
    const auto dots = [](const QRectF &a, const QRectF &b, const QRectF &c) {
        const auto same = [](const QRectF &x, const QRectF &y) {
            return std::abs(x.width() - y.width()) < 0.2 && std::abs(x.height() - y.height()) < 0.2 &&
                   std::abs(x.center().y() - y.center().y()) < 0.2;
        };
        return a.width() < 6 && same(a, b) && same(b, c);
    };
    const qsizetype n = parts.size();
    if (dots(parts[0], parts[1], parts[2]))
        return -1;
    if (dots(parts[n - 3], parts[n - 2], parts[n - 1]))
        return 1;
    return 0;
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
        {"Latin, then an Arabic paragraph", QStringLiteral("Doa pagi\n") + arabic, false, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Text text(c.text, Type::Body);
        if (c.arabic)
            text.setArabicStyle(AppThemes::arabicStyle(26));
        text.setMaxLines(2);
        constexpr int kWidth = 240;
        text.resize(kWidth, text.heightForWidth(kWidth));
        const QList<test::PaintedLine> lines = test::paintedLines(&text);
        ASSERT_EQ(lines.size(), 2);
        QString last;
        for (const test::PaintedItem &item : lines.last().items)
            if (item.text.contains(QChar(0x2026)))
                last = item.text;
        ASSERT_TRUE(last.endsWith(QChar(0x2026))) << last.toStdString();
        // Whole words: what is kept ends where a word of the text ends.
        EXPECT_TRUE(c.text.simplified().contains(last.chopped(1) + QLatin1Char(' '))) << last.toStdString();
        EXPECT_EQ(ellipsisSide(lines.last()), c.side) << last.toStdString();
    }
}

TEST(Text, EachParagraphStandsAtTheSideOfItsOwnScript) {
    loadFonts();
    const QString arabic = SahihHadithData::all().front().arabic.section(QLatin1Char(' '), 0, 2);
    Text text(QStringLiteral("Catatan pagi\n") + arabic + QStringLiteral("\nSubhanallah"), Type::Body);
    constexpr int kWidth = 600;
    text.resize(kWidth, text.heightForWidth(kWidth));
    const QList<test::PaintedLine> lines = test::paintedLines(&text);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_LT(lines[0].ink().left(), 2.0);
    EXPECT_GT(lines[1].ink().left(), kWidth / 2.0);
    EXPECT_GT(lines[1].ink().right(), kWidth - 2.0);
    EXPECT_LT(lines[2].ink().left(), 2.0);
    // In the Arabic face, not whatever the system falls back to.
    for (const test::PaintedItem &item : lines[1].items) {
        EXPECT_EQ(item.family, QStringLiteral("Amiri"));
        EXPECT_TRUE(item.rightToLeft);
    }
}

TEST(Text, APhraseLigatureInABodyTextIsLargeAndKeepsTheLineHeight) {
    loadFonts();
    constexpr int kWidth = 600;
    const QString plain = QStringLiteral("tidak ada riwayat dari Nabi yang mengajarkannya");
    const QString sealed = QStringLiteral("tidak ada riwayat dari Nabi ") + QChar(0xFDFA) +
                           QStringLiteral(" yang mengajarkannya");
    for (const Type type : {Type::Body, Type::Caption}) {
        Text text(sealed, type);
        const int height = text.heightForWidth(kWidth);
        EXPECT_EQ(height, Text(plain, type).heightForWidth(kWidth));
        text.resize(kWidth, height);
        QRectF seal;
        for (const test::PaintedItem &item : test::paintedItems(&text))
            if (!item.baseline || item.family == QStringLiteral("Amiri"))
                seal |= item.ink();
        // The whole phrase stands in one glyph: at the text's own size it is
        // a smudge, so it takes as much of its line as it can.
        EXPECT_GE(seal.height(), 0.8 * height);
        EXPECT_TRUE(QRectF(text.rect()).contains(seal));
    }
}

// The share of a picture's pixels that are coloured rather than grey.
double colouredShare(const QImage &image) {
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            coloured += c.hsvSaturation() > 80 && c.value() > 80;
        }
    return double(coloured) / (image.width() * image.height());
}

// Emoji come in colour from the system's colour font, alone or in a line, in
// every weight of the type scale.
TEST(Text, AnEmojiIsDrawnInColour) {
    loadFonts();
    const QStringList installed = QFontDatabase::families();
    if (!installed.contains(QStringLiteral("Noto Color Emoji")) && !installed.contains(QStringLiteral("Segoe UI Emoji")))
        GTEST_SKIP() << "no colour emoji font on this system";
    for (const QString &s : {QStringLiteral("🤲"), QStringLiteral("🕌 Waktunya Sholat Dhuha (07:30)")})
        for (Type type : {Type::Title, Type::Body, Type::Caption}) {
            SCOPED_TRACE(s.toStdString() + " " + std::to_string(int(type)));
            Text text(s, type);
            text.resize(text.sizeHint());
            const QImage image = text.grab().toImage();
            const int side = image.height();
            EXPECT_GT(colouredShare(image.copy(0, 0, side, side)), 0.1);
        }
}

// A layout pass asks a text for its height at a width where it wraps between
// two where it does not; painted at the last, it looks as a text laid out only
// there does, whichever side it stands at.
TEST(Text, ATextAskedNarrowBetweenTwoWideWidthsPaintsAsOneLaidOutAtTheLast) {
    loadFonts();
    for (const Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight})
        for (const QString &s : {QStringLiteral("🌅 Subuh: 04:35"), QStringLiteral("Lentera Hijriyah — Musim Kebaikan")}) {
            SCOPED_TRACE(s.toStdString() + " " + std::to_string(int(alignment)));
            Text asked(s, Type::Caption);
            asked.setAlignment(alignment);
            const int natural = asked.sizeHint().width();
            asked.resize(natural + 80, asked.heightForWidth(natural + 80));
            (void)asked.grab();
            EXPECT_GT(asked.heightForWidth(natural / 2), asked.height());
            asked.resize(natural + 30, asked.heightForWidth(natural + 30));

            Text fresh(s, Type::Caption);
            fresh.setAlignment(alignment);
            fresh.resize(asked.size());
            EXPECT_EQ(asked.grab().toImage(), fresh.grab().toImage());
        }
}

// Counts the layout passes a widget is asked for.
class LayoutRequests : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        count += event->type() == QEvent::LayoutRequest;
        return false;
    }
};

TEST(Text, ATextThatKeepsItsSizeRepaintsWithoutALayoutPass) {
    loadFonts();
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    // The same glyphs in another order: a countdown's next second.
    auto *countdown = new Text(QStringLiteral("-00:00:10"), Type::Headline);
    column->addWidget(countdown);
    column->addWidget(new Text(QStringLiteral("Menuju Ashar"), Type::Body));
    column->addStretch(1);
    window.resize(420, 200);
    window.show();
    QCoreApplication::processEvents();
    LayoutRequests requests;
    window.installEventFilter(&requests);

    countdown->setText(QStringLiteral("-00:00:01"));
    QCoreApplication::processEvents();
    EXPECT_EQ(requests.count, 0);
    EXPECT_EQ(countdown->accessibleName(), QStringLiteral("-00:00:01"));
    QString painted;
    for (const test::PaintedItem &item : test::paintedItems(countdown))
        painted += item.text;
    EXPECT_EQ(painted, QStringLiteral("-00:00:01"));

    // A longer text takes more room, which its layout gives it.
    const int oneLine = countdown->height();
    countdown->setText(QStringLiteral("-00:00:01 menuju waktu sholat berikutnya, insya Allah tepat pada waktunya"));
    QCoreApplication::processEvents();
    EXPECT_GT(requests.count, 0);
    EXPECT_GT(countdown->height(), oneLine);
}

} // namespace
} // namespace qalbenta::ui
