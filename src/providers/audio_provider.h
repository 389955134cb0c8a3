#pragma once

#include "core/utils/change_notifier.h"
#include "models/audio_playlist_item.h"
#include "platform/audio_player.h"

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace qalbenta {

class HttpClient;
class Preferences;

// The application's one audio player: plays a recitation by its audio id
// from a shipped asset, the offline cache or a URL, runs playlists, and
// fills the offline cache by download and while streaming.
class AudioProvider final : public ChangeNotifier, private AudioPlayer::Listener {
    Q_OBJECT
public:
    using PlayerState = AudioPlayer::State;
    using Duration = std::chrono::milliseconds;

    static constexpr const char *kDownloadedIdsKey = "downloaded_audio_ids";
    // A cache file plays only above this size; smaller ones are cut-offs.
    static constexpr qint64 kPlayableCacheBytes = 1024;
    // A fetched body is kept only above this size; smaller ones are error
    // pages.
    static constexpr qint64 kStorableBodyBytes = 512;

    // offlineDir: the cache folder, created when first needed.
    AudioProvider(AudioBackend &backend, HttpClient &http, Preferences &preferences, QString offlineDir,
                  QObject *parent = nullptr);
    ~AudioProvider() override;

    [[nodiscard]] const std::optional<QString> &currentAudioId() const { return currentAudioId_; }
    [[nodiscard]] const std::optional<QString> &currentTitle() const { return currentTitle_; }
    [[nodiscard]] PlayerState playerState() const { return playerState_; }
    [[nodiscard]] bool isPaused() const { return playerState_ == PlayerState::Paused; }
    [[nodiscard]] Duration position() const { return position_; }
    [[nodiscard]] Duration duration() const { return duration_; }
    [[nodiscard]] bool isDownloading() const { return isDownloading_; }
    [[nodiscard]] const std::optional<QString> &downloadingId() const { return downloadingId_; }
    [[nodiscard]] double downloadProgress() const { return downloadProgress_; }
    [[nodiscard]] bool isPlaylistMode() const { return isPlaylistMode_; }
    [[nodiscard]] const QList<AudioPlaylistItem> &playlist() const { return playlist_; }
    [[nodiscard]] int playlistIndex() const { return playlistIndex_; }

    // The same id again pauses or resumes it; after it stopped or completed
    // it plays from the start.
    QCoro::Task<void> playAudio(QString id, QString title, std::optional<QString> url,
                                std::optional<QString> assetPath = std::nullopt, bool keepPlaylist = false);
    QCoro::Task<void> pauseAudio();
    QCoro::Task<void> resumeAudio();
    QCoro::Task<void> stopAudio();
    QCoro::Task<void> seekAudio(Duration position);

    QCoro::Task<void> startPlaylist(QList<AudioPlaylistItem> items, int start);
    QCoro::Task<void> playNextInPlaylist();
    QCoro::Task<void> playPreviousInPlaylist();
    QCoro::Task<void> stopPlaylist();

    // True when the id's file is in the offline cache afterwards.
    QCoro::Task<bool> downloadAudio(QString id, std::optional<QString> url);
    [[nodiscard]] bool isDownloaded(const QString &id, bool defaultDownloaded = false) const;
    // Never empty: the given URL, else the catalogue's, else the default.
    [[nodiscard]] QString resolveEffectiveUrl(const QString &id, const std::optional<QString> &url) const;

    // Releases the player. Called once the root goes away; safe twice.
    void dispose();

    // A source that does not answer within this time counts as failed.
    static constexpr int kStartDeadlineMs = 20000;

signals:
    // A recording could not be started: nothing plays and nothing is left
    // current. Once for a run of failures, so that a playlist that cannot
    // reach its host is reported once.
    void playbackFailed(const QString &error);

private:
    void onStateChanged(PlayerState state) override;
    void onPositionChanged(qint64 positionMs) override;
    void onDurationChanged(qint64 durationMs) override;
    void onCompleted() override;
    void onError(const QString &message) override;

    // Empty when the source is playing, else why it did not start.
    QCoro::Task<QString> startPlayback(AudioSource source);
    QCoro::Task<void> playItem(AudioPlaylistItem item);
    // After a start failed: a playlist moves on, or ends when the next entry
    // fails too; a single recording stops being current.
    void onStartFailed(const QString &error);
    QCoro::Task<void> cacheAudioSilently(QString id, QString url);

    void loadDownloadedIds();
    void saveDownloadedIds();
    void addDownloadedId(const QString &id);
    [[nodiscard]] std::optional<QString> offlineAudioDir();
    [[nodiscard]] std::optional<QString> cachedAudioFile(const QString &id);
    void writeCacheFile(const QString &folder, const QString &id, const QByteArray &body);
    [[nodiscard]] static QString sanitizeAudioFileName(const QString &id);
    [[nodiscard]] static QString normalizeAudioUrl(QString url);

    AudioPlayer *ensurePlayer();

    AudioBackend &backend_;
    bool playerTried_ = false;
    std::unique_ptr<AudioPlayer> player_;
    std::optional<QString> currentAudioId_;
    std::optional<QString> currentTitle_;
    PlayerState playerState_ = PlayerState::Stopped;
    Duration position_{0};
    Duration duration_{0};
    bool isDownloading_ = false;
    std::optional<QString> downloadingId_;
    double downloadProgress_ = 0;
    // In insertion order, without repeats.
    QStringList downloadedIds_;
    std::optional<QString> offlineDirPath_;
    bool isPlaylistMode_ = false;
    QList<AudioPlaylistItem> playlist_;
    int playlistIndex_ = 0;
    // Dispose cancels the state, position and duration listeners; the
    // completion listener stays for the life of the object.
    bool streamsCancelled_ = false;

    HttpClient &http_;
    Preferences &preferences_;
    QString offlineDir_;
    // Bumped by every start and stop, so a start that was overtaken while
    // it waited does nothing more.
    quint64 playGeneration_ = 0;
    // Failed starts since the last one that played, within one playlist.
    int failedStarts_ = 0;
};

} // namespace qalbenta
