#pragma once

#include "models/holiday_item.h"
#include "platform/clock.h"
#include "platform/http_client.h"
#include "platform/lifetime.h"
#include "platform/preferences.h"

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>

#include <optional>
#include <string>

namespace qalbenta {

// Indonesian national holidays and collective leave days (cuti bersama): a
// per-year table fetched from the national-holiday service, then the
// built-in table of 2025 to 2027, then five fixed yearly dates.
class IndonesianHolidays {
public:
    // origin: "https://host" of the national-holiday service.
    IndonesianHolidays(const Clock &clock, Preferences &preferences, HttpClient &http, QString origin);
    IndonesianHolidays(const IndonesianHolidays &) = delete;
    IndonesianHolidays &operator=(const IndonesianHolidays &) = delete;

    [[nodiscard]] std::optional<HolidayItem> getHolidayForDate(QDate date) const;

    // Fills the year's table from a stored body younger than 30 days, else
    // from the service. True when either gave a table; every failure is false.
    QCoro::Task<bool> syncHolidays(int year, bool force = false);

    // Replaces the year's table with the body's entries; false, with the
    // table untouched, when the body is not the service's shape.
    bool parseAndPopulate(int year, const QByteArray &body);

    // Counts every change to the tables, so a caller can tell whether a
    // sync brought anything new.
    [[nodiscard]] int revision() const { return revision_; }

    // "yyyy-MM-dd", the year padded to four digits.
    [[nodiscard]] static QString formatDateKey(QDate date);
    [[nodiscard]] static std::string bodyKey(int year);
    [[nodiscard]] static std::string timeKey(int year);

    static constexpr qint64 kFreshForMs = 30LL * 24 * 60 * 60 * 1000;

private:
    QCoro::Task<bool> fetch(int year);

    const Clock &clock_;
    Preferences &preferences_;
    HttpClient &http_;
    QString origin_;
    QHash<int, QHash<QString, HolidayItem>> runtimeCache_;
    // The stored time of the body each year's table was read from, so a
    // fresh body is parsed once, not at every month turn.
    QHash<int, qint64> parsedStoredTime_;
    int revision_ = 0;
    Lifetime lifetime_;
};

} // namespace qalbenta
