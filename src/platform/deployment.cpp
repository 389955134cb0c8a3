/*
 * Resolves each deployment key to a text, and from that builds web origins and full endpoint
 * addresses. A key is paired with its environment variable and built-in default, value() picks
 * between the two, origin() adds a scheme where none is given, and endpoints() joins origins with
 * paths. Nothing is cached, so a changed environment variable shows at the next call. An empty
 * value travels through as the mark of an unset role.
 */
#include "platform/deployment.h"

#include "deployment_defaults.h"

#include <QtGlobal>

namespace qalbenta {
namespace {

struct Setting {
    const char *environment;
    const char *fallback;
};

// The switch has no default label, so compilers can warn when a new key lacks its case here.
Setting setting(DeploymentKey key) {
    switch (key) {
    case DeploymentKey::DuaAudioHost: return {"QALBENTA_DUA_AUDIO_HOST", QALBENTA_DEFAULT_DUA_AUDIO_HOST};
    case DeploymentKey::VerseAudioHost: return {"QALBENTA_VERSE_AUDIO_HOST", QALBENTA_DEFAULT_VERSE_AUDIO_HOST};
    case DeploymentKey::VerseReciter: return {"QALBENTA_VERSE_RECITER", QALBENTA_DEFAULT_VERSE_RECITER};
    case DeploymentKey::SurahAudioHost: return {"QALBENTA_SURAH_AUDIO_HOST", QALBENTA_DEFAULT_SURAH_AUDIO_HOST};
    case DeploymentKey::SurahReciter: return {"QALBENTA_SURAH_RECITER", QALBENTA_DEFAULT_SURAH_RECITER};
    case DeploymentKey::FallbackSurahHost:
        return {"QALBENTA_FALLBACK_SURAH_HOST", QALBENTA_DEFAULT_FALLBACK_SURAH_HOST};
    case DeploymentKey::FallbackSurahReciter:
        return {"QALBENTA_FALLBACK_SURAH_RECITER", QALBENTA_DEFAULT_FALLBACK_SURAH_RECITER};
    case DeploymentKey::QuranApiAudioHost:
        return {"QALBENTA_QURAN_API_AUDIO_HOST", QALBENTA_DEFAULT_QURAN_API_AUDIO_HOST};
    case DeploymentKey::QuranApiReciter: return {"QALBENTA_QURAN_API_RECITER", QALBENTA_DEFAULT_QURAN_API_RECITER};
    case DeploymentKey::ShareHost: return {"QALBENTA_SHARE_HOST", QALBENTA_DEFAULT_SHARE_HOST};
    case DeploymentKey::HolidayHost: return {"QALBENTA_HOLIDAY_HOST", QALBENTA_DEFAULT_HOLIDAY_HOST};
    case DeploymentKey::IpLocationHost: return {"QALBENTA_IP_LOCATION_HOST", QALBENTA_DEFAULT_IP_LOCATION_HOST};
    case DeploymentKey::Website: return {"QALBENTA_WEBSITE", QALBENTA_DEFAULT_WEBSITE};
    case DeploymentKey::PrimaryWebHost: return {"QALBENTA_PRIMARY_WEB_HOST", QALBENTA_DEFAULT_PRIMARY_WEB_HOST};
    case DeploymentKey::SecondWebHost: return {"QALBENTA_SECOND_WEB_HOST", QALBENTA_DEFAULT_SECOND_WEB_HOST};
    case DeploymentKey::RelayHost: return {"QALBENTA_RELAY_HOST", QALBENTA_DEFAULT_RELAY_HOST};
    case DeploymentKey::DevServer: return {"QALBENTA_DEV_SERVER", QALBENTA_DEFAULT_DEV_SERVER};
    case DeploymentKey::DatabaseHost: return {"QALBENTA_DATABASE_HOST", QALBENTA_DEFAULT_DATABASE_HOST};
    case DeploymentKey::DatabasePort: return {"QALBENTA_DATABASE_PORT", QALBENTA_DEFAULT_DATABASE_PORT};
    case DeploymentKey::DatabasePassword:
        return {"QALBENTA_DATABASE_PASSWORD", QALBENTA_DEFAULT_DATABASE_PASSWORD};
    case DeploymentKey::CaFile: return {"QALBENTA_CA_FILE", QALBENTA_DEFAULT_CA_FILE};
    }
    return {"", ""};
}

} // namespace

QString Deployment::value(DeploymentKey key) {
    const Setting s = setting(key);
    // The fallback applies only when the variable is not set at all; one that is set but empty
    // still wins, and endpoints() then skips that role.
    return qEnvironmentVariable(s.environment, QString::fromUtf8(s.fallback));
}

QString Deployment::origin(DeploymentKey key) {
    const QString v = value(key);
    if (v.isEmpty() || v.contains(QLatin1String("://")))
        return v;
    // These two keys alone get plain http. Any other bare value gets https, even a port or a
    // password, so keys that are not hosts need value() instead.
    const bool plain = key == DeploymentKey::IpLocationHost || key == DeploymentKey::DevServer;
    return (plain ? QStringLiteral("http://") : QStringLiteral("https://")) + v;
}

QList<Endpoint> Deployment::endpoints(std::initializer_list<EndpointRole> roles) {
    QList<Endpoint> list;
    for (const EndpointRole &r : roles) {
        const QString o = origin(r.role);
        if (!o.isEmpty())
            list.append({r.role, o + QLatin1String(r.path)});
    }
    return list;
}

QStringList urlsOf(const QList<Endpoint> &endpoints) {
    QStringList urls;
    for (const Endpoint &e : endpoints)
        urls.append(e.url);
    return urls;
}

} // namespace qalbenta
