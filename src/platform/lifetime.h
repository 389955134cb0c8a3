#pragma once

#include <memory>

namespace qalbenta {

// A suspended coroutine can outlive the object that started it. The object
// holds a Lifetime; the coroutine keeps a LifeToken across each co_await and
// asks it whether its owner is still there before touching any member.
class LifeToken {
public:
    LifeToken() = default;
    explicit LifeToken(std::weak_ptr<void> owner) : owner_(std::move(owner)) {}
    explicit operator bool() const { return !owner_.expired(); }

private:
    std::weak_ptr<void> owner_;
};

class Lifetime {
public:
    Lifetime() : alive_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime &) = delete;
    Lifetime &operator=(const Lifetime &) = delete;
    [[nodiscard]] LifeToken token() const { return LifeToken(alive_); }

private:
    std::shared_ptr<char> alive_;
};

} // namespace qalbenta
