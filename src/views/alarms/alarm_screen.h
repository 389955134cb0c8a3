#pragma once

#include "providers/alarm_provider.h"
#include "ui/icons.h"

#include <qcoro/qcorotask.h>

#include "ui/surface.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace qalbenta {

class NotificationService;

// The twelve worship alarms: switch them, move their times, choose and try
// their sounds, and stop or snooze the one that rings. Holds nothing of its
// own: every value comes from the alarm state when it announces.
class AlarmScreen : public ui::Surface {
    Q_OBJECT
public:
    AlarmScreen(AlarmProvider &alarms, NotificationService &notifications, QWidget *parent = nullptr);

private:
    QWidget *buildAppBar();
    QWidget *buildActivePanel();
    QWidget *buildHeaderPanel();
    QWidget *buildPhoneCard();
    QWidget *buildSection(ui::Icon icon, const QString &title, const QString &subtitle,
                          const std::vector<const AlarmItem *> &alarms);
    QWidget *buildSectionHeader(ui::Icon icon, const QString &title, const QString &subtitle);
    QWidget *buildAlarmCard(const AlarmItem &alarm);
    QWidget *buildTestSoundBar();

    void showSahurOffsetPicker(const AlarmItem &alarm);
    void showPrayerOffsetPicker(const AlarmItem &alarm);
    void showCustomTimePicker(const AlarmItem &alarm);
    void showSoundPicker(const AlarmItem &alarm);
    void showOffsetSheet(const AlarmItem &alarm, const QString &title, const std::vector<int> &minutes,
                         const std::function<QString(int)> &label);

    void snooze();
    QCoro::Task<void> testNotification(QString snack);

    AlarmProvider &alarms_;
    NotificationService &notifications_;
};

} // namespace qalbenta
