#pragma once

#include "providers/prayer_provider.h"
#include "ui/surface.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace qalbenta {

// Today's prayer times for the current place: the next prayer with its
// countdown, the six times with their adhan switches, the Dhuha window, and
// the city sheet. It keeps no state of its own.
class PrayerScreen : public ui::Surface {
    Q_OBJECT
public:
    // What the screen reads of the worship alarms, wired by the root.
    struct AdhanAlarm {
        QString id;
        bool isEnabled = false;
    };
    struct Alarms {
        ChangeNotifier *source = nullptr; // announces every alarm change
        std::function<std::vector<AdhanAlarm>()> list;
        // False when the change could not be stored (and so was undone).
        std::function<bool(const QString &id)> toggle;
        std::function<void()> openSettings; // empty: no settings button
    };

    PrayerScreen(PrayerProvider &prayer, Alarms alarms, QWidget *parent = nullptr);

    // The detect button's work: detect, then report on this screen.
    void detectWithReport();

private:
    QWidget *buildTitleBar();
    QWidget *buildBody();
    QWidget *buildLocationCard();
    QWidget *buildNextPrayerCard();
    QWidget *buildDhuhaCard();
    QWidget *buildPrayerTimeRow(int index);
    void showCitySelectorDialog();
    void setDetecting(bool detecting);
    static QCoro::Task<void> runDetection(QPointer<PrayerScreen> screen, PrayerProvider *prayer);

    PrayerProvider &prayer_;
    Alarms alarms_;
    QWidget *detectButton_ = nullptr;
    QWidget *detectSpinner_ = nullptr;
};

} // namespace qalbenta
