/*
 * Keeps the heading, the Qibla bearing and the facing flag in step from three inputs: the prayer
 * schedule, the compass subscription and the slider. Headings pass through normalised first, and
 * listeners are told only after the facing flag has been worked out from the new angles. Sensor
 * readings alone update wasFacing_, which limits the impulse to the moment of turning onto the
 * Qibla.
 */
#include "providers/qibla_provider.h"

#include "core/utils/qibla_calculator.h"
#include "providers/prayer_provider.h"

#include <QDebug>

#include <cmath>
#include <exception>

namespace qalbenta {
namespace {

// Brings an angle into 0 up to 360: 370 gives 10, while -400 leaves -40 after fmod and so becomes
// 320.
double normalised(double degrees) {
    double d = std::fmod(degrees + 360.0, 360.0);
    if (d < 0)
        d += 360.0;
    return d;
}

} // namespace

QiblaProvider::QiblaProvider(CompassSource *compass, PrayerProvider &prayer, std::function<void()> haptic,
                             QObject *parent)
    : ChangeNotifier(parent), compass_(compass), prayer_(prayer), haptic_(std::move(haptic)) {
    // Read once by hand, because the connection reports only later changes.
    followSchedule();
    connect(&prayer_, &ChangeNotifier::changed, this, &QiblaProvider::followSchedule);
    initCompass();
}

// Qt drops the connection to the prayer state by itself, whichever goes first.
QiblaProvider::~QiblaProvider() {
    // The callbacks capture this, so the subscription goes while the members they use still exist.
    subscription_.reset();
}

double QiblaProvider::offsetDegrees() const {
    return QiblaCalculator::getCompassOffset(heading_, qiblaAngle_);
}

void QiblaProvider::followSchedule() {
    if (const auto &schedule = prayer_.schedule())
        updateQiblaAngle(schedule->qiblaDirection());
}

void QiblaProvider::updateQiblaAngle(double bearing) {
    // The negated comparison also turns away a NaN bearing.
    if (!(std::abs(qiblaAngle_ - bearing) > 0.01))
        return;
    qiblaAngle_ = bearing;
    // Facing is a relation of the two angles; a new bearing can end it.
    isFacing_ = QiblaCalculator::isFacingQibla(heading_, qiblaAngle_);
    notifyListeners();
}

void QiblaProvider::setManualHeading(double heading) {
    heading_ = normalised(heading);
    isFacing_ = QiblaCalculator::isFacingQibla(heading_, qiblaAngle_);
    notifyListeners();
}

void QiblaProvider::initCompass() {
    if (!compass_ || !compass_->isPresent()) {
        onCompassLost();
        return;
    }
    try {
        subscription_ = compass_->subscribe([this](std::optional<double> heading) { onReading(heading); },
                                            [this](const QString &error) {
                                                qDebug().noquote() << "Compass error:" << error;
                                                onCompassLost();
                                            });
    } catch (const std::exception &e) {
        qDebug().noquote() << "Compass error:" << e.what();
        onCompassLost();
    }
}

void QiblaProvider::onReading(std::optional<double> heading) {
    // An empty reading leaves the last heading and facing flag as they were; the next real one
    // sets hasCompass_ again.
    if (!heading) {
        hasCompass_ = false;
        notifyListeners();
        return;
    }
    hasCompass_ = true;
    heading_ = normalised(*heading);
    isFacing_ = QiblaCalculator::isFacingQibla(heading_, qiblaAngle_);
    // From a start of not facing, the readings facing, facing, away, facing fire the impulse on
    // the first and the fourth.
    if (isFacing_ && !wasFacing_ && haptic_)
        haptic_();
    wasFacing_ = isFacing_;
    notifyListeners();
}

void QiblaProvider::onCompassLost() {
    hasCompass_ = false;
    notifyListeners();
}

void QiblaProvider::dispose() {
    subscription_.reset();
    disconnect(&prayer_, nullptr, this, nullptr);
}

} // namespace qalbenta
