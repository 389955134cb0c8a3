#pragma once

#include "models/city_location.h"

#include <vector>

namespace qalbenta {

// The built-in cities, in the order of the city sheet; that order also
// settles ties. Every "not found" yields the first row.
struct IslamicCities {
    [[nodiscard]] static const std::vector<CityLocation> &cities();
    [[nodiscard]] static const CityLocation &defaultCity();

    // Nearest by squared difference in plain degrees; an earlier row wins a
    // tie, and a position that is not a number gets the default row.
    [[nodiscard]] static const CityLocation &findNearestCity(double latitude, double longitude);

    // The first row of exactly that name (case counts), else the default row.
    [[nodiscard]] static const CityLocation &cityByName(const QString &name);
};

} // namespace qalbenta
