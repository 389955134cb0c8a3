#pragma once

#include <QWidget>

namespace qalbenta {

class AlarmProvider;

// Above the tabs while a worship alarm rings: what rings, and the two ways to
// stop it. It takes no space otherwise.
class ActiveAlarmBanner : public QWidget {
    Q_OBJECT
public:
    explicit ActiveAlarmBanner(AlarmProvider &alarms, QWidget *parent = nullptr);

private:
    AlarmProvider &alarms_;
};

} // namespace qalbenta
