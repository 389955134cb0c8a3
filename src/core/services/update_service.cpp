/*
 * Fetches a release manifest, decides whether it offers something newer than the running build,
 * and downloads, verifies and hands over the installer. checkUpdate guards and throttles a run,
 * runCheck walks the endpoints, and AppUpdateInfo::fromJson turns an answer into checked fields.
 * The caller passes that info to downloadAndInstall, which refuses it unless it has a digest and
 * came over https. The service may be gone when an awaited call returns, so the coroutines test a
 * LifeToken before touching members again. activeDownload_ marks which download currently owns the
 * shared download state.
 */
#include "core/services/update_service.h"

#include "core/services/notification_service.h"
#include "core/utils/endpoint_loop.h"
#include "platform/clock.h"
#include "platform/deployment.h"
#include "platform/http_client.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>
#include <limits>
#include <utility>

namespace qalbenta {
namespace {

QString keyText(const char *key) { return QString::fromLatin1(key); }

// The value under key, or none when it is absent or null.
const Json *present(const Json &object, const char *key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    // Points into object, so the result is valid only while object lives and is not changed.
    return &*it;
}

// Absent and null both give none, so the caller's default stands; a value of another type makes
// the whole manifest unusable.
std::optional<QString> textAt(const Json &object, const char *key) {
    const Json *v = present(object, key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        throw ManifestError(QStringLiteral("\"%1\" is not a text").arg(keyText(key)).toStdString());
    return QString::fromStdString(v->get<std::string>());
}

// A number's integer part.
std::optional<qint64> integerAt(const Json &object, const char *key, qint64 limit) {
    const Json *v = present(object, key);
    if (!v)
        return std::nullopt;
    if (!v->is_number())
        throw ManifestError(QStringLiteral("\"%1\" is not a number").arg(keyText(key)).toStdString());
    auto outOfRange = [key] {
        return ManifestError(QStringLiteral("\"%1\" is out of range").arg(keyText(key)).toStdString());
    };
    // Unsigned values are handled first because is_number_integer is true for them as well, and
    // reading a huge one as qint64 could turn it negative and slip past the limit.
    if (v->is_number_unsigned()) {
        const auto n = v->get<quint64>();
        if (n > static_cast<quint64>(limit))
            throw outOfRange();
        return static_cast<qint64>(n);
    }
    if (v->is_number_integer()) {
        const auto n = v->get<qint64>();
        if (n > limit || n < -limit)
            throw outOfRange();
        return n;
    }
    // The fraction goes before the range test: with the int limit, 2147483647.9 becomes 2147483647
    // and passes, while 2147483648.0 is refused. The test must precede the cast, which is
    // undefined for a double that qint64 cannot hold.
    const double d = std::trunc(v->get<double>());
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(limit))
        throw outOfRange();
    return static_cast<qint64>(d);
}

// Lets a changelog hold more than texts: a string is taken without quotes, anything else as its
// JSON form, so 12 becomes "12".
QString textForm(const Json &value) {
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

// The version becomes part of a file name, so nothing but digits and dots.
bool isPlainVersion(const QString &version) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    return pattern.match(version).hasMatch();
}

// Takes either letter case, 64 digits for the 32 bytes of a SHA-256; fromJson lowers the case
// afterwards.
bool isHexDigest(const QString &digest) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-fA-F]{64}$"));
    return pattern.match(digest).hasMatch();
}

// Reads through the device, so a large installer is not loaded into memory whole. A file that
// cannot be opened or read gives an empty text, which the caller must not take for a match.
QString fileDigest(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

AppUpdateInfo AppUpdateInfo::fromJson(const Json &json) {
    if (!json.is_object())
        throw ManifestError("the manifest is not a JSON object");
    AppUpdateInfo info;
    // Set before the manifest is read, so that its own apkUrl replaces this default. Without a
    // primary host and an apkUrl the address stays empty.
    const QString primary = Deployment::origin(DeploymentKey::PrimaryWebHost);
    if (!primary.isEmpty())
        info.apkUrl = primary + QStringLiteral("/client/Qalbenta.apk");

    constexpr qint64 intLimit = std::numeric_limits<int>::max();
    constexpr qint64 sizeLimit = std::numeric_limits<qint64>::max() / 2;
    if (auto v = textAt(json, "version"))
        info.version = *v;
    // Also runs when the manifest has no version; the default, this program's own version, passes
    // and does not count as newer.
    if (!isPlainVersion(info.version))
        throw ManifestError("the version is not made of digits and dots");
    // The limit keeps the value within int in both directions, so the narrowing cast below loses
    // nothing.
    if (auto n = integerAt(json, "buildNumber", intLimit))
        info.buildNumber = static_cast<int>(*n);
    (void)textAt(json, "releaseDate");
    if (auto v = textAt(json, "apkUrl"))
        info.apkUrl = *v;
    if (auto v = textAt(json, "apkSize"))
        info.apkSize = *v;
    if (auto n = integerAt(json, "apkSizeBytes", sizeLimit))
        info.apkSizeBytes = *n;
    if (auto v = textAt(json, "title"))
        info.title = *v;
    if (const Json *log = present(json, "changelog")) {
        if (!log->is_array())
            throw ManifestError("\"changelog\" is not a list");
        for (const Json &line : *log)
            info.changelog.append(textForm(line));
    }
    // Checked for its type alone; the value is not kept.
    if (const Json *crucial = present(json, "isCrucial"); crucial && !crucial->is_boolean())
        throw ManifestError("\"isCrucial\" is not a truth value");
    if (auto v = textAt(json, "sha256")) {
        if (!isHexDigest(*v))
            throw ManifestError("\"sha256\" is not a SHA-256 digest in hex");
        // fileDigest yields lower-case hex and the two are compared as plain text, so an
        // upper-case digest would otherwise fail to match.
        info.sha256 = v->toLower();
    }
    return info;
}

UpdateService::UpdateService(Preferences &preferences, HttpClient &http, NotificationService &notifications,
                             const Clock &clock, QString tempDir, QObject *parent)
    : ChangeNotifier(parent), preferences_(preferences), http_(http), notifications_(notifications), clock_(clock),
      tempDir_(std::move(tempDir)) {}

// Cancels a transfer still under way, since nobody is left to receive its progress.
UpdateService::~UpdateService() {
    if (activeDownload_)
        activeDownload_->cancel();
}

// Compares the first three parts as numbers, from the left, and the first difference decides.
// Against 1.2.21, 1.2.100 is greater because 100 > 21, although it sorts lower as text. A missing
// part counts as 0, so 1.3 is read as 1.3.0, and so does a part too large for int. Further parts
// are ignored.
bool UpdateService::isVersionGreater(const QString &remote) {
    const QStringList theirs = remote.split(QLatin1Char('.'));
    const QStringList ours = QString::fromLatin1(kAppVersion).split(QLatin1Char('.'));
    auto at = [](const QStringList &parts, qsizetype i) {
        if (i >= parts.size())
            return 0;
        bool ok = false;
        const int n = parts[i].toInt(&ok);
        return ok ? n : 0;
    };
    for (qsizetype i = 0; i < 3; ++i) {
        const int r = at(theirs, i);
        const int l = at(ours, i);
        if (r != l)
            return r > l;
    }
    return false;
}

QString UpdateService::installerFileName(const QString &version) {
    QString name = version;
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("Qalbenta_v") + name + QStringLiteral(".apk");
}

// The version goes into the path, so it should come from fromJson, which refuses one with a slash
// in it.
QString UpdateService::installerPath(const QString &version) const {
    const QDir folder(QDir(tempDir_).filePath(QStringLiteral("app_update")));
    return QDir::toNativeSeparators(folder.filePath(installerFileName(version)));
}

QStringList UpdateService::manifestUrls() {
    return urlsOf(Deployment::endpoints({
        {DeploymentKey::PrimaryWebHost, "/version.json"},
        {DeploymentKey::SecondWebHost, "/version.json"},
        {DeploymentKey::DevServer, "/qalbenta/version.json"},
    }));
}

QCoro::Task<UpdateCheckResult> UpdateService::checkUpdate(bool force) {
    if (isChecking_)
        co_return UpdateCheckResult{UpdateCheckResult::Status::Busy, std::nullopt};
    const qint64 now = clock_.now().toMSecsSinceEpoch();
    // With no saved time the 0 lies far in the past and the check runs. After a manifest read at
    // 10:00, an unforced check at 09:59 the next day is throttled and one at 10:00 runs, as the
    // difference then equals the interval.
    if (!force && now - preferences_.integer(kLastCheckKey).value_or(0) < kCheckInterval)
        co_return UpdateCheckResult{UpdateCheckResult::Status::Throttled, std::nullopt};

    isChecking_ = true;
    notifyListeners();
    // Taken before the first await: afterwards the token is the means to tell whether this service
    // still exists.
    const LifeToken life = alive();
    UpdateCheckResult result;
    try {
        auto check = runCheck(now);
        result = co_await std::move(check);
    } catch (const std::exception &e) {
        qWarning().noquote() << QStringLiteral("Error checking update: ") + QString::fromUtf8(e.what());
        // The default status is Unreachable, so an error is not reported as up to date.
        result = UpdateCheckResult{};
    }
    // The service is gone, so its members must not be touched; the caller still gets the result.
    if (!life)
        co_return result;
    isChecking_ = false;
    lastCheck_ = result;
    notifyListeners();
    co_return result;
}

QCoro::Task<UpdateCheckResult> UpdateService::runCheck(qint64 startedMs) {
    // Local references let the attempt below reach both objects without going through a service
    // that may have been destroyed meanwhile.
    HttpClient &http = http_;
    Preferences &preferences = preferences_;
    const LifeToken life = alive();
    auto check = tryEndpoints(
        manifestUrls(),
        [&](const QString &url) -> QCoro::Task<std::optional<UpdateCheckResult>> {
            HttpRequest request;
            request.url = QUrl(url);
            request.headers = {{"User-Agent", QByteArray("Qalbenta-App-Updater/") + kAppVersion},
                               {"Accept", "application/json"}};
            request.connectTimeoutMs = 4000;
            request.silenceTimeoutMs = 0;
            request.maxBodyBytes = 1024 * 1024;
            auto send = http.send(std::move(request));
            const HttpResponse response = co_await std::move(send);
            // Moves on to the next address without a log line. A body that does not parse or a
            // ManifestError throws instead, and tryEndpoints logs it and moves on too.
            if (response.status != 200)
                co_return std::nullopt;
            const Json json = Json::parse(response.body.constBegin(), response.body.constEnd());
            AppUpdateInfo info = AppUpdateInfo::fromJson(json);
            // An update found over plain http is still reported, but downloadAndInstall answers
            // Unverifiable for it.
            info.fromSecureHost = QUrl(url).scheme() == QLatin1String("https");
            // Stored once a manifest was read, whether or not it offers an update, so failed
            // checks do not start the throttle. The time is that of the start of the check.
            if (life)
                preferences.setInteger(kLastCheckKey, startedMs);
            // Either sign is enough: build 26 with version 1.2.21 is an update, and so is build 25
            // with version 1.2.22.
            if (info.buildNumber > kAppBuildNumber || isVersionGreater(info.version))
                co_return UpdateCheckResult{UpdateCheckResult::Status::UpdateAvailable, std::move(info)};
            co_return UpdateCheckResult{UpdateCheckResult::Status::UpToDate, std::nullopt};
        },
        [](const QString &url, const std::exception &e) {
            qWarning().noquote()
                << QStringLiteral("Update check failed for %1: %2").arg(url, QString::fromUtf8(e.what()));
        },
        life);
    // The first usable manifest settles the check, even when it says up to date; later hosts are
    // then not asked.
    const std::optional<UpdateCheckResult> found = co_await std::move(check);
    if (found)
        co_return *found;
    co_return UpdateCheckResult{UpdateCheckResult::Status::Unreachable, std::nullopt};
}

QCoro::Task<DownloadResult> UpdateService::downloadAndInstall(AppUpdateInfo info) {
    using Outcome = DownloadResult::Outcome;
    if (isDownloading_)
        co_return DownloadResult{Outcome::Busy, {}, {}};
    // Fetching what could never be started would only cost the user's data.
    if (!info.canAuthoriseInstall())
        co_return DownloadResult{Outcome::Unverifiable, {}, {}};

    // Shared by the request, the callbacks and the service. Its address also serves as this
    // download's identity.
    auto cancel = std::make_shared<HttpCancel>();
    activeDownload_ = cancel;
    isDownloading_ = true;
    // Starts with the manifest's size as total, so progress can be shown even if the server states
    // no length.
    download_ = DownloadState{0.0, 0, info.apkSizeBytes, false};
    notifyListeners();

    const LifeToken life = alive();
    HttpClient &http = http_;
    NotificationService &notifications = notifications_;
    const QString path = installerPath(info.version);
    // Ends this download's hold on the service, unless a cancel already did.
    auto release = [this, life, cancel] {
        // After a cancel, a new download may already have put its own token here. Without this
        // test the old one, ending late, would clear the new one's state.
        if (!life || activeDownload_ != cancel)
            return;
        activeDownload_.reset();
        isDownloading_ = false;
        notifyListeners();
    };

    auto file = std::make_shared<QFile>(path);
    try {
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            throw std::runtime_error("the download folder cannot be created");
        HttpRequest request;
        request.url = QUrl(info.apkUrl);
        request.headers = {{"User-Agent", "Mozilla/5.0 (Android; Mobile)"}};
        request.connectTimeoutMs = 15000;
        request.silenceTimeoutMs = 0;
        request.maxBodyBytes = std::numeric_limits<qint64>::max() / 2;
        request.cancel = cancel;
        // The file is opened, and so emptied, only once a successful answer
        // starts to arrive.
        request.bodySink = [file, cancel](const QByteArray &chunk) {
            // Keeps chunks that arrive after a cancel out of the file.
            if (cancel->cancelled())
                return false;
            if (!file->isOpen() && !file->open(QIODevice::WriteOnly | QIODevice::Truncate))
                return false;
            return file->write(chunk) == chunk.size();
        };
        HttpClient::Progress progress = [this, life, cancel](qint64 received, qint64 total) {
            // A late report from a cancelled download must not overwrite the state of its
            // successor.
            if (!life || activeDownload_ != cancel)
                return;
            download_.received = received;
            if (total > 0)
                download_.total = total;
            // The total may still be the manifest's figure, which the real file can exceed, hence
            // the clamp. With 17595900 of 70383601 bytes received, progress is about 0.25.
            if (download_.total > 0)
                download_.progress = std::clamp(static_cast<double>(received) / static_cast<double>(download_.total),
                                                0.0, 1.0);
            notifyListeners();
        };
        auto send = http.send(std::move(request), progress);
        const HttpResponse response = co_await std::move(send);
        if (response.status != 200)
            throw HttpError(QStringLiteral("HTTP Status %1").arg(response.status).toStdString());
        // Flushing brings out write errors still hidden in the buffer, such as a full disk. The
        // file is not open if no chunk arrived.
        if (file->isOpen() && !file->flush())
            throw std::runtime_error(file->errorString().toStdString());
        file->close();
    } catch (const std::exception &e) {
        file->close();
        release();
        // A cancel can surface as an exception from the transfer, so the token is asked before the
        // error is reported as a failure.
        if (cancel->cancelled())
            co_return DownloadResult{Outcome::Cancelled, {}, path};
        co_return DownloadResult{Outcome::Failed, QString::fromUtf8(e.what()), path};
    }
    // From here on the code works with locals, so it holds even when the service is gone.
    release();
    if (cancel->cancelled())
        co_return DownloadResult{Outcome::Cancelled, {}, path};

    const QFileInfo downloaded(path);
    // The limit itself is refused: 1048576 bytes is too small, 1048577 goes on to the digest.
    if (!downloaded.exists() || downloaded.size() <= kMinimumInstallerBytes)
        co_return DownloadResult{Outcome::TooSmall, {}, path};
    // info.sha256 is not empty here, as canAuthoriseInstall was asked at the start, so the empty
    // digest of an unreadable file counts as a mismatch. This must stay ahead of installApk.
    if (fileDigest(path) != info.sha256) {
        qWarning().noquote() << QStringLiteral("The downloaded installer does not match its digest: ") + path;
        co_return DownloadResult{Outcome::DigestMismatch, {}, path};
    }
    const bool started = co_await notifications.installApk(path);
    co_return DownloadResult{started ? Outcome::Started : Outcome::StartFailed, {}, path};
}

void UpdateService::cancelDownload() {
    if (!isDownloading_ || !activeDownload_)
        return;
    // Stays readable through downloadState until the next download resets it.
    download_.cancelled = true;
    // The state is cleared before cancel is called, so that release, whenever it runs, no longer
    // finds its token here and does not announce the end a second time.
    const std::shared_ptr<HttpCancel> cancel = std::move(activeDownload_);
    activeDownload_.reset();
    isDownloading_ = false;
    cancel->cancel();
    notifyListeners();
}

} // namespace qalbenta
