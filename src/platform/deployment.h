#pragma once

#include <QString>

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

struct Deployment {
    [[nodiscard]] static QString value(DeploymentKey key);
    // "https://host" for a bare host (plain http for the IP geolocation
    // service and the development server); a value with a scheme stays as
    // it is; an unset role gives an empty text.
    [[nodiscard]] static QString origin(DeploymentKey key);
};

} // namespace qalbenta
