#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace qalbenta {

// Dates as the application shows them: Indonesian names whatever the
// system's own locale is.
inline const QLocale &indonesianLocale() {
    static const QLocale locale(QLocale::Indonesian, QLocale::Indonesia);
    return locale;
}

// "Senin, 6 Januari 2025".
inline QString formatLongDate(QDate date) {
    return indonesianLocale().toString(date, QStringLiteral("dddd, d MMMM yyyy"));
}

// "Januari 2025".
inline QString formatMonthYear(QDate date) {
    return indonesianLocale().toString(date, QStringLiteral("MMMM yyyy"));
}

// "Jan", "Mei", "Agu".
inline QString formatShortMonth(QDate date) {
    return indonesianLocale().toString(date, QStringLiteral("MMM"));
}

} // namespace qalbenta
