#pragma once

#include "core/services/notification_service.h"
#include "core/utils/change_notifier.h"
#include "platform/clock.h"
#include "platform/preferences.h"
#include "providers/sunnah_fasting.h"

#include <QTimer>

#include <optional>

namespace qalbenta {

// The H-1 switch of the sunnah fasting screen and what it promises: one
// notification at 17:30 on the eve of every listed fast while the program
// runs. The day already reminded of is stored, so a restart on the same eve
// does not remind twice.
class SunnahFastingReminder : public ChangeNotifier {
    Q_OBJECT
public:
    static constexpr auto kSwitchKey = "puasa_sunnah_reminder_h1";
    static constexpr auto kRemindedKey = "puasa_sunnah_reminder_last_day_v1";
    static constexpr int kNotificationId = 9800;

    SunnahFastingReminder(const Clock &clock, Preferences &preferences, NotificationService &notifications,
                          QObject *parent = nullptr);

    [[nodiscard]] bool enabled() const { return enabled_; }
    // Stores the switch; false, with nothing changed, when the write failed.
    bool setEnabled(bool on);
    // The reminder waiting to be given, if any.
    [[nodiscard]] const std::optional<FastingReminder> &nextReminder() const { return next_; }

    // Gives the reminder when it is due and plans the next one. Its own
    // timer calls it; a caller with a clock tick of its own may too.
    void tick();

private:
    void plan(const QDateTime &now);

    const Clock &clock_;
    Preferences &preferences_;
    NotificationService &notifications_;
    bool enabled_ = true;
    std::optional<QDate> lastReminded_;
    std::optional<FastingReminder> next_;
    QTimer timer_;
};

} // namespace qalbenta
