#include "providers/sunnah_fasting_reminder.h"

#include "core/utils/launch.h"

namespace qalbenta {
namespace {

// The timer wakes at least this often, so that a suspended machine or a
// changed system clock costs at most a minute.
constexpr qint64 kLongestSleepMs = 60 * 1000;

QCoro::Task<void> deliver(NotificationService &notifications, FastingReminder reminder) {
    co_await notifications.showNotification(SunnahFastingReminder::kNotificationId, reminder.title, reminder.message,
                                            QStringLiteral("chime"));
}

} // namespace

SunnahFastingReminder::SunnahFastingReminder(const Clock &clock, Preferences &preferences,
                                             NotificationService &notifications, QObject *parent)
    : ChangeNotifier(parent), clock_(clock), preferences_(preferences), notifications_(notifications) {
    enabled_ = preferences_.boolean(kSwitchKey).value_or(true);
    if (const auto day = preferences_.string(kRemindedKey)) {
        const QDate parsed = QDate::fromString(*day, Qt::ISODate);
        if (parsed.isValid())
            lastReminded_ = parsed;
    }
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &SunnahFastingReminder::tick);
    // The first look waits for the event loop, after start-up's own work.
    timer_.start(0);
}

bool SunnahFastingReminder::setEnabled(bool on) {
    if (!preferences_.setBoolean(kSwitchKey, on))
        return false;
    if (on != enabled_) {
        enabled_ = on;
        plan(clock_.now());
        notifyListeners();
    }
    return true;
}

void SunnahFastingReminder::tick() {
    const QDateTime now = clock_.now();
    const auto due = nextFastingReminder(now, enabled_, lastReminded_);
    if (due && due->at <= now) {
        // Recorded before it is sent: a crash may lose one, never repeat one.
        lastReminded_ = due->fastDate;
        preferences_.setString(kRemindedKey, due->fastDate.toString(Qt::ISODate));
        launch(deliver(notifications_, *due), "Fasting reminder:");
    }
    plan(now);
}

void SunnahFastingReminder::plan(const QDateTime &now) {
    auto next = nextFastingReminder(now, enabled_, lastReminded_);
    const bool changed = next != next_;
    next_ = std::move(next);
    if (next_)
        timer_.start(static_cast<int>(std::clamp<qint64>(now.msecsTo(next_->at), 0, kLongestSleepMs)));
    else if (enabled_)
        timer_.start(static_cast<int>(kLongestSleepMs));
    else
        timer_.stop();
    if (changed)
        notifyListeners();
}

} // namespace qalbenta
