// The catalogues are read on a worker beside the start while the root may
// already ask for them; each is parsed once, whoever asks first.
#include "data/city_table.h"
#include "data/json_asset.h"
#include "data/start_catalogues.h"

#include <gtest/gtest.h>

#include <QThreadPool>

#include <thread>
#include <vector>

namespace qalbenta {
namespace {

TEST(JsonAsset, ReadersOnManyThreadsShareOneParse) {
    // Each test runs in a process of its own, so nothing is parsed yet.
    const QString path = QStringLiteral(":/catalogue/cities.json");
    std::vector<const Json *> seen(8, nullptr);
    std::vector<std::thread> readers;
    for (std::size_t i = 0; i < seen.size(); ++i)
        readers.emplace_back([&seen, &path, i] { seen[i] = &jsonAsset(path); });
    for (std::thread &reader : readers)
        reader.join();
    for (const Json *doc : seen)
        EXPECT_EQ(doc, &jsonAsset(path));
    EXPECT_EQ(jsonAsset(path).at("cities").size(), 331u);
}

TEST(JsonAsset, TheStartFindsWhatWasReadAsideWhileItAsks) {
    readStartCataloguesAside();
    // Asked at once, as the root does while the worker is still reading.
    const Json &zikir = jsonAsset(QStringLiteral(":/catalogue/zikir.json"));
    const CityLocation &first = IslamicCities::defaultCity();
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(&zikir, &jsonAsset(QStringLiteral(":/catalogue/zikir.json")));
    EXPECT_FALSE(zikir.at("morning").empty());
    EXPECT_EQ(&first, &IslamicCities::cities().front());
    EXPECT_EQ(first.name, QStringLiteral("Jakarta Pusat"));
}

} // namespace
} // namespace qalbenta
