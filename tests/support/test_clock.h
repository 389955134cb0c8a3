#pragma once

#include "core/utils/hijri_helper.h"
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

// Half past nine in the morning of a Hijri day, by the converter's tables.
inline QDateTime hijri(int day, int month, int year) {
    return QDateTime(*HijriHelper::getGregorianFromHijri({day, month, year}), QTime(9, 30));
}

} // namespace qalbenta::test
