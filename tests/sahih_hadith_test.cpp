/*
 * Checks the built-in catalogue of sixteen hadith records and the text a record is shared as. The
 * catalogue tests read SahihHadithData::all() for ids, themes and filled-in fields, then draw from
 * getRandom() often enough to see which ids it can return. The sharing tests compare one made-up
 * record with its exact expected text, then run each catalogue record through toShareText() and
 * check the line layout. Ids run from 1 to 16 in catalogue order, and several expectations here
 * rest on that.
 */
#include "data/sahih_hadith_data.h"
#include "models/sahih_hadith.h"
#include "support/scoped_env.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include <map>

namespace qalbenta {
namespace {

TEST(SahihHadithDataTest, SixteenRecordsInIdOrderWithTheirThemes) {
    const std::map<QString, std::vector<int>> themes = {
        {QStringLiteral("Niat & Ikhlas"), {1, 8, 10, 14}}, {QStringLiteral("Dzikir & Doa"), {2, 3, 15}},
        {QStringLiteral("Al-Qur'an & Ilmu"), {4, 7, 16}},  {QStringLiteral("Akhlak & Lisan"), {5, 12, 13}},
        {QStringLiteral("Amal & Sedekah"), {6, 9, 11}},
    };
    const auto &all = SahihHadithData::all();
    ASSERT_EQ(all.size(), 16U);
    std::map<QString, std::vector<int>> found;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const SahihHadith &h = all[i];
        SCOPED_TRACE(h.id);
        // The id is the position plus one, so all[6] must have id 7. A gap, a duplicate or a
        // swapped pair fails here.
        EXPECT_EQ(h.id, static_cast<int>(i) + 1);
        found[h.theme].push_back(h.id);
        for (const QString *field : {&h.title, &h.arabic, &h.latin, &h.translation, &h.narrator, &h.lesson})
            EXPECT_FALSE(field->trimmed().isEmpty());
        EXPECT_TRUE(h.source.startsWith(QStringLiteral("HR. "))) << h.source.toStdString();
        EXPECT_TRUE(h.source.endsWith(QStringLiteral("(Shahih)"))) << h.source.toStdString();
        // The match stops before the word's ending, so it accepts ‘anhu as well as other endings.
        EXPECT_TRUE(h.narrator.contains(QStringLiteral("raḍiyallāhu ‘anh"))) << h.narrator.toStdString();
    }
    // Comparing whole maps also catches a misspelt theme, since it would add a key of its own. Ids
    // were appended in ascending order, so the lists above must be ascending too.
    EXPECT_EQ(found, themes);
}

// Enough draws that a candidate left out by mistake would show: missing one
// of fifteen in 3000 draws has a chance of about 1e-89.
QSet<int> drawIds(std::optional<int> excludeId, int draws = 3000) {
    QSet<int> ids;
    for (int i = 0; i < draws; ++i)
        ids.insert(SahihHadithData::getRandom(excludeId).id);
    // A set drops repeats: the result tells which ids were reached, not how often.
    return ids;
}

TEST(SahihHadithDataTest, RandomPickSkipsOnlyTheExcludedIdAndReachesEveryOther) {
    QSet<int> everyId;
    for (int id = 1; id <= 16; ++id)
        everyId.insert(id);
    QSet<int> withoutSeven = everyId;
    withoutSeven.remove(7);

    EXPECT_EQ(drawIds(std::nullopt), everyId);
    EXPECT_EQ(drawIds(7), withoutSeven);
    // No record has id 99, so excluding it must leave all sixteen within reach.
    EXPECT_EQ(drawIds(99), everyId);
}

// The values follow the declaration order of the record's fields. The Latin text differs from the
// Arabic, so if it slipped into the shared text the exact comparison would fail.
SahihHadith fixture() {
    return {3,
            QStringLiteral("Judul"),
            QStringLiteral("Dzikir & Doa"),
            QStringLiteral("نص"),
            QStringLiteral("naṣṣ"),
            QStringLiteral("Terjemah"),
            QStringLiteral("Abu Hurairah raḍiyallāhu ‘anhu"),
            QStringLiteral("HR. Muslim no. 1 (Shahih)"),
            QStringLiteral("Pelajaran.")};
}

TEST(SahihHadithShareTest, TwelveLinesWithTheWebsiteAtTheEnd) {
    test::ScopedEnv env;
    // Set before toShareText() runs, so that the address in the last line is known.
    env.set("QALBENTA_WEBSITE", "https://contoh.test");
    EXPECT_EQ(fixture().toShareText(), QStringLiteral("📜 *MUTIARA HADITS SHAHIH PILIHAN*\n"
                                                      "*Judul* (Dzikir & Doa)\n"
                                                      "\n"
                                                      "نص\n"
                                                      "\n"
                                                      "_\"Terjemah\"_\n"
                                                      "\n"
                                                      "\U0001F399\uFE0F Perawi: Abu Hurairah raḍiyallāhu ‘anhu\n"
                                                      "📚 Sumber: *HR. Muslim no. 1 (Shahih)*\n"
                                                      "💡 Faidah: Pelajaran.\n"
                                                      "\n"
                                                      "— Dibagikan via Aplikasi *Qalbenta* (https://contoh.test)"));
}

// A stray line break or percent sign in the catalogue would break the
// layout the chat services show.
TEST(SahihHadithShareTest, EveryRecordSharesTwelveLinesAndNoTransliteration) {
    for (const SahihHadith &h : SahihHadithData::all()) {
        SCOPED_TRACE(h.id);
        const QString text = h.toShareText();
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Stops the test here if the count is wrong, because fixed positions up to 11 are read
        // below.
        ASSERT_EQ(lines.size(), 12);
        for (int i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].isEmpty(), i == 2 || i == 4 || i == 6 || i == 10) << i;
        EXPECT_EQ(lines[3], h.arabic);
        EXPECT_EQ(lines[5], QStringLiteral("_\"") + h.translation + QStringLiteral("\"_"));
        EXPECT_TRUE(lines[11].endsWith(QLatin1Char(')')));
        // An empty string is contained in any text, so this check needs the transliteration to be
        // filled in, which the first test requires.
        EXPECT_FALSE(text.contains(h.latin));
    }
}

} // namespace
} // namespace qalbenta
