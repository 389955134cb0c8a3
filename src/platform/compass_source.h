#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace qalbenta {

// Ends the readings when destroyed.
class CompassSubscription {
public:
    virtual ~CompassSubscription() = default;
};

// The device's heading, in degrees from north. A machine without a sensor
// says so at once rather than staying silent, so that the Qibla screen can
// offer turning by hand.
class CompassSource {
public:
    // No heading: the sensor has no reading just now.
    using Reading = std::function<void(std::optional<double> heading)>;
    // The readings have ended.
    using Failure = std::function<void(const QString &error)>;

    virtual ~CompassSource() = default;
    [[nodiscard]] virtual bool isPresent() const = 0;
    // Throws when the sensor cannot be opened.
    [[nodiscard]] virtual std::unique_ptr<CompassSubscription> subscribe(Reading reading, Failure failure) = 0;
};

// The desktop's: no sensor at all.
class AbsentCompassSource final : public CompassSource {
public:
    [[nodiscard]] bool isPresent() const override { return false; }
    [[nodiscard]] std::unique_ptr<CompassSubscription> subscribe(Reading, Failure failure) override;
};

} // namespace qalbenta
