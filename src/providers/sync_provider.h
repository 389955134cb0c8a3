#pragma once

#include "core/services/note_sync_engine.h"
#include "core/utils/change_notifier.h"
#include "models/postgres_config.h"
#include "models/sync_result.h"
#include "platform/clock.h"

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qalbenta {

class CredentialStore;
class Preferences;

// The cloud settings, the account handed over by the root, and the one sync
// that may run at a time. It syncs on its own two seconds after the settings
// are loaded and whenever the signed-in account changes. No sync and no
// connection test starts before the stored settings are read: the password
// comes from the desktop's keyring, which may answer late.
class SyncProvider : public ChangeNotifier {
    Q_OBJECT
public:
    static constexpr int kMaxLogLines = 50;
    static constexpr int kStartDelayMs = 2000;

    SyncProvider(Preferences &preferences, CredentialStore &credentials, NoteSyncEngine &engine, const Clock &clock,
                 QObject *parent = nullptr);

    [[nodiscard]] const PostgresConfig &config() const { return config_; }
    // Until then config() holds the deployment's defaults, not what is stored.
    [[nodiscard]] bool isConfigLoaded() const { return isConfigLoaded_; }
    [[nodiscard]] bool isSyncing() const { return isSyncing_; }
    [[nodiscard]] bool isTesting() const { return isTesting_; }
    // Newest first.
    [[nodiscard]] const QStringList &syncLogs() const { return syncLogs_; }
    [[nodiscard]] const QString &currentEmail() const { return currentEmail_; }
    [[nodiscard]] bool isLoggedIn() const { return isLoggedIn_; }

    void updateAuthAndNotes(bool isLoggedIn, std::function<void()> afterSync, QString email);
    QCoro::Task<SyncResult> triggerSync(std::function<void()> callback = {});
    // Nothing when a sync runs, automatic sync is off, the settings are
    // incomplete or nobody is signed in; errors only reach the log.
    QCoro::Task<std::optional<SyncResult>> triggerSyncSilently(std::function<void()> onSyncCompleted = {});
    QCoro::Task<void> saveConfig(PostgresConfig config);
    QCoro::Task<bool> testConnection();
    void clearLogs();

signals:
    // The stored settings are in force, or the defaults when there were none
    // or they could not be read. Once per run.
    void configLoaded();

private:
    QCoro::Task<void> loadConfig();
    QCoro::Task<void> readStoredConfig();
    QCoro::Task<void> untilConfigLoaded();
    [[nodiscard]] bool silentSyncAllowed() const;
    QCoro::Task<SyncResult> runSync(std::function<void()> callback, bool isFollowUp);
    QCoro::Task<void> followUp(QString email);
    QCoro::Task<void> runSilently(std::function<void()> onSyncCompleted);
    // JSON to the preferences, the password to the credential store.
    QCoro::Task<void> store(PostgresConfig config);
    void addLog(const QString &message);

    Preferences &preferences_;
    CredentialStore &credentials_;
    NoteSyncEngine &engine_;
    const Clock &clock_;
    PostgresConfig config_;
    bool isConfigLoaded_ = false;
    bool isSyncing_ = false;
    bool isTesting_ = false;
    QStringList syncLogs_;
    QString currentEmail_;
    bool isLoggedIn_ = false;
    std::function<void()> afterSyncCallback_;
    // What the credential store is known to hold, so that a save does not
    // ask the desktop's keyring again for the same secret.
    std::optional<QString> storedPassword_;
};

} // namespace qalbenta
