/*
 * Tests the guide's text helpers as plain functions, without widgets. Typed text goes through
 * searchQuery() and then filterList(), as the first test chains them over a small fixture of its
 * own. The other two compare a complete share text and step the Arabic letter size up and down to
 * its limits. The fixture is independent of the real catalogue, so edits to the guide's content do
 * not change these results.
 */
#include "views/sholat/sholat_texts.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace qalbenta {
namespace {

// The fields set below without a parameter are equal in every fixture record. If the search read
// one of them, its word would bring up a whole tab where the test expects an empty list.
SholatModel record(const char *id, SholatCategory category, const char *title, const char *subtitle, const char *latin,
                   const char *translation) {
    SholatModel::Fields f;
    f.id = QString::fromUtf8(id);
    f.category = category;
    f.title = QString::fromUtf8(title);
    f.subtitle = QString::fromUtf8(subtitle);
    f.latin = QString::fromUtf8(latin);
    f.translation = QString::fromUtf8(translation);
    // Fields that the search leaves alone, each with a word of its own.
    f.arabic = QStringLiteral("سُبْحَانَ رَبِّيَ");
    f.howTo = QStringLiteral("Letakkan telapak tangan pada lutut");
    f.evidence = QStringLiteral("HR. Muslim no. 772");
    f.audioUrl = QStringLiteral("http://127.0.0.1/audio/ar/1.mp3");
    return SholatModel(f);
}

// Categories are mixed on purpose: the two gerakan records stand first and third, so the filter
// has to skip one between them and keep their order. The list is built once, on first use.
const std::vector<SholatModel> &fixture() {
    static const std::vector<SholatModel> list{
        record("sholat-ruku", SholatCategory::gerakan, "Rukuk", "Membungkuk dengan tenang", "Subḥāna rabbiyal-‘aẓīm",
               "Mahasuci Tuhanku Yang Mahaagung"),
        record("fardhu-subuh", SholatCategory::fardhu, "Sholat Subuh", "Dua rakaat di waktu fajar", "Aqimiṣ-ṣalāh",
               "Dirikanlah sholat"),
        record("sholat-sujud", SholatCategory::gerakan, "Sujud", "Tujuh anggota tubuh", "Subḥāna rabbiyal-a‘lā",
               "Mahasuci Tuhanku Yang Mahatinggi"),
        record("sunnah-dhuha", SholatCategory::sunnah, "Sholat Dhuha", "Saat matahari naik", "Waḍ-ḍuḥā",
               "Demi waktu dhuha"),
    };
    return list;
}

// Reduces the result to ids, so that one comparison covers both content and order.
QStringList ids(const std::vector<SholatModel> &list) {
    QStringList out;
    for (const SholatModel &r : list)
        out << r.id();
    return out;
}

TEST(SholatTexts, FilterTakesTheCategoryAndSearchesFourFieldsOnly) {
    const struct {
        const char *field;
        SholatCategory category;
        QStringList expected;
    } cases[] = {
        {"", SholatCategory::gerakan, {"sholat-ruku", "sholat-sujud"}},
        {"   ", SholatCategory::gerakan, {"sholat-ruku", "sholat-sujud"}},
        {"\t Sujud  ", SholatCategory::gerakan, {"sholat-sujud"}},
        {"RUKUK", SholatCategory::gerakan, {"sholat-ruku"}},       // title, any case
        {"anggota", SholatCategory::gerakan, {"sholat-sujud"}},    // subtitle
        {"mahatinggi", SholatCategory::gerakan, {"sholat-sujud"}}, // translation
        {"a‘lā", SholatCategory::gerakan, {"sholat-sujud"}},       // transliteration
        {"mahasuci", SholatCategory::gerakan, {"sholat-ruku", "sholat-sujud"}},
        {"rukuk", SholatCategory::fardhu, {}}, // one search, every tab
        {"sholat", SholatCategory::fardhu, {"fardhu-subuh"}},
        {"sholat", SholatCategory::sunnah, {"sunnah-dhuha"}},
        {"سُبْحَانَ", SholatCategory::gerakan, {}},  // Arabic
        {"lutut", SholatCategory::gerakan, {}},  // how-to
        {"Muslim", SholatCategory::gerakan, {}}, // evidence
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        // Outer blanks go at this step: "\t Sujud  " finds the same record as "Sujud", and three
        // blanks act like no search, giving the whole category. The category still applies during
        // a search, so "rukuk" under fardhu finds nothing.
        const QString query = SholatTexts::searchQuery(QString::fromUtf8(c.field));
        EXPECT_EQ(ids(SholatTexts::filterList(fixture(), c.category, query)), c.expected);
    }
}

// The fifteen lines count the how-to text as one. The sample has a line break in it, so sixteen
// come out here; that break has to survive unchanged.
TEST(SholatTexts, TheShareTextHoldsItsFifteenLines) {
    SholatModel::Fields f;
    f.title = QStringLiteral("Sholat Subuh");
    f.subtitle = QStringLiteral("Dua rakaat");
    f.category = SholatCategory::fardhu;
    f.arabic = QStringLiteral("أَقِمِ الصَّلَاةَ");
    f.latin = QStringLiteral("Aqimiṣ-ṣalāh");
    f.translation = QStringLiteral("Dirikanlah sholat");
    f.howTo = QStringLiteral("Berdiri.\n• Takbir.");
    f.evidence = QStringLiteral("QS. Al-Isra: 78");
    // Neither this text nor the transliteration above appears in the expected result, so adding
    // either to the shared text fails the test.
    f.keyPoints = QStringList{QStringLiteral("Poin rahasia")};
    const QString body = QStringLiteral("Kategori: Sholat Fardhu\n"
                                        "\n"
                                        "أَقِمِ الصَّلَاةَ\n"
                                        "\n"
                                        "Artinya:\n"
                                        "\"Dirikanlah sholat\"\n"
                                        "\n"
                                        "Tata Cara Sesuai Sunnah:\n"
                                        "Berdiri.\n• Takbir.\n"
                                        "\n"
                                        "Rujukan:\n"
                                        "QS. Al-Isra: 78\n"
                                        "\n"
                                        "Dibagikan melalui aplikasi Qalbenta \u2014 Zikir & Ibadah Sunnah Shahih\n");
    // A subtitle stands in brackets after the title. Without one, the brackets and the blank
    // before them go too, as the second check shows.
    EXPECT_EQ(SholatTexts::shareText(SholatModel(f)), QStringLiteral("Sholat Subuh (Dua rakaat)\n") + body);
    f.subtitle.clear();
    EXPECT_EQ(SholatTexts::shareText(SholatModel(f)), QStringLiteral("Sholat Subuh\n") + body);
}

// The start size is 26. Three steps down give 20 and a fourth stays there; seven steps up give 40
// and an eighth stays there; one step up gives 28.
TEST(SholatTexts, TheArabicSizeStepsByTwoWithinTwentyAndForty) {
    const struct {
        bool larger;
        int presses;
        double expected;
    } cases[] = {{false, 3, 20}, {false, 4, 20}, {true, 7, 40}, {true, 8, 40}, {true, 1, 28}};
    for (const auto &c : cases) {
        double size = SholatTexts::kArabicStartSize;
        // The result is fed back in, because the helpers keep no state and limit only the value
        // they are given.
        for (int i = 0; i < c.presses; ++i)
            size = c.larger ? SholatTexts::largerArabicSize(size) : SholatTexts::smallerArabicSize(size);
        // Exact comparison of doubles is fine here, as small whole numbers and steps of 2 have
        // exact values.
        EXPECT_EQ(size, c.expected) << (c.larger ? "plus x" : "minus x") << c.presses;
    }
}

} // namespace
} // namespace qalbenta
