#include "core/utils/kemenag_prayer_calculator.h"
#include "data/city_table.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// One day's schedule for the default city, shown in its own zone, going
// round the days of a year.
void BM_PrayerDaySchedule(benchmark::State &state) {
    const auto &city = qalbenta::IslamicCities::defaultCity();
    const QTimeZone zone("Asia/Jakarta");
    std::vector<QDateTime> days;
    for (int i = 0; i < 365; ++i)
        days.emplace_back(QDate(2026, 1, 1).addDays(i), QTime(12, 0), zone);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            qalbenta::KemenagPrayerCalculator::calculate(city.latitude, city.longitude, days[i], zone));
        i = (i + 1) % days.size();
    }
}
BENCHMARK(BM_PrayerDaySchedule);

// One pass over the whole table.
void BM_NearestCity(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(&qalbenta::IslamicCities::findNearestCity(-7.25, 112.75));
}
BENCHMARK(BM_NearestCity);

} // namespace
