#pragma once

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

namespace qalbenta {

// The cloud database's connection settings. The password never goes into the
// stored JSON: it lives in the credential store.
struct PostgresConfig {
    QString host;
    int port = 5432;
    QString database = QStringLiteral("db_quvelo");
    QString username = QStringLiteral("qalbenta");
    QString password;
    QString schema = QStringLiteral("sch_qalbenta");
    bool useSsl = false;
    bool autoSync = true;
    std::optional<QDateTime> lastSyncTime;

    // Host, port and password from the deployment settings.
    [[nodiscard]] static PostgresConfig defaults();
    [[nodiscard]] bool isConfigured() const;
    // The schema the statements use: the configured one, or sch_qalbenta.
    [[nodiscard]] QString schemaOrDefault() const;

    // Keys in field order, without "password".
    [[nodiscard]] nlohmann::ordered_json toMap() const;
    // An absent or null key takes its default; a stored "password" (the older
    // form) wins over storedPassword. Throws std::invalid_argument on a value
    // of the wrong kind.
    [[nodiscard]] static PostgresConfig fromMap(const nlohmann::ordered_json &map,
                                                const std::optional<QString> &storedPassword);

    bool operator==(const PostgresConfig &) const = default;
};

} // namespace qalbenta
