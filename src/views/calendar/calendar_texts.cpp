/*
 * Composes the calendar's wording and picks an event's mark from plain data, without touching a
 * widget. Missing Hijri dates become a sentence here, so callers can pass an optional straight on.
 */
#include "views/calendar/calendar_texts.h"

#include "core/utils/hijri_helper.h"
#include "providers/indonesian_date.h"

namespace qalbenta {

QString CalendarTexts::monthTitle(QDate focusedMonth) {
    return formatMonthYear(focusedMonth);
}

QString CalendarTexts::hijriMonthLine(const std::optional<HijriDate> &firstDay) {
    if (!firstDay)
        return QStringLiteral("Bulan Hijriyah: di luar rentang kalender");
    // Drops the day by cutting after the first space: "1 Syawwal 1446 H" becomes "Syawwal 1446 H".
    // This relies on the day coming first in the formatted date.
    const QString full = HijriHelper::formatHijriDate(*firstDay);
    return QStringLiteral("Bulan Hijriyah: ") + full.mid(full.indexOf(QLatin1Char(' ')) + 1);
}

const QStringList &CalendarTexts::weekdayHeadings() {
    // Built on the first call and shared after that. The order must match the Monday-first columns
    // of the grid.
    static const QStringList headings{QStringLiteral("Sen"), QStringLiteral("Sel"), QStringLiteral("Rab"),
                                      QStringLiteral("Kam"), QStringLiteral("Jum"), QStringLiteral("Sab"),
                                      QStringLiteral("Ahd")};
    return headings;
}

QString CalendarTexts::selectedHijriLine(const std::optional<HijriDate> &hijri) {
    return hijri ? HijriHelper::formatHijriDate(*hijri) : QStringLiteral("Tanggal Hijriyah tidak tersedia");
}

QString CalendarTexts::monthProgrammeButton(const HijriDate &hijri) {
    return QStringLiteral("Buka Jadwal Sahur, Imsak, Buka Puasa & Catatan Bulan ") +
           HijriHelper::monthName(hijri.month);
}

QString CalendarTexts::syncResult(bool ok) {
    return ok ? QStringLiteral("Hari Libur Nasional & Cuti Bersama berhasil disinkronkan!")
              : QStringLiteral("Mode offline aktif: Menggunakan kalender terkurasi.");
}

QString CalendarTexts::cellName(const CalendarDayItem &cell) {
    return formatLongDate(cell.date);
}

// Joins Hijri date, holiday and event titles in that order, skipping what is absent; a day with
// none gives an empty string.
QString CalendarTexts::cellDescription(const CalendarDayItem &cell) {
    QStringList parts;
    if (cell.hijri)
        parts << HijriHelper::formatHijriDate(*cell.hijri);
    if (cell.holiday)
        parts << cell.holiday->description;
    for (const IslamicEvent &e : cell.events)
        parts << e.title;
    return parts.join(QStringLiteral(", "));
}

// The order is the priority: an event flagged as both national holiday and sunnah fast is marked
// Holiday. Wajib is the fallback, so an event with none of the four flags gets it too.
CalendarMarker CalendarTexts::markerFor(const IslamicEvent &event) {
    if (event.isNationalHoliday)
        return CalendarMarker::Holiday;
    if (event.isCutiBersama)
        return CalendarMarker::Leave;
    if (event.isHaramFasting)
        return CalendarMarker::Haram;
    if (event.isSunnahFasting)
        return CalendarMarker::Sunnah;
    return CalendarMarker::Wajib;
}

} // namespace qalbenta
