// The location back end over Qt Positioning, loaded by the location plug-in
// at its first use.
#include "plugins/location/location_plugin.h"

#include <QGeoPositionInfoSource>
#include <QTimer>

#include <memory>
#include <vector>

namespace qalbenta {
namespace {

// Gives the text that a failed request hands to its callback. Without a default case the compiler
// can point out an enumerator that is not handled; NoError and unknown values share the text at
// the end.
QString describe(QGeoPositionInfoSource::Error error) {
    switch (error) {
    case QGeoPositionInfoSource::AccessError: return QStringLiteral("access to the location was refused");
    case QGeoPositionInfoSource::ClosedError: return QStringLiteral("the location service is switched off");
    case QGeoPositionInfoSource::UpdateTimeoutError: return QStringLiteral("no position within the time-out");
    case QGeoPositionInfoSource::UnknownSourceError: return QStringLiteral("the location source failed");
    case QGeoPositionInfoSource::NoError: break;
    }
    return QStringLiteral("no position");
}

// Serves overlapping requests from one source. currentPosition() queues its callback in waiting_;
// a position or an error from the source answers all that wait, and a timer per request answers
// one that is left over. Whoever takes an entry out of waiting_ answers it, so a callback runs
// once at most.
class QtPositioningService final : public QObject, public LocationService {
public:
    QtPositioningService() : source_(QGeoPositionInfoSource::createDefaultSource(nullptr)) {
        // Without a source the object still works, and its methods answer with their fallbacks.
        if (!source_)
            return;
        connect(source_.get(), &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo &info) {
            // An invalid update answers nobody; the requests go on waiting.
            if (info.isValid())
                answerAll(GeoPosition{info.coordinate().latitude(), info.coordinate().longitude()}, QString());
        });
        connect(source_.get(), &QGeoPositionInfoSource::errorOccurred, this,
                [this](QGeoPositionInfoSource::Error error) {
                    if (error != QGeoPositionInfoSource::NoError)
                        answerAll(std::nullopt, describe(error));
                });
    }

    ~QtPositioningService() override {
        // Members are destroyed in reverse order, waiting_ before source_, so a signal from the
        // dying source would reach a list that is gone.
        if (source_)
            source_->disconnect(this);
    }

    bool isServiceEnabled() override {
        return source_ && source_->supportedPositioningMethods() != QGeoPositionInfoSource::NoPositioningMethods &&
               source_->error() != QGeoPositionInfoSource::ClosedError;
    }

    // Qt asks the desktop for consent when a position is requested, so the
    // answer here can only reflect a refusal already seen.
    Permission checkPermission() override {
        if (!source_ || source_->error() == QGeoPositionInfoSource::AccessError)
            return Permission::Denied;
        // Says that no refusal is known, not that consent was given.
        return Permission::WhileInUse;
    }

    Permission requestPermission() override { return checkPermission(); }

    void lastKnownPosition(PositionCallback done) override {
        std::optional<GeoPosition> position;
        if (source_) {
            const QGeoPositionInfo info = source_->lastKnownPosition();
            if (info.isValid())
                position = GeoPosition{info.coordinate().latitude(), info.coordinate().longitude()};
        }
        // Without a source or a known position the callback gets an empty position and an empty
        // error text.
        QTimer::singleShot(0, this, [done = std::move(done), position] { done(position, QString()); });
    }

    void currentPosition(int timeoutMs, PositionCallback done) override {
        if (!source_) {
            QTimer::singleShot(0, this, [done = std::move(done)] {
                done(std::nullopt, QStringLiteral("this machine has no position source"));
            });
            return;
        }
        // The timer finds its entry by this number, as positions in the list shift when others are
        // answered.
        const quint64 id = nextId_++;
        waiting_.push_back({id, std::move(done)});
        // The source's own time-out is not trusted to fire on every system.
        QTimer::singleShot(timeoutMs + 1000, this,
                           [this, id] { answer(id, describe(QGeoPositionInfoSource::UpdateTimeoutError)); });
        // The callback is queued before this, because the source may signal from inside the call.
        // For a time-out of 10000 ms the spare timer above fires at 11000 ms.
        source_->requestUpdate(timeoutMs);
    }

private:
    struct Waiting {
        quint64 id;
        PositionCallback done;
    };

    // A number that is no longer listed was answered already, and its late timer does nothing.
    void answer(quint64 id, const QString &error) {
        for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
            if (it->id == id) {
                // Taken out before it is called, since the callback may ask for a position again
                // and so change waiting_.
                PositionCallback done = std::move(it->done);
                waiting_.erase(it);
                done(std::nullopt, error);
                return;
            }
        }
    }

    void answerAll(std::optional<GeoPosition> position, const QString &error) {
        std::vector<Waiting> waiting;
        // Swapped out first, so the loop runs over a list that cannot change. A request made from
        // inside a callback lands in the emptied waiting_ and waits for the next signal.
        waiting.swap(waiting_);
        for (Waiting &w : waiting)
            w.done(position, error);
    }

    std::unique_ptr<QGeoPositionInfoSource> source_;
    std::vector<Waiting> waiting_;
    quint64 nextId_ = 1;
};

} // namespace
} // namespace qalbenta

extern "C" QALBENTA_PLUGIN_EXPORT qalbenta::LocationService *qalbenta_location_backend_create() {
    return new qalbenta::QtPositioningService();
}
