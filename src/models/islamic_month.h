#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace qalbenta {

// Records of the seasonal programmes. The catalogue's records are built once
// and shared by reference; the countdown and the imsakiyah rows are built
// per call and belong to the caller.

struct IslamicImportantNote {
    QString title;
    QString subtitle;
    QString body;
    QString source;
    QString icon; // a meaning, such as "star"; the screen picks the glyph
};

struct IslamicMonthDua {
    QString title;
    QString arabic;
    QString latin;
    QString translation;
    QString source;
};

struct IslamicMonthFeature {
    int month = 9; // 1..12, 1 = Muharram
    QString name;
    QString arabicName;
    QString title;
    QString subtitle;
    QString badge;
    bool isSacred = false;
    quint32 color = 0; // ARGB of the month's cards
    QString icon;
    QString scheduleTitle;
    QStringList checklist;
    std::vector<IslamicImportantNote> importantNotes;
    std::vector<IslamicMonthDua> duas;
};

struct RamadhanRundownItem {
    QString id;
    QString title;
    QString description;
    QString source;
};

struct RamadhanRundownPhase {
    QString label;
    QString title;
    QString timeWindow;
    QString description;
    quint32 color = 0;
    QString icon;
    std::vector<RamadhanRundownItem> items;
};

struct RamadhanCountdownInfo {
    bool isRamadhan = false;
    int ramadhanDay = 0;
    int daysLeft = 0;
    int hoursLeft = 0;
    int minutesLeft = 0;
    int targetHijriYear = 0;
    QDateTime startDate; // local midnight of 1 Ramadhan
    QString subtitle;
    QString title;

    friend bool operator==(const RamadhanCountdownInfo &, const RamadhanCountdownInfo &) = default;
};

struct DailyImsakiyahRow {
    int day = 1;    // 1..30
    QDateTime date; // local midnight
    QString label;  // "5 Ramadhan"
    QString sahur;  // "HH:mm"
    QString imsak;
    QString subuh;
    QString buka;
    QString isya;
    QString note; // empty when the day has none
    bool isToday = false;
    bool isOddNight = false;
    // False for the 30th row of a month of 29 days: the label names the day it
    // really is, and there is no sahur or imsak.
    bool inMonth = true;

    friend bool operator==(const DailyImsakiyahRow &, const DailyImsakiyahRow &) = default;
};

} // namespace qalbenta
