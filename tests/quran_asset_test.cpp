// The generated Quran asset against the pinned package it is made from.
#include "platform/deployment.h"
#include "quran_asset.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>

#include <fstream>
#include <functional>
#include <map>
#include <set>

namespace {

using Json = nlohmann::ordered_json;

// Lies in the build tree, so the asset has to be generated before these tests run.
const std::string kAssetPath = std::string(QALBENTA_BUILD_DIR) + "/data/app_assets/assets/data/quran_data.json";

// Throws when the file cannot be opened, and parse() throws on malformed text, so a test fails
// here instead of comparing against empty JSON.
Json readJson(const std::string &path) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return Json::parse(in);
}

// Parsed on first use and kept for the whole run. If reading throws, the static stays unset and
// the next call tries again.
const Json &asset() {
    static const Json json = readJson(kAssetPath);
    return json;
}

// Reads each chapter file once. The returned references stay valid while further chapters are
// added, because std::map does not move its elements.
const Json &chapter(int surah) {
    static std::map<int, Json> cache;
    auto it = cache.find(surah);
    if (it == cache.end())
        it = cache
                 .emplace(surah,
                          readJson(std::string(QALBENTA_QURAN_CHAPTERS_DIR) + "/" + std::to_string(surah) + ".json"))
                 .first;
    return it->second;
}

// Throws when the value is not a string, so a null or a number in a text field fails the test.
QString text(const Json &value) {
    return QString::fromStdString(value.get<std::string>());
}

// Runs of letters, marks and digits; a run of digits right before ")" is a
// footnote number when asked to leave those out.
QStringList words(const QString &s, bool dropFootnotes) {
    QStringList out;
    QString word;
    bool digits = false;
    // Ends the current run. The character after it tells a footnote from an ordinary number: in
    // "menginfakkan6)" the 6 is followed by ")" and dropped, while in "6 ayat" it would be kept.
    const auto flush = [&](QChar next) {
        if (!word.isEmpty() && !(dropFootnotes && digits && next == QLatin1Char(')')))
            out.append(word);
        word.clear();
    };
    for (const QChar c : s) {
        const bool digit = c.isDigit();
        if (c.isLetterOrNumber() || c.isMark()) {
            // A change between letters and digits ends a run even with nothing in between, so
            // "menginfakkan6)" gives the word first and then 6 as a run of its own.
            if (!word.isEmpty() && digit != digits)
                flush(c);
            digits = digit;
            word += c;
        } else {
            flush(c);
        }
    }
    // A null character is not ")", so a run at the very end of the text is kept.
    flush(QChar());
    return out;
}

TEST(QuranAsset, HoldsEverySurahAndVerseOfThePackage) {
    ASSERT_TRUE(asset().is_array());
    // Lookups by surah number minus one rely on this size and on the order that the nomor check
    // confirms.
    ASSERT_EQ(asset().size(), 114u);
    size_t verses = 0;
    for (int s = 1; s <= 114; ++s) {
        const Json &surah = asset()[static_cast<size_t>(s - 1)];
        const Json &package = chapter(s);
        EXPECT_EQ(surah.at("nomor"), s);
        EXPECT_EQ(surah.at("nama"), package.at("name")) << s;
        EXPECT_EQ(surah.at("namaLatin"), assetgen::surahName(s)) << s;
        EXPECT_EQ(surah.at("jumlahAyat"), package.at("total_verses")) << s;
        EXPECT_EQ(surah.at("tempatTurun"), package.at("type") == "meccan" ? "Makkiyah" : "Madaniyah") << s;
        // Must stop the test on a difference, because the loop below indexes the package's verses
        // by the asset's count.
        ASSERT_EQ(surah.at("ayat").size(), package.at("verses").size()) << s;
        for (size_t i = 0; i < surah.at("ayat").size(); ++i)
            EXPECT_EQ(surah.at("ayat")[i].at("nomorAyat"), package.at("verses")[i].at("id")) << s;
        verses += surah.at("ayat").size();
    }
    // The comparison with the package would pass if both lacked the same verse; a fixed total
    // would not.
    EXPECT_EQ(verses, 6236u);
}

TEST(QuranAsset, ArabicDiffersFromThePackageOnlyByTheFontsMarks) {
    // The left code point is the package's, the right one its replacement in the asset. The four
    // on the left must be gone from the asset, and no other difference is allowed.
    const std::map<char32_t, char32_t> mapped = {
        {0x0657, 0x08F0}, {0x065E, 0x08F1}, {0x0656, 0x08F2}, {0x0652, 0x06DF}};
    std::map<char32_t, size_t> replaced;
    size_t keptSmallHighDotless = 0;
    for (int s = 1; s <= 114; ++s) {
        const Json &ayat = asset()[static_cast<size_t>(s - 1)].at("ayat");
        for (size_t i = 0; i < ayat.size(); ++i) {
            // Each replacement is one code point for one, so both texts have equal length and can
            // be compared position by position. An inserted or dropped mark fails the size check
            // before the loop indexes anything.
            const auto ours = text(ayat[i].at("teksArab")).toUcs4();
            const auto theirs = text(chapter(s).at("verses")[i].at("text")).toUcs4();
            ASSERT_EQ(ours.size(), theirs.size()) << s << ":" << i + 1;
            for (qsizetype k = 0; k < ours.size(); ++k) {
                const char32_t a = ours[k];
                const char32_t b = theirs[k];
                EXPECT_EQ(mapped.count(a), 0u) << s << ":" << i + 1 << " keeps U+" << std::hex << unsigned(a);
                if (a == b) {
                    keptSmallHighDotless += a == 0x06E1 ? 1 : 0;
                    continue;
                }
                // Keyed by the package's code point, so the final size of the map is the number of
                // different marks that were replaced.
                ++replaced[b];
                const auto it = mapped.find(b);
                ASSERT_TRUE(it != mapped.end() && it->second == a)
                    << s << ":" << i + 1 << " U+" << std::hex << unsigned(b) << " became U+" << unsigned(a);
            }
        }
    }
    // Every one of the four occurs in the package, and the text's own sukun sign stays.
    EXPECT_EQ(replaced.size(), mapped.size());
    // The loop above would also pass if this sign occurred nowhere. The lower bound proves that it
    // was there and was left alone.
    EXPECT_GT(keptSmallHighDotless, 30000u);
}

TEST(QuranAsset, TranslationKeepsEveryWordAndLosesOnlyTheFootnotes) {
    // Accepts one closing mark at the end, with at most one quotation mark after it.
    const QRegularExpression closed(QStringLiteral(R"([.,;:?!]"?$)"));
    int withFootnotes = 0;
    for (int s = 1; s <= 114; ++s) {
        const Json &ayat = asset()[static_cast<size_t>(s - 1)].at("ayat");
        for (size_t i = 0; i < ayat.size(); ++i) {
            const QString ours = text(ayat[i].at("teksIndonesia"));
            const QString theirs = text(chapter(s).at("verses")[i].at("translation"));
            const QString where = QStringLiteral("%1:%2 %3").arg(s).arg(i + 1).arg(ours);
            // Punctuation, spacing and backticks are not part of a word, so cleaning may change
            // them freely, while a lost, added or altered word fails. Footnotes are left out on
            // the package's side only: a number surviving in the asset shows up as an extra word.
            ASSERT_EQ(words(ours, false), words(theirs, true)) << where.toStdString();
            // Counts verses, not footnotes: a verse with two of them adds 1.
            withFootnotes += words(theirs, false) != words(theirs, true) ? 1 : 0;
            EXPECT_EQ(ours.count(QLatin1Char('(')), ours.count(QLatin1Char(')'))) << where.toStdString();
            EXPECT_TRUE(closed.match(ours).hasMatch()) << where.toStdString();
            // Taking out a footnote that stands between two spaces would leave both of them
            // behind.
            EXPECT_FALSE(ours.contains(QStringLiteral("  ")) || ours.startsWith(QLatin1Char(' ')))
                << where.toStdString();
        }
    }
    // Proves that there were footnotes to remove; without any, the comparison above would say
    // nothing about their removal.
    EXPECT_EQ(withFootnotes, 601);
}

TEST(QuranAsset, CleansATranslationWithoutChangingAWord) {
    // Each case passes consecutive verses in one call, because the end of a verse can depend on
    // the next one. "Dia dipanggil, "Wahai Musa" stands alone and gets its closing marks, but a
    // speech whose quotation mark comes in the following verse must stay open.
    const struct {
        std::vector<std::string> in, out;
    } cases[] = {
        // Footnotes glued to a word, after a mark, standing alone, before a word.
        {{"Dan menginfakkan6) sebagian rezeki"}, {"Dan menginfakkan sebagian rezeki."}},
        {{"Kecuali Iblis.16) Ia menolak"}, {"Kecuali Iblis. Ia menolak."}},
        {{"Sebagai ejekan?\" 34) Dia menjawab"}, {"Sebagai ejekan?\" Dia menjawab."}},
        {{"Menyuburkan sedekah.107)Allah tidak menyukai"}, {"Menyuburkan sedekah. Allah tidak menyukai."}},
        // A "(" that nothing closes goes; a matched one stays.
        {{"(Sesungguhnya orang-orang kafir,8) sama saja (bagi) mereka"},
         {"Sesungguhnya orang-orang kafir, sama saja (bagi) mereka."}},
        // A sentence that runs on into the next verse ends with a comma.
        {{"(Yaitu) mereka yang beriman", "(dan) mereka yakin"},
         {"(Yaitu) mereka yang beriman,", "(dan) mereka yakin."}},
        // A question and a quotation get their closing marks back.
        {{"Mereka berkata, \"Apakah kamu akan pergi", "Mengapa kamu tidak takut"},
         {"Mereka berkata, \"Apakah kamu akan pergi?\"", "Mengapa kamu tidak takut?"}},
        {{"Dia dipanggil, \"Wahai Musa"}, {"Dia dipanggil, \"Wahai Musa!\""}},
        // A hamza written as a backtick becomes an apostrophe, inside a word too.
        {{"Alif Lām Rā`. Inilah ayat-ayat", "(Ya`jūj dan Ma`jūj) berbaur"},
         {"Alif Lām Rā'. Inilah ayat-ayat.", "(Ya'jūj dan Ma'jūj) berbaur."}},
        // A speech that closes in the next verse is not closed early.
        {{"Dia berkata, \"Wahai kaumku! Sembahlah Allah", "Sungguh, aku pemberi peringatan\" Lalu mereka pergi"},
         {"Dia berkata, \"Wahai kaumku! Sembahlah Allah.", "Sungguh, aku pemberi peringatan\" Lalu mereka pergi."}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(assetgen::cleanTranslations(c.in), c.out) << c.in.front();
}

TEST(QuranAsset, SurahFieldsFollowThePackageWithMeaningsMended) {
    // The meanings of these surahs must differ from the package's, and those of all others must
    // equal it, so both a missed correction and an unplanned change fail.
    const std::set<int> mended = {34, 36, 46, 62, 77};
    const std::set<int> chosen = {1, 18, 32, 36, 55, 56, 62, 67};
    std::set<std::string> categoryNames;
    const QString api = qalbenta::Deployment::origin(qalbenta::DeploymentKey::QuranApiAudioHost);
    const QString reciter = qalbenta::Deployment::value(qalbenta::DeploymentKey::QuranApiReciter);
    for (int s = 1; s <= 114; ++s) {
        const Json &surah = asset()[static_cast<size_t>(s - 1)];
        const std::string meaning = surah.at("arti");
        EXPECT_EQ(meaning != chapter(s).at("translation"), mended.count(s) == 1) << s << " " << meaning;
        EXPECT_EQ(meaning.find('\\'), std::string::npos) << s;

        const std::string category = surah.at("category");
        // None of the chosen numbers reaches 78, so no surah falls under two rules: 67 is pilihan,
        // 78 is juz_30 and 2 is umum.
        const std::string expected = chosen.count(s) ? "pilihan" : s >= 78 ? "juz_30" : "umum";
        EXPECT_EQ(category, expected) << s;
        // Category and display name are collected as a pair. One category shown under two names
        // would make a fourth entry and break the count of three below.
        categoryNames.insert(category + "/" + surah.at("categoryName").get<std::string>());

        // The addresses the shared player rewrites to its archives.
        const QString number = QStringLiteral("%1").arg(s, 3, 10, QLatin1Char('0'));
        EXPECT_EQ(text(surah.at("audioFull")), api + "/audio-full/" + reciter + "/" + number + ".mp3");
        // A verse's file name joins surah and verse, each padded to three digits. The last verse
        // of surah 114 is its sixth, so its address ends in 114006.mp3.
        const Json &last = surah.at("ayat").back();
        EXPECT_EQ(text(last.at("audio")),
                  api + "/audio-partial/" + reciter + "/" + number +
                      QStringLiteral("%1").arg(last.at("nomorAyat").get<int>(), 3, 10, QLatin1Char('0')) + ".mp3");
        EXPECT_EQ(surah.at("deskripsi"), "");
    }
    EXPECT_EQ(categoryNames.size(), 3u);
    // Index 35 is surah 36, one of those whose meaning differs from the package's.
    EXPECT_EQ(asset()[35].at("arti"), "Yasin");
}

// The names as the Ministry of Religious Affairs writes them, which is what
// an Indonesian types into the search.
TEST(QuranAsset, SurahNamesAreTheIndonesianSpelling) {
    // The names are compared byte for byte, and the opening mark ‘ and the straight ' are
    // different characters: Asy-Syu‘ara' contains both.
    const std::map<int, std::string> names = {
        {1, "Al-Fatihah"}, {3, "Ali ‘Imran"},  {9, "At-Taubah"},     {26, "Asy-Syu‘ara'"}, {36, "Yasin"},
        {40, "Gafir"},     {66, "At-Tahrim"},  {74, "Al-Muddassir"}, {91, "Asy-Syams"},    {92, "Al-Lail"},
        {106, "Quraisy"},  {108, "Al-Kausar"}, {111, "Al-Lahab"},    {114, "An-Nas"},
    };
    for (const auto &[s, name] : names)
        EXPECT_EQ(asset()[static_cast<size_t>(s - 1)].at("namaLatin"), name) << s;
    std::set<std::string> distinct;
    int changed = 0;
    for (int s = 1; s <= 114; ++s) {
        const std::string name = asset()[static_cast<size_t>(s - 1)].at("namaLatin");
        distinct.insert(name);
        changed += name != chapter(s).at("transliteration") ? 1 : 0;
    }
    // Two surahs sharing a name would make the set smaller. The exact count below fails as soon as
    // one more name, or one fewer, departs from the package's spelling.
    EXPECT_EQ(distinct.size(), 114u);
    EXPECT_EQ(changed, 43);
}

// A backtick is no mark of Indonesian text: none is left in any field.
TEST(QuranAsset, NoTextCarriesABacktick) {
    int fields = 0;
    // A std::function, because the lambda has to call itself. The path grows on the way down, as
    // in /0/ayat/3/teksArab, and names the field in a failure message.
    const std::function<void(const Json &, const std::string &)> walk = [&](const Json &v, const std::string &at) {
        if (v.is_string()) {
            ++fields;
            EXPECT_EQ(v.get<std::string>().find('`'), std::string::npos) << at;
        }
        // The is_structured() test is essential: iterating over a number or a string yields that
        // same value once, so the recursion would never end. Only objects have keys, so array
        // elements are named by their position.
        for (auto it = v.begin(); v.is_structured() && it != v.end(); ++it)
            walk(*it, at + "/" + (v.is_object() ? it.key() : std::to_string(std::distance(v.begin(), it))));
    };
    walk(asset(), "");
    // Allows for four texts in each verse. A lower count would mean that the walk never reached
    // the verses.
    EXPECT_GT(fields, 4 * 6236);
}

TEST(QuranAsset, LatinIsNeverThePackagesOwn) {
    for (int s = 1; s <= 114; ++s) {
        const Json &ayat = asset()[static_cast<size_t>(s - 1)].at("ayat");
        // The package carries a transliteration of its own. A single verse equal to it stops the
        // test, since the asset's Latin text has to come from elsewhere.
        for (size_t i = 0; i < ayat.size(); ++i)
            ASSERT_NE(ayat[i].at("teksLatin"), chapter(s).at("verses")[i].at("transliteration")) << s << ":" << i + 1;
    }
}

TEST(QuranAsset, VirtueNotesEndWithTheirHadithAndOnlySomeSurahsHaveOne) {
    // Matches a citation such as "(HR. Muslim no. 809)" at the very end of the note. The name must
    // be a single word of unaccented letters.
    const QRegularExpression citation(QStringLiteral(R"(\(HR\. [A-Za-z]+ no\. \d+\)$)"));
    int notes = 0;
    for (const Json &surah : asset()) {
        if (!surah.contains("fadhilah"))
            continue;
        ++notes;
        EXPECT_TRUE(citation.match(text(surah.at("fadhilah"))).hasMatch()) << surah.at("nomor");
    }
    // Keeps the loop from passing with hardly a note checked. A surah without a note lacks the key
    // altogether; an empty note would be counted and then fail the pattern.
    EXPECT_GT(notes, 5);
    // No sound hadith states a virtue of these.
    for (int s : {36, 55, 56})
        EXPECT_FALSE(asset()[static_cast<size_t>(s - 1)].contains("fadhilah")) << s;
    // Index 17 is surah 18.
    EXPECT_TRUE(text(asset()[17].at("fadhilah")).endsWith(QStringLiteral("(HR. Muslim no. 809)")));
}

} // namespace
