#pragma once

#include <QWidget>

#include <functional>

class QStackedLayout;

namespace qalbenta {

class PrayerProvider;

// The next prayer of the current place with its countdown, the Qibla bearing
// and a link that detects the place again; a spinner box until the first
// schedule is there. Only the countdown changes on the second's tick.
class PrayerCountdownCard : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(QWidget *from)> openPrayer;
        std::function<void(QWidget *from)> openQibla;
    };

    PrayerCountdownCard(PrayerProvider &prayer, Actions actions, QWidget *parent = nullptr);

private:
    QWidget *buildCard();
    void refreshLocation();

    PrayerProvider &prayer_;
    Actions actions_;
    QStackedLayout *stack_ = nullptr;
};

} // namespace qalbenta
