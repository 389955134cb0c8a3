/*
 * Exercises the Quran provider: loading the surah asset, filtering by category and search, and
 * keeping the reading settings. The fixture puts the asset and the preferences file in one
 * temporary folder. A test that needs an asset writes it first, then makes a provider, which
 * starts loading by itself, and waits until loading has ended. A malformed or missing asset has to
 * end in an empty list and a log line, not in an exception. Stored settings are checked by opening
 * the preferences file a second time.
 */
#include "platform/preferences.h"
#include "providers/quran_provider.h"
#include "support/log_capture.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace qalbenta {
namespace {

using test::LogCapture;

using Json = nlohmann::ordered_json;

const QString kParseError = QStringLiteral("Error parsing assets/data/quran_data.json: ");

// Leaves out the verses and their count, so the model's defaults fill them. The Arabic name is the
// same letter for each surah, which lets one search term match them all.
Json surah(int nomor, const char *latin, const char *arti = "", const char *category = "juz_30") {
    return Json{{"nomor", nomor}, {"nama", "س"}, {"namaLatin", latin}, {"arti", arti}, {"category", category}};
}

class QuranProviderTest : public ::testing::Test {
protected:
    // Call this before making the provider. The file is flushed and closed when the function
    // returns. A failed ASSERT leaves only this helper, not the test that called it.
    void writeAsset(const QByteArray &bytes) {
        QDir().mkpath(folder.filePath(QStringLiteral("assets/data")));
        QFile file(folder.filePath(QString::fromLatin1(QuranProvider::kAssetKey)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void writeAsset(const Json &json) { writeAsset(QByteArray::fromStdString(json.dump())); }

    // Returns once loading has ended, whether it succeeded or not, so callers can read the surahs
    // at once. It works without an asset too.
    std::unique_ptr<QuranProvider> load() {
        auto quran = std::make_unique<QuranProvider>(preferences, folder.path());
        EXPECT_TRUE(test::waitUntil([&] { return !quran->isLoading(); }));
        return quran;
    }

    // Declared before the preferences whose file lies inside it, so the folder is removed last.
    // Each test gets a new fixture, and no setting carries over to the next.
    QTemporaryDir folder;
    Preferences preferences{folder.filePath(QStringLiteral("preferences.json"))};
};

TEST(SurahModel, ReadsStrictTypesAndFillsAbsentKeysWithDefaults) {
    const auto full = SurahModel::fromJson(Json::parse(R"({"nomor": 112, "nama": "الإخلاص", "namaLatin": "Al-Ikhlas",
        "tempatTurun": "Makkiyah", "arti": "Ikhlas", "audioFull": "", "category": "juz_30", "fadhilah": "f",
        "ayat": [{"nomorAyat": 1, "teksArab": "قل", "teksLatin": "qul", "teksIndonesia": "Katakanlah", "audio": "a"},
                 {"nomorAyat": 2}]})"));
    EXPECT_EQ(full.nomor, 112);
    EXPECT_EQ(full.jumlahAyat, 2);        // from the verses
    EXPECT_EQ(full.audioFull, QString()); // present though empty
    EXPECT_EQ(full.ayat[0].teksIndonesia, QStringLiteral("Katakanlah"));
    // The second verse gives only its number. A missing text is nullopt, which differs from the
    // present but empty audioFull above.
    EXPECT_EQ(full.ayat[1].audio, std::nullopt);
    EXPECT_EQ(full.audioId(), QStringLiteral("quran-112"));
    EXPECT_EQ(full.verseAudioId(3), QStringLiteral("quran-112-3"));

    // Null is treated like a missing key: the number falls back to 1, the verses to an empty list
    // and the audio to nullopt.
    const auto bare = SurahModel::fromJson(Json::parse(R"({"nomor": null, "ayat": null, "audioFull": null})"));
    EXPECT_EQ(bare.nomor, 1);
    EXPECT_EQ(bare.jumlahAyat, 0);
    EXPECT_TRUE(bare.ayat.isEmpty());
    EXPECT_EQ(bare.tempatTurun, QStringLiteral("Makkiyyah"));
    EXPECT_EQ(bare.category, QStringLiteral("juz_30"));
    EXPECT_EQ(bare.categoryName, QStringLiteral("Juz 'Amma"));
    EXPECT_EQ(bare.audioFull, std::nullopt);
    EXPECT_EQ(bare.fadhilah, std::nullopt);

    // Values of the wrong type are refused, not converted: 78.0 is no whole number here, "3" is no
    // number and true is no count. The same holds for containers, such as an object where the
    // verse list belongs.
    const char *rejected[] = {
        R"({"nomor": 78.0})",      R"({"ayat": [{"nomorAyat": "3"}]})",
        R"({"jumlahAyat": true})", R"({"namaLatin": 5})",
        R"({"audioFull": false})", R"({"ayat": {"nomorAyat": 1}})",
        R"({"ayat": [7]})",        R"([])",
    };
    for (const char *text : rejected)
        EXPECT_THROW(SurahModel::fromJson(Json::parse(text)), std::exception) << text;
}

TEST_F(QuranProviderTest, LoadsOffTheLoopAndKeepsTheAssetOrder) {
    // Brackets and escaped quotes inside a text do not split the surahs.
    writeAsset(Json::array({surah(114, "An-Nas", "\"],{\\"), surah(1, "Al-Fatihah"), surah(78, "An-Naba'")}));
    QuranProvider quran(preferences, folder.path());
    // The constructor returns before the asset is read.
    EXPECT_TRUE(quran.isLoading());
    // Nothing partial is visible while loading is under way.
    EXPECT_TRUE(quran.surahs().isEmpty());
    ASSERT_TRUE(test::waitUntil([&] { return !quran.isLoading(); }));
    ASSERT_EQ(quran.surahs().size(), 3);
    EXPECT_EQ(quran.surahs()[0].nomor, 114);
    EXPECT_EQ(quran.surahs()[0].arti, QStringLiteral("\"],{\\"));
    EXPECT_EQ(quran.surahByNumber(78)->namaLatin, QStringLiteral("An-Naba'"));
    // An unknown number gives a null pointer, so callers have to test the result before using it.
    EXPECT_EQ(quran.surahByNumber(2), nullptr);

    // Ordered by number, unlike surahs(), where 114 comes first. Surah 1 is left out although its
    // category here says juz_30, because the number decides.
    const auto juzAmma = quran.juzAmmaSurahs();
    ASSERT_EQ(juzAmma.size(), 2);
    EXPECT_EQ(juzAmma[0]->nomor, 78);
    EXPECT_EQ(juzAmma[1]->nomor, 114);
}

TEST_F(QuranProviderTest, ReadsTheGeneratedAssetBesideTheProgram) {
    // Has to exist before the provider does, to catch what is logged during loading.
    LogCapture log;
    QuranProvider quran(preferences, QStringLiteral(QALBENTA_BUILD_DIR "/data/app_assets"));
    ASSERT_TRUE(test::waitUntil([&] { return !quran.isLoading(); }));
    EXPECT_EQ(log.count(kParseError), 0);
    ASSERT_EQ(quran.surahs().size(), 114);
    qsizetype verses = 0;
    for (const SurahModel &s : quran.surahs())
        verses += s.ayat.size();
    EXPECT_EQ(verses, 6236);
    // Surahs 78 to 114 make 37.
    EXPECT_EQ(quran.juzAmmaSurahs().size(), 37);
    quran.setCategory(QStringLiteral("pilihan"));
    EXPECT_GE(quran.filteredSurahs().size(), 8);
    // Category and search apply together. Left on pilihan, the filter could hide a match that lies
    // outside that category.
    quran.setCategory(QStringLiteral("all"));
    quran.setSearchQuery(QStringLiteral("al-mulk"));
    ASSERT_EQ(quran.filteredSurahs().size(), 1);
    EXPECT_EQ(quran.filteredSurahs().front()->nomor, 67);
}

TEST_F(QuranProviderTest, ABadAssetGivesOneLogLineAndNoSurahs) {
    // In the second and fourth cases the first surah is valid. One bad element still discards the
    // whole list, so a half-read Quran is not shown.
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"malformed", QByteArrayLiteral("[{\"nomor\": 1,")},
        {"fractional number", QByteArrayLiteral(R"([{"nomor": 1}, {"nomor": 78.0}])")},
        {"verse number as text", QByteArrayLiteral(R"([{"nomor": 1, "ayat": [{"nomorAyat": "3"}]}])")},
        {"element not an object", QByteArrayLiteral(R"([{"nomor": 1}, 2])")},
    };
    for (const auto &c : cases) {
        writeAsset(c.bytes);
        // A new capture for each case, so the count covers this load alone.
        LogCapture log;
        const auto quran = load();
        EXPECT_TRUE(quran->surahs().isEmpty()) << c.name;
        EXPECT_EQ(log.count(kParseError), 1) << c.name;
    }
}

TEST_F(QuranProviderTest, AMissingAssetIsLoggedAndANonArrayIsSilent) {
    {
        LogCapture log;
        const auto quran = load();
        EXPECT_TRUE(quran->surahs().isEmpty());
        EXPECT_EQ(log.count(kParseError), 1);
    }
    // Valid JSON with an object at the top instead of an array. The good surah inside it is
    // ignored, and nothing is logged.
    writeAsset(Json{{"surahs", Json::array({surah(1, "Al-Fatihah")})}});
    LogCapture log;
    const auto quran = load();
    EXPECT_TRUE(quran->surahs().isEmpty());
    EXPECT_EQ(log.count(kParseError), 0);
}

TEST_F(QuranProviderTest, FiltersByCategoryAndSearch) {
    writeAsset(Json::array({
        surah(1, "Al-Fatihah", "Pembukaan", "pilihan"),
        surah(36, "Yasin", "Yasin", "pilihan"),
        surah(80, "'Abasa", "Ia Bermuka Masam", "pilihan"),
        surah(92, "Al-Lail", "Malam"),
        surah(93, "Ad-Duha", "Waktu Duha"),
        surah(110, "An-Nasr", "Pertolongan 11"),
        surah(114, "An-Nas", "Manusia"),
    }));
    const auto quran = load();
    const auto numbers = [&] {
        QList<int> out;
        for (const SurahModel *s : quran->filteredSurahs())
            out.append(s->nomor);
        return out;
    };
    // Surah 80 appears under both juz_30, which goes by number, and pilihan, its own category. The
    // short list leaves out 92 and starts here at 93, and an unknown category acts like all. A
    // number must match in full: "11" does not find 114, and it finds 110 only through its
    // meaning, "Pertolongan 11".
    const struct {
        const char *category;
        QString query;
        QList<int> expected;
    } cases[] = {
        {"all", QString(), {1, 36, 80, 92, 93, 110, 114}},
        {"unknown", QString(), {1, 36, 80, 92, 93, 110, 114}},
        {"juz_30", QString(), {80, 92, 93, 110, 114}}, // its own category is not consulted
        {"pilihan", QString(), {1, 36, 80}},
        {"short", QString(), {93, 110, 114}},
        {"all", QStringLiteral("114"), {114}},                        // by number
        {"all", QStringLiteral("11"), {110}},                         // not by number, but in a meaning
        {"all", QStringLiteral("  AL  "), {1, 92}},                   // lower-cased, then trimmed
        {"all", QStringLiteral("  "), {1, 36, 80, 92, 93, 110, 114}}, // an empty needle
        {"all", QStringLiteral("masam"), {80}},                       // in the meaning
        {"all", QStringLiteral("س"), {1, 36, 80, 92, 93, 110, 114}},  // in the Arabic name
        {"short", QStringLiteral("an-na"), {110, 114}},
        {"pilihan", QStringLiteral("manusia"), {}},
    };
    for (const auto &c : cases) {
        quran->setCategory(QString::fromLatin1(c.category));
        // Both filters apply at once and the asset's order is kept. In the last case "manusia"
        // matches only surah 114, which is not in pilihan, so nothing is left.
        quran->setSearchQuery(c.query);
        EXPECT_EQ(numbers(), c.expected) << c.category << " / '" << c.query.toStdString() << "'";
    }
    EXPECT_EQ(quran->searchQuery(), QStringLiteral("manusia"));
    // Clears the query only. The category is still pilihan from the last case, hence the three
    // surahs below.
    quran->clearSearch();
    EXPECT_EQ(quran->searchQuery(), QString());
    EXPECT_EQ(numbers(), (QList<int>{1, 36, 80}));
}

TEST_F(QuranProviderTest, SettingsPersistAcrossANewProvider) {
    {
        const auto quran = load();
        EXPECT_TRUE(quran->showLatin());
        EXPECT_EQ(quran->arabicFontSize(), 26);
        // Each change is awaited, so it is finished before the file is opened again below.
        test::await(quran->toggleLatin());
        test::await(quran->toggleTranslation());
        test::await(quran->updateFontSizes(32, 15, 18));
    }
    // A second Preferences on the same file shows what was really saved, not what the first one
    // holds in memory.
    Preferences reopened(preferences.filePath());
    QuranProvider quran(reopened, folder.path());
    EXPECT_FALSE(quran.showLatin());
    EXPECT_FALSE(quran.showTranslation());
    EXPECT_EQ(quran.arabicFontSize(), 32);
    EXPECT_EQ(quran.latinFontSize(), 15);
    EXPECT_EQ(quran.translationFontSize(), 18);
    EXPECT_EQ(reopened.boolean(QuranProvider::kShowLatinKey), false);
}

TEST_F(QuranProviderTest, UpdatingOneSizeWritesOnlyItsKeyAndAnnouncesOnce) {
    const auto quran = load();
    QSignalSpy changes(quran.get(), &ChangeNotifier::changed);
    // An absent size means leave it alone: nullopt for the Arabic text, and the omitted third
    // argument for the translation.
    test::await(quran->updateFontSizes(std::nullopt, 17.0));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(quran->latinFontSize(), 17);
    EXPECT_EQ(quran->arabicFontSize(), 26);
    Preferences stored(preferences.filePath());
    EXPECT_EQ(stored.real(QuranProvider::kLatinFontSizeKey), 17.0);
    // The untouched sizes must stay absent from the file instead of being saved with their current
    // values, or a default would turn into a stored choice.
    EXPECT_FALSE(stored.value(QuranProvider::kArabicFontSizeKey).has_value());
    EXPECT_FALSE(stored.value(QuranProvider::kTranslationFontSizeKey).has_value());
}

TEST_F(QuranProviderTest, ABadStoredSettingCostsOnlyItsOwnKey) {
    // A value of the wrong type, such as "yes" or "large", gives the default and a log line. A
    // number out of range is clamped without one: 60 becomes 20 and 4.5 becomes 11. Four odd
    // values therefore make only two log lines.
    preferences.setValue(QuranProvider::kShowLatinKey, "yes");
    preferences.setValue(QuranProvider::kShowTranslationKey, false);
    preferences.setValue(QuranProvider::kArabicFontSizeKey, "large");
    preferences.setValue(QuranProvider::kLatinFontSizeKey, 60);
    preferences.setValue(QuranProvider::kTranslationFontSizeKey, 4.5);
    LogCapture log;
    // Settings can be read as soon as the constructor returns, unlike the surahs, so this test
    // does not wait.
    QuranProvider quran(preferences, folder.path());
    EXPECT_TRUE(quran.showLatin());        // default
    EXPECT_FALSE(quran.showTranslation()); // still read after the bad key
    EXPECT_EQ(quran.arabicFontSize(), 26); // default
    EXPECT_EQ(quran.latinFontSize(), 20);  // clamped into the slider's range
    EXPECT_EQ(quran.translationFontSize(), 11);
    EXPECT_EQ(log.count(QStringLiteral("Error loading quran settings: ")), 2);
}

} // namespace
} // namespace qalbenta
