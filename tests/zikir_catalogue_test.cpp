/*
 * Pins the dhikr records, the audio catalogue and the label texts to expected values. The records
 * of the morning and evening lists are checked one by one, then the morning ones are looked up by
 * id in the catalogue, so a morning id or audio path changed on one side alone fails here.
 */
#include "data/zikir_data.h"
#include "views/zikir/zikir_texts.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace qalbenta {
namespace {

TEST(ZikirCatalogue, EveryRecordIsCompleteAndItsTitleNamesItsTarget) {
    const ZikirList morning = ZikirData::getMorningZikirList();
    const ZikirList evening = ZikirData::getEveningZikirList();
    ASSERT_EQ(morning.size(), 20u);
    ASSERT_EQ(evening.size(), 18u);
    QSet<QString> ids;
    // Takes the digits from a title part such as "(3x". A title without one captures nothing,
    // which converts to 0 and so fails against any other target.
    const QRegularExpression count(QStringLiteral("\\((\\d+)x"));
    for (const auto *list : {&morning, &evening}) {
        for (const auto &r : *list) {
            SCOPED_TRACE(r->id().toStdString());
            EXPECT_FALSE(ids.contains(r->id()));
            ids.insert(r->id());
            EXPECT_TRUE(r->id().startsWith(list == &morning ? QLatin1String("m-") : QLatin1String("e-")));
            for (const QString *text : {&r->arabic(), &r->latin(), &r->translation(), &r->virtue(), &r->source()})
                EXPECT_FALSE(text->trimmed().isEmpty());
            EXPECT_EQ(count.match(r->title()).captured(1).toInt(), r->targetCount());
            EXPECT_TRUE(r->audioUrl().startsWith(QLatin1String("https://")));
            EXPECT_EQ(r->assetPath().has_value(), r->id().endsWith(QLatin1String("ayat-kursi")));
        }
    }
    // The Quran text comes from the pinned package, closed by its verse mark.
    EXPECT_TRUE(morning[0]->arabic().contains(QStringLiteral("﴿٢٥٥﴾")));
}

TEST(ZikirCatalogue, AudioCatalogueResolvesEveryDhikrAndTheTellingRows) {
    const auto &catalog = maleAudioCatalog();
    EXPECT_EQ(catalog.size(), 113);
    // Only the paths are compared, so host and query may differ between the two sources. An id
    // absent from the catalogue gives an empty path.
    for (const auto &r : ZikirData::getMorningZikirList())
        EXPECT_EQ(QUrl(catalog.value(r->id())).path(), QUrl(r->audioUrl()).path()) << r->id().toStdString();
    EXPECT_TRUE(catalog.value(QStringLiteral("m-ayat-kursi")).endsWith(QLatin1String("/002255.mp3")));
    EXPECT_TRUE(catalog.value(QStringLiteral("doa-bangun-tidur")).endsWith(QLatin1String("/audio/ar/1.mp3")));
    EXPECT_EQ(catalog.value(QStringLiteral("sholat-salam")), catalog.value(QStringLiteral("sholat-zikir-baqda-sholat")));
}

TEST(ZikirTexts, ProgressCutsThePercentage) {
    // 2.0 / 3 is about 66.67 percent, and the label must show 66, not the rounded 67.
    EXPECT_EQ(ZikirTexts::progressLabel(2, 3, 2.0 / 3), QStringLiteral("2/3 selesai (66%)"));
    EXPECT_EQ(ZikirTexts::progressLabel(0, 0, 0), QStringLiteral("0/0 selesai (0%)"));
    EXPECT_EQ(ZikirTexts::progressLabel(7, 20, 0.35), QStringLiteral("7/20 selesai (35%)"));
    // The position passed in is zero-based: 2 is shown as 3.
    EXPECT_EQ(ZikirTexts::activeBannerTitle(ZikirTime::evening, 2, 18), QStringLiteral("PLAY ALL DZIKIR PETANG (3/18)"));
    EXPECT_EQ(ZikirTexts::countLabel(3, 3, true), QStringLiteral("Selesai (3/3)"));
    EXPECT_EQ(ZikirTexts::countLabel(0, 3, false), QStringLiteral("Hitung (0/3)"));
}

} // namespace
} // namespace qalbenta
