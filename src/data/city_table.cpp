/*
 * Answers city lookups by scanning one table, loaded from the catalogue on first use and unchanged
 * afterwards. The lookups return references into that table, so they stay valid until the program
 * shuts down and nothing is copied.
 */
#include "data/city_table.h"

#include "data/json_asset.h"

#include <limits>

namespace qalbenta {

const std::vector<CityLocation> &IslamicCities::cities() {
    static const std::vector<CityLocation> table = [] {
        std::vector<CityLocation> rows;
        const Json doc = readJsonAsset(QStringLiteral(":/catalogue/cities.json"));
        rows.reserve(doc.at("cities").size());
        // A row lacking one of these fields throws, and the whole table then fails to load.
        for (const Json &r : doc.at("cities")) {
            auto text = [&r](const char *key) { return QString::fromStdString(r.at(key).get<std::string>()); };
            rows.push_back({text("name"), text("province"), r.at("latitude").get<double>(),
                            r.at("longitude").get<double>(), text("zone")});
        }
        return rows;
    }();
    return table;
}

const CityLocation &IslamicCities::defaultCity() {
    // Needs at least one row in the catalogue, as do both searches below, which fall back on it.
    return cities().front();
}

const CityLocation &IslamicCities::findNearestCity(double latitude, double longitude) {
    const CityLocation *best = &defaultCity();
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const CityLocation &row : cities()) {
        const double dLat = row.latitude - latitude;
        const double dLon = row.longitude - longitude;
        // No square root is needed, since squares order the rows just as distances do. A step of 3
        // and 4 degrees compares as 25.
        const double d = dLat * dLat + dLon * dLon;
        // A NaN distance compares false and never wins.
        if (d < bestDistance) {
            bestDistance = d;
            best = &row;
        }
    }
    return *best;
}

const CityLocation &IslamicCities::cityByName(const QString &name) {
    for (const CityLocation &row : cities()) {
        if (row.name == name)
            return row;
    }
    return defaultCity();
}

} // namespace qalbenta
