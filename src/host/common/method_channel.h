#pragma once

// A named method channel over the engine's messenger, in the standard method
// encoding: a call is [method, arguments]; a reply is [0, value],
// [1, code, message, details], or no bytes at all for "not implemented".

#include "common/cbor.h"

#include <qalbenta/engine.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qalbenta::host {

// The two messenger entry points, as the host found them in the engine.
struct MessengerApi {
    decltype(&QeMessengerSetCallback) setCallback = nullptr;
    decltype(&QeMessengerSendResponse) sendResponse = nullptr;
};

struct MethodCall {
    std::string method;
    cbor::Value arguments; // null when the caller sent none
};

// Answers one call. The first answer is sent; later ones are dropped with a
// line on stderr. A call that is never answered gets the empty reply when the
// last copy of its reply object goes, so the engine never waits forever.
class MethodResult {
public:
    void success(const cbor::Value &value = {});
    void error(const std::string &code, const std::optional<std::string> &message = std::nullopt,
               const cbor::Value &details = {});
    void notImplemented();
    [[nodiscard]] bool answered() const;

private:
    friend class MethodChannel;
    struct Pending;
    explicit MethodResult(std::shared_ptr<Pending> pending) : pending_(std::move(pending)) {}
    void send(const std::vector<std::uint8_t> &bytes);

    std::shared_ptr<Pending> pending_;
};

class MethodChannel {
public:
    using Handler = std::function<void(const MethodCall &call, MethodResult result)>;

    MethodChannel(MessengerApi api, QeMessenger *messenger, std::string name);
    ~MethodChannel();
    MethodChannel(const MethodChannel &) = delete;
    MethodChannel &operator=(const MethodChannel &) = delete;

    [[nodiscard]] const std::string &name() const { return name_; }

    // One handler per channel; an empty one stops listening.
    void setMethodCallHandler(Handler handler);

private:
    static void onMessage(QeMessenger *messenger, const char *channel, const std::uint8_t *message,
                          std::size_t size, QeResponseHandle *response, void *self);
    void dispatch(const std::uint8_t *message, std::size_t size, QeResponseHandle *response);

    MessengerApi api_;
    QeMessenger *messenger_;
    std::string name_;
    Handler handler_;
};

} // namespace qalbenta::host
