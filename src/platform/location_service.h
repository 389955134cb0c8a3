#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace qalbenta {

struct GeoPosition {
    double latitude = 0;
    double longitude = 0;
};

// The location plug-in's service; it loads its back end at first use. Every
// answer comes through a callback on the caller's thread.
class LocationService {
public:
    enum class Permission { Denied, DeniedForever, WhileInUse, Always };
    using PositionCallback = std::function<void(std::optional<GeoPosition> position, const QString &error)>;

    virtual ~LocationService() = default;
    virtual bool isServiceEnabled() = 0;
    virtual Permission checkPermission() = 0;
    virtual Permission requestPermission() = 0;
    virtual void lastKnownPosition(PositionCallback done) = 0;
    // Ends with an error text when no position arrives within the time-out.
    virtual void currentPosition(int timeoutMs, PositionCallback done) = 0;
};

inline constexpr const char *kLocationPluginName = "QalbentaLocationPlugin";

} // namespace qalbenta
