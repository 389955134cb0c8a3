#pragma once

#include <QDateTime>

namespace qalbenta {

// Every reading of the time goes through a Clock, so that tests can stand at
// any minute of any day.
class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    [[nodiscard]] QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace qalbenta
