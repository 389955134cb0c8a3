/*
 * Plays one recording at a time, alone or as part of a playlist, and keeps copies on disk for
 * offline use. playAudio tries the bundled asset, then the cached file or, where there is none,
 * the address and its fallback host; startPlayback turns the player's callback into a result that
 * can be awaited. A new start and stopAudio both bump playGeneration_, and playAudio compares it
 * after waiting, so the newest request wins. Failed starts meet in onStartFailed, which skips a
 * playlist entry or stops. Asked-for and silent downloads share the cache folder and
 * downloadedIds_, the saved list of stored recordings.
 */
#include "providers/audio_provider.h"

#include "data/zikir_data.h"
#include "platform/deployment.h"
#include "platform/http_client.h"
#include "platform/preferences.h"

#include <qcoro/qcorofuture.h>

#include <QDir>
#include <QFileInfo>
#include <QFuture>
#include <QPromise>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <QtDebug>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace qalbenta {
namespace {

const QByteArray kUserAgent = QByteArrayLiteral("Mozilla/5.0 (Windows NT 10.0; Win64; x64)");
// Bodies are held in memory; the longest surah is about 110 MB.
constexpr qint64 kMaxAudioBytes = 256LL * 1024 * 1024;
constexpr int kDownloadConnectTimeoutMs = 15000;
constexpr int kSilentCacheConnectTimeoutMs = 12000;

void log(const QString &line) { qDebug().noquote() << line; }

QString what(const std::exception &e) { return QString::fromStdString(e.what()); }

// normalizeAudioUrl writes this prefix into addresses, and playAudio searches for the same text to
// swap in the fallback host. If the two differed, even by the closing slash, the search would find
// nothing and no fallback would be tried.
QString surahPrefix() {
    return Deployment::origin(DeploymentKey::SurahAudioHost) + QStringLiteral("/quran/") +
           Deployment::value(DeploymentKey::SurahReciter) + QLatin1Char('/');
}

// Takes the place of surahPrefix() while the rest of the address is kept:
// ".../quran/<reciter>/x.mp3" becomes ".../audio/<fallback reciter>/r1/x.mp3". Both prefixes
// therefore have to end right before the file name.
QString fallbackSurahPrefix() {
    return Deployment::origin(DeploymentKey::FallbackSurahHost) + QStringLiteral("/audio/") +
           Deployment::value(DeploymentKey::FallbackSurahReciter) + QStringLiteral("/r1/");
}

QString defaultAudioUrl() {
    return Deployment::origin(DeploymentKey::DuaAudioHost) + QStringLiteral("/audio/ar/1.mp3");
}

// Used for the downloads into the cache. The player opens streamed addresses itself, so the
// header, timeout and size limit set here do not apply to playback.
HttpRequest audioRequest(const QString &url, int connectTimeoutMs) {
    HttpRequest request;
    request.url = QUrl(url);
    request.headers = {{QByteArrayLiteral("User-Agent"), kUserAgent}};
    request.connectTimeoutMs = connectTimeoutMs;
    request.maxBodyBytes = kMaxAudioBytes;
    return request;
}

} // namespace

// The queued load runs once the event loop does. Because the provider is the context object, Qt
// drops the call if the provider is destroyed first.
AudioProvider::AudioProvider(AudioBackend &backend, HttpClient &http, Preferences &preferences, QString offlineDir,
                             QObject *parent)
    : ChangeNotifier(parent), backend_(backend), http_(http), preferences_(preferences),
      offlineDir_(std::move(offlineDir)) {
    // In the background: until it has run, only defaultDownloaded counts.
    QMetaObject::invokeMethod(this, [this] { loadDownloadedIds(); }, Qt::QueuedConnection);
}

AudioProvider::~AudioProvider() { dispose(); }

// The player, and with it the audio back end, is made at the first play:
// the program starts without loading either.
AudioPlayer *AudioProvider::ensurePlayer() {
    if (!player_ && !playerTried_ && !streamsCancelled_) {
        // Set before the attempt, so a back end that cannot be loaded is tried and logged once;
        // later plays get null straight away and end as failed starts.
        playerTried_ = true;
        player_ = backend_.createPlayer();
        if (player_)
            player_->setListener(this);
        else
            log(QStringLiteral("Audio player unavailable: the audio back end could not be loaded"));
    }
    return player_.get();
}

// May run twice, since the destructor calls it as well: the second call finds no player and
// returns. The flag is set first so that ensurePlayer cannot make a new player afterwards.
void AudioProvider::dispose() {
    streamsCancelled_ = true;
    if (!player_)
        return;
    // A playAudio still waiting for its start sees the changed number and returns without touching
    // the state. The listener is then detached before the release, so the player cannot report
    // into the provider while it is being destroyed.
    ++playGeneration_;
    player_->setListener(nullptr);
    player_.reset();
}

// ---- player streams

void AudioProvider::onStateChanged(PlayerState state) {
    if (streamsCancelled_)
        return;
    playerState_ = state;
    notifyListeners();
}

void AudioProvider::onPositionChanged(qint64 positionMs) {
    if (streamsCancelled_)
        return;
    position_ = Duration(positionMs);
    notifyListeners();
}

void AudioProvider::onDurationChanged(qint64 durationMs) {
    if (streamsCancelled_)
        return;
    duration_ = Duration(durationMs);
    notifyListeners();
}

void AudioProvider::onCompleted() {
    // playAudio takes a call for the current id as a pause while the state is Playing. With
    // Completed set here, playing the same recording again, or a playlist holding it twice in a
    // row, starts it afresh.
    playerState_ = PlayerState::Completed;
    position_ = Duration(0);
    if (isPlaylistMode_ && !playlist_.isEmpty()) {
        // Not from inside the player's own notification.
        QMetaObject::invokeMethod(this, [this] { playNextInPlaylist(); }, Qt::QueuedConnection);
        return;
    }
    notifyListeners();
}

// Errors reported here are logged and change no state. A start that fails is handled through the
// result of startPlayback instead, which leads to onStartFailed.
void AudioProvider::onError(const QString &message) {
    if (!streamsCancelled_)
        log(QStringLiteral("AudioPlayer state stream error: ") + message);
}

// ---- playback

QCoro::Task<QString> AudioProvider::startPlayback(AudioSource source) {
    // An empty result means that the sound is playing; any other text is the reason it is not.
    // Callers test isEmpty() and need no exception handling for a refused start.
    if (!player_)
        co_return QStringLiteral("pemutar audio tidak tersedia");
    // The promise, the text and the flag are shared because two lambdas use them, and the player
    // may hold its callback longer than this coroutine lives.
    auto promise = std::make_shared<QPromise<void>>();
    // Stays when the player is released before it answers.
    auto error = std::make_shared<QString>(QStringLiteral("the audio player was released"));
    // The player and the deadline race, and the first to set this flag decides the result. The
    // later one returns at once, so the promise is finished once and its message is not
    // overwritten, for instance by an error that stopping the player brings about.
    auto answered = std::make_shared<bool>(false);
    QFuture<void> started = promise->future();
    promise->start();
    player_->play(source, [promise, error, answered](const QString &e) {
        if (std::exchange(*answered, true))
            return;
        *error = e;
        promise->finish();
    });
    // A host that takes the connection and never sends anything would keep
    // the player opening for good.
    QTimer deadline;
    // The timer lives in the coroutine's frame, so it goes away with the coroutine once an answer
    // has come and cannot fire into a later playback from there.
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, this, [this, promise, error, answered] {
        if (std::exchange(*answered, true))
            return;
        *error = QStringLiteral("server audio tidak menjawab");
        promise->finish();
        if (player_)
            player_->stop();
    });
    deadline.start(kStartDeadlineMs);
    co_await started;
    co_return *error;
}

QCoro::Task<void> AudioProvider::playAudio(QString id, QString title, std::optional<QString> url,
                                           std::optional<QString> assetPath, bool keepPlaylist) {
    // Checked after waiting, before any member is touched, because the provider may be destroyed
    // in the meantime. The arguments are taken by value for a like reason: the caller's strings
    // need not last that long.
    const LifeToken life = alive();
    if (!keepPlaylist && isPlaylistMode_) {
        // With entries a, b, c and b current, a direct call for b keeps the playlist, so pausing
        // and resuming it does not end the list. A call for c drops the list, although c is in it.
        const bool onCurrentEntry = playlistIndex_ >= 0 && playlistIndex_ < playlist_.size() &&
                                    playlist_[playlistIndex_].id == id;
        if (!onCurrentEntry) {
            isPlaylistMode_ = false;
            playlist_.clear();
            playlistIndex_ = 0;
        }
    }
    // The same call serves as a toggle: a playing recording is paused and a paused one resumed.
    // Neither path bumps playGeneration_ or resets the position.
    if (currentAudioId_ == id && playerState_ == PlayerState::Playing) {
        co_await pauseAudio();
        co_return;
    }
    if (currentAudioId_ == id && playerState_ == PlayerState::Paused) {
        co_await resumeAudio();
        co_return;
    }

    try {
        if (!ensurePlayer())
            throw std::runtime_error("pemutar audio tidak tersedia");
        player_->stop();
        const quint64 generation = ++playGeneration_;
        // life is tested first, so playGeneration_ is not read from a destroyed provider. The
        // number differs as soon as another start or stopAudio has run during the wait; this call
        // then leaves quietly, because the title, position and failure count belong to the newer
        // request.
        auto overtaken = [this, &life, generation] { return !life || playGeneration_ != generation; };
        currentAudioId_ = id;
        currentTitle_ = title;
        position_ = Duration(0);
        duration_ = Duration(0);

        bool playing = false;
        QString startError;
        if (assetPath && !assetPath->isEmpty()) {
            QString path = *assetPath;
            // The player's asset paths are given without the leading folder: "assets/audio/x.mp3"
            // is passed on as "audio/x.mp3". A path without that prefix is used as it stands.
            if (path.startsWith(QLatin1String("assets/")))
                path.remove(0, 7);
            const AudioSource source{AudioSource::Kind::Asset, path};
            auto start = startPlayback(source);
            const QString error = co_await std::move(start);
            if (overtaken())
                co_return;
            // A recording this build does not ship goes on to the cache and
            // the URL, as does one the player cannot read.
            playing = error.isEmpty();
        }

        if (!playing) {
            const QString effectiveUrl = resolveEffectiveUrl(id, url);
            // The disk is asked, not downloadedIds_, so a recording whose id is missing from the
            // saved list is still found and is entered in the list again.
            if (const std::optional<QString> cached = cachedAudioFile(id)) {
                if (!downloadedIds_.contains(id)) {
                    downloadedIds_.append(id);
                    saveDownloadedIds();
                }
                const AudioSource source{AudioSource::Kind::File, *cached};
                auto start = startPlayback(source);
                const QString error = co_await std::move(start);
                if (overtaken())
                    co_return;
                // Ends in the handler below as a failed start; the address is tried only when no
                // cached file was found.
                if (!error.isEmpty())
                    throw std::runtime_error(error.toStdString());
                playing = true;
            } else {
                const AudioSource source{AudioSource::Kind::Url, effectiveUrl};
                auto start = startPlayback(source);
                const QString error = co_await std::move(start);
                if (overtaken())
                    co_return;
                if (error.isEmpty()) {
                    playing = true;
                    // Not awaited: a QCoro task starts at the call and runs on without its handle,
                    // so playback does not wait for the copy. The copy is a download of its own,
                    // beside the player's stream.
                    cacheAudioSilently(id, effectiveUrl);
                } else {
                    // Kept because this first error is the one reported if the fallback fails too;
                    // the fallback's own error is dropped.
                    startError = error;
                    log(QStringLiteral("Primary audio URL failed (") + effectiveUrl +
                        QStringLiteral("), trying fallback: ") + error);
                    const QString fallbackUrl = QString(effectiveUrl).replace(surahPrefix(), fallbackSurahPrefix());
                    // An address without the surah prefix comes out of the replacement unchanged.
                    // Trying it again would only repeat the failure, so such a recording has no
                    // second attempt.
                    if (fallbackUrl != effectiveUrl) {
                        const AudioSource fallback{AudioSource::Kind::Url, fallbackUrl};
                        auto retry = startPlayback(fallback);
                        const QString fallbackError = co_await std::move(retry);
                        if (overtaken())
                            co_return;
                        if (fallbackError.isEmpty()) {
                            playing = true;
                            cacheAudioSilently(id, fallbackUrl);
                        }
                    }
                }
            }
        }
        if (!playing) {
            onStartFailed(startError);
            co_return;
        }
        // Ends a run of failures. A recording missing later in the playlist then counts as a first
        // one again and is both skipped and reported.
        failedStarts_ = 0;
        notifyListeners();
    } catch (const std::exception &e) {
        if (life) {
            log(QStringLiteral("Error playing audio (") + id + QStringLiteral("): ") + what(e));
            onStartFailed(what(e));
        }
    }
}

// Counts failed starts in a row. In a list of three where the first fails, the count becomes 1,
// the error is reported and the second is queued; if that fails too, the count is 2 and the
// playlist stops without a second report. A single recording, or the last entry of a list, stops
// at the first failure.
void AudioProvider::onStartFailed(const QString &error) {
    if (player_)
        player_->stop();
    const bool tell = ++failedStarts_ == 1;
    if (isPlaylistMode_ && !playlist_.isEmpty() && failedStarts_ == 1 && playlistIndex_ + 1 < playlist_.size()) {
        // One recording may be missing; the next one tells whether the host
        // can be reached at all.
        // Not when the user has stopped it or started another meanwhile.
        const quint64 generation = playGeneration_;
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                if (playGeneration_ == generation)
                    playNextInPlaylist();
            },
            Qt::QueuedConnection);
    } else {
        failedStarts_ = 0;
        if (isPlaylistMode_)
            stopPlaylist();
        else
            stopAudio();
    }
    // Emitted last, when the playback has already been stopped or the next entry queued, so a
    // receiver does not meet a half-changed state.
    if (tell)
        emit playbackFailed(error);
}

// playerState_ is not set here; it follows when the player reports through onStateChanged. The
// toggle in playAudio depends on that report.
QCoro::Task<void> AudioProvider::pauseAudio() {
    if (player_)
        player_->pause();
    else
        log(QStringLiteral("Error pausing audio: the audio player is not available"));
    co_return;
}

QCoro::Task<void> AudioProvider::resumeAudio() {
    if (player_)
        player_->resume();
    else
        log(QStringLiteral("Error resuming audio: the audio player is not available"));
    co_return;
}

// position_ stays as it is until the player reports the new place through onPositionChanged.
QCoro::Task<void> AudioProvider::seekAudio(Duration position) {
    if (player_)
        player_->seek(position.count());
    else
        log(QStringLiteral("Error seeking audio: the audio player is not available"));
    co_return;
}

QCoro::Task<void> AudioProvider::stopAudio() {
    if (player_)
        player_->stop();
    // Bumped even without a player, so that a waiting start and a queued skip to the next entry
    // both find themselves overtaken.
    ++playGeneration_;
    currentAudioId_.reset();
    currentTitle_.reset();
    position_ = Duration(0);
    notifyListeners();
    co_return;
}

// ---- playlists

QCoro::Task<void> AudioProvider::playItem(AudioPlaylistItem item) {
    // The item is this coroutine's own copy, because stopPlaylist may clear playlist_ while the
    // start is waiting. The last argument keeps playAudio from taking the call for a direct one
    // and dropping the playlist.
    auto play = playAudio(item.id, item.title, item.url, item.assetPath, true);
    co_await std::move(play);
}

QCoro::Task<void> AudioProvider::startPlaylist(QList<AudioPlaylistItem> items, int start) {
    // An empty list changes nothing; a playlist that is already running goes on.
    if (items.isEmpty())
        co_return;
    playlist_ = std::move(items);
    failedStarts_ = 0;
    // An index outside the list is brought to its nearest end: with three items, 7 becomes 2 and
    // -1 becomes 0.
    playlistIndex_ = std::clamp(start, 0, static_cast<int>(playlist_.size()) - 1);
    isPlaylistMode_ = true;
    auto play = playItem(playlist_[playlistIndex_]);
    co_await std::move(play);
}

QCoro::Task<void> AudioProvider::playNextInPlaylist() {
    // Checked anew because onCompleted and onStartFailed queue this call, and the playlist may
    // have been stopped before it runs.
    if (!isPlaylistMode_ || playlist_.isEmpty())
        co_return;
    if (playlistIndex_ + 1 < playlist_.size()) {
        ++playlistIndex_;
        auto play = playItem(playlist_[playlistIndex_]);
        co_await std::move(play);
    } else {
        co_await stopPlaylist();
    }
}

QCoro::Task<void> AudioProvider::playPreviousInPlaylist() {
    // At the first entry nothing happens: the current recording neither restarts nor stops.
    if (!isPlaylistMode_ || playlist_.isEmpty() || playlistIndex_ <= 0)
        co_return;
    --playlistIndex_;
    auto play = playItem(playlist_[playlistIndex_]);
    co_await std::move(play);
}

QCoro::Task<void> AudioProvider::stopPlaylist() {
    // The playlist is cleared before stopAudio notifies, so listeners already see it gone.
    isPlaylistMode_ = false;
    playlist_.clear();
    playlistIndex_ = 0;
    co_await stopAudio();
}

// ---- addresses

QString AudioProvider::resolveEffectiveUrl(const QString &id, const std::optional<QString> &url) const {
    // The caller's address comes first, then the catalog entry for the id, then the default
    // recording. An empty address counts as none, and the result goes through normalizeAudioUrl
    // except for the default, which is built from the deployment settings.
    if (url && !url->isEmpty())
        return normalizeAudioUrl(*url);
    const QMap<QString, QString> &catalog = maleAudioCatalog();
    if (const auto it = catalog.constFind(id); it != catalog.constEnd())
        return normalizeAudioUrl(it.value());
    return defaultAudioUrl();
}

QString AudioProvider::normalizeAudioUrl(QString url) {
    // Addresses naming the API host and its reciter are moved to the hosts used for playback:
    // "<api>/audio-full/<reciter>/x.mp3" becomes surahPrefix() followed by "x.mp3", and
    // "audio-partial" goes to the verse host in the same way. An address with neither prefix, or
    // with another reciter, comes back unchanged.
    const QString api = Deployment::origin(DeploymentKey::QuranApiAudioHost);
    const QString reciter = Deployment::value(DeploymentKey::QuranApiReciter);
    url.replace(api + QStringLiteral("/audio-full/") + reciter + QLatin1Char('/'), surahPrefix());
    url.replace(api + QStringLiteral("/audio-partial/") + reciter + QLatin1Char('/'),
                Deployment::origin(DeploymentKey::VerseAudioHost) + QStringLiteral("/data/") +
                    Deployment::value(DeploymentKey::VerseReciter) + QLatin1Char('/'));
    return url;
}

// ---- offline cache

QString AudioProvider::sanitizeAudioFileName(const QString &id) {
    // Everything but ASCII letters, digits, "_" and "-" becomes "_", so "dua:pagi/1" gives
    // "dua_pagi_1". No dot or separator is left, which keeps the result a single name inside the
    // cache folder. Ids that differ only in replaced characters share one file, so new ids must
    // stay distinct after this step.
    QString name = id;
    for (QChar &c : name) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                             u == '_' || u == '-';
        if (!allowed)
            c = QLatin1Char('_');
    }
    return name;
}

std::optional<QString> AudioProvider::offlineAudioDir() {
    // The remembered folder is looked up again at each call, so one deleted while the program runs
    // is created anew.
    if (offlineDirPath_ && QFileInfo(*offlineDirPath_).isDir())
        return offlineDirPath_;
    if (offlineDir_.isEmpty() || !QDir().mkpath(offlineDir_)) {
        log(QStringLiteral("Error getting offline audio cache dir: cannot create ") +
            QDir::toNativeSeparators(offlineDir_));
        return std::nullopt;
    }
    offlineDirPath_ = offlineDir_;
    return offlineDirPath_;
}

std::optional<QString> AudioProvider::cachedAudioFile(const QString &id) {
    const std::optional<QString> folder = offlineAudioDir();
    if (!folder)
        return std::nullopt;
    const QFileInfo file(QDir(*folder).filePath(sanitizeAudioFileName(id) + QStringLiteral(".mp3")));
    // A file at or below the limit counts as absent: playAudio then streams the address and
    // downloadAudio fetches the recording again.
    if (file.isFile() && file.size() > kPlayableCacheBytes)
        return file.filePath();
    return std::nullopt;
}

// Written aside and renamed into place, so a cut-off write never leaves a
// file that passes for a recording.
void AudioProvider::writeCacheFile(const QString &folder, const QString &id, const QByteArray &body) {
    QSaveFile file(QDir(folder).filePath(sanitizeAudioFileName(id) + QStringLiteral(".mp3")));
    // Without a successful commit, QSaveFile discards its temporary file and an earlier recording
    // under this name stays. The exception ends in the caller's handler: downloadAudio logs it,
    // cacheAudioSilently ignores it.
    if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit())
        throw std::runtime_error(QStringLiteral("cannot write %1: %2")
                                     .arg(QDir::toNativeSeparators(file.fileName()), file.errorString())
                                     .toStdString());
}

// Call it after the file is in place, since the list stands for recordings on disk. It does not
// notify; the callers do so when their own state is settled.
void AudioProvider::addDownloadedId(const QString &id) {
    if (!downloadedIds_.contains(id))
        downloadedIds_.append(id);
    saveDownloadedIds();
}

void AudioProvider::saveDownloadedIds() {
    if (!preferences_.setStringList(kDownloadedIdsKey, downloadedIds_))
        log(QStringLiteral("Error saving downloaded audio ids: the preference file could not be written"));
}

void AudioProvider::loadDownloadedIds() {
    const QStringList stored = preferences_.stringList(kDownloadedIdsKey).value_or(QStringList());
    const std::optional<QString> folder = offlineAudioDir();
    QStringList kept;
    for (const QString &id : stored) {
        // Repeats are dropped, and without a cache folder no id is kept. With a, b, a stored and
        // the file of b gone, the result is a; it is written back once, and the next start finds
        // both lists equal.
        if (!folder || kept.contains(id))
            continue;
        const QFileInfo file(QDir(*folder).filePath(sanitizeAudioFileName(id) + QStringLiteral(".mp3")));
        if (file.isFile() && file.size() > kStorableBodyBytes)
            kept.append(id);
    }
    downloadedIds_ = kept;
    // A list that loses nothing is not written again at every start; a
    // missing one reads as empty, as it is.
    if (stored == kept) {
        notifyListeners();
        return;
    }
    if (!preferences_.setStringList(kDownloadedIdsKey, downloadedIds_)) {
        log(QStringLiteral("Error loading downloaded audio ids: the preference file could not be written"));
        return;
    }
    notifyListeners();
}

bool AudioProvider::isDownloaded(const QString &id, bool defaultDownloaded) const {
    // Answers from the list in memory, not from the disk. An id whose file has been deleted is
    // dropped by loadDownloadedIds at the next start.
    return defaultDownloaded || downloadedIds_.contains(id);
}

QCoro::Task<bool> AudioProvider::downloadAudio(QString id, std::optional<QString> url) {
    // One download runs at a time, and a second request is refused, not queued. Nothing is awaited
    // between this test and setting the flag, so two calls cannot both get past it.
    if (isDownloading_)
        co_return false;
    const LifeToken life = alive();
    const QString effectiveUrl = resolveEffectiveUrl(id, url);
    isDownloading_ = true;
    downloadingId_ = id;
    downloadProgress_ = 0.05;
    notifyListeners();

    bool stored = false;
    try {
        if (cachedAudioFile(id)) {
            downloadProgress_ = 1;
            addDownloadedId(id);
            stored = true;
        } else if (const std::optional<QString> folder = offlineAudioDir()) {
            const HttpRequest request = audioRequest(effectiveUrl, kDownloadConnectTimeoutMs);
            // Holds its own copy of life, because a progress report may come when the provider is
            // gone. Without a known total there is no fraction to show, and the bar keeps its last
            // value.
            HttpClient::Progress progress = [this, life](qint64 received, qint64 total) {
                if (!life || total <= 0)
                    return;
                // Held between 0.05 and 0.99: 1 MB of 100 shows 0.05, 50 MB shows 0.5, and a
                // complete body shows 0.99 because it has yet to be checked and written.
                downloadProgress_ = std::clamp(static_cast<double>(received) / static_cast<double>(total), 0.05, 0.99);
                notifyListeners();
            };
            auto send = http_.send(request, progress);
            const HttpResponse response = co_await std::move(send);
            if (!life)
                co_return false;
            if (!response.ok()) {
                log(QStringLiteral("Failed to download audio (%1): HTTP %2").arg(id).arg(response.status));
            } else if (response.body.size() <= kStorableBodyBytes) {
                log(QStringLiteral("Downloaded audio for %1 too small (%2 bytes)").arg(id).arg(response.body.size()));
            } else {
                writeCacheFile(*folder, id, response.body);
                addDownloadedId(id);
                stored = true;
            }
        }
    } catch (const std::exception &e) {
        if (!life)
            co_return false;
        log(QStringLiteral("Error during offline audio download: ") + what(e));
    }
    // Failures come through here too, which is why they log and fall through while the provider
    // lives. Were isDownloading_ left set, all later downloads would be refused.
    isDownloading_ = false;
    downloadingId_.reset();
    downloadProgress_ = 0;
    notifyListeners();
    co_return stored;
}

QCoro::Task<void> AudioProvider::cacheAudioSilently(QString id, QString url) {
    // Gives way to a download the user asked for and skips a recording already cached. It does not
    // set isDownloading_ itself, so it neither shows progress nor blocks downloadAudio.
    if (isDownloading_ || cachedAudioFile(id))
        co_return;
    const std::optional<QString> folder = offlineAudioDir();
    if (!folder)
        co_return;
    const LifeToken life = alive();
    try {
        const HttpRequest request = audioRequest(url, kSilentCacheConnectTimeoutMs);
        auto send = http_.send(request);
        const HttpResponse response = co_await std::move(send);
        // The same checks as in downloadAudio: an error status or a body too small to be a
        // recording is dropped, and a later play has another go.
        if (!life || !response.ok() || response.body.size() <= kStorableBodyBytes)
            co_return;
        writeCacheFile(*folder, id, response.body);
        addDownloadedId(id);
        notifyListeners();
    } catch (const std::exception &) {
        // Silent by design: the stream is already playing.
    }
}

} // namespace qalbenta
