#pragma once

#include <qcoro/qcorotask.h>

#include <QCborValue>
#include <QString>

#include <functional>
#include <stdexcept>

namespace qalbenta {

// What a channel call can end in besides a value: the host answered with an
// error envelope, or nothing on the other side handles the method.
class ChannelError : public std::runtime_error {
public:
    enum class Kind { Platform, NotImplemented, Decode };
    ChannelError(Kind kind, const std::string &what) : std::runtime_error(what), kind_(kind) {}
    [[nodiscard]] Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// One named method channel to the host, in the engine's standard method
// encoding (CBOR): a call is [method, arguments]; a reply is [0, value],
// [1, code, message, details], or empty for "not implemented".
class MethodChannel {
public:
    using Handler = std::function<QCborValue(const QString &method, const QCborValue &arguments)>;

    virtual ~MethodChannel() = default;
    [[nodiscard]] virtual QString name() const = 0;
    // Throws ChannelError when the host answers with an error or not at all.
    virtual QCoro::Task<QCborValue> invokeMethod(QString method, QCborValue arguments) = 0;
    // Calls from the host; the handler's value is the success reply.
    virtual void setMethodCallHandler(Handler handler) = 0;
};

} // namespace qalbenta
