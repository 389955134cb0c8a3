#pragma once

#include "platform/clock.h"

namespace qalbenta::test {

// A clock that stands where the test puts it.
class TestClock final : public Clock {
public:
    explicit TestClock(QDateTime t) : now_(std::move(t)) {}
    [[nodiscard]] QDateTime now() const override { return now_; }
    void set(QDateTime t) { now_ = std::move(t); }

private:
    QDateTime now_;
};

} // namespace qalbenta::test
