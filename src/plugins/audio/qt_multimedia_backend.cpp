// The audio back end over Qt Multimedia, loaded by the audio plug-in at the
// first player.
#include "plugins/audio/audio_plugin.h"

#include <QAudioOutput>
#include <QDir>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace qalbenta {
namespace {

// Plays one source at a time. play() parks its callback in pending_ and builds a player, whose
// signals then lead to checkStarted(), to fail() or to the end of the media. Each of these goes
// through finishStart(), so a callback is answered once at most. state_ holds the last state
// reported, and report() drops repeats.
class QtMediaAudioPlayer final : public QObject, public AudioPlayer {
public:
    explicit QtMediaAudioPlayer(QString assetFolder) : assetFolder_(std::move(assetFolder)) {}

    ~QtMediaAudioPlayer() override {
        // Cleared first, so that nothing set off by the stop can call a listener that may itself
        // be going away.
        listener_ = nullptr;
        retire();
    }

    void setListener(Listener *listener) override { listener_ = listener; }

    void play(const AudioSource &source, Started started) override {
        // Answers an earlier play() that is still waiting, because pending_ is about to be
        // replaced and its caller would never hear back.
        finishStart(QStringLiteral("interrupted by another source"));
        started_ = false;
        failed_ = false;
        // Done before the source is examined, so even a bad source ends the old sound.
        retire();

        QUrl url;
        QString problem;
        switch (source.kind) {
        case AudioSource::Kind::Url:
            url = QUrl(source.location);
            // A bare name such as "a.mp3" parses as a valid but relative URL, hence the second
            // test.
            if (!url.isValid() || url.isRelative())
                problem = QStringLiteral("not a URL: ") + source.location;
            break;
        case AudioSource::Kind::File:
            if (QFileInfo(source.location).isFile())
                url = QUrl::fromLocalFile(source.location);
            else
                problem = QStringLiteral("no such file: ") + source.location;
            break;
        case AudioSource::Kind::Asset: {
            // The folder "/opt/app" and the location "adhan.mp3" give "/opt/app/assets/adhan.mp3".
            const QString path = QDir(assetFolder_).filePath(QStringLiteral("assets/") + source.location);
            if (QFileInfo(path).isFile())
                url = QUrl::fromLocalFile(path);
            else
                problem = QStringLiteral("no such asset: ") + source.location;
            break;
        }
        }
        // retire() has cut the old player's signals, so its stop must be reported here.
        report(State::Stopped);
        if (!problem.isEmpty()) {
            deliver(std::move(started), problem);
            return;
        }
        pending_ = std::move(started);
        // A fresh player for every source: the last one's pipeline still
        // posts its errors for a while after it was stopped or replaced.
        player_ = new QMediaPlayer(this);
        // The output is a child of the player and goes with it when retire() deletes the player.
        player_->setAudioOutput(new QAudioOutput(player_));
        connect(player_, &QMediaPlayer::mediaStatusChanged, this, &QtMediaAudioPlayer::onMediaStatus);
        connect(player_, &QMediaPlayer::playbackStateChanged, this, &QtMediaAudioPlayer::onPlaybackState);
        connect(player_, &QMediaPlayer::errorOccurred, this, &QtMediaAudioPlayer::onPlayerError);
        connect(player_, &QMediaPlayer::positionChanged, this, [this](qint64 ms) {
            // Positions are passed on only between a confirmed start and the end, a stop or a
            // failure.
            if (started_ && listener_)
                listener_->onPositionChanged(ms);
        });
        connect(player_, &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
            if (listener_)
                listener_->onDurationChanged(ms);
        });
        // Comes after the connections, since setting a source may already signal an error.
        player_->setSource(url);
        player_->play();
    }

    void pause() override {
        if (player_)
            player_->pause();
    }

    void resume() override {
        // Only a paused player goes on. After a stop or at the end this does nothing, where a
        // plain play() would begin the source again.
        if (player_ && player_->playbackState() == QMediaPlayer::PausedState)
            player_->play();
    }

    void seek(qint64 positionMs) override {
        if (player_)
            player_->setPosition(positionMs);
    }

    void stop() override {
        finishStart(QStringLiteral("stopped"));
        // Cleared before the player stops, so the signal of that stop ends in checkStarted(),
        // which finds nothing pending and reports nothing.
        started_ = false;
        if (player_)
            player_->stop();
        report(State::Stopped);
    }

private:
    // Silences the current player and lets it go once its own signal, if
    // any, has returned.
    void retire() {
        if (!player_)
            return;
        player_->disconnect(this);
        player_->stop();
        player_->deleteLater();
        player_ = nullptr;
    }

    // Answers are queued, so a caller never sees its own call come back
    // into it.
    void deliver(Started started, const QString &error) {
        if (!started)
            return;
        QMetaObject::invokeMethod(
            this, [started = std::move(started), error] { started(error); }, Qt::QueuedConnection);
    }

    // An empty error means the source has started. pending_ is emptied by hand, as a move need not
    // leave it empty, and a second call must find nothing to deliver.
    void finishStart(const QString &error) {
        Started started = std::move(pending_);
        pending_ = nullptr;
        deliver(std::move(started), error);
    }

    void report(State state) {
        if (state == state_)
            return;
        state_ = state;
        if (listener_)
            listener_->onStateChanged(state);
    }

    // The player says "playing" long before it has read anything; a source
    // has started only once it is buffered.
    void checkStarted() {
        // Reached from the media status and from the playback state, as the two may come in either
        // order.
        if (!pending_ || !player_ || player_->mediaStatus() != QMediaPlayer::BufferedMedia ||
            player_->playbackState() == QMediaPlayer::StoppedState)
            return;
        started_ = true;
        finishStart(QString());
        if (player_->duration() > 0 && listener_)
            listener_->onDurationChanged(player_->duration());
        // A pause() during loading shows here, so the first state reported may be Paused.
        report(player_->playbackState() == QMediaPlayer::PlayingState ? State::Playing : State::Paused);
    }

    void onMediaStatus(QMediaPlayer::MediaStatus status) {
        switch (status) {
        case QMediaPlayer::BufferedMedia: checkStarted(); break;
        case QMediaPlayer::InvalidMedia: fail(QStringLiteral("the source cannot be decoded")); break;
        case QMediaPlayer::EndOfMedia:
            // After a failure the end must not turn the reported Stopped into Completed.
            if (failed_)
                break;
            // A source short enough to end before it reported buffering.
            finishStart(QString());
            started_ = false;
            report(State::Completed);
            if (listener_)
                listener_->onCompleted();
            break;
        default: break;
        }
    }

    void onPlaybackState(QMediaPlayer::PlaybackState state) {
        // Until the start is confirmed, a change of state is only another chance to confirm it.
        if (!started_) {
            checkStarted();
            return;
        }
        // Stopping is reported by stop(), by a failure or by the end.
        if (state == QMediaPlayer::PlayingState)
            report(State::Playing);
        else if (state == QMediaPlayer::PausedState)
            report(State::Paused);
    }

    void onPlayerError(QMediaPlayer::Error error, const QString &text) {
        if (error != QMediaPlayer::NoError)
            fail(text.isEmpty() ? QStringLiteral("playback failed") : text);
    }

    // The player may report one failure several times; it counts once.
    void fail(const QString &text) {
        if (failed_)
            return;
        // Set before the stop below, whose own signals may come back into this object.
        failed_ = true;
        // Read before finishStart() empties pending_. A failed start is told to the play()
        // callback alone, a later failure to onError() alone.
        const bool wasStarting = static_cast<bool>(pending_);
        finishStart(text);
        started_ = false;
        player_->stop();
        report(State::Stopped);
        if (!wasStarting && listener_)
            listener_->onError(text);
    }

    QString assetFolder_;
    // Null until the first playable source, and again after retire().
    QMediaPlayer *player_ = nullptr;
    Listener *listener_ = nullptr;
    Started pending_;
    bool started_ = false;
    // Belongs to the current source; the next play() clears it.
    bool failed_ = false;
    State state_ = State::Stopped;
};

} // namespace
} // namespace qalbenta

// The folder is copied into the player, so the caller's string need not outlive this call.
extern "C" QALBENTA_PLUGIN_EXPORT qalbenta::AudioPlayer *qalbenta_audio_backend_create(const QString *assetFolder) {
    return new qalbenta::QtMediaAudioPlayer(assetFolder ? *assetFolder : QString());
}
