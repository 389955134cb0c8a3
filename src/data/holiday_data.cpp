/*
 * Loads the holiday catalogue into a map by date text on first use and hands out that same map
 * afterwards.
 */
#include "data/holiday_data.h"

#include "data/json_asset.h"

namespace qalbenta {

const QMap<QString, HolidayItem> &builtInHolidays() {
    static const QMap<QString, HolidayItem> table = [] {
        QMap<QString, HolidayItem> map;
        // If a date occurs twice, the later record replaces the earlier one.
        for (const Json &r : jsonAsset(QStringLiteral(":/catalogue/holidays.json")).at("holidays"))
            map.insert(
                QString::fromStdString(r.at("date").get<std::string>()),
                {QString::fromStdString(r.at("description").get<std::string>()), r.value("isCutiBersama", false)});
        return map;
    }();
    return table;
}

} // namespace qalbenta
