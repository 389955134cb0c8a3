#pragma once

#include <QDateTime>
#include <QString>

namespace qalbenta {

// The outcome of one note sync, direct or through the relay.
struct SyncResult {
    bool success = false;
    QString message;
    int pushedCount = 0;
    int pulledCount = 0;
    QDateTime completedAt;

    [[nodiscard]] static SyncResult failure(QString message, QDateTime at) {
        return SyncResult{false, std::move(message), 0, 0, std::move(at)};
    }
};

} // namespace qalbenta
