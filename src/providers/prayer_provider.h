#pragma once

#include "core/utils/change_notifier.h"
#include "models/city_location.h"
#include "models/prayer_schedule.h"
#include "platform/clock.h"
#include "platform/location_service.h"

#include <qcoro/qcorotask.h>

#include <QTimeZone>
#include <QTimer>

#include <optional>

namespace qalbenta {

class HttpClient;
class Preferences;

// Where the user is, today's prayer schedule there, and a clock that ticks
// every second. The place is always a built-in city: chosen by hand, else the
// nearest to the device's position, else to the IP address's, else Jakarta.
class PrayerProvider : public ChangeNotifier {
    Q_OBJECT
public:
    static constexpr const char *kManualCityKey = "manual_city_chosen";
    static constexpr const char *kSavedCityKey = "saved_city_name";
    static constexpr const char *kUseGpsKey = "use_gps";

    // When the first detection of the place starts: at once, or when
    // startLocating() is called (after the first frame: loading the location
    // service costs the start its time).
    enum class Locate { AtOnce, WhenStarted };

    // location may be null: a machine without the location plug-in.
    PrayerProvider(LocationService *location, HttpClient &http, Preferences &preferences, const Clock &clock,
                   QTimeZone zone = QTimeZone::systemTimeZone(), QObject *parent = nullptr,
                   Locate locate = Locate::AtOnce);

    [[nodiscard]] const std::optional<PrayerSchedule> &schedule() const { return schedule_; }
    [[nodiscard]] const CityLocation &selectedCity() const { return selectedCity_; }
    [[nodiscard]] std::optional<double> latitude() const { return latitude_; }
    [[nodiscard]] std::optional<double> longitude() const { return longitude_; }
    [[nodiscard]] bool isUsingGps() const { return isUsingGps_; }
    [[nodiscard]] bool isLoading() const { return isLoading_; }
    [[nodiscard]] const QString &locationName() const { return locationName_; }
    [[nodiscard]] const QDateTime &now() const { return now_; }

    QCoro::Task<void> selectCity(CityLocation city);
    // True when a city was detected; false when Jakarta was applied.
    QCoro::Task<bool> enableGpsLocation();
    QCoro::Task<bool> detectActiveLocation(bool storeChoice);

    // One second of the clock; a new calendar day computes that day's times.
    void tick();
    void dispose();
    // Starts the first detection held back by Locate::WhenStarted; a second
    // call, or one when none is held, does nothing.
    void startLocating();

private:
    void initPrayerTimes(Locate locate);
    QCoro::Task<void> locateAtStart();
    QCoro::Task<std::optional<GeoPosition>> devicePosition();
    QCoro::Task<std::optional<GeoPosition>> detectLocationFromNetwork();
    void applyDetectedCity(const CityLocation &city);
    void setDkiJakartaFallback();
    void calculatePrayerTimesForLocation(const QString &name, double latitude, double longitude);

    LocationService *location_;
    HttpClient &http_;
    Preferences &preferences_;
    const Clock &clock_;
    QTimeZone zone_;
    std::optional<PrayerSchedule> schedule_;
    CityLocation selectedCity_;
    std::optional<double> latitude_;
    std::optional<double> longitude_;
    bool isUsingGps_ = false;
    bool isLoading_ = true;
    QString locationName_ = QStringLiteral("Jakarta, DKI Jakarta");
    QDateTime now_;
    std::optional<QDateTime> calculatedAt_;
    // Raised by every choice by hand, so that a detection which ends later
    // never overrides it.
    quint64 choiceGeneration_ = 0;
    QTimer ticker_;
    bool locatingHeld_ = false;
};

} // namespace qalbenta
