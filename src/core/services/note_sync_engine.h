#pragma once

#include "models/postgres_config.h"
#include "models/sync_result.h"

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>

#include <functional>

namespace qalbenta {

struct ConnectionTestResult {
    bool success = false;
    QString host;
    bool isLanFallback = false;
    QString message;
    QStringList attempts;
};

// What the sync state object asks of the sync engine: one sync of an
// account's notes, whether any of them still waits for one, and the
// step-by-step connection test.
class NoteSyncEngine {
public:
    virtual ~NoteSyncEngine() = default;
    virtual QCoro::Task<SyncResult> performSync(PostgresConfig config, QString email) = 0;
    // A note of the account is new, edited or deleted here since its last upload.
    virtual QCoro::Task<bool> hasPendingNotes(QString email) = 0;
    virtual QCoro::Task<ConnectionTestResult> testConnectionDetailed(PostgresConfig config,
                                                                     std::function<void(QString)> progress) = 0;
};

} // namespace qalbenta
