#pragma once

#include "core/database/local_db_service.h"
#include "core/services/note_sync_engine.h"
#include "models/postgres_config.h"
#include "models/sync_result.h"
#include "platform/clock.h"
#include "platform/http_client.h"
#include "platform/pg_client.h"

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace qalbenta {

// A database host to try, and whether it is the development server.
struct CandidateHost {
    QString host;
    bool isDevServer = false;
};

// Brings one account's notes in step with the cloud database: upload what is
// pending, then pull the account's live notes. Directly over PostgreSQL when
// a candidate host connects, else through the web service's relay.
class PostgresSyncService final : public NoteSyncEngine {
public:
    PostgresSyncService(LocalDbService &database, HttpClient &http, const Clock &clock);

    // Ordinary failures are in the result; only a local database failure
    // while the relay reads the pending notes escapes.
    QCoro::Task<SyncResult> performSync(PostgresConfig config, QString email) override;
    QCoro::Task<bool> hasPendingNotes(QString email) override;
    // Never throws; every step is reported through progress.
    QCoro::Task<ConnectionTestResult> testConnectionDetailed(PostgresConfig config,
                                                             std::function<void(QString)> progress) override;

    // The first candidate that connects, or none.
    QCoro::Task<std::unique_ptr<PgConnection>> openWithFallback(PostgresConfig config);
    // Creates what is missing of the cloud schema. Throws PgError.
    static QCoro::Task<void> ensureTablesExist(PgConnection &connection, QString schema);
    // The relay path, for an e-mail already trimmed and lower case.
    QCoro::Task<SyncResult> performHttpSyncRelay(QString email);

    [[nodiscard]] static std::vector<CandidateHost> candidateHosts(const PostgresConfig &config);

private:
    LocalDbService &database_;
    HttpClient &http_;
    const Clock &clock_;
};

} // namespace qalbenta
