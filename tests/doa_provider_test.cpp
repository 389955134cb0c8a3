/*
 * Pins the built-in dua catalogue record by record and checks how DoaProvider filters it and
 * stores favourites. The catalogue tests read DoaData directly; the others go through a provider
 * that takes a Preferences object and an asset folder, both under a temporary home. Filters
 * combine inside the provider, and filteredList() returns what is left in catalogue order. A mark
 * shows in the record, in favoriteIds() and in the preference file, so the favourite tests look at
 * all three between them, partly through a second Preferences that reads the file afresh.
 */
#include "providers/doa_provider.h"

#include "data/doa_data.h"
#include "platform/preferences.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace qalbenta {
namespace {

const QString kSapuJagad = QStringLiteral("doa-sapu-jagad");

int countOf(const DoaList &list, DoaCategory category) {
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [category](const auto &d) { return d->category() == category; }));
}

// Restates the search rule over title, translation, latin and category label, so a test can work
// out the expected matches without the provider. Only the fields are lowered here, so the needle
// must be lower case already; "Harian" would match nothing.
bool anyFieldHas(const DoaModel &d, const QString &lowered) {
    return d.title().toLower().contains(lowered) || d.translation().toLower().contains(lowered) ||
           d.latin().toLower().contains(lowered) || label(d.category()).toLower().contains(lowered);
}

// A provider over a preference file in a temporary home, and an asset
// folder that may or may not hold the shipped recording.
class DoaProviderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    QString prefsPath() const { return home.filePath(QStringLiteral("prefs.json")); }
    QString assets() const { return home.filePath(QStringLiteral("app")); }

    // Built on first use, so a test can fill prefs before the provider reads them, as the restart
    // test does. Later calls return the same provider with its filters and marks.
    DoaProvider &provider() {
        if (!provider_)
            provider_ = std::make_unique<DoaProvider>(prefs, assets());
        return *provider_;
    }
    // What a fresh run would read back from the file.
    std::optional<QStringList> storedFavorites() const {
        return Preferences(prefsPath()).stringList(DoaProvider::kFavoritesKey);
    }

    // Declaration order matters: prefs takes its path from home, so home must be built first.
    // Destruction runs the other way, so the provider goes before prefs, and the folder is removed
    // last.
    QTemporaryDir home;
    Preferences prefs{prefsPath()};
    std::unique_ptr<DoaProvider> provider_;
};

TEST_F(DoaProviderTest, CatalogueHasTheFixedIdsCategoriesAndRecordings) {
    struct Row {
        const char *id; // null: the slug is free
        DoaCategory category;
        // Only the end of the address is pinned. Tails may repeat: 156.mp3 serves four records,
        // 243.mp3 and 003008.mp3 two each.
        const char *audioTail;
    };
    using C = DoaCategory;
    // The rows stand in catalogue order and are matched by index, so a record inserted in the
    // middle shifts the rows after it and must be added here at the same place.
    const Row rows[] = {
        {"doa-mayit-laki", C::funeral, "/audio/ar/156.mp3"},
        {"doa-mayit-perempuan", C::funeral, "/audio/ar/156.mp3"},
        {"doa-mayit-ringkas", C::funeral, "/audio/ar/156.mp3"},
        {"doa-semua-muslim-wafat", C::funeral, "/audio/ar/157.mp3"},
        {"doa-mendengar-kabar-lelayu", C::funeral, "/audio/ar/154.mp3"},
        {"doa-takziyah", C::funeral, "/audio/ar/162.mp3"},
        {"doa-ziarah-kubur", C::funeral, "/audio/ar/165.mp3"},
        {"doa-sapu-jagad", C::quranic, "/002201.mp3"},
        {"doa-kedua-orang-tua", C::quranic, "/017024.mp3"},
        {"doa-keluarga-sakinah", C::quranic, "/025074.mp3"},
        {nullptr, C::quranic, "/021087.mp3"},
        {"doa-keteguhan-iman-quran", C::quranic, "/003008.mp3"},
        {"doa-kelapangan-dada", C::quranic, "/020025.mp3"},
        {"doa-bangun-tidur", C::daily, "/audio/ar/1.mp3"},
        {"doa-sebelum-tidur", C::daily, "/audio/ar/105.mp3"},
        {"doa-masuk-wc", C::daily, "/audio/ar/10.mp3"},
        {"doa-keluar-wc", C::daily, "/audio/ar/11.mp3"},
        {"doa-sebelum-makan", C::daily, "/audio/ar/178.mp3"},
        {"doa-setelah-makan", C::daily, "/audio/ar/180.mp3"},
        {"doa-keluar-rumah", C::daily, "/audio/ar/16.mp3"},
        {"doa-masuk-rumah", C::daily, "/audio/ar/18.mp3"},
        {"doa-memakai-pakaian", C::daily, "/audio/ar/5.mp3"},
        {"doa-bersin", C::daily, "/audio/ar/188.mp3"},
        {"doa-masuk-masjid", C::masjid, "/audio/ar/20.mp3"},
        {"doa-keluar-masjid", C::masjid, "/audio/ar/21.mp3"},
        {"doa-setelah-wudhu", C::masjid, "/audio/ar/13.mp3"},
        {"doa-lindung-siksa-kubur-dajjal", C::masjid, "/audio/ar/56.mp3"},
        {"doa-naik-kendaraan", C::travel, "/audio/ar/206.mp3"},
        // The archive items that recite these two wordings.
        {"doa-safar-panjang", C::travel, "/audio/ar/207.mp3"},
        {"doa-kembali-safar", C::travel, "/audio/ar/217.mp3"},
        {"doa-masuk-pasar", C::travel, "/audio/ar/209.mp3"},
        {"doa-ketetapan-hati", C::heart, "/003008.mp3"},
        {"doa-hilangkan-duka-hutang", C::heart, "/audio/ar/121.mp3"},
        {"doa-kemudahan-urusan", C::heart, "/audio/ar/139.mp3"},
        {"doa-husnul-khatimah", C::heart, "/audio/ar/156.mp3"},
        {"doa-bismillahilladzi", C::protection, "/audio/ar/86.mp3"},
        {"doa-penyakit-wabah", C::protection, "/audio/ar/243.mp3"},
        {"doa-anggota-tubuh-sakit", C::protection, "/audio/ar/243.mp3"},
        {"doa-ketika-hujan", C::protection, "/audio/ar/172.mp3"},
        {"doa-mendengar-petir", C::protection, "/audio/ar/168.mp3"},
        {"doa-buka-puasa", C::daily, "/audio/ar/176.mp3"},
        {"doa-kafaratul-majlis", C::knowledge, "/audio/ar/196.mp3"},
    };
    const DoaList list = DoaData::getDoaList(assets());
    // Must stop the test on a mismatch, because the loop uses one index for both lists and a
    // longer catalogue would read past the end of rows.
    ASSERT_EQ(list.size(), std::size(rows));
    QStringList ids;
    for (size_t i = 0; i < list.size(); ++i) {
        const DoaModel &d = *list[i];
        SCOPED_TRACE(d.id().toStdString());
        // The row with a null id still has its category, recording and prefix checked, and its id
        // must be unique like the others.
        if (rows[i].id) {
            EXPECT_EQ(d.id(), QLatin1String(rows[i].id));
        }
        EXPECT_TRUE(d.id().startsWith(QLatin1String("doa-")));
        EXPECT_EQ(d.category(), rows[i].category);
        EXPECT_TRUE(d.audioUrl().startsWith(QLatin1String("https://"))) << d.audioUrl().toStdString();
        EXPECT_TRUE(d.audioUrl().endsWith(QLatin1String(rows[i].audioTail))) << d.audioUrl().toStdString();
        EXPECT_EQ(d.assetPath().has_value(), d.id() == kSapuJagad);
        for (const QString *field : {&d.title(), &d.arabic(), &d.latin(), &d.translation(), &d.virtue(), &d.source()})
            EXPECT_FALSE(field->isEmpty());
        EXPECT_FALSE(d.isFavorite());
        ids.append(d.id());
    }
    // A repeated id would shrink the list below 42. Favourites are stored by id, so two records
    // with one id could not be told apart.
    ids.removeDuplicates();
    EXPECT_EQ(ids.size(), static_cast<int>(list.size()));
    // The counts add up to 42 (11 + 4 + 4 + 5 + 4 + 6 + 1 + 7), so with the size check above no
    // record can sit outside these eight categories.
    const std::pair<DoaCategory, int> counts[] = {{C::daily, 11},     {C::masjid, 4}, {C::travel, 4},
                                                  {C::protection, 5}, {C::heart, 4},  {C::quranic, 6},
                                                  {C::knowledge, 1},  {C::funeral, 7}};
    for (const auto &[category, n] : counts)
        EXPECT_EQ(countOf(list, category), n) << label(category).toStdString();
}

// The shipped recording counts as offline only when its file is really there.
TEST_F(DoaProviderTest, OnlyAShippedFileThatExistsCountsAsDownloaded) {
    auto sapuJagad = [](const DoaList &list) {
        return std::find_if(list.begin(), list.end(), [](const auto &d) { return d->id() == kSapuJagad; });
    };
    DoaList without = DoaData::getDoaList(assets());
    ASSERT_NE(sapuJagad(without), without.end());
    EXPECT_FALSE((*sapuJagad(without))->defaultDownloaded());

    ASSERT_TRUE(QDir().mkpath(assets() + QStringLiteral("/assets/audio")));
    // assetPath() is relative to the asset folder, and the folder made above must match its
    // directory part or the open fails.
    QFile file(assets() + QStringLiteral("/") + *(*sapuJagad(without))->assetPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Three bytes are enough, since the flag rests on the file being there and not on a playable
    // recording.
    file.write("ID3");
    file.close();
    const DoaList with = DoaData::getDoaList(assets());
    for (const auto &d : with)
        EXPECT_EQ(d->defaultDownloaded(), d->id() == kSapuJagad) << d->id().toStdString();
}

TEST_F(DoaProviderTest, FiltersByFavouritesCategoryAndSearch) {
    DoaProvider &p = provider();
    const DoaList all = p.filteredList();
    ASSERT_EQ(all.size(), 42u);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(all[i]->category(), DoaCategory::funeral);
    EXPECT_EQ(all, p.doas());

    struct Case {
        const char *name;
        std::optional<DoaCategory> category;
        QString query;
        bool favoritesOnly;
        std::function<void(const DoaList &)> check;
    };
    // Taken from a real record, so an empty result shows that the Arabic text is left out of the
    // search.
    const QString arabicWord = all.front()->arabic().left(5);
    const Case cases[] = {
        {"label in any case",
         {},
         QStringLiteral("HARIAN"),
         false,
         [&](const DoaList &got) {
             // The upper-case query matches the daily label, so all eleven daily records must come
             // back. Records of other categories are allowed only where a searched field holds the
             // word.
             EXPECT_GE(countOf(got, DoaCategory::daily), 11);
             for (const auto &d : got)
                 EXPECT_TRUE(d->category() == DoaCategory::daily || anyFieldHas(*d, QStringLiteral("harian")));
         }},
        {"label with punctuation",
         {},
         QStringLiteral("masjid & wudhu"),
         false,
         [&](const DoaList &got) { EXPECT_EQ(countOf(got, DoaCategory::masjid), 4); }},
        {"trailing space is searched",
         {},
         QStringLiteral("makan "),
         false,
         [&](const DoaList &got) {
             for (const auto &d : got)
                 EXPECT_TRUE(anyFieldHas(*d, QStringLiteral("makan "))) << d->id().toStdString();
             // Counting over the full catalogue catches records the search missed; the loop above
             // catches only the ones it should not have returned.
             size_t expected = 0;
             for (const auto &d : all)
                 expected += anyFieldHas(*d, QStringLiteral("makan ")) ? 1 : 0;
             EXPECT_EQ(got.size(), expected);
         }},
        {"spaces are not an empty search",
         {},
         QStringLiteral("     "),
         false,
         [&](const DoaList &got) { EXPECT_LT(got.size(), all.size()); }},
        {"arabic is not searched", {}, arabicWord, false, [&](const DoaList &got) { EXPECT_TRUE(got.empty()); }},
        {"diacritics are not folded",
         {},
         QStringLiteral("allahumma"),
         false,
         [&](const DoaList &got) {
             for (const auto &d : got)
                 EXPECT_TRUE(anyFieldHas(*d, QStringLiteral("allahumma")));
         }},
        {"category alone keeps catalogue order",
         DoaCategory::daily,
         {},
         false,
         [&](const DoaList &got) {
             ASSERT_EQ(got.size(), 11u);
             // The last two daily records stand after the protection group.
             EXPECT_EQ(got.back()->id(), QStringLiteral("doa-buka-puasa"));
         }},
        {"category and search together", DoaCategory::quranic, QStringLiteral("harian"), false,
         [&](const DoaList &got) {
             // The query alone would return the eleven daily records, so one of them here would
             // mean the search had overridden the category.
             for (const auto &d : got)
                 EXPECT_EQ(d->category(), DoaCategory::quranic);
         }},
        {"favourites only with none marked",
         DoaCategory::knowledge,
         {},
         true,
         [&](const DoaList &got) { EXPECT_TRUE(got.empty()); }},
    };
    // All cases share one provider, so each sets all three filters and nothing is carried over. An
    // empty category lifts that filter. The favourites filter is flipped and not set, hence the
    // comparison before the toggle.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        p.setCategory(c.category);
        p.setSearchQuery(c.query);
        if (p.showFavoritesOnly() != c.favoritesOnly)
            p.toggleShowFavoritesOnly();
        EXPECT_EQ(p.searchQuery(), c.query);
        c.check(p.filteredList());
    }
}

TEST_F(DoaProviderTest, SettersAnnounceEvenWithoutAChange) {
    DoaProvider &p = provider();
    QSignalSpy spy(&p, &ChangeNotifier::changed);
    p.setCategory(DoaCategory::travel);
    p.setCategory(DoaCategory::travel);
    p.setSearchQuery(QString());
    p.toggleShowFavoritesOnly();
    // Four calls give four signals, though the second setCategory repeats the first and the query
    // was empty already.
    EXPECT_EQ(spy.count(), 4);
    EXPECT_EQ(p.selectedCategory(), DoaCategory::travel);
    EXPECT_TRUE(p.showFavoritesOnly());
}

// Ids that name no record are kept as they were stored and written back.
TEST_F(DoaProviderTest, FavouritesSurviveARestartAndKeepUnknownIds) {
    // The stored list has a known id twice with an unknown one between. The provider drops the
    // repeat and keeps first-seen order, so three entries become two.
    prefs.setStringList(DoaProvider::kFavoritesKey,
                        {QStringLiteral("doa-bangun-tidur"), QStringLiteral("doa-dari-versi-lain"),
                         QStringLiteral("doa-bangun-tidur")});
    DoaProvider &p = provider();
    EXPECT_EQ(p.favoriteIds(),
              (QStringList{QStringLiteral("doa-bangun-tidur"), QStringLiteral("doa-dari-versi-lain")}));
    p.toggleShowFavoritesOnly();
    const DoaList marked = p.filteredList();
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked.front()->id(), QStringLiteral("doa-bangun-tidur"));

    QSignalSpy spy(&p, &ChangeNotifier::changed);
    p.toggleFavorite(kSapuJagad);
    EXPECT_EQ(spy.count(), 1);
    // The new id goes at the end, and the unknown one is written back in its old place.
    EXPECT_EQ(storedFavorites(),
              (QStringList{QStringLiteral("doa-bangun-tidur"), QStringLiteral("doa-dari-versi-lain"), kSapuJagad}));

    // A second Preferences and a second provider play the restart, so the marks can only come from
    // the file.
    Preferences again(prefsPath());
    DoaProvider restarted(again, assets());
    for (const auto &d : restarted.doas())
        EXPECT_EQ(d->isFavorite(), d->id() == kSapuJagad || d->id() == QStringLiteral("doa-bangun-tidur"))
            << d->id().toStdString();
}

TEST_F(DoaProviderTest, TogglingTwiceLeavesNoTrace) {
    DoaProvider &p = provider();
    p.toggleFavorite(kSapuJagad);
    EXPECT_EQ(storedFavorites(), QStringList{kSapuJagad});
    p.toggleFavorite(kSapuJagad);
    // The key must remain with an empty list under it: a missing key would give no value, which
    // does not equal QStringList().
    EXPECT_EQ(storedFavorites(), QStringList());
    EXPECT_TRUE(p.favoriteIds().isEmpty());
    for (const auto &d : p.doas())
        EXPECT_FALSE(d->isFavorite());
}

TEST_F(DoaProviderTest, AnUnknownIdChangesWritesAndAnnouncesNothing) {
    DoaProvider &p = provider();
    QSignalSpy spy(&p, &ChangeNotifier::changed);
    p.toggleFavorite(QStringLiteral("doa-tidak-ada"));
    p.toggleFavorite(QStringLiteral("DOA-SAPU-JAGAD"));
    EXPECT_EQ(spy.count(), 0);
    // Neither building the provider nor the two rejected ids may create the file. Ids are compared
    // with case, so the upper-case form of a real id is unknown too.
    EXPECT_FALSE(QFile::exists(prefsPath()));
    EXPECT_TRUE(p.favoriteIds().isEmpty());
}

// A preference file that cannot be written keeps the mark for this run.
TEST_F(DoaProviderTest, AFailedSaveKeepsTheMarkAndStillAnnounces) {
    // An ordinary file takes the place of the parent folder, so no path below it can be created
    // and the save fails whatever rights the user has.
    QFile blocker(home.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Preferences unwritable(home.filePath(QStringLiteral("not-a-folder/prefs.json")));
    DoaProvider p(unwritable, assets());
    QSignalSpy spy(&p, &ChangeNotifier::changed);
    p.toggleFavorite(kSapuJagad);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(p.favoriteIds(), QStringList{kSapuJagad});
    p.toggleShowFavoritesOnly();
    EXPECT_EQ(p.filteredList().size(), 1u);
}

} // namespace
} // namespace qalbenta
