#pragma once

#include "providers/prayer_provider.h"
#include "providers/qibla_provider.h"
#include "ui/icons.h"
#include "ui/surface.h"

#include <QWidget>

#include <functional>

namespace qalbenta {

// Which way to turn to face the Kaaba: the place and its bearing, a status
// line, the dial, three figures, and turning by hand where there is no
// compass.
class QiblaScreen : public ui::Surface {
    Q_OBJECT
public:
    QiblaScreen(QiblaProvider &qibla, PrayerProvider &prayer, QWidget *parent = nullptr);

private:
    QWidget *buildTitleBar();
    QWidget *buildLocationCard();
    QWidget *buildStatusLine();
    QWidget *buildDial();
    QWidget *buildStatCard(const QString &label, ui::Icon icon, std::function<QString(const QiblaProvider &)> value);
    QWidget *buildManualCard();
    QWidget *buildHintCard();

    QiblaProvider &qibla_;
    PrayerProvider &prayer_;
};

} // namespace qalbenta
