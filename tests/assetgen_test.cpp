/*
 * Checks how verse text is cut and joined for the catalogue, and whether the catalogue's
 * recordings agree with the text they stand under. The word tests run selectWords on a made-up
 * verse, while the reference tests read real verses and need the chapters folder on disk. Expected
 * texts are put together from readVerses and resolveReference, so the functions are checked
 * against each other. The last test leaves those functions aside and reads the finished catalogue
 * as a Qt resource.
 */
#include "data/json_asset.h"
#include "quran_text.h"

#include <gtest/gtest.h>

#include <QString>

#include <stdexcept>
#include <string>

namespace {

const std::filesystem::path chapters = QALBENTA_QURAN_CHAPTERS_DIR;

TEST(AssetgenWords, SelectsARangeAndTellsWhetherItReachesTheVerseEnd) {
    const std::string verse = "w1 w2 w3 w4 w5";
    struct Case {
        const char *range;
        const char *text;
        bool reachesEnd;
    };
    // Words count from one and both ends are included, so "2-4" gives w2 w3 w4. What matters for
    // reachesEnd is where the range stops, not how it is written: "1-5" reports true just as "3-"
    // does.
    const Case cases[] = {
        {"", "w1 w2 w3 w4 w5", true}, {"2-4", "w2 w3 w4", false}, {"3-", "w3 w4 w5", true},
        {"1-5", "w1 w2 w3 w4 w5", true}, {"5-5", "w5", true},      {"1-1", "w1", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.range);
        const auto part = assetgen::selectWords(verse, c.range);
        EXPECT_EQ(part.text, c.text);
        EXPECT_EQ(part.reachesEnd, c.reachesEnd);
    }
}

TEST(AssetgenWords, RejectsARangeOutsideTheVerseOrBadlyWritten) {
    // A lone "3" is refused for want of a dash; one word is written with equal ends, as in "5-5".
    for (const char *range : {"0-", "4-2", "6-", "2-9", "3", "-3", "x-", "2-3-", " 2-"})
        EXPECT_THROW(assetgen::selectWords("w1 w2 w3 w4 w5", range), std::runtime_error) << range;
}

// Against the pinned package: a range that runs to the verse's end keeps the
// end mark, one that stops short loses it.
TEST(AssetgenWords, KeepsTheVerseEndMarkOnlyForARangeThatReachesIt) {
    const std::string verse = assetgen::readVerses(chapters, 17, 24, 24).front().text;
    const std::string tail = assetgen::resolveReference("17:24", "8-", false, chapters);
    EXPECT_TRUE(tail.ends_with(" ﴿٢٤﴾"));
    // The mark is cut off by its length in bytes, since std::string counts UTF-8 bytes and not
    // characters.
    EXPECT_TRUE(verse.ends_with(tail.substr(0, tail.size() - std::string(" ﴿٢٤﴾").size())));
    EXPECT_LT(tail.size(), verse.size());

    const std::string middle = assetgen::resolveReference("2:201", "4-13", false, chapters);
    EXPECT_EQ(middle.find("﴿"), std::string::npos);
    EXPECT_EQ(assetgen::selectWords(assetgen::readVerses(chapters, 2, 201, 201).front().text, "4-13").text, middle);

    // Words are counted within one verse, so a word range on a reference to two verses throws.
    EXPECT_THROW(assetgen::resolveReference("2:201-202", "4-", false, chapters), std::runtime_error);
}

TEST(AssetgenCatalogue, JoinsTypedTextWithVerseReferencesAndDropsTheRange) {
    auto doc = nlohmann::ordered_json::parse(R"({ "doa": [
        { "id": "a", "arabic": ["نص", { "quran": "43:14" }, "آخر"], "latin": "x" },
        { "id": "b", "quran": "17:24", "words": "8-", "latin": "y" } ] })");
    assetgen::resolveCatalogue(doc, chapters);

    const auto &a = doc["doa"][0];
    const std::string verse = assetgen::readVerses(chapters, 43, 14, 14).front().text;
    EXPECT_EQ(a["arabic"].get<std::string>(), "نص " + verse + " ﴿١٤﴾ آخر");
    EXPECT_EQ(a["latin"], "x");

    const auto &b = doc["doa"][1];
    // The input record has no "arabic" key; ordered_json keeps key order, so this can check that
    // the resolved text lands directly after the id.
    EXPECT_EQ(b.begin().key(), "id");
    EXPECT_EQ(std::next(b.begin()).key(), "arabic");
    EXPECT_EQ(b["arabic"].get<std::string>(), assetgen::resolveReference("17:24", "8-", false, chapters));
    EXPECT_EQ(b["quran"], "17:24");
    EXPECT_FALSE(b.contains("words"));

    auto bad = nlohmann::ordered_json::parse(R"({ "doa": [ { "id": "c", "arabic": ["نص", 5] } ] })");
    EXPECT_THROW(assetgen::resolveCatalogue(bad, chapters), std::runtime_error);
}

// A recording must recite the text it stands under: a verse recording under
// the verse the record quotes, or else the record says what one hears.
TEST(DoaCatalogueAudio, AVerseRecordingRecitesTheQuotedVerseOrTheRecordSaysWhatItHolds) {
    const auto &doas = qalbenta::jsonAsset(QStringLiteral(":/catalogue/doa.json")).at("doa");
    ASSERT_EQ(doas.size(), 42u);
    int verseRecordings = 0;
    for (const auto &d : doas) {
        const std::string id = d.at("id");
        const std::string audio = d.at("audio");
        SCOPED_TRACE(id);
        ASSERT_TRUE(d.at("arabic").is_string());
        const bool verseAudio = audio.starts_with("verse:");
        verseRecordings += verseAudio ? 1 : 0;
        const bool quotesIt = d.contains("quran") && verseAudio && "verse:" + d.at("quran").get<std::string>() == audio;
        // Either side alone calls for the notice: a verse recording under typed text, or a quoted
        // verse with some other recording. With "quran" at "17:24", only the audio "verse:17:24"
        // does without it.
        if ((verseAudio || d.contains("quran")) && !quotesIt) {
            EXPECT_NE(d.at("virtue").get<std::string>().find("Rekaman audio doa ini memperdengarkan"), std::string::npos);
        }
    }
    EXPECT_EQ(verseRecordings, 7);
}

} // namespace
