#include "common/method_channel.h"

#include <cstdio>
#include <exception>

namespace qalbenta::host {

struct MethodResult::Pending {
    MessengerApi api;
    QeMessenger *messenger;
    QeResponseHandle *response;
    std::string channel;
    bool answered = false;

    Pending(MessengerApi a, QeMessenger *m, QeResponseHandle *r, std::string c)
        : api(a), messenger(m), response(r), channel(std::move(c)) {}
    Pending(const Pending &) = delete;
    Pending &operator=(const Pending &) = delete;

    void send(const std::vector<std::uint8_t> &bytes) {
        if (answered) {
            std::fprintf(stderr, "qalbenta: channel %s: a call was answered twice; the second answer is dropped\n",
                         channel.c_str());
            return;
        }
        answered = true;
        api.sendResponse(messenger, response, bytes.empty() ? nullptr : bytes.data(), bytes.size());
    }

    ~Pending() {
        if (!answered)
            send({});
    }
};

void MethodResult::send(const std::vector<std::uint8_t> &bytes) { pending_->send(bytes); }

void MethodResult::success(const cbor::Value &value) { send(cbor::encode(cbor::Array{0, value})); }

void MethodResult::error(const std::string &code, const std::optional<std::string> &message,
                         const cbor::Value &details) {
    send(cbor::encode(cbor::Array{1, code, message ? cbor::Value(*message) : cbor::Value(), details}));
}

void MethodResult::notImplemented() { send({}); }

bool MethodResult::answered() const { return pending_->answered; }

MethodChannel::MethodChannel(MessengerApi api, QeMessenger *messenger, std::string name)
    : api_(api), messenger_(messenger), name_(std::move(name)) {}

MethodChannel::~MethodChannel() {
    if (handler_)
        api_.setCallback(messenger_, name_.c_str(), nullptr, nullptr);
}

void MethodChannel::setMethodCallHandler(Handler handler) {
    handler_ = std::move(handler);
    if (handler_)
        api_.setCallback(messenger_, name_.c_str(), &MethodChannel::onMessage, this);
    else
        api_.setCallback(messenger_, name_.c_str(), nullptr, nullptr);
}

void MethodChannel::onMessage(QeMessenger *, const char *, const std::uint8_t *message, std::size_t size,
                              QeResponseHandle *response, void *self) {
    static_cast<MethodChannel *>(self)->dispatch(message, size, response);
}

void MethodChannel::dispatch(const std::uint8_t *message, std::size_t size, QeResponseHandle *response) {
    auto pending = std::make_shared<MethodResult::Pending>(api_, messenger_, response, name_);

    cbor::DecodeResult decoded = cbor::decode(message, size);
    const cbor::Array *parts = decoded.value ? decoded.value->toArray() : nullptr;
    const std::string *method = parts && parts->size() == 2 ? (*parts)[0].toText() : nullptr;
    if (!method) {
        std::fprintf(stderr, "qalbenta: channel %s: a message of %zu bytes is no method call (%s)\n", name_.c_str(),
                     size, decoded.value ? "not [method, arguments]" : decoded.error.c_str());
        return; // the empty reply goes with the last reference
    }

    MethodCall call{*method, (*parts)[1]};
    if (!handler_)
        return;
    // Nothing may unwind into the engine's C code.
    try {
        handler_(call, MethodResult(pending));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "qalbenta: channel %s: %s failed: %s\n", name_.c_str(), call.method.c_str(), e.what());
        if (!pending->answered)
            MethodResult(pending).error("error", std::string(e.what()));
    } catch (...) {
        std::fprintf(stderr, "qalbenta: channel %s: %s failed\n", name_.c_str(), call.method.c_str());
        if (!pending->answered)
            MethodResult(pending).error("error");
    }
}

} // namespace qalbenta::host
