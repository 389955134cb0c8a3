#pragma once

#include "platform/running_lock.h"

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace qalbenta {

// One running copy per user and data folder. Counts, the day's checklist and
// the alarms are each written whole, so a second copy on the same data would
// undo the first one's changes; a second start hands over to the first
// instead.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The lock and the channel both follow from the data folder, so two homes
    // of one user each get their copy.
    explicit SingleInstance(const QString &dataDir, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this process is now the running copy and listens for later
    // starts; false when another copy holds the data folder.
    bool claim();

    // From a later start: asks the running copy to come to the front. False
    // when it did not answer in time.
    bool askRunningCopyToShow(int timeoutMs = 5000);

signals:
    // A later start asked for this copy's window.
    void showRequested();

private:
    void onConnection();

    QString serverName_;
    RunningLock lock_;
    QLocalServer *server_ = nullptr;
};

// Lets the running copy of that process id take the foreground, which the
// system otherwise keeps for the process the user just started.
void allowForeground(qint64 pid);

} // namespace qalbenta
