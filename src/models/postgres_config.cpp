/*
 * Assembles connection settings from the deployment values and a stored JSON map. defaults lays
 * the deployment's host, port and password over the member defaults, and fromMap lets each key
 * present in the map win over that result. toMap leaves the password out, so a caller restoring
 * settings has to hand it back as storedPassword.
 */
#include "models/postgres_config.h"

#include "platform/deployment.h"

#include <stdexcept>

namespace qalbenta {
namespace {

using nlohmann::ordered_json;

// An empty text is present and therefore kept; only an absent or null key takes the fallback.
QString textOf(const ordered_json &map, const char *key, const QString &fallback) {
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return fallback;
    if (!it->is_string())
        throw std::invalid_argument(std::string("\"") + key + "\" is not text");
    return QString::fromStdString(it->get<std::string>());
}

bool flagOf(const ordered_json &map, const char *key, bool fallback) {
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return fallback;
    if (!it->is_boolean())
        throw std::invalid_argument(std::string("\"") + key + "\" is not a truth value");
    return it->get<bool>();
}

int portOf(const ordered_json &map, int fallback) {
    const auto it = map.find("port");
    if (it == map.end() || it->is_null())
        return fallback;
    if (it->is_number_integer())
        return it->get<int>();
    // Anything else is read through its text form.
    const std::string text = it->is_string() ? it->get<std::string>() : it->dump();
    bool ok = false;
    // The text " 5433 " gives 5433. A value that is present but not a whole number, such as
    // 5433.5, gives 5432 and not the fallback.
    const int port = QString::fromStdString(text).trimmed().toInt(&ok);
    return ok ? port : 5432;
}

} // namespace

PostgresConfig PostgresConfig::defaults() {
    PostgresConfig c;
    c.host = Deployment::value(DeploymentKey::DatabaseHost);
    bool ok = false;
    const int port = Deployment::value(DeploymentKey::DatabasePort).toInt(&ok);
    // Empty or non-numeric text leaves ok false, so the member default of 5432 stands.
    if (ok && port > 0)
        c.port = port;
    c.password = Deployment::value(DeploymentKey::DatabasePassword);
    return c;
}

bool PostgresConfig::isConfigured() const {
    // The password and port are not looked at: settings with an empty password still count as
    // configured.
    return !host.isEmpty() && !database.isEmpty() && !username.isEmpty();
}

QString PostgresConfig::schemaOrDefault() const {
    // Needed because a stored empty schema passes through fromMap unchanged.
    return schema.isEmpty() ? QStringLiteral("sch_qalbenta") : schema;
}

ordered_json PostgresConfig::toMap() const {
    ordered_json map = ordered_json::object();
    map["host"] = host.toStdString();
    map["port"] = port;
    map["database"] = database.toStdString();
    map["username"] = username.toStdString();
    map["schema"] = schema.toStdString();
    map["useSsl"] = useSsl;
    map["autoSync"] = autoSync;
    // The key is written even without a sync, as null, which fromMap reads as no time.
    if (lastSyncTime)
        map["lastSyncTime"] = lastSyncTime->toString(Qt::ISODateWithMs).toStdString();
    else
        map["lastSyncTime"] = nullptr;
    return map;
}

PostgresConfig PostgresConfig::fromMap(const ordered_json &map, const std::optional<QString> &storedPassword) {
    if (!map.is_object())
        throw std::invalid_argument("settings are not an object");
    const PostgresConfig d = defaults();
    PostgresConfig c;
    c.host = textOf(map, "host", d.host);
    c.port = portOf(map, d.port);
    c.database = textOf(map, "database", d.database);
    c.username = textOf(map, "username", d.username);
    // Order of preference: the map's own password, then storedPassword, then the deployment's. An
    // empty storedPassword that is set still beats the deployment's.
    c.password = textOf(map, "password", storedPassword.value_or(d.password));
    c.schema = textOf(map, "schema", d.schema);
    c.useSsl = flagOf(map, "useSsl", d.useSsl);
    c.autoSync = flagOf(map, "autoSync", d.autoSync);
    const auto last = map.find("lastSyncTime");
    if (last != map.end() && !last->is_null()) {
        const std::string text = last->is_string() ? last->get<std::string>() : last->dump();
        const QDateTime at = QDateTime::fromString(QString::fromStdString(text), Qt::ISODateWithMs);
        // Unlike the other keys, a time that does not parse is dropped without an exception.
        if (at.isValid())
            c.lastSyncTime = at;
    }
    return c;
}

} // namespace qalbenta
