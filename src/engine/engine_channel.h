#pragma once

#include "platform/method_channel.h"

#include <QByteArray>
#include <QObject>

namespace qalbenta::engine {

class Engine;

// Carries one reply from the host back to the waiting call.
class PendingReply : public QObject {
    Q_OBJECT
signals:
    void answered(const QByteArray &reply);
};

// A method channel to the host in the standard CBOR method encoding.
class EngineChannel final : public MethodChannel {
public:
    EngineChannel(Engine &engine, QString name) : engine_(engine), name_(std::move(name)) {}

    [[nodiscard]] QString name() const override { return name_; }
    QCoro::Task<QCborValue> invokeMethod(QString method, QCborValue arguments) override;
    void setMethodCallHandler(Handler handler) override { handler_ = std::move(handler); }

    // A call from the host; the answer is an encoded reply.
    [[nodiscard]] QByteArray handleIncoming(const QByteArray &message) const;

private:
    Engine &engine_;
    QString name_;
    Handler handler_;
};

[[nodiscard]] QByteArray encodeMethodCall(const QString &method, const QCborValue &arguments);
// Throws ChannelError for an error envelope, an empty reply or bad bytes.
[[nodiscard]] QCborValue decodeReply(const QByteArray &reply, const QString &method, const QString &channel);

} // namespace qalbenta::engine
