/*
 * Keeps the cloud settings in the preferences and the credential store, and runs note syncs
 * through the engine for the signed-in account. Construction starts loadConfig(); syncs and
 * connection tests wait for its configLoaded signal. Manual, automatic and follow-up syncs all end
 * in runSync(), where isSyncing_ admits one at a time. The coroutines take a LifeToken before they
 * wait and test it afterwards, since the provider may be destroyed meanwhile; members may only be
 * touched while the token holds.
 */
#include "providers/sync_provider.h"

#include "core/utils/launch.h"
#include "platform/credential_store.h"
#include "platform/preferences.h"

#include <qcoro/qcorosignal.h>

#include <QDebug>
#include <QTimer>

#include <exception>

namespace qalbenta {
namespace {

const std::string kConfigKey = "postgres_config";
const QString kPasswordKey = QStringLiteral("postgres_password");
const char *const kSilentError = "Silent auto-sync background error:";

// Decides whether stored settings are kept whole. If they point elsewhere, readStoredConfig()
// falls back to the defaults and carries over only the auto-sync switch and the last sync time.
bool isDeploymentTarget(const PostgresConfig &c) {
    return c.host != QLatin1String("localhost") && c.database == QLatin1String("db_quvelo") &&
           c.schema == QLatin1String("sch_qalbenta");
}

// Older versions stored the JSON as text; accept the object too.
Json decodeStored(const Json &stored) {
    // Text that is not valid JSON throws here; loadConfig() catches it and goes on with the
    // defaults.
    if (stored.is_string())
        return Json::parse(stored.get<std::string>());
    return stored;
}

} // namespace

SyncProvider::SyncProvider(Preferences &preferences, CredentialStore &credentials, NoteSyncEngine &engine,
                           const Clock &clock, QObject *parent)
    : ChangeNotifier(parent), preferences_(preferences), credentials_(credentials), engine_(engine), clock_(clock),
      config_(PostgresConfig::defaults()) {
    // The task runs at once up to its first real wait, so loading may already be finished when the
    // constructor returns.
    launch(loadConfig(), "Error loading postgres config:");
}

QCoro::Task<void> SyncProvider::loadConfig() {
    const LifeToken token = alive();
    try {
        co_await readStoredConfig();
    } catch (const std::exception &e) {
        if (!token)
            co_return;
        qWarning().noquote() << "Error loading postgres config: " + QString::fromUtf8(e.what());
        // The defaults serve this run but are not written back here, and loading still counts as
        // finished below. Otherwise everything waiting for configLoaded would hang.
        config_ = PostgresConfig::defaults();
    }
    if (!token)
        co_return;
    // Set before the signal, so that whoever asks from now on does not wait for a signal that
    // comes only once.
    isConfigLoaded_ = true;
    notifyListeners();
    emit configLoaded();
    if (config_.autoSync && config_.isConfigured()) {
        // The callback held when the wait ends, not the one held now.
        QTimer::singleShot(kStartDelayMs, Qt::PreciseTimer, this,
                           [this] { launch(runSilently(afterSyncCallback_), kSilentError); });
    }
}

QCoro::Task<void> SyncProvider::readStoredConfig() {
    const LifeToken token = alive();
    const std::optional<Json> stored = preferences_.value(kConfigKey);
    if (!stored) {
        config_ = PostgresConfig::defaults();
        co_await store(config_);
        co_return;
    }
    const Json map = decodeStored(*stored);
    std::optional<QString> secret;
    // Without a password in the JSON the secret belongs to the credential store. The older form
    // carries it itself, so the store is not asked and storedPassword_ stays empty until store()
    // has written it.
    if (!map.contains("password")) {
        secret = co_await credentials_.read(kPasswordKey);
        if (!token)
            co_return;
        storedPassword_ = secret;
    }
    const PostgresConfig read = PostgresConfig::fromMap(map, secret);
    if (isDeploymentTarget(read)) {
        config_ = read;
        // The older form kept the password in the JSON: move it out now.
        if (map.contains("password"))
            co_await store(config_);
        co_return;
    }
    PostgresConfig fresh = PostgresConfig::defaults();
    fresh.autoSync = read.autoSync;
    fresh.lastSyncTime = read.lastSyncTime;
    config_ = fresh;
    co_await store(config_);
}

// Resumes only while the provider lives: the signal's own object is the
// receiver of the resumption.
QCoro::Task<void> SyncProvider::untilConfigLoaded() {
    // The flag is tested first: a wait begun after the signal would not end.
    if (!isConfigLoaded_)
        co_await qCoro(this, &SyncProvider::configLoaded);
}

void SyncProvider::updateAuthAndNotes(bool isLoggedIn, std::function<void()> afterSync, QString email) {
    // Trimmed and lowered, so that a different case or stray spaces do not look like a change of
    // account.
    const QString account = email.trimmed().toLower();
    const bool differs = account != currentEmail_ || isLoggedIn != isLoggedIn_;
    currentEmail_ = account;
    isLoggedIn_ = isLoggedIn;
    // Replaced even when the account is the same, so that later syncs call the newest callback.
    afterSyncCallback_ = std::move(afterSync);
    if (differs && isLoggedIn_ && !currentEmail_.isEmpty()) {
        // Put off to the next turn of the event loop, so the caller finishes its own update first.
        // With this as the context object, the timer does nothing once the provider is gone.
        QTimer::singleShot(0, this, [this, callback = afterSyncCallback_] { launch(runSilently(callback), kSilentError); });
    }
}

QCoro::Task<SyncResult> SyncProvider::triggerSync(std::function<void()> callback) {
    co_await untilConfigLoaded();
    co_return co_await runSync(std::move(callback), false);
}

QCoro::Task<SyncResult> SyncProvider::runSync(std::function<void()> callback, bool isFollowUp) {
    // There is no wait between this test and setting isSyncing_, so two calls cannot both get
    // through. A refusal is a failed result, not an exception, and the callback is not called.
    if (isSyncing_)
        co_return SyncResult::failure(QStringLiteral("Sinkronisasi sedang berlangsung."), clock_.now());
    if (!isLoggedIn_ || currentEmail_.isEmpty())
        co_return SyncResult::failure(QStringLiteral("Silakan masuk ke akun untuk menyinkronkan catatan."),
                                      clock_.now());

    const LifeToken token = alive();
    // Copies, so that a change of account or settings during the sync does not reach into the one
    // already running.
    const QString email = currentEmail_;
    const PostgresConfig config = config_;
    isSyncing_ = true;
    addLog(QStringLiteral("Memulai sinkronisasi catatan akun ") + email + QStringLiteral("..."));
    notifyListeners();

    SyncResult result;
    try {
        result = co_await engine_.performSync(config, email);
    } catch (...) {
        if (token) {
            // Must be cleared before the exception goes on, or every later sync would be refused
            // as already running.
            isSyncing_ = false;
            notifyListeners();
        }
        throw;
    }
    if (!token)
        co_return result;
    // Cleared before the follow-up check below, because silentSyncAllowed() refuses while it is
    // set.
    isSyncing_ = false;

    if (result.success) {
        // Built on the settings of now, not on the copy the sync started with, so that a change
        // saved meanwhile survives and only the time is new.
        PostgresConfig next = config_;
        next.lastSyncTime = result.completedAt;
        co_await saveConfig(next);
        if (!token)
            co_return result;
        addLog(QStringLiteral("Sinkronisasi (%1) selesai: %2 diunggah, %3 ditarik.")
                   .arg(email)
                   .arg(result.pushedCount)
                   .arg(result.pulledCount));
        // Called through a copy, because the callback may itself lead to updateAuthAndNotes(),
        // which replaces the member.
        const std::function<void()> after = afterSyncCallback_;
        if (after)
            after();
        if (callback)
            callback();
        // A note saved while this sync ran is still pending: one more sync
        // takes it, at the next turn. A follow-up has none of its own, so a
        // note the server keeps refusing cannot make the syncs spin.
        if (!isFollowUp && silentSyncAllowed())
            QTimer::singleShot(0, this, [this, email] { launch(followUp(email), kSilentError); });
    } else {
        addLog(QStringLiteral("Sinkronisasi gagal: ") + result.message);
    }
    notifyListeners();
    co_return result;
}

bool SyncProvider::silentSyncAllowed() const {
    return !isSyncing_ && config_.autoSync && config_.isConfigured() && isLoggedIn_ && !currentEmail_.isEmpty();
}

QCoro::Task<void> SyncProvider::followUp(QString email) {
    const LifeToken token = alive();
    const bool pending = co_await engine_.hasPendingNotes(email);
    // Everything is tested again after the wait: the account may have changed, or another sync may
    // have started, while the engine was asked.
    if (!token || !pending || email != currentEmail_ || !silentSyncAllowed())
        co_return;
    co_await runSync({}, true);
}

QCoro::Task<std::optional<SyncResult>> SyncProvider::triggerSyncSilently(std::function<void()> onSyncCompleted) {
    co_await untilConfigLoaded();
    if (!silentSyncAllowed())
        co_return std::nullopt;
    // Exceptions end here as an empty result. A sync that merely failed still reaches the caller
    // as a SyncResult with its message.
    try {
        std::function<void()> done = [onSyncCompleted] {
            if (onSyncCompleted)
                onSyncCompleted();
        };
        const SyncResult result = co_await triggerSync(std::move(done));
        co_return result;
    } catch (const std::exception &e) {
        qWarning().noquote() << QStringLiteral("Silent auto-sync background error: ") + QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

QCoro::Task<void> SyncProvider::runSilently(std::function<void()> onSyncCompleted) {
    co_await triggerSyncSilently(std::move(onSyncCompleted));
}

QCoro::Task<void> SyncProvider::saveConfig(PostgresConfig config) {
    const LifeToken token = alive();
    // Comes before store(), which may put the fallback password into config_; assigned afterwards,
    // it would undo that.
    config_ = config;
    co_await store(config);
    if (token)
        notifyListeners();
}

QCoro::Task<void> SyncProvider::store(PostgresConfig config) {
    const LifeToken token = alive();
    preferences_.setString(kConfigKey, QString::fromStdString(config.toMap().dump()));
    const QString fallback = PostgresConfig::defaults().password;
    // The deployment password needs no entry: it is what an absent one means.
    if (config.password == storedPassword_.value_or(fallback))
        co_return;
    const QString secret = config.password;
    const bool kept = co_await credentials_.write(kPasswordKey, secret);
    if (!token)
        co_return;
    if (kept) {
        storedPassword_ = secret;
    } else if (config_.password == secret) {
        // Never kept in the clear: without a protected store the sync runs
        // on the deployment password.
        config_.password = fallback;
    }
}

QCoro::Task<bool> SyncProvider::testConnection() {
    const LifeToken token = alive();
    // Set before the wait for the settings, so listeners see the test as running from the start.
    isTesting_ = true;
    addLog(QStringLiteral("Memulai tes koneksi ke server cloud..."));
    notifyListeners();
    co_await untilConfigLoaded();
    // The token is captured by value: a progress line that arrives after the provider is gone is
    // dropped instead of reaching a dead object.
    std::function<void(QString)> progress = [this, token](QString line) {
        if (token)
            addLog(line);
    };
    const PostgresConfig config = config_;
    bool success = false;
    try {
        const ConnectionTestResult result = co_await engine_.testConnectionDetailed(config, std::move(progress));
        if (!token)
            co_return result.success;
        success = result.success;
        const QString outcome = !result.message.isEmpty() ? result.message
                                : success                ? QStringLiteral("Terhubung")
                                                         : QStringLiteral("Gagal");
        addLog(QStringLiteral("Hasil akhir tes koneksi: ") + outcome);
    } catch (const std::exception &e) {
        if (!token)
            co_return false;
        addLog(QStringLiteral("Tes koneksi error: ") + QString::fromUtf8(e.what()));
        success = false;
    }
    isTesting_ = false;
    notifyListeners();
    co_return success;
}

void SyncProvider::clearLogs() {
    syncLogs_.clear();
    notifyListeners();
}

// Does not notify listeners; that is left to the calling methods. The list is newest first, so the
// 51st line pushes out the one at the end.
void SyncProvider::addLog(const QString &message) {
    syncLogs_.prepend(QLatin1Char('[') + clock_.now().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("] ") +
                      message);
    while (syncLogs_.size() > kMaxLogLines)
        syncLogs_.removeLast();
}

} // namespace qalbenta
