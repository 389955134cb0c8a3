/*
 * Works out the prayer schedule for one place and keeps it current. The place comes from a city
 * the user chose, else from the device's position, else from a network lookup, and Jakarta stands
 * in when none of these gives one. Every route ends in calculatePrayerTimesForLocation, which
 * remembers its inputs so that the one-second tick can repeat the calculation when the date
 * changes. Detection waits on slow answers, so it checks after waiting that the provider still
 * lives and that choiceGeneration_ has not moved, which means the user has picked a city
 * meanwhile.
 */
#include "providers/prayer_provider.h"

#include "core/utils/kemenag_prayer_calculator.h"
#include "core/utils/qibla_calculator.h"
#include "data/city_table.h"
#include "platform/deployment.h"
#include "platform/http_client.h"
#include "platform/preferences.h"

#include <qcoro/qcorofuture.h>

#include <nlohmann/json.hpp>

#include <QDebug>
#include <QFuture>
#include <QPromise>
#include <QStringDecoder>

#include <array>
#include <memory>

namespace qalbenta {
namespace {

QString cityDisplayName(const CityLocation &city) { return city.name + QStringLiteral(", ") + city.province; }

// After automatic detection all of DKI Jakarta reads as Jakarta.
QString detectedDisplayName(const CityLocation &city) {
    return city.province == QLatin1String("DKI Jakarta") ? QStringLiteral("Jakarta, DKI Jakarta")
                                                          : cityDisplayName(city);
}

using PositionResult = std::pair<std::optional<GeoPosition>, QString>;

// The location service answers through a callback; this waits for it.
QCoro::Task<PositionResult> awaitPosition(std::function<void(LocationService::PositionCallback)> ask) {
    // Shared because QPromise can only be moved, while a std::function needs a callable it can
    // copy. The callback's copy also keeps the promise alive until the answer comes.
    auto promise = std::make_shared<QPromise<PositionResult>>();
    QFuture<PositionResult> answer = promise->future();
    promise->start();
    ask([promise](std::optional<GeoPosition> position, const QString &error) {
        promise->addResult(PositionResult{position, error});
        promise->finish();
    });
    co_return co_await answer;
}

} // namespace

PrayerProvider::PrayerProvider(LocationService *location, HttpClient &http, Preferences &preferences,
                               const Clock &clock, QTimeZone zone, QObject *parent, Locate locate)
    : ChangeNotifier(parent), location_(location), http_(http), preferences_(preferences), clock_(clock),
      zone_(std::move(zone)), selectedCity_(IslamicCities::defaultCity()), now_(clock.now()) {
    // With a saved manual city the schedule is ready when the constructor returns; otherwise it
    // may still be absent while the ticker already runs.
    initPrayerTimes(locate);
    connect(&ticker_, &QTimer::timeout, this, &PrayerProvider::tick);
    ticker_.start(1000);
}

void PrayerProvider::dispose() { ticker_.stop(); }

void PrayerProvider::calculatePrayerTimesForLocation(const QString &name, double latitude, double longitude) {
    latitude_ = latitude;
    longitude_ = longitude;
    locationName_ = name;
    const QDateTime now = clock_.now();
    // Set before the calculation, so a failure also counts as done for this date: tick tries again
    // at the next date change, not every second.
    calculatedAt_ = now;
    try {
        const KemenagPrayerTimes t = KemenagPrayerCalculator::calculate(latitude, longitude, now, zone_);
        schedule_.emplace(t.subuh, t.syuruq, t.dzuhur, t.ashar, t.maghrib, t.isya, name,
                          QiblaCalculator::bearing(latitude, longitude), t.dhuha);
        // The next prayer is an instant at the place, which may fall on the
        // device's day before or after when its zone is far from the place's.
        auto day = [&](int offset) {
            // Converted to the place's zone before days are added, so that they count on its
            // calendar. For a zone at UTC+7, 20:00 UTC on the 1st is 03:00 on the 2nd, so offsets
            // -1 and 1 give the 1st and the 3rd.
            const KemenagPrayerTimes d =
                KemenagPrayerCalculator::calculate(latitude, longitude, now.toTimeZone(zone_).addDays(offset), zone_);
            return std::array<QDateTime, 6>{d.subuh, d.syuruq, d.dzuhur, d.ashar, d.maghrib, d.isya};
        };
        schedule_->setNeighbourDays(day(-1), day(1));
    } catch (const std::exception &e) {
        // Only where the sun neither rises nor sets; no table city is there.
        qWarning().noquote() << "Error calculating prayer times:" << e.what();
        // Also drops a schedule already made above when only a neighbouring day failed, so none is
        // left without its neighbours.
        schedule_.reset();
    }
}

void PrayerProvider::initPrayerTimes(Locate locate) {
    isLoading_ = true;
    notifyListeners();
    const bool manual = preferences_.boolean(kManualCityKey).value_or(false);
    const std::optional<QString> saved = preferences_.string(kSavedCityKey);
    // Both are needed: detection clears the flag but leaves the saved name, which must then be
    // ignored here.
    if (manual && saved) {
        selectedCity_ = IslamicCities::cityByName(*saved);
        isUsingGps_ = false;
        calculatePrayerTimesForLocation(cityDisplayName(selectedCity_), selectedCity_.latitude,
                                        selectedCity_.longitude);
        isLoading_ = false;
        notifyListeners();
    } else if (locate == Locate::AtOnce) {
        locateAtStart();
    } else {
        // isLoading_ stays true until startLocating has run the search.
        locatingHeld_ = true;
    }
}

void PrayerProvider::startLocating() {
    if (!locatingHeld_)
        return;
    // Cleared first, so a second call starts no second search.
    locatingHeld_ = false;
    locateAtStart();
}

QCoro::Task<void> PrayerProvider::locateAtStart() {
    const LifeToken token = alive();
    const quint64 generation = choiceGeneration_;
    const bool detected = co_await detectActiveLocation(false);
    if (!token)
        co_return;
    // Detection also answers false when the user picked a city during the search; the fallback
    // would then overwrite that choice.
    if (!detected && generation == choiceGeneration_)
        setDkiJakartaFallback();
    isLoading_ = false;
    notifyListeners();
}

QCoro::Task<std::optional<GeoPosition>> PrayerProvider::devicePosition() {
    if (!location_ || !location_->isServiceEnabled())
        co_return std::nullopt;
    LocationService::Permission permission = location_->checkPermission();
    if (permission == LocationService::Permission::Denied)
        permission = location_->requestPermission();
    if (permission != LocationService::Permission::WhileInUse && permission != LocationService::Permission::Always)
        co_return std::nullopt;
    // A local copy, so that nothing is read from the provider after the first wait, when it may be
    // gone. The service itself must outlast both requests.
    LocationService *service = location_;
    PositionResult current =
        co_await awaitPosition([service](LocationService::PositionCallback done) { service->currentPosition(5000, done); });
    if (current.first)
        co_return current.first;
    // No fresh fix came, so an older one will do: it only has to pick the nearest city.
    PositionResult last =
        co_await awaitPosition([service](LocationService::PositionCallback done) { service->lastKnownPosition(done); });
    co_return last.first;
}

QCoro::Task<std::optional<GeoPosition>> PrayerProvider::detectLocationFromNetwork() {
    HttpRequest request;
    request.url = QUrl(Deployment::origin(DeploymentKey::IpLocationHost) + QStringLiteral("/json"));
    request.connectTimeoutMs = 4000;
    request.silenceTimeoutMs = 4000;
    // The answer is a few hundred bytes; anything far larger is not it.
    request.maxBodyBytes = 64 * 1024;
    try {
        const HttpResponse response = co_await http_.send(request);
        if (response.status != 200)
            co_return std::nullopt;
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(response.body);
        if (utf8.hasError())
            co_return std::nullopt;
        // Malformed JSON throws here, as do a status that is not text and a missing coordinate
        // below; the catch turns each into no position.
        const auto body = nlohmann::json::parse(text.toStdString());
        if (!body.is_object() || body.value("status", std::string()) != "success")
            co_return std::nullopt;
        const auto &lat = body.at("lat");
        const auto &lon = body.at("lon");
        if (!lat.is_number() || !lon.is_number())
            co_return std::nullopt;
        co_return GeoPosition{lat.get<double>(), lon.get<double>()};
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

// Calculates for the table city's coordinates, not the measured ones, so the times match those of
// the same city chosen by hand. Announcing is left to the caller.
void PrayerProvider::applyDetectedCity(const CityLocation &city) {
    selectedCity_ = city;
    isUsingGps_ = true;
    calculatePrayerTimesForLocation(detectedDisplayName(city), city.latitude, city.longitude);
}

QCoro::Task<bool> PrayerProvider::detectActiveLocation(bool storeChoice) {
    const LifeToken token = alive();
    const quint64 generation = choiceGeneration_;
    std::optional<GeoPosition> position;
    try {
        position = co_await devicePosition();
    } catch (const std::exception &e) {
        // A failure here counts as no position, so the network is still tried.
        qWarning().noquote() << "Device location detection error:" << e.what();
    }
    if (!token)
        co_return false;
    if (!position) {
        try {
            position = co_await detectLocationFromNetwork();
        } catch (const std::exception &e) {
            qWarning().noquote() << "Network/cellular location detection error:" << e.what();
        }
        if (!token)
            co_return false;
    }
    if (!position)
        co_return false;
    // The user chose a city while we were looking: that choice stands.
    if (generation != choiceGeneration_)
        co_return false;
    applyDetectedCity(IslamicCities::findNearestCity(position->latitude, position->longitude));
    // Stored only after success, so a failed attempt leaves the saved manual choice for the next
    // start.
    if (storeChoice) {
        preferences_.setBoolean(kManualCityKey, false);
        preferences_.setBoolean(kUseGpsKey, true);
    }
    notifyListeners();
    co_return true;
}

// Writes no preference: Jakarta is shown for now, and the next start decides afresh from what was
// stored before.
void PrayerProvider::setDkiJakartaFallback() {
    selectedCity_ = IslamicCities::defaultCity();
    isUsingGps_ = false;
    calculatePrayerTimesForLocation(QStringLiteral("Jakarta, DKI Jakarta"), -6.1805, 106.8284);
    notifyListeners();
}

QCoro::Task<bool> PrayerProvider::enableGpsLocation() {
    const LifeToken token = alive();
    const quint64 generation = choiceGeneration_;
    const bool detected = co_await detectActiveLocation(true);
    if (!token)
        co_return false;
    if (!detected && generation == choiceGeneration_)
        setDkiJakartaFallback();
    co_return detected;
}

QCoro::Task<void> PrayerProvider::selectCity(CityLocation city) {
    // Raised before anything else, so that a search still waiting sees the new choice and gives up
    // its result. Nothing here waits, so the city is applied and stored when the call returns.
    ++choiceGeneration_;
    selectedCity_ = city;
    isUsingGps_ = false;
    calculatePrayerTimesForLocation(cityDisplayName(city), city.latitude, city.longitude);
    preferences_.setString(kSavedCityKey, city.name);
    preferences_.setBoolean(kManualCityKey, true);
    preferences_.setBoolean(kUseGpsKey, false);
    notifyListeners();
    co_return;
}

void PrayerProvider::tick() {
    now_ = clock_.now();
    // The calculation moves calculatedAt_ to the new date, so this runs once per date change. The
    // name passed is locationName_ itself, by reference, so the callee must not clear that member
    // before reading it.
    if (calculatedAt_ && calculatedAt_->date() != now_.date() && latitude_ && longitude_)
        calculatePrayerTimesForLocation(locationName_, *latitude_, *longitude_);
    notifyListeners();
}

} // namespace qalbenta
