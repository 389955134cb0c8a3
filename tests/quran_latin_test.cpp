/*
 * Checks the Latin transliteration of Quran verses against complete expected lines. Each verse is
 * fetched from the pinned package by surah and verse number and handed to transliterateVerse with
 * those numbers. The result must match exactly, down to capitals, long vowels and the full stop.
 * Round brackets at the end of a word hold the ending that is not sounded when the reader pauses
 * there.
 */
#include "latin.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The verse exactly as the pinned package writes it, before any font mapping.
std::string packageVerse(int surah, int verse) {
    // The stream is not checked: for a missing file parse() finds no input and throws, which fails
    // the test.
    std::ifstream in(std::filesystem::path(QALBENTA_QURAN_CHAPTERS_DIR) / (std::to_string(surah) + ".json"));
    const auto chapter = nlohmann::json::parse(in);
    for (const auto &v : chapter.at("verses"))
        if (v.at("id").get<int>() == verse)
            return v.at("text").get<std::string>();
    // ADD_FAILURE, unlike FAIL, may be used in a function that returns a value. The test goes on
    // with an empty verse, so a mismatch is usually reported as well.
    ADD_FAILURE() << "no verse " << surah << ":" << verse;
    return {};
}

TEST(QuranLatin, ReadsTrickyVerseShapesByTheIndonesianConvention) {
    struct Case {
        int surah, verse;
        const char *latin;
        const char *shows;
    };
    // The last field names the rules for which a verse was picked and is printed on failure. In
    // 2:2, for example, the n that ends "hudan" merges into the following l, which gives "hudal
    // lil-muttaqīn(a)".
    const Case cases[] = {
        {1, 1, "Bismillāhir-raḥmānir-raḥīm(i).", "Allah after i, sun letters joined at wasla, pausal vowel"},
        {1, 2, "Al-ḥamdu lillāhi rabbil-‘ālamīn(a).", "moon letter, li- before Allah, elided article"},
        {2, 1, "Alif lām mīm.", "opening letters by their names"},
        {42, 2, "‘Ain sīn qāf.", "opening letters after a verse of them, capital after ain"},
        {1, 7, "Ṣirāṭal-lażīna an‘amta ‘alaihim gairil-magḍūbi ‘alaihim wa laḍ-ḍāllīn(a).",
         "wa apart before a particle, long vowel shortened at wasla, ain, gh as g"},
        {2, 2, "Żālikal-kitābu lā raiba fīh(i), hudal lil-muttaqīn(a).",
         "linked stops pause once, tanwin into a doubled lam, li- with the article"},
        {112, 1, "Qul huwallāhu aḥad(un).", "Allah after a, pausal tanwin"},
        {112, 2, "Allāhuṣ-ṣamad(u).", "verse opening on Allah"},
        {99, 7, "Famay ya‘mal miṡqāla żarratin khairay yarah(ū).", "n and tanwin into y, pronoun vowel in pause"},
        {100, 11, "Inna rabbahum bihim yauma’iżil lakhabīr(un).", "tanwin into l, tanwin with small meem at the end"},
        {104, 4, "Kallā, layumbażanna fil-ḥuṭamah(ti).", "iqlab inside a word, stop mark, ta marbuta in pause"},
        {11, 41, "Waqālarkabū fīhā bismillāhi majrêhā wamursāhā, inna rabbī lagafūrur raḥīm(un).",
         "long vowel shortened at wasla, imala mark, dagger alif, tanwin into r"},
        {21, 88, "Fastajabnā lahū wanajjaināhu minal-gamm(i), wakażālika nunjil-mu’minīn(a).",
         "small waw, small high noon, hamza after the article"},
        {106, 1, "Li’īlāfi quraisy(in).", "small ya after hamza, sy"},
        {109, 1, "Qul yā ayyuhal-kāfirūn(a).", "yā apart before hamza, silent alif"},
        {96, 1, "Iqra’ bismi rabbikal-lażī khalaq(a).", "wasla verb opening a verse, the article's lam written once"},
        {69, 28, "Mā agnā ‘annī māliyah.", "pause on a sukun, small high seen"},
        {87, 16, "Bal tu’ṡirūnal-ḥayātad-dun-yā.", "waw with dagger alif, n kept apart from y"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.surah) + ":" + std::to_string(c.verse) + " " + c.shows);
        EXPECT_EQ(assetgen::transliterateVerse(packageVerse(c.surah, c.verse), c.surah, c.verse), c.latin);
    }
}

// A gap taken for a word boundary would put a space inside faddāra’tum.
TEST(QuranLatin, ReadsAWordSplitFromItsMarksAsOneWord) {
    // The package parts one word before a hamza over its dagger alif.
    EXPECT_EQ(assetgen::transliterateVerse(packageVerse(2, 72), 2, 72),
              "Wa iż qataltum nafsan faddāra’tum fīhā, wallāhu mukhrijum mā kuntum taktumūn(a).");
}

// Valid verse numbers alone must add nothing, not even the closing full stop.
TEST(QuranLatin, GivesNothingForNoText) {
    EXPECT_EQ(assetgen::transliterateVerse("", 1, 1), "");
}

} // namespace
