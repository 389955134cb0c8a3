#pragma once

#include "core/utils/change_notifier.h"
#include "platform/preferences.h"

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

namespace qalbenta {

class Clock;
class HttpCancel;
class HttpClient;
class NotificationService;

// The program's own release, as the host's version information states it.
inline constexpr const char *kAppVersion = "1.2.21";
inline constexpr int kAppBuildNumber = 25;

// A manifest that cannot be used: not an object, a value of the wrong type,
// or a version that is not made of digits and dots.
class ManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The release a manifest offers.
struct AppUpdateInfo {
    QString version = QString::fromLatin1(kAppVersion);
    int buildNumber = kAppBuildNumber;
    QString apkUrl;
    QString apkSize = QStringLiteral("67.1 MB");
    qint64 apkSizeBytes = 70383601;
    QString title = QStringLiteral("Pembaruan Qalbenta");
    QStringList changelog;
    // SHA-256 of the installer, lower-case hex; empty when the manifest has none.
    QString sha256;
    // The manifest came over a verified TLS connection. Only such a
    // manifest's digest may authorise starting the installer.
    bool fromSecureHost = false;

    // Throws ManifestError.
    [[nodiscard]] static AppUpdateInfo fromJson(const Json &json);
    [[nodiscard]] bool canAuthoriseInstall() const { return fromSecureHost && !sha256.isEmpty(); }
};

// What a check ended in. A check that reached no server is not "up to date".
struct UpdateCheckResult {
    enum class Status { UpdateAvailable, UpToDate, Unreachable, Throttled, Busy };
    Status status = Status::Unreachable;
    std::optional<AppUpdateInfo> update;
};

struct DownloadResult {
    enum class Outcome {
        Started,        // verified, and the installer was started
        Cancelled,
        Busy,           // another download runs
        Unverifiable,   // no digest from a secure manifest: nothing was fetched
        TooSmall,
        DigestMismatch,
        StartFailed,
        Failed,         // the transfer failed; error says why
    };
    Outcome outcome = Outcome::Failed;
    QString error;
    QString path;
};

struct DownloadState {
    double progress = 0;
    qint64 received = 0;
    qint64 total = 0;
    bool cancelled = false;
    bool operator==(const DownloadState &) const = default;
};

// Checks the service's manifest for a newer release and downloads, verifies
// and starts its installer. It opens no window: it announces its state and
// gives results; the update views show them.
class UpdateService : public ChangeNotifier {
    Q_OBJECT
public:
    static constexpr const char *kLastCheckKey = "qalbenta_last_update_check_millis";
    static constexpr qint64 kCheckInterval = 24LL * 60 * 60 * 1000;
    // Anything this small is an error page or a cut-off, not an installer.
    static constexpr qint64 kMinimumInstallerBytes = 1024LL * 1024;

    // tempDir: the per-user temporary folder; downloads go to its app_update folder.
    UpdateService(Preferences &preferences, HttpClient &http, NotificationService &notifications,
                  const Clock &clock, QString tempDir, QObject *parent = nullptr);
    ~UpdateService() override;

    // Unforced checks run at most once a day after a manifest was read.
    QCoro::Task<UpdateCheckResult> checkUpdate(bool force);
    // Downloads the installer, verifies it against the manifest's digest and
    // starts it. Progress is announced; cancelDownload ends it quietly.
    QCoro::Task<DownloadResult> downloadAndInstall(AppUpdateInfo info);
    void cancelDownload();

    [[nodiscard]] bool isChecking() const { return isChecking_; }
    [[nodiscard]] bool isDownloading() const { return isDownloading_; }
    [[nodiscard]] const DownloadState &downloadState() const { return download_; }
    // The outcome of the last check that ran past its throttle.
    [[nodiscard]] const UpdateCheckResult &lastCheck() const { return lastCheck_; }

    [[nodiscard]] static bool isVersionGreater(const QString &remote);
    // "Qalbenta_v1_2_22.apk"
    [[nodiscard]] static QString installerFileName(const QString &version);
    [[nodiscard]] QString installerPath(const QString &version) const;
    // The manifest addresses in the order they are tried; unset roles are left out.
    [[nodiscard]] static QStringList manifestUrls();

private:
    QCoro::Task<UpdateCheckResult> runCheck(qint64 startedMs);

    Preferences &preferences_;
    HttpClient &http_;
    NotificationService &notifications_;
    const Clock &clock_;
    QString tempDir_;
    bool isChecking_ = false;
    bool isDownloading_ = false;
    // The running download's connection, so that a cancel can drop it.
    std::shared_ptr<HttpCancel> activeDownload_;
    DownloadState download_;
    UpdateCheckResult lastCheck_;
};

} // namespace qalbenta
