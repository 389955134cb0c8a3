#pragma once

#include <QString>

namespace qalbenta {

// One built-in city. The zone is a label shown beside the province; no
// computation reads it.
struct CityLocation {
    QString name;
    QString province;
    double latitude;  // degrees, north positive
    double longitude; // degrees, east positive
    QString zone;
};

} // namespace qalbenta
