#pragma once

#include "core/utils/change_notifier.h"
#include "platform/compass_source.h"

#include <functional>
#include <memory>

namespace qalbenta {

class PrayerProvider;

// Where the device points, the Qibla bearing of the current place, and
// whether the one faces the other. The bearing follows the prayer schedule,
// so a new city turns the Kaaba marker at once.
class QiblaProvider : public ChangeNotifier {
    Q_OBJECT
public:
    // Jakarta Pusat's bearing, until the first schedule exists.
    static constexpr double kDefaultQiblaAngle = 295.1;

    // compass may be null: no sensor. haptic, a medium impulse, may be empty.
    QiblaProvider(CompassSource *compass, PrayerProvider &prayer, std::function<void()> haptic = {},
                  QObject *parent = nullptr);
    ~QiblaProvider() override;

    [[nodiscard]] double heading() const { return heading_; }
    [[nodiscard]] double qiblaAngle() const { return qiblaAngle_; }
    [[nodiscard]] bool hasCompass() const { return hasCompass_; }
    [[nodiscard]] bool isFacing() const { return isFacing_; }
    // The signed turn to the Qibla; positive turns right.
    [[nodiscard]] double offsetDegrees() const;

    // A change of less than a hundredth of a degree is ignored.
    void updateQiblaAngle(double bearing);
    // The slider's heading: no impulse, as the hand already knows.
    void setManualHeading(double heading);
    void dispose();

private:
    void initCompass();
    void onReading(std::optional<double> heading);
    void onCompassLost();
    void followSchedule();

    CompassSource *compass_;
    PrayerProvider &prayer_;
    std::function<void()> haptic_;
    std::unique_ptr<CompassSubscription> subscription_;
    double heading_ = 0;
    double qiblaAngle_ = kDefaultQiblaAngle;
    bool hasCompass_ = true;
    bool isFacing_ = false;
    bool wasFacing_ = false;
};

} // namespace qalbenta
