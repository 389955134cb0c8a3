/*
 * Carries method calls between the application and the host as CBOR arrays: [method, arguments]
 * one way, [0, result] or [1, code, message] back. invokeMethod makes a PendingReply and a handle
 * to it, passes the handle to the host's callback on the next turn of the loop and waits.
 * QeMessengerSendResponse uses up the handle and emits the signal a turn later, which resumes the
 * call to decode the bytes. An empty reply means not implemented in both directions.
 */
#include "engine/engine_channel.h"

#include "engine/engine.h"

#include <qcoro/qcorosignal.h>

#include <QCborArray>
#include <QPointer>
#include <QTimer>

// A weak link to the waiting call: once the PendingReply is gone, a late answer is dropped.
struct QeResponseHandle {
    QPointer<qalbenta::engine::PendingReply> pending;
};

namespace qalbenta::engine {

QByteArray encodeMethodCall(const QString &method, const QCborValue &arguments) {
    return QCborValue(QCborArray{method, arguments}).toCbor();
}

// For example, [0, 42] returns 42, [1, "io", "disk full"] throws a Platform error with both texts,
// and [0] or [2, 1] throws a Decode error.
QCborValue decodeReply(const QByteArray &reply, const QString &method, const QString &channel) {
    if (reply.isEmpty())
        throw ChannelError(ChannelError::Kind::NotImplemented,
                           QStringLiteral("No implementation found for method %1 on channel %2")
                               .arg(method, channel)
                               .toStdString());
    QCborParserError error;
    const QCborValue value = QCborValue::fromCbor(reply, &error);
    const QCborArray envelope = value.toArray();
    if (error.error != QCborError::NoError || !value.isArray() || envelope.isEmpty() || !envelope[0].isInteger())
        throw ChannelError(ChannelError::Kind::Decode, "Invalid envelope");
    if (envelope[0].toInteger() == 0 && envelope.size() == 2)
        return envelope[1];
    // The message may be left out: at(2) past the end is undefined and reads as an empty string.
    if (envelope[0].toInteger() == 1 && envelope.size() >= 2)
        throw ChannelError(ChannelError::Kind::Platform, QStringLiteral("PlatformException(%1, %2)")
                                                             .arg(envelope[1].toString(), envelope.at(2).toString())
                                                             .toStdString());
    throw ChannelError(ChannelError::Kind::Decode, "Invalid envelope");
}

QCoro::Task<QCborValue> EngineChannel::invokeMethod(QString method, QCborValue arguments) {
    const QByteArray message = encodeMethodCall(method, arguments);
    // Released with deleteLater: the answer arrives inside its own signal.
    auto *pending = new PendingReply;
    auto *handle = new QeResponseHandle{pending};
    // Delivered on the next turn of the loop, as a call between two threads
    // would be: the host may answer at once, and the answer must find us
    // already waiting.
    const QString channelName = name_;
    QTimer::singleShot(0, pending, [this, message, handle, channelName] {
        const Callback callback = engine_.hostCallback(channelName);
        if (!callback.function) {
            // Takes the same path as a real answer, so the handle is freed and the call wakes with
            // an empty reply.
            QeMessengerSendResponse(nullptr, handle, nullptr, 0);
            return;
        }
        const QByteArray channelUtf8 = channelName.toUtf8();
        callback.function(reinterpret_cast<QeMessenger *>(&engine_), channelUtf8.constData(),
                          reinterpret_cast<const uint8_t *>(message.constData()), static_cast<size_t>(message.size()),
                          handle, callback.userData);
    });
    const QByteArray reply = co_await qCoro(pending, &PendingReply::answered);
    pending->deleteLater();
    co_return decodeReply(reply, method, name_);
}

QByteArray EngineChannel::handleIncoming(const QByteArray &message) const {
    const QCborArray call = QCborValue::fromCbor(message).toArray();
    if (!handler_ || call.size() != 2 || !call[0].isString())
        return {};
    return QCborValue(QCborArray{0, handler_(call[0].toString(), call[1])}).toCbor();
}

} // namespace qalbenta::engine

// Returns 1 once the reply is queued, 0 for a null handle or a call that no longer waits.
extern "C" QE_EXPORT int QeMessengerSendResponse(QeMessenger *, QeResponseHandle *response, const uint8_t *data,
                                                 size_t data_size) {
    if (!response)
        return 0;
    // Freed on return in either case, so a handle is good for one answer only.
    const std::unique_ptr<QeResponseHandle> owned(response);
    if (!owned->pending)
        return 0;
    // Copies the bytes, as the host's buffer need not outlast this call.
    const QByteArray reply(reinterpret_cast<const char *>(data), static_cast<qsizetype>(data_size));
    QPointer<qalbenta::engine::PendingReply> pending = owned->pending;
    // The waiting call resumes on the loop, never inside the host's handler.
    QTimer::singleShot(0, pending.data(), [pending, reply] {
        if (pending)
            emit pending->answered(reply);
    });
    return 1;
}
