#pragma once

#include "platform/clock.h"

namespace qalbenta::test {

// A clock that stands where the test puts it.
class TestClock final : public Clock {
public:
    TestClock() = default;
    explicit TestClock(QDateTime t) : at(std::move(t)) {}
    [[nodiscard]] QDateTime now() const override { return at; }
    void set(QDateTime t) { at = std::move(t); }

    QDateTime at;
};

} // namespace qalbenta::test
