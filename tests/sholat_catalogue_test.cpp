/*
 * Checks the built-in prayer guide as plain data, with no window and no network. One test walks
 * the list by index and ties the position to a category, an id prefix and the presence of the
 * optional fields. The other looks records up by id for their key points and sorts their audio
 * addresses into two path shapes. Both fetch the catalogue themselves, so neither needs the other
 * to have run.
 */
#include "data/sholat_data.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <map>

namespace qalbenta {
namespace {

TEST(SholatCatalogue, HoldsTwentyThreeRecordsInTabOrder) {
    const auto list = SholatData::getSholatList();
    ASSERT_EQ(list.size(), 23u);
    QSet<QString> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const SholatModel &r = list[i];
        SCOPED_TRACE(r.id().toStdString());
        // Position decides the tab: 0 to 10, 11 to 16 and 17 to 22. A record added in the middle
        // shifts the later ones and fails here.
        const auto [category, prefix] = i < 11   ? std::pair(SholatCategory::gerakan, "sholat-")
                                        : i < 17 ? std::pair(SholatCategory::fardhu, "fardhu-")
                                                 : std::pair(SholatCategory::sunnah, "sunnah-");
        EXPECT_EQ(r.category(), category);
        // Digits are allowed only from the second word after the prefix on.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1[a-z]+(-[a-z0-9]+)*$").arg(QLatin1String(prefix)))
                        .match(r.id())
                        .hasMatch());
        EXPECT_FALSE(seen.contains(r.id()));
        seen.insert(r.id());
        for (const QString *field :
             {&r.title(), &r.subtitle(), &r.arabic(), &r.latin(), &r.translation(), &r.howTo(), &r.evidence()})
            EXPECT_FALSE(field->trimmed().isEmpty());
        // The five daily prayers and the six voluntary ones carry both.
        const bool timed = (i >= 11 && i < 16) || i >= 17;
        // Index 16 lies in the fardhu range yet must have neither value, like 0 to 10.
        EXPECT_EQ(r.rakaat().has_value(), timed);
        EXPECT_EQ(r.time().has_value(), timed);
    }
}

TEST(SholatCatalogue, KeyPointsAndRecitationsAreWhereTheGuideShowsThem) {
    const std::map<QString, qsizetype> points{
        {"sholat-niat-takbir", 3}, {"sholat-ruku", 3},           {"sholat-sujud", 3},
        {"fardhu-subuh", 3},       {"fardhu-zhuhur", 2},         {"fardhu-ashar", 2},
        {"fardhu-maghrib", 2},     {"fardhu-isya", 2},           {"fardhu-syarat-rukun-batal", 3},
        {"sunnah-rawatib", 2},     {"sunnah-tahajjud-witir", 2}, {"sunnah-dhuha", 2},
        {"sunnah-jenazah", 2},     {"sunnah-istikharah", 2},     {"sunnah-taubat", 2}};
    const QRegularExpression dua(QStringLiteral("^/audio/ar/\\d+\\.mp3$"));
    const QRegularExpression verse(QStringLiteral("^/data/[^/]+_128kbps/\\d{6}\\.mp3$"));
    int onVerses = 0;
    for (const SholatModel &r : SholatData::getSholatList()) {
        SCOPED_TRACE(r.id().toStdString());
        const auto it = points.find(r.id());
        // A record missing from the table must have no key points; an absent list and an empty one
        // both count as 0.
        EXPECT_EQ(r.keyPoints() ? r.keyPoints()->size() : 0, it == points.end() ? 0 : it->second);
        const QString path = QUrl(r.audioUrl()).path();
        EXPECT_TRUE(dua.match(path).hasMatch() || verse.match(path).hasMatch()) << path.toStdString();
        onVerses += verse.match(path).hasMatch() ? 1 : 0;
    }
    // Of the 23 records, 8 on verse paths leave 15 on the numbered ones.
    EXPECT_EQ(onVerses, 8);
}

} // namespace
} // namespace qalbenta
