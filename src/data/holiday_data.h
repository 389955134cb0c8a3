#pragma once

#include "models/holiday_item.h"

#include <QMap>
#include <QString>

namespace qalbenta {

// The built-in national holidays and leave days of 2025 to 2027, by date key
// "yyyy-MM-dd". They answer when no synchronised table has the day.
[[nodiscard]] const QMap<QString, HolidayItem> &builtInHolidays();

} // namespace qalbenta
