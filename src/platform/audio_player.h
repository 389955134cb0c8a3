#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace qalbenta {

struct AudioSource {
    enum class Kind { Url, File, Asset };
    Kind kind = Kind::Url;
    // A URL, an absolute file path, or a path below the asset folder's
    // "assets/" folder.
    QString location;
    QString mimeType = QStringLiteral("audio/mpeg");
};

// One independent player. This interface crosses a library boundary, so it
// carries plain callbacks rather than signals or coroutines.
class AudioPlayer {
public:
    enum class State { Stopped, Playing, Paused, Completed };

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onStateChanged(State state) = 0;
        virtual void onPositionChanged(qint64 positionMs) = 0;
        virtual void onDurationChanged(qint64 durationMs) = 0;
        virtual void onCompleted() = 0;
        virtual void onError(const QString &message) = 0;
    };

    // Called once per play(): an empty text once the source is buffered and
    // playing, else why it could not be opened.
    using Started = std::function<void(const QString &error)>;

    virtual ~AudioPlayer() = default;
    virtual void setListener(Listener *listener) = 0;
    virtual void play(const AudioSource &source, Started started) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void seek(qint64 positionMs) = 0;
    virtual void stop() = 0;
};

// The audio plug-in's service; it loads its back end at the first player.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void setAssetFolder(const QString &folder) = 0;
    // Null when the back end cannot be loaded.
    virtual std::unique_ptr<AudioPlayer> createPlayer() = 0;
};

inline constexpr const char *kAudioPluginName = "QalbentaAudioPlugin";

} // namespace qalbenta
