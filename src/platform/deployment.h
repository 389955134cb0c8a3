#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace qalbenta {

// The outside addresses, from the build's deployment settings; an
// environment variable of the same name (QALBENTA_...) wins.
enum class DeploymentKey {
    DuaAudioHost,
    VerseAudioHost,
    VerseReciter,
    SurahAudioHost,
    SurahReciter,
    FallbackSurahHost,
    FallbackSurahReciter,
    QuranApiAudioHost,
    QuranApiReciter,
    ShareHost,
    HolidayHost,
    IpLocationHost,
    Website,
    PrimaryWebHost,
    SecondWebHost,
    RelayHost,
    DevServer,
    DatabaseHost,
    DatabasePort,
    DatabasePassword,
    CaFile,
};

// A service path under a role's origin.
struct EndpointRole {
    DeploymentKey role;
    const char *path;
};

struct Endpoint {
    DeploymentKey role;
    QString url;
};

struct Deployment {
    [[nodiscard]] static QString value(DeploymentKey key);
    // "https://host" for a bare host (plain http for the IP geolocation
    // service and the development server); a value with a scheme stays as
    // it is; an unset role gives an empty text.
    [[nodiscard]] static QString origin(DeploymentKey key);
    // The roles' addresses in the order given; a role left unset is skipped.
    [[nodiscard]] static QList<Endpoint> endpoints(std::initializer_list<EndpointRole> roles);
};

[[nodiscard]] QStringList urlsOf(const QList<Endpoint> &endpoints);

} // namespace qalbenta
